// The trunked radio interrogation window.
#include "link/frmRadioInterrogation.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/RadioItemZero.h"
#include "data/CommonFunc.h"
#include "data/PageFunc.h"
#include "link/CommsFunc.h"
#include "link/CommsPort.h"
#include "link/LinkState.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "shell/FrameWindow.h"
#include "shell/MainModule.h"
#include "shell/NLS.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace ralun {

namespace {

constexpr int kCritical = 16;
constexpr int kInformation = 64;
const QString kCR = QStringLiteral("\r");

} // namespace

frmRadioInterrogation::frmRadioInterrogation(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRadioInterrogation"));
    setWindowTitle(QStringLiteral("Radio Interrogation"));
    auto* grid = new QGridLayout;
    auto row = [this, grid](int r, const char* caption, QLabel*& value, const char* name) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), this), r, 0);
        value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(name));
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        value->setMinimumWidth(140);
        grid->addWidget(value, r, 1);
    };
    row(0, "Model", lblModel, "lblModel");
    row(1, "Type", lblType, "lblType");
    row(2, "Product Code", lblProductCode, "lblProductCode");
    row(3, "Band", lblBand, "lblBand");
    row(4, "Software Version", lblRadioSWVersion, "lblRadioSWVersion");
    row(5, "Hardware ID", lblRadioHardwareVersion, "lblRadioHardwareVersion");
    row(6, "Database Version", lblRadioDBVersion, "lblRadioDBVersion");
    row(7, "Radio Serial Number", lblRSN, "lblRSN");
    row(8, "Control Board Serial Number", lblCBSN, "lblCBSN");

    prgReadRadio = new QProgressBar(this);
    prgReadRadio->setObjectName(QStringLiteral("prgReadRadio"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    connect(cmdOK, &QPushButton::clicked, this,
            [this] { TrappedVoid(QStringLiteral("cmdOK_Click"), [this] { cmdOK_Click(); }); });
    sbRadioInterrogation = new QStatusBar(this);
    sbRadioInterrogation->setObjectName(QStringLiteral("sbRadioInterrogation"));
    sbRadioInterrogation->setSizeGripEnabled(false);
    m_statusPanel = new QLabel(sbRadioInterrogation);
    sbRadioInterrogation->addWidget(m_statusPanel, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(prgReadRadio);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);
    layout->addWidget(sbRadioInterrogation);
    Form_Load();
}

frmRadioInterrogation::~frmRadioInterrogation() = default;

void frmRadioInterrogation::Form_Load() { g_CommTimeout = false; }

void frmRadioInterrogation::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_activateQueued) {
        m_activateQueued = true;
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
    }
}

QString frmRadioInterrogation::StatusText() const { return m_statusPanel->text(); }

void frmRadioInterrogation::ShowStatus(const QString& text)
{
    m_statusPanel->setText(NLSFmt(QStringLiteral("Status: ")) + text);
}

void frmRadioInterrogation::Form_Activate()
{
    try {
        if (m_activated)
            return;
        m_activated = true;
        if (frmMDI* frame = LoadedFrameWindow()) {
            setWindowIcon(frame->windowIcon());
            const QRect f = frame->geometry();
            move(f.left() + (f.width() - width()) / 2, f.top() + (f.height() - height()) / 2);
        }
        if (g_Translator)
            g_Translator->TranslateWindow(this);
        cmdOK->setEnabled(false);
        setWindowTitle(NLSFmt(QStringLiteral("Radio Interrogation")));
        prgReadRadio->hide();

        if (!InterrogateRadio()) {
            CloseInterrogation();
            return;
        }
        cmdOK->setEnabled(true);
        const Identity& id = m_identity;
        const QString modelNumber = app::AppGetRadioModel(id.modelId);
        lblBand->setText(GetFreqBandDescription(id.bandIndex));
        lblModel->setText(modelNumber);
        lblType->setText(ReturnRadioTypeString(id.radioType));
        if (g_ProductCodeValid) {
            lblProductCode->setText(QStringLiteral("KV") + modelNumber);
        } else {
            const QString& pc = id.productCode;
            const QString band = pc.mid(3, 2) == QLatin1String("H6") ? QStringLiteral("I") : pc.mid(3, 1);
            lblProductCode->setText(pc.left(3) + QLatin1Char('-') + band + pc.mid(5));
        }
        lblRadioSWVersion->setText(FirmwareVersionDisplay(id.firmwareVersion));
        lblRadioHardwareVersion->setText(id.radioVersion);
        lblRadioDBVersion->setText(app::DatabaseVersionDisplay(id.databaseVersion));
        lblRSN->setText(id.radioSerialNumber);
        lblCBSN->setText(id.cbSerialNumber);
        ShowStatus(NLSFmt(QStringLiteral("Radio interrogated successfully.")));
    } catch (...) {
        // The window stays open with OK disabled.
        plat::Err().Capture();
        DisplayError(QStringLiteral("frmRadioInterrogation_Activate"));
    }
}

bool frmRadioInterrogation::InterrogateRadio()
{
    auto stop = [] {
        ExitProgMode();
        return false;
    };
    plat::MSComm& port = MSComm1();
    InitComms();
    if (g_CommTimeout)
        return stop();
    g_CommsPhase = 2;
    ShowStatus(NLSFmt(QStringLiteral("Putting radio in programming mode...")));
    PutIntoProgMode();
    if (g_CommTimeout)
        return stop();
    // The radio's answer to "#" is not examined: a radio that reports a
    // corrupt database is interrogated like any other.
    g_CommsPhase = 1;
    port.Output(QStringLiteral("r00") + kCR);
    const QString itemZero = ReadRadioReply(QString());
    if (g_CommTimeout || !ProcessRadioItemZero(itemZero))
        return stop();

    port.Output(QStringLiteral("r40") + kCR);
    const QString band = ReadRadioReply(QString());
    // The band item is decoded by the interrogated radio's own database
    // version, not by the version of the last run or data file.
    if (g_CommTimeout ||
        !ProcessFreqBandInfo(band, m_identity.productCode, m_identity.bandIndex, m_identity.databaseVersion))
        return stop();

    // A serial number that is not read stays empty; after a time-out the
    // radio is not asked for the second one.
    port.Output(QStringLiteral("r3D") + kCR);
    const QString rsn = ReadRadioReply(QString());
    if (!g_CommTimeout) {
        ProcessRadioSerialNumber(rsn);
        port.Output(QStringLiteral("r49") + kCR);
        const QString cbsn = ReadRadioReply(QString());
        if (!g_CommTimeout)
            ProcessCBSerialNumber(cbsn);
    }
    return true;
}

bool frmRadioInterrogation::ProcessRadioItemZero(const QString& data)
{
    switch (DecodeTrunkedItemZero(data, m_identity)) {
    case IdentityRefusal::None:
        lblModel->setText(app::AppGetRadioModel(m_identity.modelId));
        return true;
    case IdentityRefusal::UnknownModel:
        NLSMsgBox(NLSFmt(QStringLiteral("Not a valid radio type.")), kCritical);
        return false;
    case IdentityRefusal::Length:
    case IdentityRefusal::NotFamily:
    case IdentityRefusal::Conventional:
        NLSMsgBox(NLSFmt(QStringLiteral("This application can only read/program Trunked radios.")), kInformation);
        return false;
    }
    return false;
}

void frmRadioInterrogation::ProcessRadioSerialNumber(const QString& reply)
{
    if (!SerialNumberText(reply, m_identity.radioSerialNumber)) {
        plat::Err().Set(plat::ErrNo::TypeMismatch, plat::StandardDescription(plat::ErrNo::TypeMismatch));
        DisplayError(QStringLiteral("ProcessRadioSerialNumber"));
    }
}

void frmRadioInterrogation::ProcessCBSerialNumber(const QString& reply)
{
    if (!SerialNumberText(reply, m_identity.cbSerialNumber)) {
        plat::Err().Set(plat::ErrNo::TypeMismatch, plat::StandardDescription(plat::ErrNo::TypeMismatch));
        DisplayError(QStringLiteral("ProcessCBSerialNumber"));
    }
}

void frmRadioInterrogation::CloseInterrogation()
{
    ShowStatus(NLSFmt(QStringLiteral("Closing communication ports...")));
    StopCommTimer();
    DelayWithEvents(0.5);
    close();
}

void frmRadioInterrogation::cmdOK_Click() { close(); }

void frmRadioInterrogation::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void frmRadioInterrogation::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    TrappedVoid(QStringLiteral("frmRadioInterrogation Form_Unload"), [] {
        StopCommTimer();
        if (MSComm1().PortOpen()) {
            ExitProgMode();
            MSComm1().SetPortOpen(false);
        }
    });
}

void ShowRadioInterrogation()
{
    g_Operation = 4;
    frmRadioInterrogation window;
    app::AppShowForm(&window, 1, nullptr);
}

} // namespace ralun
