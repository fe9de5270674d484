// The calibration page's shared life cycle.
#include "pages/CalibrationPage.h"

#include "Globals.h"
#include "common/Application.h"
#include "data/CalConstants.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "func/CommsFunc.h"
#include "func/TestSetup.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/Wait.h"
#include "shell/BusyState.h"
#include "shell/FrameWindow.h"
#include "shell/NLS.h"
#include "shell/PageTreeWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include <cmath>

namespace vesko {

namespace {

constexpr int kSetUpMs = 10;
constexpr int kTxTickMs = 2000;
constexpr int kTxBarFull = 100;

} // namespace

// --- The store step's values ----------------------------------------------------

std::optional<int64_t> CalibrationWrites::fit(const QString& key, const QString& shown, double value, int64_t lowest,
                                              int64_t highest)
{
    const double r = std::nearbyint(value);
    if (std::isfinite(r) && r >= static_cast<double>(lowest) && r <= static_cast<double>(highest))
        return static_cast<int64_t>(r);
    if (m_refusal.isEmpty())
        m_refusal = NLSFmt(QStringLiteral("%0:s cannot be stored: %1:s is outside the range %2:s to %3:s that its "
                                          "calibration item holds."),
                           {key, shown, QString::number(lowest), QString::number(highest)});
    return std::nullopt;
}

namespace {

QString shownNumber(double value) { return QString::number(value, 'g', 15); }

} // namespace

void CalibrationWrites::Byte(const QString& key, double value)
{
    const auto range = CalibrationItemByteRange(key);
    const auto v = fit(key, shownNumber(value), value, range ? range->lowest : 0, range ? range->highest : 255);
    if (v)
        m_writes.push_back([key, v] { SetStaticData(key, QString::number(*v)); });
}

void CalibrationWrites::TwoByte(const QString& highKey, const QString& lowKey, double value)
{
    if (const auto v = fit(highKey, shownNumber(value), value, 0, 65535))
        m_writes.push_back([highKey, lowKey, v] { WriteTwoByteValue(highKey, lowKey, static_cast<int32_t>(*v)); });
}

void CalibrationWrites::Gradient(const QString& highKey, const QString& lowKey, double value)
{
    if (const auto v = fit(highKey, shownNumber(value), value, -32768, 32767))
        m_writes.push_back([highKey, lowKey, v] { WriteTwoByteGrad(highKey, lowKey, static_cast<int32_t>(*v)); });
}

void CalibrationWrites::Text(const QString& key, const QString& value)
{
    const auto range = CalibrationItemByteRange(key);
    if (!range) {
        m_writes.push_back([key, value] { SetStaticData(key, value); });
        return;
    }
    double number = std::nan("");
    try {
        number = plat::TextToNumber(value);
    } catch (const plat::VbError&) {
    }
    if (const auto v = fit(key, value, number, range->lowest, range->highest))
        m_writes.push_back([key, v] { SetStaticData(key, QString::number(*v)); });
}

void CalibrationWrites::Write() const
{
    InWorkingDataTransaction([this] {
        for (const auto& write : m_writes)
            write();
    });
}

// --- The page --------------------------------------------------------------------

CalibrationPage::CalibrationPage(const QMetaObject& pageClass, const CalibrationPageTraits& traits)
    : PageForm(app::Descriptor(pageClass).page)
    , m_descriptor(app::Descriptor(pageClass))
    , m_traits(traits)
{
    m_setUpTimer.setObjectName(QString::fromLatin1(traits.setUpTimer));
    m_setUpTimer.setSingleShot(true);
    m_setUpTimer.setInterval(plat::ScaledMs(kSetUpMs));
    connect(&m_setUpTimer, &QTimer::timeout, this, [this] { SetUpTimer_Timer(); });
    if (traits.txTimer) {
        m_txTimer = std::make_unique<QTimer>();
        m_txTimer->setObjectName(QString::fromLatin1(traits.txTimer));
        m_txTimer->setInterval(plat::ScaledMs(kTxTickMs));
        connect(m_txTimer.get(), &QTimer::timeout, this, [this] { TxTimer_Timer(); });
    }
}

CalibrationPage::~CalibrationPage() = default;

void CalibrationPage::BindFrame()
{
    auto find = [this]<typename T>(T*& control, const char* name, bool required) {
        control = findChild<T*>(QString::fromLatin1(name));
        if (!control && required)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    };
    find(txtInstructions, "txtInstructions", false);
    find(cmdNext, "cmdNext", false);
    find(cmdPrevious, "cmdPrevious", false);
    if (!cmdNext != !cmdPrevious)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    find(cmdLoop, "cmdLoop", false);
    find(fraInside, "fraInside", true);
    find(lblProgBar, "lblProgBar", m_txTimer != nullptr);
    if (m_txTimer)
        find(m_txBar, m_traits.txBar, true);
    if (m_txBar) {
        m_txBar->setRange(0, kTxBarFull);
        m_txBar->hide();
        lblProgBar->hide();
    }
    fraInside->hide();
    if (txtInstructions)
        txtInstructions->setReadOnly(true);
    if (cmdNext) {
        connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
        connect(cmdPrevious, &QPushButton::clicked, this, [this] { cmdPrevious_Click(); });
    }
}

void CalibrationPage::BindFields(app::PageFields fields)
{
    app::FieldServices services;
    services.translate = [](const QString& text) { return NLSFmt(text); };
    services.focused = [](const QString&, const QString& text) { g_OldText = text; };
    m_fields = std::make_unique<app::FieldBinder>(this, std::move(fields), std::move(services));
}

// --- Opening and the stepper ---------------------------------------------------------

void CalibrationPage::Form_Load()
{
    setCursor(Qt::WaitCursor);
    if (g_Translator)
        g_Translator->TranslateWindow(this);
    DisableMenuTreeViewToolBar();
    EnableTxTestSwitch(false);
    m_instructions.clear();
    for (const QString& text : InstructionTexts())
        m_instructions << NLSFmt(text);
    SelectInstruction(1);
    OpenControls();
    m_setUpTimer.start();
}

void CalibrationPage::Form_Unload()
{
    m_setUpTimer.stop();
    stopTx();
    m_inTest = false;
    EnableTxTestSwitch(true);
    // Values a page refused go with it: the program may open another page.
    g_FormValid = true;
    Form_Unloading();
}

void CalibrationPage::SelectInstruction(int16_t n)
{
    m_instruction = n;
    if (n < 1 || n > InstructionCount() || !txtInstructions)
        return;
    txtInstructions->setPlainText(m_instructions.at(n - 1));
    InstructionControls(n);
}

void CalibrationPage::cmdNext_Click()
{
    SelectInstruction(m_instruction >= InstructionCount() ? 1 : static_cast<int16_t>(m_instruction + 1));
}

void CalibrationPage::cmdPrevious_Click()
{
    SelectInstruction(m_instruction <= 1 ? InstructionCount() : static_cast<int16_t>(m_instruction - 1));
}

// --- The test set-up ---------------------------------------------------------------

void CalibrationPage::SetUpTimer_Timer()
{
    try {
        RunTestSetUp();
    } catch (...) {
        plat::Err().Capture();
        unsetCursor();
        DisplayError(SetUpLocation());
        EnableMenuTreeViewToolBar();
    }
}

void CalibrationPage::RunTestSetUp()
{
    BeginSetUp();
    if (!Precondition()) {
        CommsFailure();
        return;
    }
    if (!PrepareRadio())
        return;
    if (!SetUpCommands()) {
        CommsFailure();
        return;
    }
    LoadStoredValues();
    StartTxLimit();
    FinishSetUp();
}

void CalibrationPage::BeginSetUp(const QString& status)
{
    m_setUpTimer.stop();
    g_CommTimeout = false;
    if (!status.isEmpty())
        UpdateStatusBar(NLSFmt(status));
}

bool CalibrationPage::PrepareRadio(bool identify)
{
    // A radio that cannot be put into test mode has taken the exit.
    if (!PrepareRadioForTest())
        return false;
    if (identify && (!ProcessTestCommand130() || g_CommTimeout)) {
        CommsFailure();
        return false;
    }
    return true;
}

bool CalibrationPage::Send(const QString& command) { return SendString(command) && WaitForTestCommandPrompt(); }

bool CalibrationPage::SendAll(const QStringList& commands)
{
    for (const QString& c : commands)
        if (!Send(c))
            return false;
    return true;
}

void CalibrationPage::CommsFailure()
{
    m_inTest = false;
    HandleCommsError(true);
}

bool CalibrationPage::TxLimitOn()
{
    return app::SettingNumber(app::AppGetUserSetting(0, QStringLiteral("TxTestSwitch"), 1)) == 1;
}

void CalibrationPage::StartTxLimit(bool onlyWhenIdle)
{
    if (!m_txTimer || (onlyWhenIdle && m_txTimer->isActive()) || !TxLimitOn())
        return;
    lblProgBar->show();
    m_txBar->show();
    m_txBar->setValue(kTxBarFull);
    m_txTimer->start();
}

void CalibrationPage::FinishSetUp(const QString& status)
{
    m_inTest = true;
    g_CurrentPage = PageNumber();
    if (!status.isEmpty())
        UpdateStatusBar(NLSFmt(status));
    fraInside->show();
    // The window takes the size of what the set-up has shown.
    FitToControls();
    EnableMenuTreeViewToolBar();
    unsetCursor();
}

// --- The transmit-time limit --------------------------------------------------------

void CalibrationPage::TxTimer_Timer()
{
    Trapped(QString::fromLatin1(m_traits.txTimer), [this] {
        if (!m_txBar)
            return;
        if (m_txBar->value() <= 0)
            endByTimeLimit();
        else
            m_txBar->setValue(m_txBar->value() - 1);
    });
}

void CalibrationPage::EndFailedStart()
{
    m_inTest = false;
    ShutDownCalibrationTest();
    EnableMenuTreeViewToolBar();
    if (frmMain* tree = LoadedMainForm())
        tree->timOpenDefaultForm.start();
    EnableTxTestSwitch(true);
    Unload();
}

void CalibrationPage::endByTimeLimit()
{
    stopTx();
    EndTest(false);
    if (frmMain* tree = LoadedMainForm())
        tree->timOpenDefaultForm.start();
    EnableTxTestSwitch(true);
    Unload();
}

void CalibrationPage::stopTx()
{
    if (m_txTimer)
        m_txTimer->stop();
}

void CalibrationPage::EnableTxTestSwitch(bool enabled)
{
    if (!m_txTimer)
        return;
    if (frmMDI* frame = MDIForm())
        frame->mnuTxTestSwitch->setEnabled(enabled);
}

// --- Ending --------------------------------------------------------------------------

bool CalibrationPage::EndTest(bool save)
{
    setCursor(Qt::WaitCursor);
    DisableMenuTreeViewToolBar();
    EndingTest();
    if (save && !StoreStep()) {
        // Refused values keep the page in test, and what ending it stopped
        // goes on.
        ResumingTest();
        EnableMenuTreeViewToolBar();
        unsetCursor();
        return false;
    }
    m_inTest = false;
    if (m_traits.radio) {
        if (!g_CommTimeout && MSComm1().PortOpen() && !BeforeShutDown()) {
            HandleCommsError(true);
            return true;
        }
        ShutDownCalibrationTest();
    }
    EnableMenuTreeViewToolBar();
    unsetCursor();
    return true;
}

bool CalibrationPage::StoreStep()
{
    const QString validating = NLSFmt(QStringLiteral("Validating and Saving Data - Please Wait"));
    UpdateStatusBar(validating);
    bool accepted = true;
    bool stored = false;
    if (!g_CommTimeout && m_inTest) {
        try {
            [&] {
                // Every entry's own check first: a refused one stores nothing.
                if (!CheckEntries()) {
                    accepted = false;
                    g_FormValid = false;
                    return;
                }
                BeforeStore();
                // A link that failed on the way stores nothing.
                if (g_CommTimeout || !m_inTest)
                    return;
                CalibrationWrites writes;
                accepted = CollectWrites(writes);
                if (accepted && !writes.Refusal().isEmpty()) {
                    NLSMsgBox(writes.Refusal(), kInformationIcon);
                    accepted = false;
                }
                g_FormValid = accepted;
                if (!accepted || writes.Empty())
                    return;
                // Every value was checked; they are written together or not at all.
                writes.Write();
                stored = writes.Marks();
                Stored();
            }();
        } catch (...) {
            // A store that failed refuses: the values stay on the page.
            plat::Err().Capture();
            DisplayError(StoreLocation());
            accepted = false;
            stored = false;
            g_FormValid = false;
        }
    }
    // A refusal's own status text (which value, and why) stays.
    if (accepted || CurrentStatusText() == validating)
        UpdateStatusBar(QString());
    if (stored)
        MarkStored();
    return accepted;
}

bool CalibrationPage::CheckEntries()
{
    if (!m_fields)
        return true;
    QStringList order = m_fields->Declaration().checkOrder;
    if (order.isEmpty())
        for (const app::FieldSpec& spec : m_fields->Declaration().fields)
            if (spec.check)
                order << spec.control;
    for (const QString& control : order) {
        // An entry as its check last accepted it (or as the page set it)
        // needs no second check.
        if (m_fields->Value(control) == m_fields->OldText(control) || m_fields->CheckField(control))
            continue;
        if (QWidget* entry = m_fields->Control(control); entry && entry->isVisible())
            entry->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void CalibrationPage::MarkStored() { SetNodeImage(frmMain::kImageStored); }

void CalibrationPage::resumeTx()
{
    // Values refused keep the test, and the transmit-time limit goes on.
    if (m_txTimer && m_txBar && m_txBar->isVisibleTo(this) && m_inTest)
        m_txTimer->start();
}

void CalibrationPage::CloseForm()
{
    stopTx();
    // After a failure of the link nothing is stored or sent.
    if (!g_CommTimeout && m_inTest && !EndTest(true)) {
        resumeTx();
        return;
    }
    EnableTxTestSwitch(true);
    Unload();
}

void CalibrationPage::ValidateForm()
{
    stopTx();
    if (!EndTest(true)) {
        resumeTx();
        return;
    }
    EnableTxTestSwitch(true);
    if (frmMain* tree = LoadedMainForm())
        tree->timOpenDefaultForm.start();
    Unload();
}

void CalibrationPage::RevertForm()
{
    stopTx();
    EndTest(false);
    RevertControls();
    m_setUpTimer.start();
    SelectInstruction(1);
}

// --- Sliders and commands --------------------------------------------------------------

void CalibrationPage::SetSlider(QSlider* slider, QLabel* label, int value)
{
    {
        const QSignalBlocker quiet(slider);
        slider->setValue(value);
    }
    if (label)
        label->setText(QString::number(slider->value()));
}

void CalibrationPage::OnUserMove(QSlider* slider, std::function<void()> send)
{
    connect(slider, &QSlider::valueChanged, this,
            [name = slider->objectName(), send] { Trapped(name, send); });
}

void CalibrationPage::AdjustPair(QSlider* slider, QAbstractButton* up, QAbstractButton* down, std::function<void()> send)
{
    auto step = [slider, send](int by) {
        const int next = slider->value() + by;
        // A press at the end of the range changes and sends nothing.
        if (next < slider->minimum() || next > slider->maximum())
            return;
        {
            const QSignalBlocker quiet(slider);
            slider->setValue(next);
        }
        Trapped(slider->objectName(), send);
    };
    connect(up, &QAbstractButton::clicked, this, [step] { step(1); });
    connect(down, &QAbstractButton::clicked, this, [step] { step(-1); });
}

bool CalibrationPage::CommandWaiting() { return timCommError().Active(); }

QString CalibrationPage::ChannelText(double channel)
{
    const double whole = std::round(channel);
    if (std::abs(channel - whole) < 1e-6)
        return QString::number(static_cast<qint64>(whole));
    return QString::number(channel, 'g', 15);
}

QString CalibrationPage::MHzText(double mhz)
{
    return ConvertDecimalNumberToNative(QString::number(mhz, 'g', 15)) + QStringLiteral(" MHz");
}

QString CalibrationPage::TestDeviationText()
{
    if (g_Bandwidth == 2)
        return NLSFmt(ConvertDecimalNumberToNative(QStringLiteral("1.5"))) + QLatin1Char(' ') + NLSFmt(QStringLiteral("kHz"));
    return ConvertDecimalNumberToNative(QStringLiteral("3.0")) + QLatin1Char(' ') + NLSFmt(QStringLiteral("kHz"));
}

QString CalibrationPage::TestBandwidthCommand() { return g_Bandwidth == 2 ? QStringLiteral("86") : QStringLiteral("84"); }

QString CalibrationPage::StandardGateBias()
{
    return g_BandCode == QLatin1String("K6") ? QStringLiteral("130") : QStringLiteral("50");
}

QString CalibrationPage::StandardTxPower()
{
    return g_BandCode == QLatin1String("B1") || g_BandCode == QLatin1String("C0") ? QStringLiteral("60")
                                                                                   : QStringLiteral("50");
}

QString CalibrationPage::SynthCommand(int f)
{
    const auto i = static_cast<size_t>(f);
    const double tx = g_TxCalFrequencies(g_BandIndex)[i] * 1000000.0 / 6250.0;
    const double rx = (g_RxCalFrequencies(g_BandIndex)[i] * 1000000.0 + g_IFOffset(g_BandIndex)) / 6250.0;
    return QStringLiteral("101 ") + ChannelText(tx) + QStringLiteral(" 1 ") + ChannelText(rx) + QStringLiteral(" 1 0");
}

} // namespace vesko
