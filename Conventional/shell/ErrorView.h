#pragma once
// The validation-error viewer frmErrorView of the conventional program: the
// suite's viewer (common/ErrorView.h) in the frame window, with this
// program's status texts, print options and failure reporter. Close rebuilds
// the tree and commits the specification page; every close leads back to it.
#include "common/ErrorView.h"
#include "common/PrintOptions.h"

namespace mavek {

class frmErrorView : public app::frmErrorView {
    Q_OBJECT
public:
    explicit frmErrorView(QWidget* parent = nullptr);
};

// The viewer while it is loaded, else null.
frmErrorView* LoadedErrorView();
// The viewer, created (in the frame window when there is one) and loaded
// when it is not loaded.
frmErrorView& ErrorView();

} // namespace mavek
