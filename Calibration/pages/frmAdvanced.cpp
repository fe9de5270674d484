// The advanced settings page.
#include "pages/frmAdvanced.h"

#include "Globals.h"
#include "common/FieldKit.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "func/ValidateFunc.h"
#include "platform/Numbers.h"
#include "pagefunc/BusyState.h"
#include "nls/NLS.h"

#include <QLineEdit>

#include <cmath>

namespace vesko {

namespace {

// The CTCSS and DCS levels per per cent, as the radio's single-precision
// factor holds it.
constexpr double kToneFactor = static_cast<double>(150.2662F);

// A signalling level: stored = percent x per / of, shown = stored x of / per.
struct Level {
    const char* entry;
    const char* key; // the fields M1_ and M2_ + key
    double per;
    double of;
    int lowest;
    int highest;
    int fallback;
};
constexpr Level kCTCSS{"txtCTCSS", "DSP_CTCSSLevel", kToneFactor, 1, 10, 25, 15};
constexpr Level kDCS{"txtDCS", "DSP_DCSLevel", kToneFactor, 1, 10, 25, 15};
constexpr Level kSelcall{"txtSelcall", "DSPSelcallLevel", 4751, 60, 50, 70, 60};
constexpr Level kDTMF{"txtDTMF", "DSP_DTMFLevel", 4751, 60, 50, 70, 60};
constexpr Level kFFSK{"txtFFSK", "DSP_FFSKLevel", 2235, 60, 45, 75, 60};
// The working data hold the G-Star level in the scale of calibration
// database 102 on (60 % is 7100): reading an older radio or file brings its
// level into that scale, and writing for one takes it back.
constexpr Level kGStar{"txtGStar", "DSP_GStarLevel", 7100, 60, 45, 75, 60};
const Level* const kLevels[] = {&kCTCSS, &kDCS, &kSelcall, &kDTMF, &kFFSK, &kGStar};

// A deviation trim in Hz: stored = (trim / span + 1) x centre.
struct Trim {
    const char* entry;
    const char* key; // the fields C1_ and C2_ + key
    double centre;
    double span;
    int lowest;
    int highest;
};
constexpr Trim kTrims[] = {{"txtNBDeviation", "NBDeviation", 12760, 1500, -1500, 1500},
                           {"txtMBDeviation", "MBDeviation", 20416, 2400, -2400, 1200},
                           {"txtWBDeviation", "WBDeviation", 25520, 3000, -3000, 600}};

constexpr int kRSSILowest = 10;
constexpr int kRSSIHighest = 255;

QString m1(const char* key) { return QStringLiteral("M1_") + QLatin1String(key); }
QString m2(const char* key) { return QStringLiteral("M2_") + QLatin1String(key); }
QString c1(const char* key) { return QStringLiteral("C1_") + QLatin1String(key); }
QString c2(const char* key) { return QStringLiteral("C2_") + QLatin1String(key); }

// The entries take any typing and are checked against their range with the
// range's messages (the page shows the trims' ranges itself).
const app::NumericRules& wholeNumbers()
{
    static const app::NumericRules rules{.inRange = [](QString& text, const app::NumericBounds& b) {
        return ValidateNumericRange(text, b.minimum, b.maximum, b.step, true);
    }};
    return rules;
}

// The speech level beside a tone of this many per cent, less the allowance.
double speechLevel(double tone, double allowance) { return plat::RoundHalfEven((100 - tone - allowance) * 32768 / 100); }

} // namespace

frmAdvanced::frmAdvanced()
    : CalibrationPage(staticMetaObject, {.setUpTimer = "timAdvancedSettingsTest", .radio = false})
{
    ui.setupUi(this);
    BindFrame();
    const auto number = [](QLineEdit* entry, int lowest, int highest) {
        return app::NumericField(entry, wholeNumbers(), {static_cast<double>(lowest), static_cast<double>(highest)},
                                 {.key = app::kNoKey});
    };
    std::vector<app::FieldSpec> fields;
    for (const Level* l : kLevels)
        fields.push_back(number(findChild<QLineEdit*>(QString::fromLatin1(l->entry)), l->lowest, l->highest));
    for (const Trim& t : kTrims)
        fields.push_back(number(findChild<QLineEdit*>(QString::fromLatin1(t.entry)), t.lowest, t.highest));
    fields.push_back(number(ui.txtRSSI, kRSSILowest, kRSSIHighest));
    // Every entry's range shows in the status bar while it has the focus.
    BindFields({.fields = std::move(fields)}, true);
    connect(ui.cmdRecalc, &QPushButton::clicked, this, [this] { cmdRecalc_Click(); });
}

QStringList frmAdvanced::InstructionTexts() const
{
    return {NLSFmt(QStringLiteral("1. Enter the required signalling and transmit modulation deviations.")) +
            QStringLiteral("\r\n\r\n") +
            NLSFmt(QStringLiteral("2. To complete the test, click on another test in the forms tree or click Commit (green "
                                  "tick) from the toolbar. To restart the test, click Revert (red arrow) from the "
                                  "toolbar.")) +
            QStringLiteral("\r\n\r\n") +
            NLSFmt(QStringLiteral("Note: This window contains advanced settings. These should only be altered under "
                                  "special circumstances."))};
}

void frmAdvanced::RunTestSetUp()
{
    BeginSetUp(QString());
    // The FFSK level and the RSSI threshold are the factory's: loaded,
    // checked and stored all the same.
    for (QWidget* w : {static_cast<QWidget*>(ui.lblFFSK), static_cast<QWidget*>(ui.txtFFSK),
                       static_cast<QWidget*>(ui.lblFFSKPercent), static_cast<QWidget*>(ui.fraRSSIThreshold)})
        w->setVisible(g_FactoryMode);
    // A stored value that is none of the entry's range shows the standard one.
    auto shown = [](double value, int lowest, int highest, int fallback) {
        return QString::number(value >= lowest && value <= highest ? value : fallback, 'g', 15);
    };
    for (const Level* l : kLevels) {
        const double v = ReadTwoByteValue(m1(l->key), m2(l->key));
        // Through the field kit: a refused entry gets this text back.
        Fields()->SetValue(QString::fromLatin1(l->entry),
                           shown(plat::RoundHalfEven(v * l->of / l->per), l->lowest, l->highest, l->fallback));
    }
    Fields()->SetValue(QStringLiteral("txtRSSI"), GetStaticData(QStringLiteral("txtRSSIThresshold")));
    for (const Trim& t : kTrims) {
        const double v = ReadTwoByteValue(c1(t.key), c2(t.key));
        Fields()->SetValue(QString::fromLatin1(t.entry),
                           shown(plat::RoundHalfEven((v - t.centre) * t.span / t.centre), t.lowest, t.highest, 0));
    }
    if (g_InternalMode)
        ShowOverDeviation();
    FinishSetUp(QString());
}

void frmAdvanced::ShowOverDeviation()
{
    ui.txtCTCSSWSOverDeviation->setText(QStringLiteral("0"));
    ui.txtDCSWSOverDeviation->setText(QStringLiteral("0"));
    CalculateAndSaveValues(nullptr);
    ui.Frame9->show();
}

void frmAdvanced::cmdRecalc_Click()
{
    Trapped(StoreLocation(), [this] { CalculateAndSaveValues(nullptr); });
}

bool frmAdvanced::CalculateAndSaveValues(CalibrationWrites* writes)
{
    g_FormValid = false;
    struct Check {
        QLineEdit* entry;
        int lowest;
        int highest;
        const char* message;
    };
    const Check checks[] = {
        {ui.txtCTCSS, kCTCSS.lowest, kCTCSS.highest, "Please enter a CTCSS value between %0:s and %1:s"},
        {ui.txtDCS, kDCS.lowest, kDCS.highest, "Please enter a DCS value between %0:s and %1:s"},
        {ui.txtDTMF, kDTMF.lowest, kDTMF.highest, "Please enter a DTMF value between %0:s and %1:s"},
        {ui.txtFFSK, kFFSK.lowest, kFFSK.highest, "Please enter a FFSK value between %0:s and %1:s"},
        {ui.txtGStar, kGStar.lowest, kGStar.highest, "Please enter a GStar value between %0:s and %1:s"},
        {ui.txtRSSI, kRSSILowest, kRSSIHighest, "Please enter a RSSI value between %0:s and %1:s"},
        {ui.txtSelcall, kSelcall.lowest, kSelcall.highest, "Please enter a Selcall value between %0:s and %1:s"},
    };
    for (const Check& c : checks) {
        if (!ValidateNumericRange(c.entry->text(), c.lowest, c.highest, 0, false)) {
            NLSMsgBox(NLSFmt(QString::fromLatin1(c.message),
                             {QString::number(c.lowest), QString::number(c.highest)}),
                      kInformationIcon);
            return false;
        }
    }
    // The deviation trims are checked before anything is written, too.
    for (const Trim& t : kTrims)
        if (!ValidateNumericRange(findChild<QLineEdit*>(QString::fromLatin1(t.entry))->text(), t.lowest, t.highest, 0, true))
            return false;
    auto whole = [](const QLineEdit* entry) { return static_cast<double>(plat::ToWhole(NativeTextToDouble(entry->text()), -65536, 65536)); };

    // The speech level beside a tone: the allowance of the over-deviation
    // group in internal mode, as far as the level's two bytes hold it.
    auto speech = [&](const QLineEdit* tone, QLineEdit* allowanceBox, QLineEdit* shown, double& level) {
        const double t = whole(tone);
        double allowance = 0;
        if (g_InternalMode) {
            if (!ValidateNumericRange(allowanceBox->text(), -99 - t, 100 - t, 0, true))
                return false;
            allowance = NativeTextToDouble(allowanceBox->text());
        }
        level = speechLevel(t, allowance);
        shown->setText(QString::number(level, 'g', 15));
        return true;
    };
    double ctcssSpeech = 0;
    double dcsSpeech = 0;
    if (!speech(ui.txtCTCSS, ui.txtCTCSSWSOverDeviation, ui.txtCTCSSWS, ctcssSpeech) ||
        !speech(ui.txtDCS, ui.txtDCSWSOverDeviation, ui.txtDCSWS, dcsSpeech))
        return false;
    if (writes) {
        auto level = [&](const Level& l) {
            const double stored = plat::RoundHalfEven(whole(findChild<QLineEdit*>(QString::fromLatin1(l.entry))) * l.per / l.of);
            writes->TwoByte(m1(l.key), m2(l.key), stored);
        };
        level(kCTCSS);
        writes->TwoByte(QStringLiteral("M1_DSPSpeechLevelWithCTCSS"), QStringLiteral("M2_DSPSpeechLevelWithCTCSS"), ctcssSpeech);
        level(kDCS);
        writes->TwoByte(QStringLiteral("M1_DSPSpeechLevelWithDCS"), QStringLiteral("M2_DSPSpeechLevelWithDCS"), dcsSpeech);
        level(kSelcall);
        level(kDTMF);
        level(kFFSK);
        const double ffsk = whole(ui.txtFFSK);
        writes->TwoByte(QStringLiteral("M1_DSP_FFSKLevel_TRK_No_Pre_Emph"), QStringLiteral("M2_DSP_FFSKLevel_TRK_No_Pre_Emph"),
                        plat::RoundHalfEven(ffsk * 8052 / 60));
        writes->TwoByte(QStringLiteral("M1_DSP_FFSKLevel_CNV_No_Pre_Emph"), QStringLiteral("M2_DSP_FFSKLevel_CNV_No_Pre_Emph"),
                        plat::RoundHalfEven(ffsk * 3760 / 60));
        level(kGStar);
        writes->Text(QStringLiteral("txtRSSIThresshold"), ui.txtRSSI->text());
        for (const Trim& t : kTrims) {
            const double trim = whole(findChild<QLineEdit*>(QString::fromLatin1(t.entry)));
            writes->TwoByte(c1(t.key), c2(t.key), plat::RoundHalfEven((trim / t.span + 1) * t.centre));
        }
    }
    g_FormValid = true;
    return true;
}

bool frmAdvanced::CollectWrites(CalibrationWrites& writes) { return CalculateAndSaveValues(&writes); }

void frmAdvanced::RevertControls() { UpdateStatusBar(QString()); }

void frmAdvanced::Form_Unloading() { UpdateStatusBar(QString()); }

void frmAdvanced::RevertForm()
{
    CalibrationPage::RevertForm();
    g_FormValid = true;
}

KV_PAGE(frmAdvanced)

} // namespace vesko
