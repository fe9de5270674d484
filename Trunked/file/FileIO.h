#pragma once
// clsFileIO: one Open, Append or Save command on trunked data files (and,
// while a QEL import or export runs, on QEL data files), with the hooked
// open and save dialogs of the common-dialog library. The open dialog
// previews the highlighted file's information and comments; the save
// dialog takes the comment and, in factory mode, the record-format version
// to save as. The frame window makes one object per command, sets its
// parent form, calls one request and releases it.

#include "common/DataFileRequest.h"
#include "common/WorkingDatabase.h"

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace ralun {

class clsFileIO : public app::DataFileRequest {
public:
    // With g_MultiNetwork 1 and more networks than the model holds, says so
    // and lowers g_NetworkCount to the model's maximum for this command
    // (g_MultiNetwork 0 for a model of one network); the count is restored
    // when the save ends, whatever its outcome, or when the object goes.
    clsFileIO();
    ~clsFileIO() override;

    // Writes every network (g_MultiNetwork 1) or the current one: name is
    // the current file's name (Yes to the overwrite question writes it
    // again without a dialog), or empty to choose one. True when the file
    // was written; False after Cancel, a refusal or a failed write (each
    // reported, the earlier file and the recorded file name as they were).
    bool RequestSaveFile(QWidget* owner, const QString& name);
    // Opens (g_Operation 1) or appends (3) a data file: name is a path to
    // read without a dialog, or empty (or naming nothing) to choose one.
    void RequestReadFile(QWidget* owner, const QString& name) { ReadRequest(owner, name); }

    // --- Header preview -------------------------------------------------------
    // The information block and comments of a file's header, and the
    // version its "Database Version" line names; the serial number and the
    // network count go into the object. False (info "Not a Valid Radio Data
    // File") when the file has no header.
    bool ReadCommentsFromFile(QString& info, QString& comments, QString& version, const QString& path) override;
    // ConstructRadioInfo: with a dialog (outside a QEL export) the version
    // list gives g_FileFormatVersion in factory mode, "0205" in customer
    // mode. FileNameOK: none of \ / : * ? " < > | in the name, an existing
    // folder.

    bool HeaderValid() const { return m_headerValid; }
    QString HeaderSerialNumber() const { return m_headerSerial; }
    // The header's "Number of Networks", or the file's networks counted
    // from its records when the header names none (a translated header).
    int16_t HeaderNetworkCount() const { return m_headerNetworks; }

protected:
    bool WriteDataFile(const QString& path) override;
    void OpenDataFile(const QString& path, const QString& title) override;

private:
    app::LoadOutcome openFile(const QString& path, const QString& title);

    int16_t m_networkCountAtCreation = 0;
    bool m_networksLowered = false;
    int16_t m_headerNetworks = 0;
};

// Reads a data file (a QEL file when qel) as the open command loads it: one
// network holding the default data, then the file's data over it; beforeRead
// runs once the network is made. The body of the open command's and the
// automation's load transaction. Whether the file mapped.
bool ReadIntoDefaultNetwork(const QString& path, bool qel, const std::function<void()>& beforeRead = {});

// The number of networks of a data file's records (an item number that
// repeats starts the next one); 0 without records.
int16_t CountDataFileNetworks(const QString& path);

// What the dialogs' Help buttons open (the owner, the help context number:
// 100003 open, 100004 save). Until the program sets its own (null: back to
// this), the topic of the English help file of the program folder.
using FileDialogHelp = std::function<void(QWidget* owner, int32_t helpContextId)>;
void SetFileDialogHelp(FileDialogHelp help);

} // namespace ralun
