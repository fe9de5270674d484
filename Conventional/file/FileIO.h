#pragma once
// clsFileIO: one open or save request of a data file, with the hooked open
// and save dialogs of the common-dialog library. The dialogs preview the
// header of the highlighted file; the save dialog collects the comment and
// the database version to save as. The object is made for one request and
// released after it.

#include "common/DataFileRequest.h"

#include <QString>

class QWidget;

namespace mavek {

class clsFileIO : public app::DataFileRequest {
    Q_OBJECT
public:
    clsFileIO();
    ~clsFileIO() override;

    // Writes the data to a file: strFileName is the name of the current data
    // file (no folder), or empty to let the user choose. True when the file
    // was written; False when the user cancelled, the data cannot be saved in
    // the chosen form or the write failed (each reported, nothing changed).
    bool RequestSaveFile(QWidget* owner, const QString& strFileName) { return SaveRequest(owner, strFileName); }
    // Reads a data file: strFileName is a full path to open without a
    // dialog, or empty. The outcome is in the shared state (last action,
    // current file, read-correction log).
    void RequestReadFile(QWidget* owner, const QString& strFileName) { ReadRequest(owner, strFileName); }

    // --- Header preview and identity checks (used by the requests) ----------
    // ReadCommentsFromFile (the header's information and comment blocks and
    // the database version its information names; False when it is no data
    // file), ConstructRadioInfo (with a dialog its version list chooses the
    // version in factory mode) and FileNameOK are the shared requests'.
    // The previews of the open and save dialogs (FileChangedInLoadDlg,
    // FileChangedInSaveDialog) too.
    bool CheckForValidDBVersionNumber(const QString& strFileName);
    bool ValidModel(const QString& strFileName);
    // The checks of a file's identity item that the open request runs
    // before the data in memory are let go (for a QEL file while g_QELImport
    // is set): ValidModel, then CheckForValidDBVersionNumber. False after
    // the message that says what is wrong; the automation's load of a QEL
    // file runs the same.
    bool IdentityAccepted(const QString& strFileName);

    bool ValidFile() const { return m_headerValid; }
    QString SerialNumber() const { return m_headerSerial; }
    // PreviewedVersion: the database version the last previewed file names
    // ("0104" when it names none); it stays with the request.

protected:
    bool WriteDataFile(const QString& path) override;
    void OpenDataFile(const QString& path, const QString& name) override;
};

} // namespace mavek
