// The read and program runs over the programming-mode link.
#include "link/ReadWriteRadio.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/LinkWindows.h"
#include "common/RadioItemZero.h"
#include "data/DataFunc.h"
#include "data/ItemShapes.h"
#include "file/FileMapping.h"
#include "func/CommonFunc.h"
#include "link/CalItemReply.h"
#include "link/CommsFunc.h"
#include "link/RadioIdentity.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/Wait.h"
#include "nls/NLS.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QStringList>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

namespace vesko {

namespace {

constexpr int kCritical = 16;
constexpr int kInformation = 64;
constexpr int kYesNo = 4;
// The radio image is a data file: its lines end in CR LF.
constexpr const char* kLineEnd = "\r\n";

// The run's way out: F1 sends "^" unless the radio stopped answering.
struct RunFailed {
    bool sendCaret;
};

int versionNumber(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

void checkFlags()
{
    if (!RunStopped())
        return;
    if (g_RadioRunFailed)
        throw RunFailed{true};
    if (g_CommTimeout)
        throw RunFailed{false};
}

// Makes a change to a control that would repaint it at once (the status
// bar, the progress bar); it is painted with the next events instead, while
// the run waits for the radio.
template <class Change>
void paintedLater(QWidget* control, Change change)
{
    control->setUpdatesEnabled(false);
    change();
    control->setUpdatesEnabled(true);
}

// What an empty answer to an item of the identification means.
enum class EmptyItem { Fails, AskedAgain, Allowed };

// Asks for one item ("r", its number, CR) and reads its answer. An answer
// without its prompt fails the run ("Error reading Item NN."; after the
// radio's own message for its error reply), and so does an empty one unless it is allowed
// (after one more request when asked again); one that is not the item's
// whole reply, or holds nothing the identification can use, is asked for
// once more, then fails the run the same way; a lost link takes F2.
QString readItem(const QString& number, EmptyItem empty)
{
    for (int request = 1;; ++request) {
        MSComm1().Output(QStringLiteral("r") + number + QStringLiteral("\r"));
        bool prompted = false;
        QStringList lines;
        const QString data = GetItem(QString(), &prompted, &lines);
        checkFlags();
        // The prompt alone is judged by the caller's rule, every other
        // answer by the item's shape.
        const bool usable = lines.isEmpty() || RadioItemReplyWhole(number, lines);
        if (prompted && usable && (!data.isEmpty() || empty == EmptyItem::Allowed))
            return data;
        if (prompted && request == 1 && (!usable || empty == EmptyItem::AskedAgain))
            continue;
        const QString shown = number == QLatin1String("00") ? QStringLiteral("0") : number;
        NLSMsgBox(NLSFmt(QStringLiteral("Error reading Item %0:s."), QStringList{shown}), kCritical);
        throw RunFailed{true};
    }
}

} // namespace

void AddLabelRow(QWidget* owner, QFormLayout* form, const char* caption, QLabel*& label, const char* name)
{
    label = new QLabel(owner);
    label->setObjectName(QString::fromLatin1(name));
    form->addRow(NLSFmt(QString::fromLatin1(caption)), label);
}

void AddIdentityRows(QWidget* owner, QFormLayout* form, const IdentityLabels& labels, const char* versionCaption)
{
    AddLabelRow(owner, form, "Type", labels.type, "lblType");
    AddLabelRow(owner, form, "Model", labels.model, "lblModel");
    AddLabelRow(owner, form, "Band", labels.band, "lblBand");
    AddLabelRow(owner, form, "Product Code", labels.productCode, "lblProductCode");
    AddLabelRow(owner, form, "Database Version", labels.databaseVersion, "lblRadioDBVersion");
    AddLabelRow(owner, form, "Hardware ID", labels.hardwareVersion, "lblRadioHardwareVersion");
    AddLabelRow(owner, form, versionCaption, labels.softwareVersion, "lblRadioSWVersion");
}

frmReadWriteRadio::frmReadWriteRadio(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReadWriteRadio"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    AddIdentityRows(this, form,
                    {lblType, lblModel, lblBand, lblProductCode, lblRadioDBVersion, lblRadioHardwareVersion,
                     lblRadioSWVersion},
                    "Firmware Version");
    layout->addLayout(form);
    proReadRadio = new QProgressBar(this);
    proReadRadio->setObjectName(QStringLiteral("proReadRadio"));
    proReadRadio->setRange(0, 1);
    proReadRadio->setValue(0);
    layout->addWidget(proReadRadio);
    sbReadRadio = new QStatusBar(this);
    sbReadRadio->setObjectName(QStringLiteral("sbReadRadio"));
    sbReadRadio->setSizeGripEnabled(false);
    sbReadRadio->showMessage(QStringLiteral("Status Bar"));
    layout->addWidget(sbReadRadio);
    timActivateReadWriteRadio = new QTimer(this);
    timActivateReadWriteRadio->setObjectName(QStringLiteral("timActivateReadWriteRadio"));
    timActivateReadWriteRadio->setInterval(10);
    connect(timActivateReadWriteRadio, &QTimer::timeout, this, [this] { ReadWriteToRadio(); });

    // Form_Load. What the program holds of a radio comes back unless the
    // run completes.
    m_before = IdentitySnapshot::Now(true);
    g_CalChecksumError = false;
    g_CommTimeout = false;
    g_RadioRunFailed = false;
    if (g_Operation == 2) {
        setWindowTitle(NLSFmt(QStringLiteral("Programming Radio")));
    } else {
        g_CurrentFileName.clear();
        setWindowTitle(NLSFmt(QStringLiteral("Reading Radio")));
    }
    timActivateReadWriteRadio->start();
    m_startOnTime = std::make_unique<plat::TimerOnTime>(*timActivateReadWriteRadio);
}

frmReadWriteRadio::~frmReadWriteRadio() { delete m_file; }

void frmReadWriteRadio::UpdateStatusBar(const QString& text)
{
    paintedLater(sbReadRadio, [&] {
        sbReadRadio->showMessage(NLSFmt(QStringLiteral("Status Bar")) + QStringLiteral(" : ") + text);
    });
}

void frmReadWriteRadio::ReadWriteToRadio()
{
    timActivateReadWriteRadio->stop();
    // The window has been painted since it was shown; what the run changes
    // in it is painted while the run waits for the radio, not in its turns.
    app::RunRadioSteps({
        .open = [this] { return openRun(); },
        .identify = [this] { return identifyRadio(); },
        .admit = admitRadio,
        .read = [this] { return readRadio(); },
        .program = [this] { return programRadio(); },
        .close = closeRun,
        // A step that cannot go on throws RunFailed from inside its reads:
        // "^" is sent unless the radio stopped answering.
        .trap = [](const std::function<app::RunStep()>& steps) {
            try {
                return steps();
            } catch (const RunFailed& f) {
                // Not reported here: the read that refused has shown its box, or
                // the link its time-out; the run ends refused or stopped.
                return f.sendCaret ? app::RunStep::Refused : app::RunStep::Stopped;
            } catch (...) {
                return app::TrapCaught(app::kTrapAlways, [] {
                    DisplayError(QStringLiteral("ReadWriteToRadio ") + g_CurrentFilePath);
                    return app::RunStep::Failed;
                });
            }
        },
        .end = [this](app::RunStep how) { end(how); },
    });
}

app::RunStep frmReadWriteRadio::openRun()
{
    UpdateStatusBar(NLSFmt(QStringLiteral("Initialising communication port...")));
    if (!InitComms(true) || g_CommTimeout)
        return app::RunStep::Stopped;
    if (g_Operation == 1) {
        m_file = new QFile(g_TempFilePath);
        if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate))
            plat::Raise(plat::ErrNo::PathFileAccessError);
    }
    return app::RunStep::Next;
}

app::RunStep frmReadWriteRadio::identifyRadio()
{
    g_CommsPhase = 2;
    g_LastError.clear();
    PutIntoProgMode();
    g_CommsPhase = 1;
    checkFlags();
    const bool accepted = g_LastError.isEmpty() || g_LastError == QLatin1String("{X32}") ||
                          (g_Operation == 2 && g_LastError == QLatin1String("{X31}"));
    if (!accepted) {
        g_CommTimeout = true;
        ProcessErrorMessage();
        return app::RunStep::Stopped;
    }
    Delay(1.0);
    FlushInputBuffer();

    // Item 0 and the band item are asked once more when the first answer is empty.
    const QString itemZero = readItem(QStringLiteral("00"), EmptyItem::AskedAgain);
    if (!CheckRadioDatabaseVersion(itemZero))
        return app::RunStep::Refused;

    const bool newNumbers = RadioUsesNewItemNumbers();
    const QString bandItem = newNumbers ? QStringLiteral("40") : QStringLiteral("2A");
    const QString serialItem = newNumbers ? QStringLiteral("3D") : QStringLiteral("27");
    const QString cbSerialItem = newNumbers ? QStringLiteral("49") : QStringLiteral("32");

    QString productCode = g_ProductCode;
    const QString bandData = readItem(bandItem, EmptyItem::AskedAgain);
    int32_t bandIndex = 0;
    ProcessBandRecord(bandData, productCode, bandIndex);

    if (g_Operation == 2 && g_DataSourceText != g_StatusTexts[Status::DefaultData] && bandIndex != g_BandIndex) {
        const QStringList args{app::HexPairsToText(bandData.left(4)), g_BandCode};
        if (g_FactoryMode) {
            const int answer = NLSMsgBox(
                NLSFmt(QStringLiteral("The band setting for the attached radio is '%0:S' which is different from the "
                                      "setting on the Specifications form '%1:S'. Do you wish to continue programming?"),
                       args),
                kYesNo + kInformation);
            if (answer == plat::Answer::No)
                return app::RunStep::Refused;
        } else {
            NLSMsgBox(NLSFmt(QStringLiteral("The band setting for the attached radio is '%0:S' which is different from "
                                            "the setting on the Specifications form. This radio cannot be programmed as "
                                            "band '%1:S'."),
                             args),
                      kInformation);
            return app::RunStep::Refused;
        }
    }

    ProcessRadioSerialNumber(readItem(serialItem, EmptyItem::Fails));
    const QString cbSerial = readItem(cbSerialItem, EmptyItem::Allowed);
    ProcessCBSerialNumber(cbSerial.isEmpty() ? QStringLiteral("0") : cbSerial);

    g_ProductCode = productCode;
    g_BandIndex = bandIndex;
    g_BandCode = g_ProductCode.mid(3, 2);
    g_BandwidthCode = g_ProductCode.mid(5, 1);
    g_ComplianceCode = g_ProductCode.mid(8, 1);
    SetStaticData(QStringLiteral("txtRadioModel"), g_ProductCode);
    showLabels();
    return app::RunStep::Next;
}

app::RunStep frmReadWriteRadio::admitRadio()
{
    if (versionNumber(g_CalDatabaseVersion) > 104) {
        NLSMsgBox(g_StatusTexts[Status::NewerDatabase], kInformation);
        return app::RunStep::Refused;
    }
    return app::RunStep::Next;
}

app::RunStep frmReadWriteRadio::readRadio()
{
    QTextStream out(m_file);
    out << "***" << kLineEnd << "---" << kLineEnd;
    g_Record0Line += GenerateCheckSum(g_Record0Line);
    checkFlags();
    out << g_Record0Line << kLineEnd;
    checkFlags();
    out << g_BandRecordLine << kLineEnd;
    out.flush();
    if (!ReadCalibrationItem())
        return g_CommTimeout ? app::RunStep::Stopped : app::RunStep::Refused;
    return app::RunStep::Next;
}

app::RunStep frmReadWriteRadio::programRadio()
{
    // The records go to the radio under its own item numbers.
    if (!MapDataToFile(g_TempFilePath, RecordNumbering::OfTheRadio))
        return app::RunStep::Refused;
    m_file = new QFile(g_TempFilePath);
    if (!m_file->open(QIODevice::ReadOnly))
        plat::Raise(plat::ErrNo::PathFileAccessError);
    if (!CheckDataFile())
        return app::RunStep::Refused;
    UpdateStatusBar(NLSFmt(QStringLiteral("Writing Items...")));
    if (!WriteItems())
        return g_CommTimeout ? app::RunStep::Stopped : app::RunStep::Refused;
    return app::RunStep::Next;
}

app::RunStep frmReadWriteRadio::closeRun()
{
    Delay(0.5);
    checkFlags();
    MSComm1().Output(QStringLiteral("^"));
    return app::RunStep::Next;
}

void frmReadWriteRadio::end(app::RunStep how)
{
    switch (how) {
    case app::RunStep::Next:
    case app::RunStep::Done:
        m_completed = true;
        // The completed read, not the program run, is what the data came from.
        if (g_Operation == 1)
            g_DataSourceText = g_StatusTexts[Status::RadioRead];
        unload();
        break;
    case app::RunStep::Refused: fail(true); break;
    case app::RunStep::Stopped: fail(false); break;
    case app::RunStep::Failed:
        if (m_file)
            m_file->close();
        g_RadioRunFailed = true;
        unload();
        break;
    }
}

void frmReadWriteRadio::fail(bool sendCaret)
{
    try {
        if (sendCaret && !g_CommTimeout && MSComm1().PortOpen())
            MSComm1().Output(QStringLiteral("^"));
    } catch (...) {
        // Nothing to say: the caret only ends the radio's mode sooner, and the run has failed already.
    }
    g_RadioRunFailed = true;
    unload();
}

void frmReadWriteRadio::showLabels()
{
    if (g_RadioTypeValid) {
        lblProductCode->setText(QStringLiteral("KV") + app::AppGetRadioModel(g_AttachedRadioModel));
    } else {
        const QString band = g_ProductCode.mid(3, 2) == QLatin1String("H6") ? QStringLiteral("I") : g_ProductCode.mid(3, 1);
        lblProductCode->setText(g_ProductCode.left(3) + QLatin1Char('-') + band + g_ProductCode.mid(5));
    }
    lblType->setText(ReturnRadioTypeString(static_cast<int16_t>(g_ProductType)));
    lblBand->setText(GetFreqBandDescription(g_BandCode));
    lblModel->setText(app::AppGetRadioModel(g_AttachedRadioModel));
    lblRadioDBVersion->setText(QString::number(versionNumber(g_ProgDatabaseVersion.left(2))) + QLatin1Char('.') +
                               g_ProgDatabaseVersion.right(2));
    lblRadioHardwareVersion->setText(g_HardwareVersion);
    lblRadioSWVersion->setText(app::FirmwareVersionDisplay(g_FirmwareVersion, app::FirmwareForm::PairsAndBuild));
}

bool frmReadWriteRadio::CheckDataFile()
{
    if (m_file->size() < 50) {
        NLSMsgBox(NLSFmt(QStringLiteral("Data file is corrupt.")), kInformation);
        return false;
    }
    m_file->seek(0);
    QTextStream in(m_file);
    QString line;
    bool found = false;
    while (!in.atEnd()) {
        line = in.readLine();
        if (line.startsWith(QLatin1Char('f')))
            line.remove(0, 1);
        if (line.left(2) == QLatin1String("00")) {
            found = true;
            break;
        }
    }
    if (!found || in.atEnd()) {
        NLSMsgBox(NLSFmt(QStringLiteral("Data file is corrupt.")), kInformation);
        return false;
    }
    QString version;
    try {
        version = app::HexPairsToText(line.mid(34, 8));
    } catch (...) {
        NLSMsgBox(NLSFmt(QStringLiteral("Data file is corrupt.")), kInformation);
        return false;
    }
    if (versionNumber(version) > 104) {
        NLSMsgBox(g_StatusTexts[Status::NewerDatabase], kInformation);
        return false;
    }
    return true;
}

bool frmReadWriteRadio::WriteItems()
{
    return Trapped<bool>(QStringLiteral("WriteItems"), false, [&]() -> bool {
        m_file->seek(0);
        QStringList lines;
        {
            QTextStream in(m_file);
            while (!in.atEnd())
                lines << in.readLine();
        }
        qsizetype start = 0;
        if (!lines.isEmpty() && lines.first() == QLatin1String("***")) {
            start = 1;
            while (start < lines.size() && lines[start] != QLatin1String("---"))
                ++start;
            ++start;
        }
        proReadRadio->setRange(0, static_cast<int>(std::max<qsizetype>(1, lines.size() - start)));
        proReadRadio->setValue(0);
        int accepted = 0; // the records the radio has taken
        for (qsizetype i = start; i < lines.size(); ++i) {
            QString line = lines[i];
            if (line.startsWith(QLatin1Char('f')))
                line.remove(0, 1);
            const bool written = line.left(2) != QLatin1String("00") && !CheckIsItemEmpty(line);
            // The events (the repaints of what the run has shown meanwhile)
            // run while the radio takes a record, in the wait for its
            // prompt, which also sees a stopped run.
            if (RunStopped())
                return false;
            if (written) {
                MSComm1().SetInBufferCount(0);
                MSComm1().Output(QStringLiteral("w") + line + QStringLiteral("\r"));
                // The bar repaints at once (counting the lines passed over
                // before this one): while the radio takes the record, so
                // that the repaint adds nothing to the run.
                proReadRadio->setValue(static_cast<int>(i - start + 1));
                ReleaseEarlierRadioImage();
                const QString partWay = QStringLiteral("The radio did not accept all of the data. It may hold part "
                                                       "of the new data: read the radio or program it again.");
                if (GetChar(QStringLiteral(">")) == QLatin1String("{")) {
                    // Shown by the error-reply reader; the run fails. The
                    // radio took every record before this one at once.
                    NLSMsgBox(NLSFmt(accepted == 0
                                         ? QStringLiteral("The radio did not accept the data. It has not been programmed.")
                                         : partWay),
                              kCritical);
                    return false;
                }
                if (g_CommTimeout) {
                    // The radio stopped answering (its time-out shown): it
                    // may have taken this record too, and took the ones
                    // before it.
                    NLSMsgBox(NLSFmt(partWay), kCritical);
                    return false;
                }
                ++accepted;
            }
            if (RunStopped())
                return false;
        }
        // The lines passed over after the last record.
        paintedLater(proReadRadio, [this] { proReadRadio->setValue(proReadRadio->maximum()); });
        return !RunStopped();
    });
}

bool frmReadWriteRadio::ReadCalibrationItem()
{
    return Trapped<bool>(QStringLiteral("ReadCalibrationItem"), false, [&]() -> bool {
        proReadRadio->setRange(0, 1);
        UpdateStatusBar(NLSFmt(QStringLiteral("Reading Items...")));
        const bool newNumbers = RadioUsesNewItemNumbers();
        const QString item = newNumbers ? QStringLiteral("47") : QStringLiteral("2C");
        MSComm1().Output(QStringLiteral("r") + item + QStringLiteral("\r"));
        proReadRadio->setValue(1);

        QTextStream out(m_file);
        const int16_t size = GetCalibrationDatabaseSize();
        CalItemReader reader(size);
        const auto unreadable = [&item] {
            NLSMsgBox(NLSFmt(QStringLiteral("Error reading Item %0:s."), QStringList{item}), kCritical);
            return false;
        };
        // The whole reply has a time of its own, as the character waits alone
        // never end a radio that keeps sending: one answer's wait per line of
        // the item and one more, and twice the time its lines take at 9600 baud.
        const qint64 lines = (size + 31) / 32;
        const qint64 boundMs = qint64(plat::ScaledMs(kCommTimeoutMs)) * (lines + 1) + 2 * (lines * 73 + 1) * 10000 / 9600;
        QElapsedTimer clock;
        clock.start();
        bool corruptShown = false; // one "Record corrupted" for the item
        QStringList received;
        for (;;) {
            // Each character read first lets events run and checks the run.
            plat::DoEvents();
            if (RunStopped())
                return false;
            if (clock.elapsed() > boundMs)
                return unreadable();
            const QString c = GetChar(reader.WantsCR() ? QStringLiteral("\r") : QString());
            if (c.isEmpty()) {
                if (!reader.AtLineStart())
                    return false; // the link was lost inside a line
                g_CommTimeout = false; // a missing final prompt does not fail the run
                break;
            }
            if (c == QLatin1String("{"))
                return false; // an error reply, shown by its reader
            const CalItemReader::Step step = reader.Add(c.at(0));
            if (step == CalItemReader::Step::End)
                break;
            if (step == CalItemReader::Step::Surplus)
                return unreadable(); // more data than the item holds
            if (step == CalItemReader::Step::Record) {
                received << reader.Line();
                if (!reader.LineChecksumOk() && !corruptShown) {
                    corruptShown = true;
                    g_LastError = QStringLiteral("{C02}");
                    ProcessErrorMessage();
                }
                if (!CheckIsItemEmpty(reader.Line()))
                    out << reader.Line() << kLineEnd;
            }
        }
        out.flush();

        const QString& data = reader.Data();
        const bool corrupt = reader.Corrupt();
        proReadRadio->setValue(proReadRadio->maximum());
        // A record that failed its checksum (the radio's message shown) is
        // no radio image. Nor is an item of another shape than its lines as
        // a data file holds them: its own, their counters in order, none
        // repeated, left out or added, its bytes those of its version (an
        // item cut short by a lost link among them); its own checksum is
        // not asked then.
        if (corrupt)
            return false;
        if (data.size() / 2 < size || !RadioItemReplyWhole(item, received))
            return unreadable();
        g_CalChecksumError = !CalItemChecksumMatches(data);
        if (g_CalChecksumError)
            NLSMsgBox(NLSFmt(QStringLiteral("Error - Calibration database checksum corrupt.")), kCritical);
        return true;
    });
}

void frmReadWriteRadio::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (!m_completed) {
        g_CommTimeout = true; // every wait still running gives up
        Trapped(QStringLiteral("Form_UnLoad"), [&] {
            m_before.Restore();
        });
    }
    UpdateStatusBar(NLSFmt(QStringLiteral("Closing communication port...")));
    // The bar is back at zero for the pause, painted during it.
    paintedLater(proReadRadio, [this] { proReadRadio->setValue(0); });
    DelayWithEvents(0.5);
    if (m_file)
        m_file->close();
    ReleaseEarlierRadioImage();
    CloseCommPort();
    done(m_completed ? QDialog::Accepted : QDialog::Rejected);
}

void frmReadWriteRadio::closeEvent(QCloseEvent* event)
{
    if (!m_unloaded) {
        // The run sees the flag in its next wait and takes its failure exit.
        g_CommTimeout = true;
        event->ignore();
        return;
    }
    event->accept();
}

void frmReadWriteRadio::reject()
{
    if (!m_unloaded) {
        g_CommTimeout = true;
        return;
    }
    QDialog::reject();
}

void RunReadWriteRadio(QWidget* parent)
{
    frmReadWriteRadio window(parent);
    window.exec();
}

bool ReadRadioIntoWorkingData(QWidget* parent)
{
    const IdentitySnapshot before = IdentitySnapshot::Now(true);
    g_Operation = 1;
    RunReadWriteRadio(parent);
    if (g_RadioRunFailed || g_CommTimeout)
        return false; // the run has put back what it changed
    if (MapDataFromFile(g_TempFilePath))
        return true;
    // The reader has said why; its transaction kept the working data, and
    // the identity the run took from the radio goes as well.
    before.Restore();
    return false;
}

} // namespace vesko
