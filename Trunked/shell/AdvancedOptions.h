#pragma once
// The Advanced Options dialog frmAdvancedOptions of the trunked program: the
// suite's dialog (common/AdvancedOptions.h) with this program's flags,
// translation and failure reporter. The start mode is stored as its English
// keyword and shown translated; settings and flags change only on OK.

#include "common/AdvancedOptions.h"

namespace ralun {

class frmAdvancedOptions : public app::frmAdvancedOptions {
    Q_OBJECT
public:
    explicit frmAdvancedOptions(QWidget* parent = nullptr);
};

} // namespace ralun
