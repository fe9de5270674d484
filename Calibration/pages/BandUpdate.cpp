// The band update window and the frame's Update Band command.
#include "pages/BandUpdate.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/BusyState.h"
#include "common/ButtonKeys.h"
#include "common/FrameParts.h"
#include "common/HexText.h"
#include "common/RadioItemZero.h"
#include "common/RadioModels.h"
#include "common/Trap.h"
#include "common/clsItem.h"
#include "data/CalItem.h"
#include "data/DataFunc.h"
#include "data/ItemShapes.h"
#include "file/FileMapping.h"
#include "data/TransformFunc.h"
#include "func/CommonFunc.h"
#include "link/CommsFunc.h"
#include "link/RadioIdentity.h"
#include "link/ReadWriteRadio.h"
#include "link/TestSetup.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/Numbers.h"
#include "platform/Serial.h"
#include "pagefunc/BusyState.h"
#include "nls/NLS.h"
#include "pagefunc/PageDispatch.h"
#include "func/ProductCode.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <cstdint>

namespace vesko {

namespace {

// Moves a connected radio to another frequency band and then programs it with default calibration
// data. mnuUpdateBand_Click asks for consent and runs the window modally; once shown, the window
// reads the radio into m_radio and its labels. The Update Band button writes the band item and
// reads it back (UpdateBand), and only a confirmed band goes on to LoadDefaultDB, which loads the
// default data file and starts the program run. lblBand is working state as well as display, since
// UpdateBand compares the choice with it. The steps share the link's g_CommTimeout, which is
// tested between them.
constexpr int kCritical = 16;
constexpr int kInformation = 64;
// Yes and No buttons (4) with the information icon (64): style 68.
constexpr int kYesNoInformation = 4 + 64;

// Drops leading zeros, "05" giving 5; a text that is no whole number, the empty one included,
// counts as 0.
int versionNumber(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

void output(const QString& text) { MSComm1().Output(text); }

} // namespace

// The first two characters of each entry must be the band code, because UpdateBand cuts the choice
// there: "H5 (400-470 MHz)" gives "H5". The whole entry must equal the text of
// GetFreqBandDescription, or the radio's present band is not found and not preselected.
const QStringList& UpdateBandChoices()
{
    static const QStringList bands = {
        QStringLiteral("B1 (136-174 MHz)"), QStringLiteral("C0 (174-225 MHz)"), QStringLiteral("G2 (350-400 MHz)"),
        QStringLiteral("H5 (400-470 MHz)"), QStringLiteral("H6 (450-530 MHz)"), QStringLiteral("K6 (806-870 MHz)"),
        QStringLiteral("L3 (896-941 MHz)"),
    };
    return bands;
}

// Only builds the controls and clears g_CommTimeout; the link is first used in Form_Activate. The
// buttons and the band choice start hidden because nothing can be chosen until the radio has been
// read.
frmRadioInterrogation::frmRadioInterrogation(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRadioInterrogation"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    AddIdentityRows(this, form,
                    {lblType, lblModel, lblBand, lblProductCode, lblRadioDBVersion, lblRadioHardwareVersion,
                     lblRadioSWVersion},
                    "Software Version");
    AddLabelRow(this, form, "Radio Serial Number", lblRSN, "lblRSN");
    AddLabelRow(this, form, "Control Board Serial Number", lblCBSN, "lblCBSN");
    lblBandType = new QLabel(NLSFmt(QStringLiteral("New Band")), this);
    lblBandType->setObjectName(QStringLiteral("lblBandType"));
    cboBand = new QComboBox(this);
    cboBand->setObjectName(QStringLiteral("cboBand"));
    cboBand->setEditable(false);
    cboBand->addItems(UpdateBandChoices());
    form->addRow(lblBandType, cboBand);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout();
    auto button = [&](const char* caption, const char* name) {
        auto* b = new QPushButton(NLSFmt(QString::fromLatin1(caption)), this);
        b->setObjectName(QString::fromLatin1(name));
        // No default button: Return in the band list presses nothing.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        b->hide();
        return b;
    };
    cmdBandUpdate = button("Update Band", "cmdBandUpdate");
    cmdExit = button("Exit", "cmdExit");
    cmdOK = button("OK", "cmdOK");
    layout->addLayout(buttons);
    prgReadRadio = new QProgressBar(this);
    prgReadRadio->setObjectName(QStringLiteral("prgReadRadio"));
    layout->addWidget(prgReadRadio);
    sbRadioInterrogation = new QStatusBar(this);
    sbRadioInterrogation->setObjectName(QStringLiteral("sbRadioInterrogation"));
    sbRadioInterrogation->setSizeGripEnabled(false);
    layout->addWidget(sbRadioInterrogation);
    lblBandType->hide();
    cboBand->hide();
    connect(cmdBandUpdate, &QPushButton::clicked, this, [this] { cmdBandUpdate_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    app::ReturnPressesFocusedButton(this);

    // Form_Load.
    g_CommTimeout = false;
}

// Covers an end of the window that passed none of the closing methods; after one of them
// m_unloaded makes this call do nothing.
frmRadioInterrogation::~frmRadioInterrogation() { Form_Unload(); }

// The read blocks for a while, so it is posted to the event loop instead of run here, and the
// window can come up first. If the window is shown again before the timer fires, two calls are
// posted, and m_activated lets only one of them through.
void frmRadioInterrogation::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_activated)
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frmRadioInterrogation::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    QDialog::closeEvent(event);
}

// Escape arrives here without a close event. A close event runs Form_Unload first and then comes
// here as well through QDialog::closeEvent, so the second call must be harmless.
void frmRadioInterrogation::reject()
{
    Form_Unload();
    QDialog::reject();
}

// Valid only after ProcessRecordZero has filled the product type and the database version.
// ReadRadio and UpdateBand both ask here, so that the band is written under the same item number
// it was read from.
bool frmRadioInterrogation::newNumbering() const
{
    return RadioUsesNewItemNumbers(m_radio.productType, m_radio.databaseVersion);
}

void frmRadioInterrogation::ShowStatus(const QString& text)
{
    sbRadioInterrogation->showMessage(NLSFmt(QStringLiteral("Status: ")) + text);
}

void frmRadioInterrogation::Form_Activate()
{
    // m_unloaded matters when the window was closed before the posted call ran: without it a
    // closed window would open the link again.
    if (m_activated || m_unloaded)
        return;
    m_activated = true;
    Trapped(QStringLiteral("frmRadioInterrogation_Activate"), [&] {
        // The window stands over the middle of the frame at each size its
        // filled labels give it (the frame's window placement): no move here.
        cmdOK->hide();
        setWindowTitle(NLSFmt(QStringLiteral("Frequency Band Update")));
        prgReadRadio->hide();
        if (!ReadRadio()) {
            CloseAndExit();
            return;
        }
        lblBand->setText(GetFreqBandCode(m_radio.bandIndex));
        lblModel->setText(app::AppGetRadioModel(m_radio.modelId));
        lblType->setText(ReturnRadioTypeString(static_cast<int16_t>(m_radio.productType)));
        if (g_RadioTypeValid) {
            lblProductCode->setText(QStringLiteral("KV") + app::AppGetRadioModel(m_radio.modelId));
        } else {
            const QString& p = m_radio.productCode;
            // The two-character band code at positions 3 and 4 is shown as one letter: "KVCH52210"
            // becomes "KVC-H2210", and with the code H6 the letter is I, as in "KVC-I2210".
            lblProductCode->setText(p.left(3) + QLatin1Char('-') +
                                    (p.mid(3, 2) == QLatin1String("H6") ? QStringLiteral("I") : p.mid(3, 1)) + p.mid(5));
        }
        lblRadioSWVersion->setText(app::FirmwareVersionDisplay(m_radio.firmwareVersion, app::FirmwareForm::PairsAndBuild));
        lblRadioHardwareVersion->setText(m_radio.hardwareVersion);
        // The stored version is four characters without a point: "0512" is shown as "5.12".
        lblRadioDBVersion->setText(QString::number(versionNumber(m_radio.databaseVersion.left(2))) + QLatin1Char('.') +
                                   m_radio.databaseVersion.right(2));
        lblRSN->setText(m_radio.serialNumber);
        lblCBSN->setText(g_CBSerialNumber);
        // The present band; a band the list does not offer leaves no choice made.
        cboBand->setCurrentIndex(cboBand->findText(GetFreqBandDescription(GetFreqBandCode(m_radio.bandIndex))));
        cboBand->show();
        lblBandType->show();
        cmdBandUpdate->show();
        cmdExit->show();
        // The window showed no control it could give the focus to while it
        // read: the band list, the choice to make, takes it.
        cboBand->setFocus(Qt::OtherFocusReason);
        ShowStatus(NLSFmt(QStringLiteral("Radio read successfully.")));
    });
}

// Reads the radio in a fixed order: link, programming mode, item zero, band, then the two serial
// numbers. Item zero must come first, since its product type and database version decide the
// numbers of the items after it. True means all four items were read and the band is known.
bool frmRadioInterrogation::ReadRadio()
{
    // Sends the "^" that takes the radio out of programming mode, but only through an open port,
    // as InitComms may have failed before there was one. Its false result lets each failing step
    // end with a single return.
    auto fail = [] {
        if (MSComm1().PortOpen())
            output(QStringLiteral("^"));
        return false;
    };
    InitComms(true);
    if (g_CommTimeout)
        return fail();
    g_CommsPhase = 2;
    ShowStatus(NLSFmt(QStringLiteral("Putting radio in programming mode...")));
    PutIntoProgMode();
    if (g_CommTimeout)
        return fail();
    g_CommsPhase = 1;
    QString data;
    const auto read = [this, &data](const char* command) { return readItem(command, data); };
    if (!read("r00\r") || !ProcessRecordZero(data))
        return fail();
    const bool newItems = newNumbering();
    // A band item that is missing, or of a band the program does not know,
    // leaves no band to change from.
    if (!read(newItems ? "r40\r" : "r2A\r") || !takeBand(data))
        return fail();
    if (!read(newItems ? "r3D\r" : "r27\r"))
        return fail();
    ProcessRadioSerialNumber(data);
    if (!read(newItems ? "r49\r" : "r32\r"))
        return fail();
    ProcessCBSerialNumber(data);
    output(QStringLiteral("^"));
    return true;
}

// An item whose answer came without its prompt fails the read with the
// item named, as does a lost link (with the link's message); so does one
// that is not the item's whole reply or holds nothing the window can use,
// asked once more.
bool frmRadioInterrogation::readItem(const char* command, QString& data)
{
    // The item number is cut out of the command itself: "r2A\r" gives "2A", which the reply is
    // checked against and the message names.
    const QString number = QString::fromLatin1(command).mid(1, 2);
    for (int request = 1;; ++request) {
        output(QString::fromLatin1(command));
        bool prompted = false;
        QStringList lines;
        data = GetItem(QString(), &prompted, &lines);
        if (g_CommTimeout)
            return false; // the link's own message
        if (prompted && RadioItemReplyWhole(number, lines))
            return true;
        // A reply without its prompt (or the radio's error reply, shown by
        // its reader) is not asked again.
        if (!prompted || request == 2) {
            NLSMsgBox(NLSFmt(QStringLiteral("Error reading Item %0:s."),
                             QStringList{number == QLatin1String("00") ? QStringLiteral("0") : number}),
                      kCritical);
            return false;
        }
    }
}

// Works on copies and stores them only when the band is known, so an unknown band leaves m_radio
// and lblBand as they were. ReadRadio uses it for the first read and UpdateBand for the read-back;
// after the latter, m_radio.bandIndex is the new band, which LoadDefaultDB relies on.
bool frmRadioInterrogation::takeBand(const QString& data)
{
    QString productCode = m_radio.productCode;
    int32_t bandIndex = 0;
    ProcessBandRecord(data, productCode, bandIndex);
    if (GetFreqBandCode(bandIndex).isEmpty()) {
        NLSMsgBox(NLSFmt(QStringLiteral("The radio holds the band '%0:s', which this program does not know."),
                         QStringList{productCode.mid(3, 2).trimmed()}),
                  kCritical);
        return false;
    }
    m_radio.productCode = productCode;
    m_radio.bandIndex = bandIndex;
    lblBand->setText(GetFreqBandCode(bandIndex));
    return true;
}

bool frmRadioInterrogation::ProcessRecordZero(const QString& itemZeroData)
{
    app::RadioItemZeroFields f;
    if (!app::SplitRadioItemZero(itemZeroData, f))
        NLSMsgBox(NLSFmt(QStringLiteral("Record zero not recognised")), kInformation);
    // The fields arrive as hex pairs, two digits to a character: "4B5634" is "KV4", the beginning
    // every accepted type must have.
    const QString type = app::HexPairsToText(f.modelHex);
    if (!type.startsWith(QLatin1String("KV4"))) {
        NLSMsgBox(NLSFmt(QStringLiteral("This application can only configure KV4700 Portable radios.")), kInformation);
        return false;
    }
    // A pattern to be filled in: positions 3 and 4 hold a band code until takeBand supplies the
    // radio's own, position 6 takes the tier and position 7 the product type. Tier 2 and type 1
    // give "KVCH52210". Both values must be single digits, as each is added to the character '0'.
    m_radio.productCode = QStringLiteral("KVCH52xx0");
    const app::RadioModelEntry* model = app::FindRadioModel(type.left(6), Qt::CaseSensitive);
    if (!model) {
        NLSMsgBox(NLSFmt(QStringLiteral("Not a valid radio type.")), kCritical);
        return false;
    }
    m_radio.modelId = model->id;
    m_radio.tier = model->tier;
    m_radio.productType = model->productType;
    m_radio.productCode[7] = QChar(static_cast<char16_t>(u'0' + model->productType));
    m_radio.productCode[6] = QChar(static_cast<char16_t>(u'0' + model->tier));
    lblModel->setText(app::AppGetRadioModel(m_radio.modelId));
    // The hardware version is the last four characters of the versions text; FirmwareVersionOf
    // takes the firmware version from the same text.
    const QString versions = app::HexPairsToText(f.versionsHex);
    m_radio.hardwareVersion = versions.right(4);
    m_radio.firmwareVersion = app::FirmwareVersionOf(versions);
    m_radio.databaseVersion = app::HexPairsToText(f.databaseHex).left(4);
    return true;
}

// Eight F digits, in either case, mean that no number was set. Text that does not convert raises a
// type mismatch inside the trap before the serial number is assigned, and ReadRadio gets no result
// to test, so it goes on to the next item.
void frmRadioInterrogation::ProcessRadioSerialNumber(const QString& data)
{
    Trapped(QStringLiteral("ProcessRadioSerialNumber"), [&] {
        if (data.compare(QLatin1String("FFFFFFFF"), Qt::CaseInsensitive) == 0) {
            m_radio.serialNumber = QStringLiteral("NOT SET");
            return;
        }
        // The serial number is an unsigned 32-bit number.
        uint32_t value = 0;
        if (!app::HexToUnsigned32(data, value))
            plat::Raise(plat::ErrNo::TypeMismatch);
        m_radio.serialNumber = QString::number(value);
    });
}

// After a failed update the list and the buttons stay, so another choice or a new attempt is
// possible. After a confirmed one they are hidden before the program run starts, which keeps a
// second update from being started during it; OK appears when the run is over.
void frmRadioInterrogation::cmdBandUpdate_Click()
{
    if (!UpdateBand())
        return;
    lblBandType->hide();
    cboBand->hide();
    cmdBandUpdate->hide();
    cmdExit->hide();
    LoadDefaultDB();
    cmdOK->show();
    // The controls that held the focus are gone, and the run window and its
    // boxes took it meanwhile: the window's one command has it, so the keys
    // reach the window again, whatever the program run ended with.
    cmdOK->setFocus(Qt::OtherFocusReason);
}

// Writes the band item, has the radio apply it, then enters programming mode again and reads the
// item back. True is returned only when the radio itself reports the chosen band. Each failure
// after the write has begun leaves through notUpdated, errors caught by the trap included.
bool frmRadioInterrogation::UpdateBand()
{
    return app::Trap<bool>([&]() -> bool {
        const QString chosen = cboBand->currentText().left(2);
        if (chosen == lblBand->text()) {
            NLSMsgBox(NLSFmt(QStringLiteral("The selected Band is the same as that in the radio.")), kInformation);
            return false;
        }
        // No band of the list chosen: nothing to write.
        if (cboBand->currentIndex() < 0)
            return false;
        ShowStatus(NLSFmt(QStringLiteral("Updating Band..")));
        PutIntoProgMode();

        app::clsItem item;
        item.InitialiseItem(kBandItem);
        item.CreateItem();
        BuildNormalBandItem(item, chosen, g_IFOffset(m_radio.bandIndex),
                            m_radio.productType == 2 ? BandOffsetFlag::WhenPositive : BandOffsetFlag::Clear);
        const bool newItems = newNumbering();
        const QString record = (newItems ? QStringLiteral("400006") : QStringLiteral("2A0006")) + item.strItem();
        // The checksum is taken over the record alone, item number and data, without the leading
        // "w" and the closing carriage return.
        const QString line = QStringLiteral("w") + record + GenerateCheckSum(record) + QStringLiteral("\r");

        // Kept now because lblBand is cleared below, while the second refusal message still has to
        // name the old band.
        const QString present = lblBand->text();
        // A refusal (shown by the error-reply reader) ends the update with
        // what the radio may hold now; the radio leaves programming mode.
        const auto refused = [&](const QString& text) {
            NLSMsgBox(NLSFmt(text, QStringList{chosen, present}), kInformation);
            output(QStringLiteral("^"));
            return notUpdated();
        };
        if (g_CommTimeout)
            return notUpdated(); // nothing was written
        output(line);
        if (GetChar(QStringLiteral(">")) == QLatin1String("{"))
            return refused(QStringLiteral("The radio refused the band '%0:s'. It should still hold the band '%1:s'."));
        // From here the radio may hold either band until its read-back
        // tells which: no band is shown, so that either may be chosen.
        lblBand->clear();
        // The written item takes effect only through this second command, which is left out when
        // the answer to the write timed out.
        if (!g_CommTimeout) {
            output(QStringLiteral("b\r"));
            if (WaitForChar(QStringLiteral(">")) == CharWait::ErrorReply)
                return refused(QStringLiteral("The radio took the band item but refused to apply it: it may hold the "
                                              "band '%0:s' or '%1:s'. Read the radio before programming it."));
        }
        if (g_CommTimeout)
            return notUpdated();
        // Applying the band is followed by a pause and a new entry into programming mode, which
        // the read-back needs just as the first reads did.
        DelayWithEvents(0.5);
        g_CommsPhase = 2;
        PutIntoProgMode();
        // The read-back confirms the band as the first reads took it, and
        // shows the band the radio holds.
        QString bandData;
        if (g_CommTimeout || !readItem(newItems ? "r40\r" : "r2A\r", bandData) || !takeBand(bandData)) {
            if (MSComm1().PortOpen())
                output(QStringLiteral("^"));
            return notUpdated();
        }
        // takeBand has just put the band read back into lblBand, so this compares the radio's
        // answer with the choice, not the choice with itself.
        const bool result = lblBand->text() == chosen;
        output(QStringLiteral("^"));
        DelayWithEvents(0.5);
        return result || notUpdated();
    }, app::kTrapAlways, [&]() -> bool {
        DisplayError(QStringLiteral("UpdateBand"));
        return notUpdated();
    });
}

// The result is false in every case, so a failing path can set the status and leave in one return.
bool frmRadioInterrogation::notUpdated()
{
    ShowStatus(NLSFmt(QStringLiteral("Band update failed.")));
    return false;
}

// Loads the default data, fits it to the new band and programs the radio with it. The file must be
// mapped before the frequencies are written, or its contents would replace them.
void frmRadioInterrogation::LoadDefaultDB()
{
    Trapped(QStringLiteral("LoadDefaultDB"), [&] {
        UpdateStatusBar(NLSFmt(QStringLiteral("Initialise Database")));
        if (!MapDataFromFile(g_DefaultDataFile))
            return;
        g_DataSourceText = g_StatusTexts[Status::DefaultData];
        g_CurrentFileName.clear();
        g_RadioRunFailed = false;
        // bandIndex is the new band here, set by the read-back in UpdateBand. The loop below uses
        // the first four of the band's five frequencies.
        const std::array<double, 5>& frequencies = g_TxCalFrequencies(m_radio.bandIndex);
        for (int k = 0; k < 4; ++k) {
            const QString digit = QString::number(k);
            // Each frequency is stored as a whole number of 1/800 steps: 136.5 gives 109200. The
            // value is then spread over three entries whose names end in the same digit,
            // M1_CalibFreq0 to M3_CalibFreq0 for the first.
            const auto value = static_cast<int32_t>(plat::ToWhole(frequencies[static_cast<size_t>(k)] * 800, INT32_MIN, INT32_MAX));
            WriteThreeByteValue(QStringLiteral("M1_CalibFreq") + digit, QStringLiteral("M2_CalibFreq") + digit,
                                QStringLiteral("M3_CalibFreq") + digit, value);
        }
        g_Operation = 2;
        RunReadWriteRadio(this);
        // Only a completed program run put the new band's data into the radio.
        const bool programmed = !g_RadioRunFailed && !g_CommTimeout;
        g_RadioRunFailed = false;
        app::RemoveTreeViewTicks();
        if (programmed) {
            g_LastAction = QStringLiteral("Last Action: Programmed Radio");
            UpdateStatusBar(NLSFmt(QStringLiteral("Radio Band Changed")));
            ShowStatus(NLSFmt(QStringLiteral("Band Updated")));
        } else {
            const QString text = NLSFmt(QStringLiteral("The band of the radio was changed but the radio was not "
                                                       "programmed. Please program the radio."));
            UpdateStatusBar(text);
            ShowStatus(text);
            NLSMsgBox(text, kInformation);
        }
        app::RebuildPageTree();
    });
}

// The way out when the first read fails. The error timer is stopped before the wait, so that it
// does not run on through the half second, and the port is closed before done() ends the modal
// loop.
void frmRadioInterrogation::CloseAndExit()
{
    ShowStatus(NLSFmt(QStringLiteral("Closing communication ports...")));
    timCommError().Stop();
    DelayWithEvents(0.5);
    Form_Unload();
    done(QDialog::Rejected);
}

void frmRadioInterrogation::cmdExit_Click()
{
    m_activated = false;
    Form_Unload();
    done(QDialog::Rejected);
}

void frmRadioInterrogation::cmdOK_Click()
{
    m_activated = false;
    Form_Unload();
    done(QDialog::Accepted);
}

// Closes the link once, however many of the closing paths come through. The flag is set before the
// port is touched, so a repeated call returns at once. Errors are dropped by the empty handler,
// because the destructor also calls this and must not let one escape.
void frmRadioInterrogation::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    app::Trap<void>([&] {
        if (MSComm1().PortOpen()) {
            output(QStringLiteral("^"));
            CloseCommPort();
        }
    }, app::kTrapAlways, [] {});
}

void mnuUpdateBand_Click()
{
    app::Trap<void>([&] {
        CloseCurrentForm();
        // Read straight after CloseCurrentForm: when it is false the command ends here, before the
        // menus, tree and toolbars are disabled, so nothing has to be enabled again.
        if (!g_FormValid)
            return;
        DisableMenuTreeViewToolBar();
        QWidget* frame = app::Frame();
        // Anything but Yes leaves the radio alone, including the 0 returned when the box could not
        // be shown.
        if (NLSMsgBox(NLSFmt(QStringLiteral("Updating a Radio's Frequency Band will erase existing calibration data. "
                                            "Do you wish to continue?")),
                      kYesNoInformation) == plat::Answer::Yes) {
            g_Operation = 5;
            if (frame)
                frame->setCursor(Qt::WaitCursor);
            {
                // The inner block destroys the window, and with it closes a port still open,
                // before the frame gets its normal cursor back.
                frmRadioInterrogation window(frame);
                window.exec();
            }
            if (frame)
                frame->unsetCursor();
        }
        // Reached after a refusal as well as after the window: the page open before was closed
        // above, and g_Operation goes back to 1 from the 5 set here or the 2 set by LoadDefaultDB.
        app::SetDefaultPagePending(true);
        g_Operation = 1;
        EnableMenuTreeViewToolBar();
    }, app::kTrapAlways, [&] {
        DisplayError(QStringLiteral("mnuUpdateBand_Click"));
        EnableMenuTreeViewToolBar();
    });
}

} // namespace vesko
