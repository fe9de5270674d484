#pragma once
// The radio messages dialog frmRadioMessages: the texts of the radio's
// display messages, one row per message, in the language chosen. The texts
// are edited in place in the working database; editing is locked until the
// access code is entered. Cancel puts back the texts of the moment the
// dialog opened, Restore Original Radio Messages those delivered with the
// program; both rewrite the table in one transaction.

#include "common/Application.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {
class KitGrid;
class TableGridModel;
}

namespace mavek {

class frmRadioMessages : public QDialog, public app::LoadableForm {
    Q_OBJECT
public:
    explicit frmRadioMessages(QWidget* parent = nullptr);
    ~frmRadioMessages() override;

    // Opening: the captions, the language of the radio messages, the
    // snapshot, locked.
    void Load() override;
    bool Locked() const { return m_locked; }
    app::KitGrid* Grid() const { return grdRadioMessgesGrid; }

    void cboSelectLangauge_Click();
    // On leaving the access code box and on Enter.
    void txtPassword_Validate();
    void cmdOk_Click();
    void CmdCancel_Click();
    void cmdRestoreOriginal_Click();
    void cmdHelp_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setLocked(bool locked);
    // Ends a cell edit; false when its text was refused.
    bool commitEdit();

    app::KitGrid* grdRadioMessgesGrid = nullptr;
    QLabel* lblSelectLanguage = nullptr;
    QComboBox* cboSelectLangauge = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdRestoreOriginal = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* CmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    std::unique_ptr<app::TableGridModel> m_model;
    bool m_locked = true;
};

} // namespace mavek
