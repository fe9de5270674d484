#pragma once
// clsFileIO: one open or save request of a data file, with the hooked open
// and save dialogs of the common-dialog library. The dialogs preview the
// header of the highlighted file; the save dialog collects the comment and
// the database version to save as. The object is made for one request and
// released after it.

#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace mavek {

class frmMDI;

class clsFileIO : public QObject {
    Q_OBJECT
public:
    clsFileIO();
    ~clsFileIO() override;

    void SetParentForm(QWidget* form) { m_parent = form; }
    QWidget* ParentForm() const { return m_parent; }

    // Writes the data to a file: strFileName is the name of the current data
    // file (no folder), or empty to let the user choose. True when the file
    // was written; False when the user cancelled, the data cannot be saved in
    // the chosen form or the write failed (each reported, nothing changed).
    bool RequestSaveFile(QWidget* owner, const QString& strFileName);
    // Reads a data file: strFileName is a full path to open without a
    // dialog, or empty. The outcome is in the shared state (last action,
    // current file, read-correction log).
    void RequestReadFile(QWidget* owner, const QString& strFileName);

    // --- Header preview and identity checks (used by the requests) ----------
    // Reads the header of a file: its information and comment blocks and the
    // database version its information names. False when it is no data file.
    bool ReadCommentsFromFile(QString& strInfo, QString& strComments, QString& strVersion, const QString& strFileName);
    // The preview of the open dialog; hDlg null when there is no dialog.
    void FileChangedInLoadDlg(QWidget* hDlg, const QString& strFileName, const QString& strFilePath);
    void FileChangedInSaveDialog(QWidget* hDlg, const QString& strFileName, const QString& strFilePath);
    // The information block of the data in memory; with a dialog its version
    // list chooses the version in factory mode.
    QString ConstructRadioInfo(QWidget* hDlg);
    bool CheckForValidDBVersionNumber(const QString& strFileName);
    bool ValidModel(const QString& strFileName);
    // The checks of a file's identity item that the open request runs
    // before the data in memory are let go (for a QEL file while g_QELImport
    // is set): ValidModel, then CheckForValidDBVersionNumber. False after
    // the message that says what is wrong; the automation's load of a QEL
    // file runs the same.
    bool IdentityAccepted(const QString& strFileName);
    bool FileNameOK(const QString& strFileName);

    bool ValidFile() const { return m_validFile; }
    QString SerialNumber() const { return m_serialNumber; }
    // The database version the last previewed file names ("0104" when it
    // names none); it stays with the request.
    QString PreviewedVersion() const { return m_previewVersion; }
    QString DefaultExt() const { return m_defaultExt; }
    QString Filter() const { return m_filter; }

private:
    bool saveRequest(QWidget* owner, const QString& strFileName);
    void readRequest(QWidget* owner, const QString& strFileName);
    QString proposal(const QString& from, const QString& strFileName) const;

    QWidget* m_parent = nullptr;
    bool m_validFile = false;
    QString m_serialNumber;
    QString m_previewVersion;
    QString m_defaultExt;
    QString m_filter;
};

} // namespace mavek
