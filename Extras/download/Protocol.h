#pragma once
// The firmware-download protocol: link set-up (reset, upgrade mode, upgrade
// application, baud rate, restart), radio information (configurations and
// flash structure) and flash work (authorisation, erase, write). Results
// are reported only through the last error number (0 = success). A run-time
// failure inside an operation (a reply that does not fit its fields) leaves
// as plat::VbError for the caller's trap, except where the operation traps
// it itself (writing: 53).

#include "Frames.h"

#include <QObject>
#include <QString>

class QWidget;

namespace quelm {

class IPort;
class clsRadio;
class colConfigurations;
class colFlashBlocks;
class clsFile;

// What the protocol shows in the download window.
class IDownloadView {
public:
    virtual ~IDownloadView() = default;
    virtual void StatusPanelStatus(const QString& text) = 0;
    virtual void StatusPanelBaud(const QString& text) = 0;
    virtual void FileNameTextBox(const QString& text) = 0;
    virtual void ProgressBar(int value) = 0;
    virtual void ResetProgessBar() = 0;
    virtual void UpdateLabels(const colConfigurations& configurations) = 0;
    virtual bool UIDisplay() const = 0;
    // The owner of the power-cycle prompt.
    virtual QWidget* DialogOwner() = 0;
};

// The entry bytes of the special upgrade mode.
inline const QByteArray kSpecialEntry = QByteArray("\x21\x5A\x21", 3);
// The upgrade application in the program folder.
inline const QString kUpgradeAppName = QStringLiteral("ZNR2U.Srec");

class clsProtocol : public QObject {
    Q_OBJECT
public:
    clsProtocol();

    // ---- Link set-up ----
    void NegotiateBaud(IDownloadView& frm, IPort& port, int baudIndex);
    void RestartRadio(IDownloadView& frm, IPort& port);
    void SetUpgradeMode(int mode);
    void LogRadioIntoUpgradeMode(IDownloadView& frm, IPort& port, QString& upgradeAppPath, bool& sendUpgradeApp);
    void SendUpgradeApplication(IDownloadView& frm, IPort& port, const clsFile& file);
    QString PreviousBaudRate() const { return m_strBaudRate; }
    void SetPreviousBaudRate(const QString& rate) { m_strBaudRate = rate; }

    // ---- Radio information ----
    void GetConfiguration(IDownloadView& frm, IPort& port, clsRadio& radio, QString& report);
    void GetFlashBlocks(IPort& port, clsRadio& radio);

    // ---- Flash work ----
    void EraseFlashBlock(IDownloadView& frm, IPort& port, clsRadio& radio, int configIndex);
    void WriteDataToFlash(IDownloadView& frm, IPort& port, clsFile& file, const colFlashBlocks& blocks, long fileIndex);
    void AuthoriseSetMemory(IPort& port, const QString& tag, const QString& target, bool noTarget);
    void CloseAllTunnels(IPort& port);

    // The last reply read, and whether it was the error "flash locked".
    QString Response() const { return m_strResponse; }
    bool FlashLocked() const { return m_blnFlashLocked; }

    // Reply parsers (public for tests and the fuzz target); they read the
    // last reply.
    void SetResponse(const QString& response) { m_strResponse = response; }
    void ParseConfigurationReply(colConfigurations& configurations);
    static void AssignHardwareStrings(colConfigurations& configurations);
    static void GetComponentType(clsRadio& radio);
    void ReportFlashStructure(colFlashBlocks& blocks, uint8_t command);
    static void ParseFlashStructure(colFlashBlocks& blocks, const QString& payload);
    static void ParseFlashRegions(colFlashBlocks& blocks, const QString& payload);
    void LogFlashIdReply();

    // The blocks a file's tables cover, four hex digits each, in order of
    // first use (8201 an address outside the blocks, 52 none).
    static void FindFlashBlocksForFile(QString& blocksList, const clsFile& file, const colFlashBlocks& blocks);

signals:
    void DownloadProgressUpdate(long percentage, const QString& currentFileName, long index);

private:
    void SendCommand(IPort& port, int timeoutMs, uint8_t command, const QByteArray& data, bool hasData,
                     clsRadio* radio);
    void ParseResponse();
    // The data of the reply frame before the first end marker (busy markers
    // ahead of it dropped): 54 without an end marker, else as ExtractPayload.
    bool ReplyPayload(QString& payload);
    void WaitForRadioReset(IPort& port, bool& sendUpgradeApp, bool& inUpgradeMode);
    void ConfirmReadyAtBaud(IPort& port, bool& sendUpgradeApp, bool& inUpgradeMode, bool& found);
    void ChangeBaudRate(IDownloadView& frm, IPort& port, const QString& code, const QString& rate);
    void SetFlashAddressAndWrite(IDownloadView& frm, IPort& port, clsFile& file, long fileIndex);
    void SetMemoryTarget(IPort& port, const QString& target);
    void AuthoriseByZNumber(IPort& port, const QString& tag, const QString& target);
    void AuthoriseTagOnly(IPort& port, const QString& tag);
    // Sends a block-list command (unlock, erase, lock).
    void BlockCommand(IPort& port, uint8_t command, const QString& blocksList);

    QString m_strResponse;
    bool m_blnFlashLocked = false;
    QString m_strBaudRate = QStringLiteral("19200");
};

// A percentage rounded to the nearest integer, halves to even.
int RoundHalfEven(double value);

} // namespace quelm
