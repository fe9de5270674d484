#pragma once
// The open and save requests of a program's data files, one object a
// request: the hooked dialogs (common/DataFileDialogs.h), the header
// preview of a file, the information block of the data in memory, the check
// of a typed name, the choice of the file and what a request records. What
// differs between the programs (their text layer, labels, versions,
// folders, proposals and variables) is the program's DataFileProgram; what
// a program does with the chosen file is its own (WriteDataFile,
// OpenDataFile).

#include "common/DataFileDialogs.h"

#include <QObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

class QWidget;

namespace plat {
class MessageRecorder;
} // namespace plat

namespace app {

// A line of the information block after its "Date" line: the English label
// (translated when written), the width it is padded to and the value.
struct InfoField {
    const char* label;
    int width;
    QString value;
};

// "0104" as an information block shows it: 1.04 (a first part that is no
// number reads 0).
QString InfoBlockVersion(const QString& version);

// A program's text layer: its NLSFmt, its NLSMsgBox and its DisplayError.
struct DataFileTexts {
    QString (*format)(const QString& text, const QStringList& values) = nullptr;
    int (*box)(const QString& text, int style, const QString& title) = nullptr;
    void (*report)(const QString& location) = nullptr;
};

// The help contexts of the dialogs' Help buttons.
inline constexpr int32_t kOpenDialogHelp = 100003;
inline constexpr int32_t kSaveDialogHelp = 100004;

// What a program's requests stand on.
struct DataFileProgram {
    // --- The program's text layer -------------------------------------------
    DataFileTexts texts;
    // While set, failures go on untrapped: of the preview, the information
    // block and the name check (helpers), and of the two requests.
    const bool* helpersPassThrough = nullptr;
    const bool* requestsPassThrough = nullptr;

    // --- The header preview -------------------------------------------------
    // The labels of the version and the serial-number lines (UTF-8, with
    // their translations) and how they are compared.
    std::initializer_list<const char*> versionLabels;
    Qt::CaseSensitivity versionCase = Qt::CaseSensitive;
    std::initializer_list<const char*> serialLabels;
    Qt::CaseSensitivity serialCase = Qt::CaseSensitive;
    // A serial-number line without ":" is passed over (else it reads
    // "00000000").
    bool serialNeedsColon = false;
    // Each preview starts the serial number at "10000000" (else the last
    // one found stays).
    bool serialStartsAfresh = true;
    // The version of a preview that names none (null: the caller's text).
    const char* versionWhenNone = nullptr;

    // --- Versions and the information block --------------------------------
    QString* version = nullptr; // the version of the data that a save dialog chooses
    QString currentVersion;     // customer mode's, and factory mode's without a selection
    QStringList factoryVersions;
    QString qelExportVersion;   // the one entry of a QEL export's list
    // The block's lines after "Date" for the version to write.
    std::function<QList<InfoField>(const QString& version)> infoFields;
    bool trimInfoBlock = true;  // line ends at the end of the block removed

    // --- Folders and dialogs -------------------------------------------------
    bool qelFolders = false; // a QEL import (export) keeps its folder in ImportDirectory (ExportDirectory)
    // A folder given to open is refused only when it ends in "/" and holds
    // files (else the open dialog comes); otherwise any folder is refused.
    bool folderRefusedWithSlashAndFiles = false;
    bool saveCentredOverParent = false; // else on the screen's work area
    // What the dialogs' Help buttons open (kOpenDialogHelp, kSaveDialogHelp).
    void (*help)(QWidget* hDlg, int32_t helpContextId) = nullptr;

    // --- The save -------------------------------------------------------------
    // Whether the data may be saved (each refusal says why; null: always).
    bool (*saveAllowed)() = nullptr;
    QString* currentFilePath = nullptr; // the current data file's full path
    QString* fileComment = nullptr;     // the comment the next save writes
    QString* fileRadioInfo = nullptr;   // the information block the next save writes
    ForeignExtension foreignExtension = ForeignExtension::Replaced;
    // The proposal with no file to build it from: with no name given (a
    // new file, "KV4700-" and the serial number), and with a name given
    // (the current file's name, when proposeCurrentName).
    std::function<QString(const QString& defaultExt)> newFileName;
    bool proposeCurrentName = true;
    // The full path of the file a given name stands for (empty: none).
    std::function<QString(const QString& name)> namedFile;
    // "Data Saved to %0:s" with the path filled in, else "Data Saved to "
    // with the path after it.
    bool savedPathAppended = false;

    // --- The open -------------------------------------------------------------
    bool qelSeparators = false; // how the QEL reader takes "~~~" lines
};

class DataFileRequest : public QObject {
public:
    ~DataFileRequest() override;

    void SetParentForm(QWidget* form) { m_parent = form; }
    QWidget* ParentForm() const { return m_parent; }
    // Where the requests show their progress (the frame's status text);
    // unset: nowhere.
    void SetStatusText(std::function<void(const QString&)> status) { m_status = std::move(status); }

    // The information and comment blocks of a file's header and the version
    // its version line names; the serial number goes into the object. False
    // (info "Not a Valid Radio Data File") when the file has no header.
    virtual bool ReadCommentsFromFile(QString& info, QString& comments, QString& version, const QString& path);
    // The preview of the open dialog (hDlg null without a dialog): whether
    // the file has a header, its blocks shown and the version it names kept
    // (the current version when it names none).
    virtual void FileChangedInLoadDlg(QWidget* hDlg, const QString& name, const QString& path);
    // The preview of the save dialog: a file's header as read, else the
    // information block of the data in memory (ConstructRadioInfo).
    virtual void FileChangedInSaveDialog(QWidget* hDlg, const QString& name, const QString& path);
    // The information block of the data in memory. With a dialog (outside a
    // QEL export) its version list chooses the version in factory mode, the
    // current version in customer mode; null hDlg: no dialog.
    QString ConstructRadioInfo(QWidget* hDlg);
    // A typed name: none of \ / : * ? " < > | in it, an existing folder.
    bool FileNameOK(const QString& path);
    // The save dialog's proposal for the path to build from and the name
    // the request was given.
    QString ProposedName(const QString& source, const QString& saveName) const;

    // The version the last previewed file names: it stays with the request.
    QString PreviewedVersion() const { return m_previewVersion; }
    QString DefaultExt() const { return m_defaultExt; }
    QString Filter() const { return m_filter; }

protected:
    explicit DataFileRequest(const DataFileProgram& program);

    // The save: the named file again after Yes to the overwrite question,
    // else the save dialog until a good name or Cancel; then
    // WriteDataFile. True when the file was written and recorded as the
    // current file; a failure is reported for "RequestSaveFile".
    bool SaveRequest(QWidget* owner, const QString& name);
    // The open: the named file without a dialog, else the open dialog; a
    // file without a header is refused with its reason; then OpenDataFile.
    // A failure is reported for "RequestReadFile".
    void ReadRequest(QWidget* owner, const QString& name);

    // The header preview with the information block's lines (infoLines
    // when given).
    bool ReadHeader(QString& info, QString& comments, QString& version, const QString& path, QStringList* infoLines);
    // The version a save dialog's list chooses.
    QString ChosenVersion(QWidget* hDlg) const;
    // The information block for the version.
    QString RadioInfo(const QString& version) const;

    // Writes the data to the path: False after a failure that the writer
    // has reported (the file on disk as it was).
    virtual bool WriteDataFile(const QString& path) = 0;
    // Reads the chosen file whose header was read (title: its name).
    virtual void OpenDataFile(const QString& path, const QString& title) = 0;
    // The request's progress in the status text.
    void Status(const QString& text) const;
    // After a load the reader refused (the data held before kept): "This
    // file is invalid." titled "File Open Error", unless the reader said
    // why in a box of its own while told recorded.
    void SayRefusedUnlessTold(const plat::MessageRecorder& told) const;

    // The program's translation of an English text, its values filled in.
    QString nls(const QString& text, const QStringList& values = {}) const;

    const DataFileProgram& m_program;
    QWidget* m_parent = nullptr;
    QString m_defaultExt;
    QString m_filter;
    bool m_headerValid = false;
    QString m_headerSerial;
    QString m_previewVersion;

private:
    std::function<void(const QString&)> m_status;

    bool saveRequest(QWidget* owner, const QString& name);
    void readRequest(QWidget* owner, const QString& name);
    bool chooseFileToOpen(QWidget* owner, const QString& name, QString& path, QString& title);
    QString folderSetting(bool qel, bool import) const;
};

} // namespace app
