#pragma once
// The advanced options dialog frmAdvancedOptions of the conventional
// program: the suite's dialog (common/AdvancedOptions.h) with this
// program's flags, failure reporter and help. Nothing changes before OK.

#include "common/AdvancedOptions.h"

namespace mavek {

class frmAdvancedOptions : public app::frmAdvancedOptions {
    Q_OBJECT
public:
    explicit frmAdvancedOptions(QWidget* parent = nullptr);
};

} // namespace mavek
