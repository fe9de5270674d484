// The radio link window: read and programming runs.
#include "link/frmReadRadio.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/LinkWindows.h"
#include "common/RadioItemZero.h"
#include "link/CommsFunc.h"
#include "link/CommsPort.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "data/ItemSizes.h"
#include "link/RadioIdentity.h"
#include "func/BusyState.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Dictionary.h"
#include "platform/Encoding.h"
#include "platform/Error.h"
#include "platform/Wait.h"
#include "nls/NLS.h"
#include "func/ProductCode.h"
#include "validation/UnsupportedFeatures.h"

#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

#include <algorithm>
#include <functional>
#include <utility>

namespace mavek {

// The identity of the configuration that the decoding of the radio's item 0
// and band item overwrite while a run goes on: a run that fails gives it
// back, so that the configuration loaded before keeps its own model,
// versions and band (a later save writes them, not the radio's).
struct ConfigurationIdentity {
    int32_t radioModel = g_RadioModel;
    int32_t radioTier = g_RadioTier;
    int32_t productType = g_ProductType;
    QString productCode = g_ProductCode;
    bool productCodeValid = g_ProductCodeValid;
    QString radioVersion = g_RadioVersion;
    QString firmwareVersion = g_FirmwareVersion;
    QString databaseVersion = g_DatabaseVersion;
    QString bandCode = g_BandCode;
    int16_t bandIndex = g_BandIndex;
    QString complianceCode = g_ComplianceCode;

    void Restore() const
    {
        g_RadioModel = radioModel;
        g_RadioTier = radioTier;
        g_ProductType = productType;
        g_ProductCode = productCode;
        g_ProductCodeValid = productCodeValid;
        g_RadioVersion = radioVersion;
        g_FirmwareVersion = firmwareVersion;
        g_DatabaseVersion = databaseVersion;
        g_BandCode = bandCode;
        g_BandIndex = bandIndex;
        g_ComplianceCode = complianceCode;
    }
};

namespace {

constexpr int kInformation = 64;
constexpr int kCritical = 16;

void criticalBox(const QString& text) { NLSMsgBox(text, kCritical); }
// The program's message box (prompt, style), answering by its number.
int msgBox(const QString& text, int style) { return NLSMsgBox(text, style); }

const QString kCRLF = QStringLiteral("\r\n");

// Item 0 or the band item, read before the item list: a reply of another
// shape is asked for again, then refused with "Error reading Item NN.".
// The data in upper case, as the file readers take their items.
bool readIdentificationItem(const QString& itemNumber, QString& data)
{
    const auto number = static_cast<int16_t>(itemNumber.toInt(nullptr, 16));
    QStringList lines;
    if (!app::ReadListedItem(
            Link(), itemNumber, frmReadRadio::ReplyShape(number, {number}), {},
            [&lines](const QString& line) { lines << line; }, criticalBox))
        return false;
    data.clear();
    for (QString line : lines)
        data += StripRecord(line);
    data = data.toUpper();
    return true;
}

void writeLine(QFile& file, const QString& line)
{
    const QByteArray bytes = (line + kCRLF).toLatin1();
    if (file.write(bytes) != bytes.size())
        plat::Raise(plat::ErrNo::DeviceIoError);
}

} // namespace

frmReadRadio::frmReadRadio(QWidget* parent)
    : app::RadioLinkWindow(parent)
{
    setWindowTitle(QStringLiteral("Read Radio"));
    buildWindow({{"Model", &lblModel, "lblModel"},
                 {"Product Code", &lblProductCode, "lblProductCode"},
                 {"Firmware Version", &lblRadioSWVersion, "lblRadioSWVersion"},
                 {"Hardware ID", &lblRadioHardwareVersion, "lblRadioHardwareVersion"},
                 {"Database Version", &lblRadioDBVersion, "lblRadioDBVersion"}},
                120, [](const std::function<void()>& tick) {
                    AtBoundary(QStringLiteral("timCallReadWriteRadio_Timer"), tick);
                });
    RadioProgBar->setRange(0, 100);
    RadioProgBar->setValue(0);
    RadioProgBar->setTextVisible(false);
    m_statusPanel = new QLabel(staBarReadWrite);
    m_statusPanel->setObjectName(QStringLiteral("staBarReadWritePanel1"));
    staBarReadWrite->addWidget(m_statusPanel, 1);

    Form_Load();
}

void frmReadRadio::Form_Load()
{
    startRun();
}

void frmReadRadio::SetStatusText(const QString& text)
{
    m_statusPanel->setText(NLSFmt(QStringLiteral("Status Bar")) + QStringLiteral(" : ") + text);
}

bool frmReadRadio::ProcessItemZero(const QString& itemZeroData)
{
    const RadioIdentityLabels labels{lblModel, lblProductCode, lblRadioSWVersion, lblRadioHardwareVersion,
                                     lblRadioDBVersion};
    return mavek::ProcessItemZero(itemZeroData, labels, m_itemZeroRecord);
}

bool frmReadRadio::CompareFileItemZeroWithRadio() { return mavek::CompareFileItemZeroWithRadio(); }

void frmReadRadio::ReadWriteToRadio()
{
    // What the decoding of the radio's identity overwrites: a run that
    // fails gives it back.
    const ConfigurationIdentity identityBefore;
    m_serialTaken = false;
    app::RunRadioSteps({
        .open = [this] { return openRun(); },
        .identify = [this] { return identifyRadio(); },
        .admit = [this] { return admitRadio(); },
        .read = [this] { return readRadio(); },
        .program = [this] { return programRadio(); },
        .close = {},
        .trap = [](const std::function<app::RunStep()>& steps) {
            return Trapped(QStringLiteral("frmReadRadio ReadWriteToRadio"), app::RunStep::Failed, steps);
        },
        .end = [this, &identityBefore](app::RunStep how) { end(how, identityBefore); },
    });
}

app::RunStep frmReadRadio::openRun()
{
    repaint();
    SetStatusText(NLSFmt(QStringLiteral("Initialising Coms...")));
    InitComms();
    if (g_CommTimeout)
        return app::RunStep::Stopped;

    m_image.setFileName(g_TempFilePath);
    if (g_Operation == 1) {
        if (!m_image.open(QIODevice::WriteOnly | QIODevice::Truncate))
            plat::Raise(plat::ErrNo::PathFileAccessError);
    } else {
        if (!QFile::exists(g_TempFilePath)) {
            QFile create(g_TempFilePath);
            if (!create.open(QIODevice::WriteOnly))
                plat::Raise(plat::ErrNo::PathFileAccessError);
        }
        if (!m_image.open(QIODevice::ReadOnly))
            plat::Raise(plat::ErrNo::PathFileAccessError);
    }
    return app::RunStep::Next;
}

app::RunStep frmReadRadio::identifyRadio()
{
    app::RunOpening steps;
    steps.status = [this](const QString& text) { SetStatusText(text); };
    steps.putIntoProgMode = [] { PutIntoProgMode(); };
    steps.readItem = [](const QString& item) { return ReadItemWithRetry(item); };
    steps.readWholeItem = readIdentificationItem;
    steps.processItemZero = [this](const QString& itemZero) { return ProcessItemZero(itemZero); };
    // The radio's identity is painted by the events of the next read, while
    // the radio answers, not before it is asked.
    steps.itemZeroDecoded = [this] { update(); };
    // The band item of the data version that item 0 gave.
    steps.bandItemNumber = [] {
        return DatabaseVersionNumber() >= 101 ? QStringLiteral("40") : QStringLiteral("2A");
    };
    steps.processBand = [](const QString& item, QString& productCode, int16_t& bandIndex) {
        return ProcessFreqBandInfo(item, productCode, bandIndex);
    };
    steps.bandText = [](const QString& item) { return HexPairsToText(item.left(4)); };
    steps.msgBox = msgBox;
    m_opened = app::OpenRadioRun(steps);
    m_bandItem = m_opened.bandItem;
    if (m_opened.end == app::OpenedRun::End::TimedOut)
        return app::RunStep::Stopped;
    if (m_opened.end == app::OpenedRun::End::Refused) {
        if (!m_opened.declinedRefusal.isEmpty())
            g_LastError = m_opened.declinedRefusal;
        return app::RunStep::Refused;
    }
    m_newLayout = DatabaseVersionNumber() >= 101;
    return app::RunStep::Next;
}

app::RunStep frmReadRadio::admitRadio()
{
    // An error reply to "#" was kept while entering programming mode.
    app::EntryReplyTexts entryTexts;
    entryTexts.modelErrorReading = QStringLiteral("{X31} - Model configuration error, Continue reading?");
    entryTexts.modelErrorProgramming = QStringLiteral("{X31} - Model configuration error, Continue programming?");
    switch (app::WeighEntryReply(g_LastError, entryTexts, msgBox)) {
    case app::EntryVerdict::Go: break;
    case app::EntryVerdict::Leave: return app::RunStep::Refused;
    case app::EntryVerdict::Error:
        g_CommTimeout = true;
        ProcessErrorMessage();
        return app::RunStep::Stopped;
    }
    return CompareFileItemZeroWithRadio() ? app::RunStep::Next : app::RunStep::Refused;
}

app::RunStep frmReadRadio::readRadio()
{
    app::TakeRadioBand(m_opened);
    SetStatusText(NLSFmt(QStringLiteral("Reading Radio Data...")));
    g_CurrentFileName.clear();
    writeLine(m_image, QStringLiteral("***"));
    writeLine(m_image, QStringLiteral("---"));
    writeLine(m_image, m_itemZeroRecord + GenerateCheckSum(m_itemZeroRecord));
    m_itemList = Link().ReadItemList();
    if (g_CommTimeout)
        return app::RunStep::Stopped;
    // A list that lacks what every radio of the model holds (an error text,
    // a radio without a configuration) reads nothing. The band item is the
    // radio's own, read and judged above.
    const int16_t bandItem = m_newLayout ? 0x40 : 0x2A;
    m_heldItems = RadioHeldItems();
    if (!app::ItemListHoldsConfiguration(m_itemList, m_heldItems, {bandItem}, criticalBox))
        return app::RunStep::Refused;
    m_heldItems.erase(std::remove(m_heldItems.begin(), m_heldItems.end(), bandItem), m_heldItems.end());
    if (!ReadItemList())
        return app::RunStep::Refused;
    m_image.close();
    return app::RunStep::Next;
}

app::RunStep frmReadRadio::programRadio()
{
    m_image.close();
    if (!ValidateRadioPreProgramming()) {
        g_DatabaseVersion = QStringLiteral("0104");
        return app::RunStep::Refused;
    }

    // The data takes the serial number of the attached radio.
    const QString serial = Link().ReadItem(m_newLayout ? QStringLiteral("3D") : QStringLiteral("27"));
    if (g_CommTimeout)
        return app::RunStep::Stopped;
    uint32_t serialNumber = 0;
    if (HexToUnsigned32(serial, serialNumber)) {
        m_serialBefore = GetStaticData(QStringLiteral("txtRadioSerialNumber"));
        SetStaticData(QStringLiteral("txtRadioSerialNumber"), QString::number(serialNumber));
        m_serialTaken = true;
    }

    SetStatusText(NLSFmt(QStringLiteral("Writing Radio Data...")));
    g_LastError.clear();
    MapDataToFile(g_TempFilePath);
    if (g_LastError == QLatin1String("Cannot Save data to File"))
        return app::RunStep::Refused; // the image is incomplete: nothing of it is sent
    UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Data Written")));

    if (!DynamicMemoryFits())
        return app::RunStep::Refused;
    return WriteItems() ? app::RunStep::Next : app::RunStep::Refused;
}

void frmReadRadio::end(app::RunStep how, const ConfigurationIdentity& identityBefore)
{
    if (how == app::RunStep::Done) {
        g_CommsFinished = true;
        return;
    }
    try {
        // A radio that stopped answering is not asked to leave
        // programming mode.
        if (how != app::RunStep::Stopped && !g_CommTimeout)
            ExitProgMode();
    } catch (...) {
        // Not reported: the run has failed already and says so; a radio that does not leave programming mode adds nothing.
    }
    g_CommTimeout = true;
    identityBefore.Restore();
    TrappedVoid(QStringLiteral("frmReadRadio ReadWriteToRadio"), [&] {
        if (m_image.isOpen())
            m_image.close();
        // A failed read leaves no image that could be taken for the radio's.
        if (g_Operation == 1)
            QFile::remove(g_TempFilePath);
        if (m_serialTaken)
            SetStaticData(QStringLiteral("txtRadioSerialNumber"), m_serialBefore);
    }, true);
}

app::ItemReplyShape frmReadRadio::ReplyShape(int16_t number, const std::vector<int16_t>& heldItems)
{
    // Each reply is the item by the table of the items' shapes, as the
    // data-file reader takes it; the identity item is the radio's own
    // record, in one of the forms its reading knows.
    if (number == 0) {
        app::ItemReplyShape identity;
        identity.whole = [](const QString& data) {
            app::RadioItemZeroFields fields;
            return app::SplitRadioItemZero(data, fields);
        };
        return identity;
    }
    const bool held = std::find(heldItems.begin(), heldItems.end(), number) != heldItems.end();
    return app::ItemReplyShapeOf(number, app::kCounterTo7F, held, held ? FixedItemSize(number) : 0, ItemShapes());
}

bool frmReadRadio::DynamicMemoryFits()
{
    const int64_t limit1 = static_cast<int64_t>(DynamicMemorySize(g_DynamicMemorySize1)) - 100;
    const int64_t limit2 = static_cast<int64_t>(DynamicMemorySize(g_DynamicMemorySize2)) - 100;
    const QString full = QStringLiteral("The dynamic memory is full. Programming has been terminated, please decrease "
                                        "the number of ");
    QString refusal;
    if (DatabaseVersionNumber() < 101) {
        if (static_cast<int64_t>(g_DynamicBytes1) + g_DynamicBytes2 > limit1)
            refusal = full + QStringLiteral("Channels, Scan Groups or Selcall systems.");
    } else if (g_DynamicBytes1 > limit1) {
        refusal = full + QStringLiteral("Channels or Scan Groups.");
    } else if (g_DynamicBytes2 > limit2) {
        refusal = full + QStringLiteral("Channels, Scan Groups or Selcall systems.");
    }
    if (refusal.isEmpty())
        return true;
    NLSMsgBox(NLSFmt(refusal), kInformation);
    return false;
}

bool frmReadRadio::ReadItemList()
{
    // Traps its failures also in debug mode: a failure here fails the run.
    return app::Trap<bool>([&] {
        restartProgress(m_itemList.size());
        for (qsizetype i = 0; i + 1 < m_itemList.size(); i += 2) {
            const QString item = m_itemList.mid(i, 2);
            if (!IsItemReadable(item))
                continue;
            // Every character up to the item's prompt has to come: a time-out,
            // or a failure of the port (shown where it happened), fails the
            // read, also between two records; a partial item is never taken
            // for the radio's, nor an item without its records or bytes.
            const bool read = app::ReadListedItem(
                Link(), item, ReplyShape(static_cast<int16_t>(item.toInt(nullptr, 16)), m_heldItems),
                [this](const QString& record) {
                    if (!CheckIsItemEmpty(record))
                        advanceProgress();
                },
                [this](const QString& record) {
                    if (!CheckIsItemEmpty(record))
                        writeLine(m_image, record);
                },
                criticalBox);
            if (!read)
                return false;
        }
        RadioProgBar->setValue(RadioProgBar->maximum());
        ExitProgMode();
        return true;
    }, app::kTrapAlways, [] {
        g_ReportCommErrors = true;
        DisplayError(QStringLiteral("ReadItemList"));
        return false;
    });
}

bool frmReadRadio::WriteItems()
{
    // Traps its failures also in debug mode: a failure here fails the run.
    return Trapped(QStringLiteral("WriteItems"), false, [&] {
        if (m_image.isOpen())
            m_image.close();
        const QStringList records = app::ImageFileRecordLines(g_TempFilePath);
        restartProgress(records.size());
        if (g_CommTimeout)
            return false;

        plat::MSComm& port = MSComm1();
        app::RecordWriting writing;
        writing.writes = [](const QString& line) { return !CheckIsItemEmpty(line) && IsItemWritable(line.left(2)); };
        writing.send = [&port](const QString& command, bool record) {
            if (record)
                port.SetInBufferCount(0);
            port.Output(plat::ToCp1252(command));
        };
        writing.awaitPrompt = [](bool) { WaitForChar(QStringLiteral(">")); };
        writing.lineDone = [this] { lineWritten(); };
        if (!app::WriteRecordLines(records, writing))
            return false;
        ExitProgMode();
        return true;
    }, true);
}

bool frmReadRadio::IsItemReadable(const QString& itemNumber) { return itemNumber != QLatin1String("1E"); }

bool frmReadRadio::IsItemWritable(const QString& itemNumber)
{
    const bool newLayout = DatabaseVersionNumber() >= 101;
    static const QStringList neverOld{QStringLiteral("00"), QStringLiteral("27"), QStringLiteral("28"),
                                      QStringLiteral("29"), QStringLiteral("2C"), QStringLiteral("2D"),
                                      QStringLiteral("2E"), QStringLiteral("32")};
    static const QStringList neverNew{QStringLiteral("00"), QStringLiteral("3D"), QStringLiteral("3E"),
                                      QStringLiteral("3F"), QStringLiteral("41"), QStringLiteral("42"),
                                      QStringLiteral("47"), QStringLiteral("49")};
    if ((newLayout ? neverNew : neverOld).contains(itemNumber))
        return false;
    if (itemNumber == (newLayout ? QLatin1String("40") : QLatin1String("2A")))
        return g_FactoryMode;
    return true;
}

QString frmReadRadio::StripNewFormatFlag(QString& recordLine) { return app::StripNewFormatFlag(recordLine); }

void frmReadRadio::Form_Unload()
{
    TrappedVoid(QStringLiteral("Form_UnLoad"), [&] {
        SetStatusText(NLSFmt(QStringLiteral("Closing Coms...")));
        StopCommTimer();
        plat::DelayWithEvents(1000);
        if (m_image.isOpen())
            m_image.close();
        m_itemList.clear();
        RadioProgBar->setValue(0);
        CloseCommPort();
    });
}

void RunRadioLinkWindow(QWidget* owner)
{
    auto* window = new frmReadRadio();
    app::AppShowForm(window, 0, owner);
    plat::WaitUntil([] { return g_CommTimeout || g_CommsFinished; }, -1);
    window->Form_Unload();
    window->close();
    delete window;
}

} // namespace mavek
