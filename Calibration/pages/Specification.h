#pragma once
// The radio information page "Specifications" (page 2, the default page):
// read-only labels of what the program knows about the radio whose data is
// loaded, a red warning for a calibration database newer than the program
// supports, and Read Radio, which reads the attached radio and shows the
// result at once.

#include "shell/PageDispatch.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace vesko {

class frmSpecification : public PageForm {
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

    QGroupBox* fraInside = nullptr;
    QGroupBox* Frame2 = nullptr;
    QPushButton* cmdReadRadio = nullptr;
    QLabel* lblCurrentStatus = nullptr;
    QLabel* lblDbVersion = nullptr;
    QLabel* lblCalDBVersion = nullptr;
    QLabel* lblHWVersion = nullptr;
    QLabel* lblSwVersion = nullptr;
    QLabel* lblRadioSerialNumber = nullptr;
    QLabel* lblCBSerialNumber = nullptr;
    QLabel* lblBand = nullptr;
    QLabel* lblProductCode = nullptr;
    QLabel* lblType = nullptr;
    QLabel* lblModel = nullptr;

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
