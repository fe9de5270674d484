#pragma once
// The radio information page "Specifications" (page 2, the default page):
// read-only labels of what the program knows about the radio whose data is
// loaded, a red warning for a calibration database newer than the program
// supports, and Read Radio, which reads the attached radio and shows the
// result at once.

#include "pagefunc/PageDispatch.h"

#include "ui_frmSpecification.h"

namespace vesko {

// The form's controls are the page's own members (fraInside, Frame2,
// cmdReadRadio and the value labels lblCurrentStatus to lblModel).
class frmSpecification : public PageForm, public Ui::frmSpecification {
    Q_OBJECT
public:
    frmSpecification();

    void CloseForm() override;
    // The page is only ever closed.
    void ValidateForm() override {}
    void RevertForm() override {}

    // Fills the value labels from the program state.
    void FillInTheData();
    void cmdReadRadio_Click();

protected:
    void Form_Load() override;
    void showEvent(QShowEvent* event) override;

private:
    // The label's caption: the text, or "Unknown" for an empty one.
    void SetString(QLabel* label, const QString& text);
    void setStatusColour(bool red);

    QString strUnknown;
};

} // namespace vesko
