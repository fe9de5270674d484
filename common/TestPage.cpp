// The test page's life cycle.
#include "common/TestPage.h"

#include "common/ProgramState.h"
#include "common/Trap.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/Wait.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include <utility>

namespace app {

namespace {

constexpr int kSetUpMs = 10;
constexpr int kTxTickMs = 2000;
constexpr int kTxBarFull = 100;
// The image of a tree node whose values were stored.
constexpr int kImageStored = 1;

TestPageHooks& hooks()
{
    static TestPageHooks h;
    return h;
}

QString translated(const QString& english) { return hooks().translate ? hooks().translate(english) : english; }

void setFormValid(bool valid) { g_Program.formValid = valid; }

// While a test's set-up runs, every box the program shows is a refusal of
// the start (the radio's database not valid, the link's time-out, a
// page's own refusal): the box goes through the page's refusal, which takes
// the page's window away first, and then on to the sink in force.
class StartRefusalRoute : public plat::MessageSink {
public:
    explicit StartRefusalRoute(std::function<void()> refuse)
        : m_previous(plat::CurrentMessageSink())
        , m_refuse(std::move(refuse))
    {
        plat::InstallMessageSink(this);
    }
    ~StartRefusalRoute() override { plat::InstallMessageSink(&m_previous); }
    StartRefusalRoute(const StartRefusalRoute&) = delete;
    StartRefusalRoute& operator=(const StartRefusalRoute&) = delete;
    int Show(const plat::MessageRequest& request) override
    {
        m_refuse();
        return m_previous.Show(request);
    }

private:
    plat::MessageSink& m_previous;
    std::function<void()> m_refuse;
};

bool linkFailed() { return g_Program.commTimeout; }

void busy(bool on)
{
    if (hooks().busy)
        hooks().busy(on);
}

void status(const QString& text)
{
    if (hooks().status)
        hooks().status(text);
}

void openDefaultPage()
{
    if (hooks().openDefaultPage)
        hooks().openDefaultPage();
}

void leaveTestMode()
{
    if (hooks().leaveTestMode)
        hooks().leaveTestMode();
}

void report(const QString& location, std::exception_ptr failure)
{
    if (hooks().report)
        hooks().report(location, failure);
}

// Runs a handler; a failure is reported with the location text.
template <class Step>
void trapped(const QString& location, Step&& step)
{
    Trap<void>(
        [&] {
            ProbeStep(location);
            step();
        },
        kTrapAlways, [&] { report(location, std::current_exception()); });
}

} // namespace

void SetTestPageHooks(TestPageHooks h) { hooks() = std::move(h); }
const TestPageHooks& TestHooks() { return hooks(); }

TestPage::TestPage(const PageInfo& descriptor, const TestPageTraits& traits)
    : PageForm(descriptor.page)
    , m_descriptor(descriptor)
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

TestPage::~TestPage() = default;

void TestPage::BindFrame()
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

void TestPage::BindFields(PageFields fields, bool showsRanges)
{
    FieldServices services = hooks().fieldServices ? hooks().fieldServices() : FieldServices{};
    if (showsRanges) {
        services.showHint = hooks().showHint;
        services.hintLeavesOnRefusal = true;
    }
    m_fields = std::make_unique<FieldBinder>(this, std::move(fields), std::move(services));
}

// --- Opening and the stepper ---------------------------------------------------------

void TestPage::Form_Load()
{
    m_closing = false;
    setCursor(Qt::WaitCursor);
    // The page's lists are chosen from, never typed into.
    for (QComboBox* list : findChildren<QComboBox*>())
        if (!list->isEditable())
            ChooseFromListOnly(list);
    if (m_traits.translated && hooks().translateWindow)
        hooks().translateWindow(this);
    busy(true);
    EnableTxTestSwitch(false);
    m_instructions.clear();
    for (const QString& text : InstructionTexts())
        m_instructions << translated(text);
    SelectInstruction(1);
    OpenControls();
    if (m_traits.setUpAtLoad)
        SetUpTimer_Timer();
    else
        m_setUpTimer.start();
}

void TestPage::Form_Unload()
{
    m_setUpTimer.stop();
    stopTx();
    m_inTest = false;
    EnableTxTestSwitch(true);
    // Values a page refused go with it: the program may open another page.
    setFormValid(true);
    Form_Unloading();
}

void TestPage::SelectInstruction(int16_t n)
{
    m_instruction = n;
    if (n < 1 || n > InstructionCount() || !txtInstructions)
        return;
    txtInstructions->setPlainText(m_instructions.at(n - 1));
    InstructionControls(n);
}

void TestPage::cmdNext_Click()
{
    SelectInstruction(m_instruction >= InstructionCount() ? 1 : static_cast<int16_t>(m_instruction + 1));
}

void TestPage::cmdPrevious_Click()
{
    SelectInstruction(m_instruction <= 1 ? InstructionCount() : static_cast<int16_t>(m_instruction - 1));
}

// --- The test set-up ---------------------------------------------------------------

void TestPage::SetUpTimer_Timer()
{
    try {
        ProbeStep(SetUpLocation());
        if (m_traits.radio) {
            QPointer<TestPage> self = this;
            const StartRefusalRoute route([self] {
                if (self)
                    self->hideForStartRefusal();
            });
            RunTestSetUp();
        } else {
            RunTestSetUp();
        }
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (m_traits.failureResetsPointer)
            unsetCursor();
        report(SetUpLocation(), failure);
        if (m_traits.failureResetsFrame)
            busy(false);
    }
}

void TestPage::RunTestSetUp()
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

void TestPage::BeginSetUp() { BeginSetUp(hooks().setUpStatus); }

void TestPage::BeginSetUp(const QString& text)
{
    m_setUpTimer.stop();
    g_Program.commTimeout = false;
    if (!text.isEmpty())
        status(translated(text));
}

bool TestPage::PrepareRadio(bool identify)
{
    // A radio that cannot be put into test mode has taken the exit.
    if (hooks().enterTestMode && !hooks().enterTestMode())
        return false;
    if (identify && ((hooks().identifyRadio && !hooks().identifyRadio()) || linkFailed())) {
        CommsFailure();
        return false;
    }
    return true;
}

bool TestPage::Send(const QString& command) { return !hooks().send || hooks().send(command); }

bool TestPage::SendAll(const QStringList& commands)
{
    for (const QString& c : commands)
        if (!Send(c))
            return false;
    return true;
}

void TestPage::CommsFailure()
{
    m_inTest = false;
    if (hooks().linkFailure)
        hooks().linkFailure();
}

void TestPage::StartTxLimit(bool onlyWhenIdle)
{
    if (!m_txTimer || (onlyWhenIdle && m_txTimer->isActive()) || !(hooks().txLimitOn && hooks().txLimitOn()))
        return;
    lblProgBar->show();
    m_txBar->show();
    m_txBar->setValue(kTxBarFull);
    m_txTimer->start();
}

void TestPage::FinishSetUp() { FinishSetUp(hooks().inTestStatus); }

void TestPage::FinishSetUp(const QString& text)
{
    m_inTest = true;
    g_Program.currentPage = PageNumber();
    if (!text.isEmpty())
        status(translated(text));
    // A box the set-up showed and went on after brings the window back.
    if (m_hiddenForRefusal) {
        m_hiddenForRefusal = false;
        (qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this)->show();
    }
    fraInside->show();
    // The window takes the size of what the set-up has shown.
    FitToControls();
    busy(false);
    unsetCursor();
}

// --- The transmit-time limit --------------------------------------------------------

void TestPage::TxTimer_Timer()
{
    trapped(QString::fromLatin1(m_traits.txTimer), [this] {
        if (!m_txBar)
            return;
        if (m_txBar->value() <= 0)
            endByTimeLimit();
        else
            m_txBar->setValue(m_txBar->value() - 1);
    });
}

void TestPage::ShowStartRefusal(const QString& text, int icon)
{
    hideForStartRefusal();
    if (hooks().message)
        hooks().message(text, icon);
}

void TestPage::hideForStartRefusal()
{
    QWidget* window = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    if (window->isVisible()) {
        m_hiddenForRefusal = true;
        // The focus the page held goes elsewhere as the program's move.
        const ProgramMovesFocus moved;
        window->hide();
    }
    unsetCursor();
}

void TestPage::EndFailedStart()
{
    m_inTest = false;
    leaveTestMode();
    busy(false);
    openDefaultPage();
    EnableTxTestSwitch(true);
    Unload();
}

void TestPage::endByTimeLimit()
{
    stopTx();
    EndTest(false);
    openDefaultPage();
    EnableTxTestSwitch(true);
    Unload();
}

void TestPage::stopTx()
{
    if (m_txTimer)
        m_txTimer->stop();
}

void TestPage::EnableTxTestSwitch(bool enabled)
{
    if (m_txTimer && hooks().enableTxSwitch)
        hooks().enableTxSwitch(enabled);
}

// --- Ending --------------------------------------------------------------------------

bool TestPage::EndTest(bool save)
{
    // A page without a store step or a radio has nothing to end: the
    // pointer and the frame stay as they are.
    if (!m_traits.radio && !m_traits.stores && !(save && m_traits.marksWhenLeft)) {
        EndingTest();
        m_inTest = false;
        return true;
    }
    setCursor(Qt::WaitCursor);
    busy(true);
    EndingTest();
    if (save && !m_traits.stores) {
        if (m_traits.marksWhenLeft)
            MarkStored();
    } else if (save && !StoreStep()) {
        // Refused values keep the page in test, and what ending it stopped
        // goes on.
        ResumingTest();
        busy(false);
        unsetCursor();
        return false;
    }
    m_inTest = false;
    if (m_traits.radio) {
        if (!linkFailed() && hooks().linkOpen && hooks().linkOpen() && !BeforeShutDown()) {
            if (hooks().linkFailure)
                hooks().linkFailure();
            return true;
        }
        leaveTestMode();
    }
    busy(false);
    unsetCursor();
    return true;
}

bool TestPage::StoreStep()
{
    const QString validating = translated(hooks().storingStatus);
    status(validating);
    bool accepted = true;
    bool stored = false;
    if (linkHolds() && hasTestToEnd()) {
        try {
            ProbeStep(StoreLocation());
            // Every entry's own check first: a refused one stores nothing.
            if (!CheckEntries()) {
                accepted = false;
                setFormValid(false);
            } else {
                BeforeStore();
                // A link that failed on the way stores nothing.
                if (linkHolds() && hasTestToEnd()) {
                    const StoreResult result = StoreValues();
                    accepted = result.accepted;
                    stored = result.marks;
                }
            }
        } catch (...) {
            // A store that failed refuses: the values stay on the page.
            report(StoreLocation(), std::current_exception());
            accepted = false;
            stored = false;
            setFormValid(false);
        }
    }
    // A refusal's own status text (which value, and why) stays.
    if (accepted || (hooks().shownStatus && hooks().shownStatus() == validating))
        status(QString());
    if (stored)
        MarkStored();
    return accepted;
}

bool TestPage::CheckEntries()
{
    if (!m_fields)
        return true;
    QStringList order = m_fields->Declaration().checkOrder;
    if (order.isEmpty())
        for (const FieldSpec& spec : m_fields->Declaration().fields)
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

void TestPage::MarkStored() { SetNodeImage(kImageStored); }

bool TestPage::linkHolds() const { return m_traits.endsAfterLinkFailure || !linkFailed(); }

void TestPage::resumeTx()
{
    // Values refused keep the test, and the transmit-time limit goes on.
    if (m_txTimer && m_txBar && m_txBar->isVisibleTo(this) && m_inTest)
        m_txTimer->start();
}

void TestPage::CloseForm()
{
    m_setUpTimer.stop();
    stopTx();
    m_closing = true;
    // After a failure of the link nothing is stored or sent.
    if (linkHolds() && hasTestToEnd() && !EndTest(true)) {
        // Refused: the page is not closing after all.
        m_closing = false;
        resumeTx();
        return;
    }
    EnableTxTestSwitch(true);
    Unload();
}

void TestPage::ValidateForm()
{
    if (m_traits.closeOnly)
        return;
    m_setUpTimer.stop();
    stopTx();
    if (!EndTest(true)) {
        resumeTx();
        return;
    }
    EnableTxTestSwitch(true);
    openDefaultPage();
    Unload();
}

void TestPage::RevertForm()
{
    if (m_traits.closeOnly)
        return;
    stopTx();
    const bool inTest = m_inTest;
    EndTest(false);
    RevertControls();
    if (m_traits.revertSetsUpAgain)
        m_setUpTimer.start();
    else
        m_inTest = inTest;
    SelectInstruction(1);
}

// --- Sliders ---------------------------------------------------------------------------

void TestPage::SetSlider(QSlider* slider, QLabel* label, int value)
{
    {
        const QSignalBlocker quiet(slider);
        slider->setValue(value);
    }
    if (label)
        label->setText(QString::number(slider->value()));
}

void TestPage::OnUserMove(QSlider* slider, std::function<void()> send)
{
    connect(slider, &QSlider::valueChanged, this, [name = slider->objectName(), send] { trapped(name, send); });
}

void TestPage::AdjustPair(QSlider* slider, QAbstractButton* up, QAbstractButton* down, std::function<void()> send)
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
        trapped(slider->objectName(), send);
    };
    connect(up, &QAbstractButton::clicked, this, [step] { step(1); });
    connect(down, &QAbstractButton::clicked, this, [step] { step(-1); });
}

} // namespace app
