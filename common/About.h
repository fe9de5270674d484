#pragma once
// The About box of the programs: title, version, the maker's notice and the
// current mode, refreshed each time the box becomes the active window. What
// differs between the programs comes in as parameters.

#include <QDialog>

#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;

namespace app {

struct AboutBoxParts {
    // Translates the box's captions (null: the program has no dictionary).
    std::function<void(QWidget*)> translateCaptions;
    // The text of the mode line ("Factory Mode", "Customer Mode", ...).
    std::function<QString()> modeText;
    // Opens the context help of the version button with the box as caller.
    std::function<void(QWidget* caller, int helpContextId)> showHelp;
    // The program's translation of string 102 (the maker's notice).
    std::function<QString(const QString&)> translate;
    // The text of the access-level line; null: the box has none. A null
    // text from it leaves the line as it was.
    std::function<QString()> accessLevelText;
    int helpContextId = 0;
};

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(AboutBoxParts parts, QWidget* parent = nullptr);

    // Fills the labels; runs each time the box becomes active.
    void Form_Activate();
    void cmdOK_Click();
    void cmdHelpVersion_Click();

    QLabel* lblAppTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblCopyright = nullptr;
    QLabel* lblFactCustMode = nullptr;
    QLabel* lblMode = nullptr;
    QLabel* lblAccessLevel = nullptr; // only with accessLevelText
    QGroupBox* fraAbout = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdHelpVersion = nullptr;

protected:
    bool event(QEvent* e) override;

private:
    AboutBoxParts m_parts;
};

} // namespace app
