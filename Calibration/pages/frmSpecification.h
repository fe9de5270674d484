#pragma once
// The radio information page "Specifications" (page 2, the default page):
// read-only labels of what the program knows about the radio whose data is
// loaded, a red warning for a calibration database newer than the program
// supports, and Read Radio, which reads the attached radio and shows the
// result at once.

#include "common/TestPage.h"
#include "pagefunc/PageDispatch.h"

#include "ui_frmSpecification.h"

namespace vesko {

// The form's controls are the page's own members (fraInside, Frame2,
// cmdReadRadio and the value labels lblCurrentStatus to lblModel). The page
// needs no radio and stores nothing; it is only ever closed.
class frmSpecification : public app::TestPage, public Ui::frmSpecification {
    Q_OBJECT
public:
    frmSpecification();

    using Ui::frmSpecification::fraInside;

    // Fills the value labels from the program state.
    void FillInTheData();
    void cmdReadRadio_Click();

protected:
    // The labels filled at once, within the load.
    void RunTestSetUp() override;
    void showEvent(QShowEvent* event) override;

private:
    // The label's caption: the text, or "Unknown" for an empty one.
    void SetString(QLabel* label, const QString& text);
    void setStatusColour(bool red);

    QString strUnknown;
};

} // namespace vesko
