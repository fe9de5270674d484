#pragma once
// clsFileIO: one open or save request of a calibration data file, with the
// hooked open and save dialogs of the common-dialog library. The dialogs
// preview the header of the highlighted file (its information and comment
// blocks); the save dialog takes the comment into the file and, in factory
// mode, the calibration database version to save as. The frame window makes
// one object per command, sets its parent form, calls one request and
// releases it.

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace vesko {

class clsFileIO : public QObject {
public:
    clsFileIO();
    ~clsFileIO() override;

    // The form the dialogs are centred over.
    void SetParentForm(QWidget* form) { m_parent = form; }
    QWidget* ParentForm() const { return m_parent; }
    // Where the requests show their progress (the frame's status text);
    // unset: nowhere.
    void SetStatusText(std::function<void(const QString&)> status) { m_status = std::move(status); }

    // Opens a data file: path names an existing file to open without a
    // dialog, or is empty (or names nothing) to choose one. Only a file that
    // loads becomes the current file, with "Last Action: Opened File '...'";
    // a file the reader refuses has been reported by it and changes nothing.
    void RequestReadFile(QWidget* form, const QString& path);
    // Saves the working data: fileName is the current file's name (Yes to
    // the overwrite question writes it again without a dialog), or empty to
    // choose a name. True when the file was written; a cancelled dialog or
    // a failed write gives False (the failure reported) and records nothing.
    bool RequestSaveFile(QWidget* form, const QString& fileName);

    // --- Header preview ---------------------------------------------------------
    // The information block and comments of a file, and the version its
    // "Cal Database Version:" line names ("0000" when none); False (info
    // "Not a Valid Radio Data File") when the file has no header.
    bool ReadCommentsFromFile(QString& info, QString& comments, QString& version, const QString& path);
    // The preview of the open and save dialogs; hDlg null when no dialog is
    // open (nothing shown).
    void FileChangedInLoadDlg(QWidget* hDlg, const QString& name, const QString& path);
    void FileChangedInSaveDialog(QWidget* hDlg, const QString& name, const QString& path);
    // The information block of the working data. With a dialog, its version
    // list gives g_CalDatabaseVersion in factory mode, "0104" in customer mode.
    QString ConstructRadioInfo(QWidget* hDlg);
    // A typed name: no \ / : * ? " < > | and an existing folder.
    bool FileNameOK(const QString& path);
    // The proposed name of the save dialog for the source path and the save
    // name of the request.
    QString ProposedName(const QString& source, const QString& saveName) const;

    bool ValidFile() const { return m_validFile; }
    // The serial number of the last valid header, eight digits.
    QString FileSerialNumber() const { return m_fileSerialNumber; }
    // The version the last previewed file names: it stays with the request
    // (only a load or the confirmed choice of the save dialog sets the
    // version of the working data).
    QString PreviewedVersion() const { return m_previewVersion; }
    QString DefaultExt() const { return m_defaultExt; }
    QString Filter() const { return m_filter; }

private:
    bool saveRequest(QWidget* form, const QString& fileName);
    void readRequest(QWidget* form, const QString& path);
    void status(const QString& text) const;

    QWidget* m_parent = nullptr;
    std::function<void(const QString&)> m_status;
    bool m_validFile = false;
    QString m_fileSerialNumber;
    QString m_previewVersion;
    QString m_defaultExt;
    QString m_filter;
};

} // namespace vesko
