#pragma once
// The radio messages dialog frmRadioMessages ("Radio Messages"): the texts
// the radio shows for its fixed messages, in each radio message language,
// edited in a grid on the table UserDefinedRadioMessages (each cell written
// at once). It opens locked; the radio-menu access code unlocks it. The
// restore button copies the factory texts in; Cancel puts back the table as
// it was when the dialog opened, in one transaction; OK and the close box
// keep the edits. Texts take the radio display's characters only.

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {
class KitGrid;
class TableGridModel;
} // namespace app

namespace ralun {

class frmRadioMessages : public QDialog {
    Q_OBJECT
public:
    explicit frmRadioMessages(QWidget* parent = nullptr);
    ~frmRadioMessages() override;

    // The opening: the languages, the captions, the configuration's radio
    // message language, the copy Cancel returns to; false when it failed
    // (reported), and the dialog is not to be shown.
    bool Form_Load();
    void CheckPassword();
    void cmdRestoreOriginal_Click();
    void cmdOk_Click();
    void CmdCancel_Click();
    bool Locked() const { return m_locked; }

    QLabel* lblSelectLanguage = nullptr;
    QComboBox* cboSelectLangauge = nullptr;
    app::KitGrid* RadioMessgesGrid = nullptr;
    QLabel* lblPassword = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdRestoreOriginal = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* CmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetLanguageOptions();
    void showLanguage(const QString& language);
    void lock(bool locked);

    std::unique_ptr<app::TableGridModel> m_model;
    bool m_locked = true;
};

// The frame's Radio Messages command: the open page validated first, the
// dialog shown modally only when the page is valid.
void ShowRadioMessages(QWidget* owner);

} // namespace ralun
