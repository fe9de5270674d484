// The calibration page: the store step's values, the values the pages share
// and the program's side of the test pages' life cycle.
#include "pages/CalibrationPage.h"

#include "Globals.h"
#include "common/Application.h"
#include "data/CalConstants.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "link/CommsFunc.h"
#include "link/TestSetup.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/Numbers.h"
#include "pagefunc/BusyState.h"
#include "nls/NLS.h"


#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace vesko {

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
                           {m_caption ? m_caption(key) : key, shown, QString::number(lowest), QString::number(highest)});
    return std::nullopt;
}

namespace {

// A value refused is named by the whole number the item would hold.
QString shownNumber(double value)
{
    const double r = std::nearbyint(value);
    return std::isfinite(r) && std::abs(r) < 1e15 ? QString::number(static_cast<qint64>(r)) : QString::number(value, 'g', 15);
}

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
    // A text that is no number is refused by the range as a NaN is.
    const double number = plat::TryTextToNumber(value).value_or(std::nan(""));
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
    : TestPage(app::Descriptor(pageClass), traits)
{
}

CalibrationPage::~CalibrationPage() = default;

const std::vector<StoredCaption>& CalibrationPage::StoredCaptions() const
{
    static const std::vector<StoredCaption> none;
    return none;
}

QString CalibrationPage::CaptionOf(const QString& key) const
{
    for (const StoredCaption& c : StoredCaptions()) {
        const QString stem = QString::fromLatin1(c.key);
        if (!key.startsWith(stem))
            continue;
        const QString number = key.mid(stem.size());
        if (!std::all_of(number.begin(), number.end(), [](QChar ch) { return ch.isDigit(); }))
            continue;
        QStringList parts;
        for (const char* name : c.controls) {
            QString control = QString::fromLatin1(name);
            control.replace(QStringLiteral("%n"), number);
            QString text;
            if (auto* label = findChild<QLabel*>(control))
                text = label->text();
            else if (auto* frame = findChild<QGroupBox*>(control))
                text = frame->title();
            else if (auto* button = findChild<QAbstractButton*>(control))
                text = button->text();
            text.remove(QLatin1Char('&'));
            text = text.trimmed();
            if (text.endsWith(QLatin1Char(':')))
                text.chop(1);
            if (!text.isEmpty())
                parts << text;
        }
        if (!parts.isEmpty())
            return parts.join(QLatin1Char(' '));
    }
    return key;
}

CalibrationPage::StoreResult CalibrationPage::StoreValues()
{
    CalibrationWrites writes([this](const QString& key) { return CaptionOf(key); });
    bool accepted = CollectWrites(writes);
    if (accepted && !writes.Refusal().isEmpty()) {
        // Yes leaves the page with nothing stored, as Revert and a close
        // without storing would; No keeps the test.
        if (MayLeaveRefusedValues()) {
            const QString question = writes.Refusal() + QStringLiteral("\n\n") +
                                     NLSFmt(QStringLiteral("Leave this test without storing its values?"));
            if (NLSMsgBox(question, kYesNoInformation) == plat::Answer::Yes) {
                g_FormValid = true;
                return {.accepted = true};
            }
        } else {
            NLSMsgBox(writes.Refusal(), kInformationIcon);
        }
        accepted = false;
    }
    g_FormValid = accepted;
    if (!accepted || writes.Empty())
        return {.accepted = accepted};
    // Every value was checked; they are written together or not at all.
    writes.Write();
    Stored();
    return {.accepted = true, .marks = writes.Marks()};
}

bool CalibrationPage::TxLimitOn()
{
    return app::SettingNumber(app::AppGetUserSetting(0, QStringLiteral("TxTestSwitch"), 1)) == 1;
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

// --- The program's side of the life cycle ------------------------------------------

app::TestPageHooks VeskoTestPageHooks()
{
    app::TestPageHooks h;
    h.translate = [](const QString& english) { return NLSFmt(english); };
    h.message = [](const QString& text, int icon) { return NLSMsgBox(text, icon); };
    h.fieldServices = [] {
        app::FieldServices services;
        services.translate = [](const QString& text) { return NLSFmt(text); };
        services.focused = [](const QString&, const QString& text) { g_OldText = text; };
        return services;
    };
    h.showHint = app::ShowFieldHint;
    h.translateWindow = app::TranslatePageWindow;
    h.busy = app::SetBusy;
    h.report = app::ReportPageFailure;
    h.status = [](const QString& text) { UpdateStatusBar(text); };
    h.shownStatus = app::CurrentStatusText;
    h.setUpStatus = QStringLiteral("Setting up Calibration Test  - Please wait");
    h.inTestStatus = QStringLiteral("In Test Mode.");
    h.storingStatus = QStringLiteral("Validating and Saving Data - Please Wait");
    h.enterTestMode = [] { return PrepareRadioForTest(); };
    h.identifyRadio = [] { return ProcessTestCommand130(); };
    h.send = [](const QString& command) { return SendString(command) && WaitForTestCommandPrompt(); };
    h.linkFailure = [] { HandleCommsError(true); };
    h.leaveTestMode = [] { ShutDownCalibrationTest(); };
    h.linkOpen = [] { return MSComm1().PortOpen(); };
    h.txLimitOn = [] { return CalibrationPage::TxLimitOn(); };
    h.openDefaultPage = [] { app::SetDefaultPagePending(true); };
    return h;
}

void InstallVeskoPages()
{
    app::ProgramPages().SetProgram(VeskoPageProgram());
    app::SetTestPageHooks(VeskoTestPageHooks());
}

namespace {

// Installed before main, as the pages register their windows.
[[maybe_unused]] const bool kPagesInstalled = (InstallVeskoPages(), true);

} // namespace

} // namespace vesko
