#pragma once
// The validation-error viewer frmErrorView of the trunked program: the
// suite's viewer (common/ErrorView.h) over g_ErrorLog, modeless in the frame
// window beside the page tree. Close commits the specification page first;
// every close switches the default-page timer on. A missing or wrongly set
// up printer is named in a box and nothing is printed.
#include "common/ErrorView.h"

namespace ralun {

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
// The frame's call after a read that logged corrections: the viewer shown
// modeless with no owner.
void ShowErrorView();

} // namespace ralun
