#pragma once
// Small pieces of the download window and the protocol: the wait dialog that
// asks for a power cycle and lets the wait be cancelled, the report dialog
// of a download's failures, the component's help (its own help file in the
// suite's help viewer) and the serial-port list.

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class QPlainTextEdit;

namespace quelm {

class frmWait : public QDialog {
    Q_OBJECT
public:
    explicit frmWait(QWidget* owner);
    void SetMessage(const QString& text);
    bool IsCancelled() const { return m_cancelled; }
    QLabel* lblMessage = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool event(QEvent* e) override;

private:
    bool m_cancelled = false;
};

// True when no user answers the component (started with -Automation, its
// boxes answer by themselves): a prompt that waits for the user gives up.
bool NoUser();

class frmReportDialog : public QDialog {
    Q_OBJECT
public:
    explicit frmReportDialog(QWidget* owner);
    QPlainTextEdit* txtReport = nullptr;
    QPushButton* cmdOk = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
};

// ---- Help ----------------------------------------------------------------------

inline const QString kHelpFileName = QStringLiteral("vx5qm_en.chm");
// The program folder's help file.
QString GetHelpFilePath();
// Opens the help file's contents and, for a context id other than 0, the
// topic of that id, owned by the window.
void HHDisplayContents(QWidget* owner, long helpContextId, const QString& helpFile);

// ---- Serial ports ----------------------------------------------------------------

// Port n opens the device the suite's shared setting COM<n> names, as in the
// suite's programs (without one, the system's default device of port n).
void InstallSuitePortMap();

// The serial ports as "COMn:" entries, " (unavailable)" appended to a port
// that cannot be opened now; with none the single entry "No available ports"
// and the result 0.
long ListSerialPorts(QStringList& ports);
// True when the port can be opened now.
bool PortAvailable(const QString& port);
// The port's number: a numeric text's value, else the digits from the fourth
// character up to the first ":" (0 when they are no number).
long GetPortNumber(const QString& port);

// Twips of the window layout in pixels (15 twips a pixel at 96 dpi).
inline int Twips(int twips) { return twips / 15; }

} // namespace quelm
