#pragma once
// clsFileIO: one open or save request of a calibration data file, with the
// hooked open and save dialogs of the common-dialog library. The dialogs
// preview the header of the highlighted file (its information and comment
// blocks); the save dialog takes the comment into the file and, in factory
// mode, the calibration database version to save as. The frame window makes
// one object per command, sets its parent form, calls one request and
// releases it.

#include "common/DataFileRequest.h"

#include <QString>

class QWidget;

namespace vesko {

class clsFileIO : public app::DataFileRequest {
public:
    clsFileIO();
    ~clsFileIO() override;

    // Opens a data file: path names an existing file to open without a
    // dialog, or is empty (or names nothing) to choose one. Only a file that
    // loads becomes the current file, with "Last Action: Opened File '...'";
    // a file the reader refuses has been reported by it and changes nothing.
    void RequestReadFile(QWidget* form, const QString& path) { ReadRequest(form, path); }
    // Saves the working data: fileName is the current file's name (Yes to
    // the overwrite question writes it again without a dialog), or empty to
    // choose a name. True when the file was written; a cancelled dialog or
    // a failed write gives False (the failure reported) and records nothing.
    bool RequestSaveFile(QWidget* form, const QString& fileName) { return SaveRequest(form, fileName); }

    // --- Header preview ---------------------------------------------------------
    // ReadCommentsFromFile: the information block and comments of a file,
    // and the version its "Cal Database Version:" line names ("0000" when
    // none). ConstructRadioInfo: with a dialog, its version list gives
    // g_CalDatabaseVersion in factory mode, "0104" in customer mode.
    // The preview of the open and save dialogs; hDlg null when no dialog is
    // open (nothing shown).
    void FileChangedInLoadDlg(QWidget* hDlg, const QString& name, const QString& path) override;
    void FileChangedInSaveDialog(QWidget* hDlg, const QString& name, const QString& path) override;

    bool ValidFile() const { return m_headerValid; }
    // The serial number of the last valid header, eight digits.
    QString FileSerialNumber() const { return m_headerSerial; }
    // PreviewedVersion: the version the last previewed file names; it stays
    // with the request (only a load or the confirmed choice of the save
    // dialog sets the version of the working data).

protected:
    bool WriteDataFile(const QString& path) override;
    void OpenDataFile(const QString& path, const QString& name) override;
};

} // namespace vesko
