// The shared parts of the radio link windows.
#include "common/LinkWindows.h"

#include "common/NLS.h"
#include "common/ProgramState.h"
#include "common/RadioItemZero.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace app {

QGridLayout* CaptionGrid(QWidget* owner, const std::vector<CaptionRow>& rows, int minimumWidth)
{
    auto* grid = new QGridLayout;
    int r = 0;
    for (const CaptionRow& row : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(row.caption), owner), r, 0);
        QLabel* value = new QLabel(owner);
        value->setObjectName(QString::fromLatin1(row.name));
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        value->setMinimumWidth(minimumWidth);
        grid->addWidget(value, r, 1);
        *row.value = value;
        ++r;
    }
    return grid;
}

void SetUpRunTimer(QTimer& timer, QObject* owner, std::function<void()> tick)
{
    timer.setObjectName(QStringLiteral("timCallReadWriteRadio"));
    timer.setSingleShot(true);
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, owner, std::move(tick));
}

OpenedRun OpenRadioRun(const RunOpening& steps)
{
    constexpr int kInformation = 64;
    constexpr int kYesNoInformation = 68;
    constexpr int kYes = 6;
    ProgramState& state = Program();
    OpenedRun run;

    state.commsPhase = 2;
    steps.status(NLSFmt(QStringLiteral("Putting radio in programming mode...")));
    steps.putIntoProgMode();
    if (state.commTimeout)
        return run;
    run.entryReply = state.lastError;

    state.commsPhase = 1;
    run.itemZero = steps.readItem(QStringLiteral("00"));
    if (state.commTimeout)
        return run;
    run.end = OpenedRun::End::Refused;
    if (!steps.processItemZero(run.itemZero))
        return run;
    if (steps.itemZeroDecoded)
        steps.itemZeroDecoded();

    run.bandItem = steps.readItem(steps.bandItemNumber());
    if (state.commTimeout) {
        run.end = OpenedRun::End::TimedOut;
        return run;
    }
    run.productCode = state.productCode;
    if (!steps.processBand(run.bandItem, run.productCode, run.bandIndex))
        return run;

    if (state.operation == 2 && run.bandIndex != state.bandIndex) {
        const QStringList args{steps.bandText(run.bandItem), state.bandCode};
        const QString refusal = NLSFmt(QStringLiteral("The band setting for the attached radio is '%0:S' which is "
                                                      "different from the setting on the Specifications form. This "
                                                      "radio cannot be programmed as band '%1:S'."),
                                       args);
        if (!state.factoryMode) {
            steps.msgBox(refusal, kInformation);
            return run;
        }
        const QString question = NLSFmt(QStringLiteral("The band setting for the attached radio is '%0:S' which is "
                                                       "different from the setting on the Specifications form "
                                                       "'%1:S'. Do you wish to continue programming?"),
                                        args);
        if (steps.msgBox(question, kYesNoInformation) != kYes) {
            // The question not answered Yes (an automation run asks none)
            // refuses the run.
            run.declinedRefusal = refusal;
            return run;
        }
    }
    run.end = OpenedRun::End::Opened;
    return run;
}

void TakeRadioBand(const OpenedRun& run)
{
    ProgramState& state = Program();
    state.productCode = run.productCode;
    state.bandIndex = run.bandIndex;
    state.bandCode = run.productCode.mid(3, 2);
    state.complianceCode = run.productCode.mid(8, 1);
}

QString InterrogationProductCode(bool productCodeValid, const QString& modelNumber, const QString& productCode)
{
    if (productCodeValid)
        return QStringLiteral("KV") + modelNumber;
    const QString band = productCode.mid(3, 2) == QLatin1String("H6") ? QStringLiteral("I") : productCode.mid(3, 1);
    return productCode.left(3) + QLatin1Char('-') + band + productCode.mid(5);
}

InterrogationWindow::InterrogationWindow(Program program, QWidget* parent)
    : QDialog(parent)
    , m_program(std::move(program))
{
    if (!m_program.translate)
        m_program.translate = [](const QString& text) { return NLSFmt(text); };
    setObjectName(QStringLiteral("frmRadioInterrogation"));
    setWindowTitle(QStringLiteral("Radio Interrogation"));

    struct Row {
        Field field;
        CaptionRow row;
    };
    const Row rows[] = {
        {Field::Model, {"Model", &lblModel, "lblModel"}},
        {Field::ProductCode, {"Product Code", &lblProductCode, "lblProductCode"}},
        {Field::Band, {"Band", &lblBand, "lblBand"}},
        {Field::Software, {"Software Version", &lblRadioSWVersion, "lblRadioSWVersion"}},
        {Field::Hardware, {"Hardware ID", &lblRadioHardwareVersion, "lblRadioHardwareVersion"}},
        {Field::Database, {"Database Version", &lblRadioDBVersion, "lblRadioDBVersion"}},
        {Field::Type, {"Type", &lblType, "lblType"}},
        {Field::RadioSerial, {"Radio Serial Number", &lblRSN, "lblRSN"}},
        {Field::BoardSerial, {"Control Board Serial Number", &lblCBSN, "lblCBSN"}},
    };
    std::vector<CaptionRow> ordered;
    for (const Field f : m_program.order)
        for (const Row& row : rows)
            if (row.field == f)
                ordered.push_back(row.row);
    QGridLayout* grid = CaptionGrid(this, ordered, 140);

    prgReadRadio = new QProgressBar(this);
    prgReadRadio->setObjectName(QStringLiteral("prgReadRadio"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { okClicked(); });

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
}

InterrogationWindow::~InterrogationWindow() = default;

QString InterrogationWindow::StatusText() const { return m_statusPanel->text(); }

void InterrogationWindow::showStatus(const QString& text)
{
    m_statusPanel->setText(m_program.translate(QStringLiteral("Status: ")) + text);
}

void InterrogationWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The interrogation runs once the window is on the screen.
    if (!m_activateQueued) {
        m_activateQueued = true;
        QTimer::singleShot(0, this, [this] { shown(); });
    }
}

void InterrogationWindow::done(int result)
{
    unload();
    QDialog::done(result);
}

bool InterrogationWindow::beginActivation()
{
    if (m_activated)
        return false;
    m_activated = true;
    if (QWidget* frame = m_program.frameWindow ? m_program.frameWindow() : nullptr) {
        setWindowIcon(frame->windowIcon());
        const QRect f = frame->geometry();
        move(f.left() + (f.width() - width()) / 2, f.top() + (f.height() - height()) / 2);
    }
    if (m_program.translateWindow)
        m_program.translateWindow(this);
    if (m_program.hideOkWhileAsking)
        cmdOK->hide();
    else
        cmdOK->setEnabled(false);
    setWindowTitle(m_program.translate(QStringLiteral("Radio Interrogation")));
    prgReadRadio->hide();
    return true;
}

void InterrogationWindow::activate()
{
    if (!beginActivation())
        return;
    InterrogatedRadio radio;
    if (!interrogate(radio)) {
        closeInterrogation();
        return;
    }
    showRadio(radio);
}

void InterrogationWindow::showRadio(const InterrogatedRadio& radio)
{
    if (m_program.hideOkWhileAsking)
        cmdOK->show();
    else
        cmdOK->setEnabled(true);
    lblBand->setText(radio.band);
    lblModel->setText(radio.modelNumber);
    lblType->setText(radio.type);
    lblProductCode->setText(InterrogationProductCode(radio.productCodeValid, radio.modelNumber, radio.productCode));
    lblRadioSWVersion->setText(radio.softwareVersion);
    lblRadioHardwareVersion->setText(radio.radioVersion);
    lblRadioDBVersion->setText(DatabaseVersionDisplay(radio.databaseVersion));
    lblRSN->setText(radio.radioSerialNumber);
    lblCBSN->setText(radio.cbSerialNumber);
    showStatus(m_program.translate(QStringLiteral("Radio interrogated successfully.")));
}

void InterrogationWindow::closeInterrogation()
{
    showStatus(m_program.translate(QStringLiteral("Closing communication ports...")));
    if (m_program.stopTimer)
        m_program.stopTimer();
    if (m_program.pause)
        m_program.pause();
    close();
}

} // namespace app
