#pragma once
// The about box frmAbout of the trunked program: the suite's about box
// (common/About.h) with the mode ("Factory Mode" or "Customer Mode",
// translated) and the access level ("Standard Level Access" up to level 2,
// "Super Level Access" at 3), refreshed on every activation.

#include "common/About.h"

namespace ralun {

class frmAbout : public app::frmAbout {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* lblTitle = nullptr;          // the common box's title line
    QLabel* lblFactoryEnabled = nullptr; // the common box's mode line
};

// The text of the access-level line for a level; null for a level the box
// has no text for (the line then keeps what it showed).
QString AccessLevelText(int32_t level);

// The About command's box: shown modally with no owner.
void ShowAbout();

} // namespace ralun
