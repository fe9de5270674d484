// The trunked radio link window: the read and program runs.
#include "link/frmReadRadio.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/HexText.h"
#include "common/LinkWindows.h"
#include "common/ProgLink.h"
#include "common/RadioItemZero.h"
#include "common/RecordLines.h"
#include "func/CommonFunc.h"
#include "func/PageFunc.h"
#include "link/CommsFunc.h"
#include "link/CommsPort.h"
#include "func/LinkState.h"
#include "link/RadioIdentity.h"
#include "file/RunServices.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "platform/Wait.h"
#include "nls/NLS.h"
#include "transforms/RadioIdentityItems.h"

#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

#include <algorithm>
#include <functional>
#include <set>

namespace ralun {

namespace {

constexpr int kCritical = 16;
constexpr int kInformation = 64;
constexpr int16_t kBandItem = 0x40;

// Through the program's box, which keeps the text for an automation client.
void criticalBox(const QString& text) { NLSMsgBox(text, kCritical); }
const QString kCR = QStringLiteral("\r");

int16_t pairValue(const QString& pair)
{
    return app::HexByteValue(pair, app::BadHexDigit::ByteIsZero).value_or(0);
}

void inform(const QString& text, const QString& title = {}) { NLSMsgBox(text, kInformation, title); }

// The program's message box (prompt, style), answering by its number.
int msgBox(const QString& text, int style) { return NLSMsgBox(text, style); }

// A step of the run in its failure trap: a failure is reported with the
// location text and fails the run.
template <typename Body>
void trappedStep(const QString& location, Body&& body)
{
    if (!Trapped<bool>(location, false, [&] {
            body();
            return true;
        }))
        g_CommTimeout = true;
}

// One line of the temporary radio image; a line the file did not take
// fails the read (the image would be mapped cut short).
void writeImageLine(QFile& image, const QByteArray& line)
{
    if (image.write(line) != line.size())
        plat::Raise(plat::ErrNo::DeviceIoError);
}

void closeImage(QFile& image)
{
    if (!image.isOpen())
        return;
    const bool flushed = image.flush();
    image.close();
    if (!flushed || image.error() != QFileDevice::NoError)
        plat::Raise(plat::ErrNo::DeviceIoError);
}

} // namespace

frmReadRadio::frmReadRadio(QWidget* parent)
    : app::RadioLinkWindow(parent)
{
    buildWindow({{"Model", &lblModel, "lblModel"},
                 {"Firmware Version", &lblSWVersion, "lblSWVersion"},
                 {"Hardware ID", &lblHWVersion, "lblHWVersion"},
                 {"Database Version", &lblDBVersion, "lblDBVersion"},
                 {"Product Code", &lblProductCode, "lblProductCode"}},
                140, [](const std::function<void()>& tick) {
                    TrappedVoid(QStringLiteral("timCallReadWriteRadio_Timer"), tick);
                });
    Form_Load();
}

void frmReadRadio::Form_Load()
{
    g_DataSource = 1;
    m_identityBefore = ConfigurationIdentity::Current();
    ForgetLastMessage();
    startRun();
}

void frmReadRadio::leaveProgMode()
{
    if (!m_inProgMode)
        return;
    m_inProgMode = false;
    ExitProgMode();
}

void frmReadRadio::end(app::RunStep how)
{
    // Whichever way the run ends, a radio that entered programming mode
    // leaves it: also after a time-out, an error reply or a failure.
    leaveProgMode();
    // A refused run, or one that could not do all it was asked to do, fails;
    // one the link ended has failed already (its time-out flag set).
    if (how == app::RunStep::Refused || how == app::RunStep::Failed)
        g_CommTimeout = true;
    g_CommsFinished = true;
    // A failed run tells an automation client what the user was shown,
    // unless the link has its own text (an error reply, the time-out's).
    if (g_CommTimeout && (g_LastError.isEmpty() || g_LastError == QLatin1String("None")))
        g_LastError = LastMessageText();
    Form_Unload();
}

bool frmReadRadio::ReadWriteToRadio()
{
    app::RunRadioSteps({
        .open = [this] { return openRun(); },
        .identify = [this] { return identifyRadio(); },
        .admit = [this] { return admitRadio(); },
        .read = [this] { return readRadio(); },
        .program = [this] { return programRadio(); },
        // No closing step: the end releases the radio, whichever way the
        // run went.
        .close = {},
        .trap = [](const std::function<app::RunStep()>& steps) {
            return app::Trap<app::RunStep>(steps, g_DebugMode, [] {
                DisplayError(QStringLiteral("frmReadRadio ReadWriteToRadio Function"));
                return app::RunStep::Failed;
            });
        },
        .end = [this](app::RunStep how) { end(how); },
    });
    return !g_CommTimeout;
}

app::RunStep frmReadRadio::openRun()
{
    if (g_CommTimeout)
        return app::RunStep::Stopped;
    InitComms();
    if (g_CommTimeout)
        return app::RunStep::Stopped;
    m_tempPath = app::AppMakePath({app::AppUserFolder(), app::AppGetDbFileExtension(QStringLiteral("KV47Temp"))});
    if (g_Operation == 1) {
        m_temp.setFileName(m_tempPath);
        if (!m_temp.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            plat::Raise(75, QStringLiteral("Path/File access error"));
        Services().prepareRead();
    }
    return app::RunStep::Next;
}

app::RunStep frmReadRadio::identifyRadio()
{
    app::RunOpening steps;
    steps.status = [](const QString& text) { UpdateReadWriteStatusBar(text); };
    steps.putIntoProgMode = [this] {
        PutIntoProgMode();
        m_inProgMode = !g_CommTimeout;
    };
    steps.readItem = [this](const QString& item) { return readIdentificationItem(item); };
    steps.processItemZero = [this](const QString& itemZero) { return ProcessItemZero(itemZero); };
    steps.bandItemNumber = [] { return QStringLiteral("40"); };
    steps.processBand = [](const QString& item, QString& productCode, int16_t& bandIndex) {
        return ProcessFreqBandInfo(item, productCode, bandIndex);
    };
    steps.bandText = [](const QString& item) {
        return QString(QChar(static_cast<char16_t>(pairValue(item.mid(0, 2))))) +
            QChar(static_cast<char16_t>(pairValue(item.mid(2, 2))));
    };
    steps.msgBox = msgBox;
    m_opened = app::OpenRadioRun(steps);
    m_itemZero = m_opened.itemZero;
    m_bandItem = m_opened.bandItem;
    if (m_opened.end == app::OpenedRun::End::TimedOut)
        return app::RunStep::Stopped;
    if (m_opened.end == app::OpenedRun::End::Refused)
        return app::RunStep::Refused;

    if (g_Operation == 1) {
        m_temp.close();
        // The networks the radio holds, through the item's transform
        // (which leaves an odd mask of a corrupt database unlogged).
        app::clsItem networks;
        networks.InitialiseItem(60);
        networks.setStrItem(readIdentificationItem(QStringLiteral("3C")));
        if (g_CommTimeout)
            return app::RunStep::Stopped;
        g_LastError = m_opened.entryReply;
        TransformItem60(networks, false);
    }
    return app::RunStep::Next;
}

app::RunStep frmReadRadio::admitRadio()
{
    // The radio's answer to "#" (empty, or "{X31}", "{X32}" ...).
    const QString& entryReply = m_opened.entryReply;
    app::EntryReplyTexts entryTexts;
    entryTexts.modelErrorReading = QStringLiteral("This Radio has a model configuration error, Continue reading?");
    entryTexts.modelErrorProgramming =
        QStringLiteral("This Radio has a model configuration error, Continue programming?");
    entryTexts.modelErrorReadRefusal = QStringLiteral("This Radio has a model configuration error and cannot be read");
    switch (app::WeighEntryReply(entryReply, entryTexts, msgBox)) {
    case app::EntryVerdict::Go: break;
    // A read left has read nothing: it fails, and the data held stay
    // (the reply is what an automation client is told).
    case app::EntryVerdict::Leave: return app::RunStep::Refused;
    case app::EntryVerdict::Error:
        g_LastError = entryReply;
        ProcessErrorMessage();
        g_CommTimeout = true;
        return app::RunStep::Stopped;
    }
    return CompareFileItemZeroWithRadio() ? app::RunStep::Next : app::RunStep::Refused;
}

app::RunStep frmReadRadio::readRadio()
{
    UpdateReadWriteStatusBar(NLSFmt(QStringLiteral("Reading Radio Data...")));
    app::TakeRadioBand(m_opened);
    m_itemList = Link().ReadItemList();
    if (g_CommTimeout)
        return app::RunStep::Stopped;
    // A list that lacks what every network holds (an error text, a radio
    // without a configuration) reads nothing.
    m_heldItems = Services().heldItems();
    // The band item is the radio's own, read and judged above.
    if (!app::ItemListHoldsConfiguration(m_itemList, m_heldItems, {kBandItem}, criticalBox))
        return app::RunStep::Refused;
    m_heldItems.erase(std::remove(m_heldItems.begin(), m_heldItems.end(), kBandItem), m_heldItems.end());
    // A read that ends short of the last item has its time-out flag set.
    ReadItemList();
    return app::RunStep::Next;
}

namespace {

// A run that fails after the radio has taken a network (committed of them)
// leaves the radio with part of the new data: the user is told, and an
// automation client both that and the cause (a reply code as the message
// that showed it).
void failedPartWay(int committed)
{
    if (committed == 0)
        return;
    QString cause = g_LastError;
    if (cause.isEmpty() || cause == QLatin1String("None"))
        cause = LastMessageText();
    else if (const QString reply = RadioErrorText(cause); !reply.isEmpty())
        cause = NLSFmt(reply);
    const QString partWay = NLSFmt(QStringLiteral("The radio did not accept all of the data. It may hold "
                                                  "part of the new data: read the radio or program it again."));
    NLSMsgBox(partWay, kCritical);
    g_LastError = cause.isEmpty() ? partWay : partWay + QLatin1Char('\n') + cause;
}

} // namespace

app::RunStep frmReadRadio::programRadio()
{
    Services().switchToSystem(1);
    if (!Services().validateRadioPreProgramming())
        return app::RunStep::Refused;
    m_dynamicTotal = 0;
    bool ok = false;
    const long capacity = g_DynamicMemorySize.mid(2).toLong(&ok, 16);
    // The networks the radio has taken ("e" answered).
    int committed = 0;
    while (g_CurrentNetwork <= g_NetworkCount) {
        if (programNetwork(capacity, committed) != app::RunStep::Next)
            return app::RunStep::Failed;
        ++committed;
        if (g_CurrentNetwork < g_NetworkCount)
            Services().switchToSystem(g_CurrentNetwork + 1);
        else
            ++g_CurrentNetwork;
    }
    storeSerialNumber();
    Services().switchToSystem(1);
    leaveProgMode();
    return app::RunStep::Next;
}

app::RunStep frmReadRadio::programNetwork(long capacity, int committed)
{
    UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Writing Data to File")));
    g_MultiNetwork = g_NetworkCount > 1 ? 1 : 0;
    g_DynamicBytes = 0;
    // The writer tells of a network it could not build (its message
    // shown) only through the logged flag.
    g_ErrorLogged = false;
    Services().mapDataToFile(m_tempPath);
    if (g_ErrorLogged) {
        failedPartWay(committed);
        return app::RunStep::Failed;
    }
    UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Data Written to File")));
    if (!networkFits(capacity))
        return app::RunStep::Failed;
    WriteItems();
    if (m_temp.isOpen())
        m_temp.close();
    if (g_CommTimeout) {
        // A stopped write: the networks left are passed over, the serial
        // number is not asked for, the radio is released.
        failedPartWay(committed);
        Services().switchToSystem(1);
        return app::RunStep::Failed;
    }
    return app::RunStep::Next;
}

bool frmReadRadio::networkFits(long capacity)
{
    // A network left unwritten fails the run, with the message.
    if (g_RadioModel == 17 && g_CurrentNetwork > 1) {
        inform(NLSFmt(QStringLiteral("%0:s radios only support one network. The remaining networks will "
                                     "not be programmed."),
                      QStringList{app::AppGetRadioModel(g_RadioModel)}));
        return false;
    }
    m_dynamicTotal += g_DynamicBytes;
    if (m_dynamicTotal > capacity) {
        inform(NLSFmt(QStringLiteral("There is insufficient dynamic memory to program the next network. "
                                     "(%0:s network(s) successfully programmed). Reduce the number of "
                                     "networks being programmed, or limit the features in the networks "
                                     "you have defined."),
                      QStringList{QString::number(g_CurrentNetwork - 1)}),
               NLSFmt(QStringLiteral("Dynamic Memory full")));
        return false;
    }
    return true;
}

void frmReadRadio::storeSerialNumber()
{
    // The serial number is unsigned: FFFFFFFF (never set) is stored as its
    // value.
    const QString serial = Link().ReadItem(QStringLiteral("3D"));
    uint32_t value = 0;
    if (!g_CommTimeout && app::HexToUnsigned32(serial, value))
        Services().setCommonData(QStringLiteral("RadioSerialNumber"), QString::number(value));
}

bool frmReadRadio::ProcessItemZero(const QString& data)
{
    TrunkedRadioIdentity id;
    const IdentityRefusal refusal = DecodeTrunkedItemZero(data, id);
    if (refusal != IdentityRefusal::Length)
        g_ProductCodeValid = refusal != IdentityRefusal::NotFamily;
    switch (refusal) {
    case IdentityRefusal::Length:
        inform(NLSFmt(QStringLiteral("The radio database version is not supported. Please upgrade.")));
        return false;
    case IdentityRefusal::NotFamily:
        inform(NLSFmt(QStringLiteral("This application can only read/program KV4700 Trunked radios.")));
        return false;
    case IdentityRefusal::Conventional:
        g_ProductType = 1;
        inform(NLSFmt(QStringLiteral("This application can only read/program KV4700 Trunked radios.")));
        return false;
    case IdentityRefusal::UnknownModel:
        NLSMsgBox(NLSFmt(QStringLiteral("Not a valid radio type.")), kCritical);
        return false;
    case IdentityRefusal::None: break;
    }
    g_ProductCode = id.productCode;
    g_RadioModel = id.modelId;
    g_RadioTier = id.tier;
    g_ProductType = 2;
    const QString modelName = app::AppGetRadioModel(g_RadioModel);
    lblModel->setText(modelName);
    Services().setCommonData(QStringLiteral("RadioModel"), modelName);
    lblProductCode->setText(QStringLiteral("KV") + modelName);
    g_RadioVersion = id.radioVersion;
    g_RadioVersionHigh = pairValue(g_RadioVersion.left(2));
    g_RadioVersionLow = pairValue(g_RadioVersion.mid(2, 2));
    lblHWVersion->setText(g_RadioVersion);
    g_FirmwareVersion = id.firmwareVersion;
    lblSWVersion->setText(FirmwareVersionDisplay(g_FirmwareVersion));
    g_FileFormatVersion = id.databaseVersion;
    lblDBVersion->setText(app::DatabaseVersionDisplay(g_FileFormatVersion));
    g_DynamicMemorySize = QStringLiteral("&H") + id.dynamicMemory;
    return true;
}

bool frmReadRadio::CompareFileItemZeroWithRadio()
{
    return Trapped<bool>(QStringLiteral("CompareFileItemZeroWithRadio"), false, [] {
        if (g_Operation == 2 && g_RadioModel != g_SelectedRadioModel) {
            inform(NLSFmt(QStringLiteral("Can not program an %0:s as an %1:s."),
                          QStringList{app::AppGetRadioModel(g_RadioModel), app::AppGetRadioModel(g_SelectedRadioModel)}));
            g_RadioModel = g_SelectedRadioModel;
            g_RadioTier = app::AppGetRadioTier(g_SelectedRadioModel);
            Services().setCommonData(QStringLiteral("RadioModel"), app::AppGetRadioModel(g_SelectedRadioModel));
            return false;
        }
        bool ok = false;
        const int version = g_FileFormatVersion.toInt(&ok);
        if (!ok || (version > 205 && version != 211)) {
            inform(NLSFmt(QStringLiteral("The Radio Database version is not supported. Please upgrade.")));
            return false;
        }
        return true;
    });
}

bool frmReadRadio::CheckIsItemRead(const QString& item)
{
    static const std::set<QString> skipped{QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("16"),
                                           QStringLiteral("18"), QStringLiteral("38"), QStringLiteral("3F"),
                                           QStringLiteral("42"), QStringLiteral("47")};
    if (skipped.count(item))
        return false;
    return !(item == QLatin1String("39") && g_RadioModel == 17);
}

bool frmReadRadio::IsItemWritable(const QString& item)
{
    static const std::set<QString> never{QStringLiteral("49"), QStringLiteral("00"), QStringLiteral("2F"),
                                         QStringLiteral("3D"), QStringLiteral("3E"), QStringLiteral("3F"),
                                         QStringLiteral("47")};
    if (never.count(item))
        return false;
    if (!g_FactoryMode) {
        if (item == QLatin1String("40") || item == QLatin1String("41") || item == QLatin1String("42") ||
            item == QLatin1String("43"))
            return false;
    } else if (g_AccessLevel < 2 && (item == QLatin1String("41") || item == QLatin1String("42"))) {
        return false;
    }
    return true;
}

app::ItemReplyShape frmReadRadio::replyShape(const QString& item) const
{
    // Each reply is the item by the table of the items' shapes, as the
    // data-file reader takes it, the band item too; the identity is the
    // radio's own record, in one of its two forms.
    const auto number = static_cast<int16_t>(item.toInt(nullptr, 16));
    const bool held = std::find(m_heldItems.begin(), m_heldItems.end(), number) != m_heldItems.end();
    app::ItemReplyShape shape =
        app::ItemReplyShapeOf(number, app::kCounterToFF, held, held ? Services().fixedItemSize(number) : 0,
                              number == 0 ? std::vector<app::WholeItemRule>{} : Services().itemShapes());
    if (number == 0)
        shape.whole = TrunkedItemZeroReplyWhole;
    return shape;
}

QString frmReadRadio::readIdentificationItem(const QString& item)
{
    // A reply of another shape is asked for once more, then fails the run
    // with the item named, as every item of the read does.
    QString data;
    if (!app::ReadListedItem(
            Link(), item, replyShape(item), {},
            [&data](const QString& record) { data += app::StripRecord(record, pairValue).toUpper(); }, criticalBox))
        g_CommTimeout = true;
    return g_CommTimeout ? QString() : data;
}

bool frmReadRadio::readOneItem(const QString& item)
{
    // A missing line end is passed over quietly; a time-out anywhere else,
    // also before the item's prompt, ends the read (the item would be
    // mapped cut short), and so does a failure of the port or an item
    // without its records or bytes.
    const app::ItemReplyShape shape = replyShape(item);
    // The item's lines go to the image in one write.
    QByteArray lines;
    const bool read = app::ReadListedItem(
        Link(), item, shape,
        [this](const QString& record) {
            if (!CheckIsItemEmpty(record))
                advanceProgress();
        },
        [&lines](const QString& record) {
            if (!CheckIsItemEmpty(record))
                lines += record.toLatin1() + "\r\n";
        },
        criticalBox);
    if (!read)
        g_CommTimeout = true;
    else if (!lines.isEmpty())
        writeImageLine(m_temp, lines);
    return read;
}

void frmReadRadio::ReadItemList()
{
    trappedStep(QStringLiteral("ReadItemList"), [this] {
        // Every network is decoded under the database version the
        // identification found (the mapping sets the version in force back
        // after each network).
        const QString radioVersion = g_FileFormatVersion;
        QStringList items;
        for (qsizetype i = 0; i + 1 < m_itemList.size(); i += 2)
            items << m_itemList.mid(i, 2);
        while (g_CurrentNetwork < g_RadioNetworks) {
            m_temp.setFileName(m_tempPath);
            if (!m_temp.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
                plat::Raise(75, QStringLiteral("Path/File access error"));
            Services().addSystem(QStringLiteral("<DONT MAP DATA>"));
            restartProgress(m_itemList.size());
            UpdateReadWriteStatusBar(NLSFmt(QStringLiteral("Reading Radio Database %0:s of %1:s"),
                                            QStringList{QString::number(g_CurrentNetwork), QString::number(g_RadioNetworks)}));
            MSComm1().Output(QStringLiteral("d0") + QString::number(g_CurrentNetwork) + kCR);
            WaitForChar(QStringLiteral(">"), false);
            if (g_CommTimeout)
                return;
            for (const QString& item : items) {
                if (!CheckIsItemRead(item))
                    continue;
                if (!readOneItem(item))
                    return;
            }
            closeImage(m_temp);
            if (!g_CommTimeout) {
                UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Writing Data to File")));
                if (RadioProgBar->value() < RadioProgBar->maximum())
                    RadioProgBar->setValue(RadioProgBar->maximum() - RadioProgBar->value() / 2);
                // An image that does not map fails the read, with what
                // the mapping showed (or, when it showed nothing, its
                // failure reported here).
                ForgetLastMessage();
                plat::Err().Clear();
                if (!Services().mapRadioImage(m_tempPath, radioVersion)) {
                    if (LastMessageText().isEmpty()) {
                        const long number = plat::Err().Number;
                        const QString description = plat::Err().Description;
                        if (number != 0)
                            plat::Raise(number, description);
                        plat::Raise(plat::ErrNo::InputPastEndOfFile);
                    }
                    g_CommTimeout = true;
                    return;
                }
                UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Data Written to File")));
            }
            RadioProgBar->setValue(RadioProgBar->maximum());
        }
        leaveProgMode();
        g_FileFormatVersion = QStringLiteral("0205");
    });
}

void frmReadRadio::WriteItems()
{
    trappedStep(QStringLiteral("WriteItems"), [this] {
        const QStringList records = app::ImageFileRecordLines(m_tempPath);
        UpdateReadWriteStatusBar(NLSFmt(QStringLiteral("Writing database")));
        restartProgress(records.size());
        if (g_CommTimeout)
            return;
        MSComm1().Output(QStringLiteral("d0") + QString::number(g_CurrentNetwork) + kCR);
        WaitForChar(QStringLiteral(">"), false);
        UpdateReadWriteStatusBar(NLSFmt(QStringLiteral("Writing database %0:s of %1:s"),
                                        QStringList{QString::number(g_CurrentNetwork), QString::number(g_NetworkCount)}));
        if (g_CommTimeout)
            return;
        app::RecordWriting writing;
        writing.writes = [](const QString& line) { return !CheckIsItemEmpty(line) && IsItemWritable(line.left(2)); };
        writing.send = [](const QString& command, bool record) {
            if (record)
                MSComm1().SetInBufferCount(0);
            MSComm1().Output(command);
        };
        // An "{X32}" answer to a record fails the run.
        writing.awaitPrompt = [](bool record) { WaitForChar(QStringLiteral(">"), record); };
        writing.lineDone = [this] { lineWritten(); };
        app::WriteRecordLines(records, writing);
    });
}

void frmReadRadio::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    TrappedVoid(QStringLiteral("frmReadRadio Form_Unload"), [this] {
        UpdateStatusBar({}, {}, {}, QStringLiteral("Closing Comms..."));
        StopCommTimer();
        if (m_temp.isOpen())
            m_temp.close();
        DelayWithEvents(1.0);
        m_itemList.clear();
        RadioProgBar->setValue(0);
        CloseCommPort();
        if (g_CommTimeout && g_Operation == 1)
            Services().restoreAfterFailedRead();
        else if (g_CommTimeout)
            m_identityBefore.PutBack();
    });
    hide();
}

void RunRadioLinkWindow()
{
    auto* window = new frmReadRadio();
    app::AppShowForm(window, 0, nullptr);
    plat::WaitUntil([] { return g_CommTimeout || g_CommsFinished; }, -1);
    // The window has unloaded itself once its run ended.
    plat::WaitUntil([window] { return window->Unloaded(); }, -1);
    delete window;
}

} // namespace ralun
