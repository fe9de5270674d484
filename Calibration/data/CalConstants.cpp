// The calibration-constants item: one declared layout walked in both
// directions, the version rules of its blocks, its byte sum, and the
// upgrade of constants written under older calibration database versions.
#include "data/CalConstants.h"

#include "Globals.h"
#include "common/Trap.h"
#include "data/CalItem.h"
#include "data/DataFunc.h"
#include "data/TransformFunc.h"
#include "func/CommonFunc.h"
#include "data/LowLevelExpansion.h"
#include "func/ValidateFunc.h"
#include "platform/Error.h"
#include "platform/Numbers.h"

#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace vesko {

namespace {

// Which versions hold a block. Building and loading differ for the
// alkaline block only: loading treats only version 12 as lacking it.
enum class When {
    Always,
    Alkaline,    // building: above 12; loading: other than 12
    Deviation12, // version 12: the gradient and constant three times
    DeviationOther,
    Below15,     // the LLE threshold
    From15,      // the ANR constants
    Above14,     // temperature thresholds, FFSK without pre-emphasis, man-down
    Above103,    // L0 and L2
};

enum Flag : unsigned {
    Plain = 0,
    Reserved = 1,      // built as 0, never read
    TestFreqConst = 2, // B1 and C0: the byte holds the row's value plus 5
    BandOffset = 4,    // B1 and C0 only; 0 for other bands
    ZeroAt12 = 8,      // loading version 12 stores "0" instead of reading
};

// One byte of the item: the row it is built from and the rows it is loaded
// into (version 12's deviation bytes differ in the two directions).
struct Field {
    QString build;
    QStringList load;
    unsigned flags = Plain;
};

struct Block {
    When when;
    std::vector<Field> fields;
};

Field row(const QString& key, unsigned flags = Plain) { return {key, {key}, flags}; }

std::vector<Field> rows(std::initializer_list<const char*> keys, unsigned flags = Plain)
{
    std::vector<Field> out;
    for (const char* k : keys)
        out.push_back(row(QString::fromLatin1(k), flags));
    return out;
}

// Gradient, gradient, constant (or three bytes of a 24-bit value) for the
// four frequency points.
std::vector<Field> perPoint(const char* a, const char* b, const char* c, unsigned constFlags = Plain,
                            unsigned flags = Plain)
{
    std::vector<Field> out;
    for (int n = 0; n < 4; ++n) {
        out.push_back(row(QString::fromLatin1(a) + QString::number(n), flags));
        out.push_back(row(QString::fromLatin1(b) + QString::number(n), flags));
        out.push_back(row(QString::fromLatin1(c) + QString::number(n), flags | constFlags));
    }
    return out;
}

std::vector<Field> audioPath()
{
    std::vector<Field> out;
    for (const char* path : {"Rx_NB", "Rx_MB", "Rx_WB", "Tx_IntMic", "Tx_ExtMic"})
        for (const char* part : {"_ADC1", "_DAC1", "_ADC2", "_DAC2", "_FineTune1", "_FineTune2"})
            out.push_back(row(QString::fromLatin1(path) + QString::fromLatin1(part)));
    return out;
}

Field dev12(const char* build, std::initializer_list<const char*> load)
{
    Field f{QString::fromLatin1(build), {}, Plain};
    for (const char* k : load)
        f.load << QString::fromLatin1(k);
    return f;
}

const std::vector<Block>& layout()
{
    static const std::vector<Block> blocks = {
        {When::Always, perPoint("M1_CalibFreq", "M2_CalibFreq", "M3_CalibFreq")},
        {When::Always, perPoint("M1_HighPower", "M2_HighPower", "C_HighPower")},
        {When::Always, perPoint("M1_MidPower", "M2_MidPower", "C_MidPower")},
        {When::Always, perPoint("M1_LowPower", "M2_LowPower", "C_LowPower")},
        {When::Always, perPoint("M1_ModBalance", "M2_ModBalance", "C_ModBalance", Plain, ZeroAt12)},
        {When::Always, perPoint("M1_TestFreq", "M2_TestFreq", "C_TestFreq", TestFreqConst)},
        {When::Deviation12,
         {dev12("M1_DeviationGradient", {}), dev12("M2_DeviationGradient", {}), dev12("C_DeviationConst", {}),
          dev12("M1_DeviationGradient", {"C1_NBDeviation"}), dev12("M2_DeviationGradient", {"C2_NBDeviation"}),
          dev12("C_DeviationConst", {"C1_MBDeviation"}),
          dev12("M1_DeviationGradient", {"M1_DeviationGradient", "C2_MBDeviation"}),
          dev12("M2_DeviationGradient", {"M2_DeviationGradient", "C1_WBDeviation"}),
          dev12("C_DeviationConst", {"C_DeviationConst", "C2_WBDeviation"})}},
        {When::DeviationOther,
         rows({"M1_DeviationGradient", "M2_DeviationGradient", "C_DeviationConst", "C1_NBDeviation", "C2_NBDeviation",
               "C1_MBDeviation", "C2_MBDeviation", "C1_WBDeviation", "C2_WBDeviation"})},
        {When::Always,
         rows({"M1_TxFrequency25Offset", "M2_TxFrequency25Offset", "C1_TxFrequency25Offset", "C2_TxFrequency25Offset",
               "M1_RxFrequency25Offset", "M2_RxFrequency25Offset", "C1_RxFrequency25Offset", "C2_RxFrequency25Offset"},
              BandOffset)},
        {When::Always,
         rows({"OpenNarrowCountrySquelchThreshold", "OpenMediumCountrySquelchThreshold",
               "OpenWideCountrySquelchThreshold", "OpenNarrowCitySquelchThreshold", "OpenMediumCitySquelchThreshold",
               "OpenWideCitySquelchThreshold", "ClosedNarrowCountrySquelchThreshold",
               "ClosedMediumCountrySquelchThreshold", "ClosedWideCountrySquelchThreshold",
               "ClosedNarrowCitySquelchThreshold", "ClosedMediumCitySquelchThreshold",
               "ClosedWideCitySquelchThreshold", "ActualMaxVolume", "CalculatedMaxVolume", "txtRSSIThresshold",
               "M1_DSPSpeechLevelWithCTCSS", "M2_DSPSpeechLevelWithCTCSS", "M1_DSPSpeechLevelWithDCS",
               "M2_DSPSpeechLevelWithDCS", "M1_DSP_CTCSSLevel", "M2_DSP_CTCSSLevel", "M1_DSP_DCSLevel",
               "M2_DSP_DCSLevel", "M1_DSPSelcallLevel", "M2_DSPSelcallLevel", "M1_DSP_DTMFLevel", "M2_DSP_DTMFLevel",
               "M1_DSP_FFSKLevel", "M2_DSP_FFSKLevel", "M1_DSP_GStarLevel", "M2_DSP_GStarLevel", "lblL1_RSSI",
               "lblL2_RSSI", "TX_TCXO1", "TX_TCXO2", "RX_TCXO1", "RX_TCXO2", "LiIon_3_Bars_Threshold",
               "LiIon_2_Bars_Threshold", "LiIon_1_Bar_Threshold", "LiIon_Dead_Threshold", "NiMH_3_Bars_Threshold",
               "NiMH_2_Bars_Threshold", "NiMH_1_Bar_Threshold", "NiMH_Dead_Threshold"})},
        {When::Alkaline,
         rows({"Alkaline_3_Bars_Threshold", "Alkaline_2_Bars_Threshold", "Alkaline_1_Bar_Threshold",
               "Alkaline_Dead_Threshold"})},
        {When::Always, {Field{{}, {}, Reserved}}},
        {When::Always, rows({"DBLowPowerPA", "DBMidPowerPA", "DBHighPowerPA"})},
        {When::Below15, rows({"M1_DSP_LLE_Threshold", "M2_DSP_LLE_Threshold"})},
        {When::From15,
         rows({"C1_DSP_ANR_Gain_Threshold", "C2_DSP_ANR_Gain_Threshold", "C1_DSP_ANR_Min_Gain", "C2_DSP_ANR_Min_Gain",
               "C1_DSP_ANR_Input_Coeff", "C2_DSP_ANR_Input_Coeff"})},
        {When::Always, audioPath()},
        {When::Above14,
         rows({"T0_Temp_Threshold_C1", "T0_Temp_Threshold_C2", "T1_Temp_Threshold_C1", "T1_Temp_Threshold_C2",
               "T2_Temp_Threshold_C1", "T2_Temp_Threshold_C2", "T3_Temp_Threshold_C1", "T3_Temp_Threshold_C2",
               "M1_DSP_FFSKLevel_TRK_No_Pre_Emph", "M2_DSP_FFSKLevel_TRK_No_Pre_Emph",
               "M1_DSP_FFSKLevel_CNV_No_Pre_Emph", "M2_DSP_FFSKLevel_CNV_No_Pre_Emph", "C1_MAN_DOWN_1",
               "C2_MAN_DOWN_1", "C1_MAN_DOWN_2", "C2_MAN_DOWN_2"})},
        {When::Above103, rows({"C_L0_Value", "C_L2_Value"})},
    };
    return blocks;
}

bool holds(When when, int64_t v, bool building)
{
    switch (when) {
    case When::Always: return true;
    case When::Alkaline: return building ? v > 12 : v != 12;
    case When::Deviation12: return v == 12;
    case When::DeviationOther: return v != 12;
    case When::Below15: return v < 15;
    case When::From15: return v >= 15;
    case When::Above14: return v > 14;
    case When::Above103: return v > 103;
    }
    return false;
}

constexpr int32_t kFirstField = 4; // after the four version bytes

bool b1OrC0() { return g_BandCode == QLatin1String("B1") || g_BandCode == QLatin1String("C0"); }

int64_t versionNumber() { return plat::TextToWhole(g_CalDatabaseVersion, INT32_MIN, INT32_MAX); }

const QString kGStarHigh = QStringLiteral("M1_DSP_GStarLevel");
const QString kGStarLow = QStringLiteral("M2_DSP_GStarLevel");

// The levels that the upgrade steps rescale on every load of an item of
// their version (below the version given). A load remembers each as read and
// as rescaled, with the item's own version; a build in that same version
// writes a level that is still as rescaled in the scale it was read in, so
// that a load and a save give the same bytes.
struct RescaledLevel {
    const char* high;
    const char* low;
    int64_t below;
};
const std::array<RescaledLevel, 8> kRescaledLevels{{
    {"M1_DSP_CTCSSLevel", "M2_DSP_CTCSSLevel", 14},
    {"M1_DSPSpeechLevelWithCTCSS", "M2_DSPSpeechLevelWithCTCSS", 14},
    {"M1_DSP_DCSLevel", "M2_DSP_DCSLevel", 14},
    {"M1_DSPSpeechLevelWithDCS", "M2_DSPSpeechLevelWithDCS", 14},
    {"M1_DSPSelcallLevel", "M2_DSPSelcallLevel", 14},
    {"M1_DSP_DTMFLevel", "M2_DSP_DTMFLevel", 14},
    // Without the pairs of the levels without pre-emphasis (below 15) it is
    // derived again at every load.
    {"M1_DSP_FFSKLevel", "M2_DSP_FFSKLevel", 15},
    {"M1_DSP_GStarLevel", "M2_DSP_GStarLevel", 102},
}};
const QString kVersionAsRead = QStringLiteral("CalItemVersionAsRead");
QString asReadKey(const char* high) { return QString::fromLatin1(high) + QStringLiteral("_AsRead"); }
QString rescaledKey(const char* high) { return QString::fromLatin1(high) + QStringLiteral("_Rescaled"); }

// The value of a pair, or nothing when a row is missing or no number.
std::optional<int32_t> pairValue(const char* high, const char* low)
{
    try {
        return ReadTwoByteValue(QString::fromLatin1(high), QString::fromLatin1(low));
    } catch (const plat::VbError&) {
        // Not reported: a row that is missing or no number gives no value, the answer for it.
        return std::nullopt;
    }
}

void rememberLevels(bool asRead)
{
    for (const auto& [high, low, below] : kRescaledLevels) {
        const auto v = pairValue(high, low);
        SetStaticData(asRead ? asReadKey(high) : rescaledKey(high), v ? QString::number(*v) : QStringLiteral("X"));
    }
}

// The bytes to write for the rescaled levels at version v, by key.
std::map<QString, QString> levelsForWriting(int64_t v)
{
    std::map<QString, QString> out;
    const bool sameVersion = GetStaticData(kVersionAsRead) == g_CalDatabaseVersion;
    for (const auto& [high, low, below] : kRescaledLevels) {
        const auto current = pairValue(high, low);
        if (!current)
            continue;
        int32_t value = *current;
        const QString asRead = GetStaticData(asReadKey(high));
        if (sameVersion && v < below && asRead != QLatin1String("X") && GetStaticData(rescaledKey(high)) == QString::number(value))
            value = plat::TextToWhole<int32_t>(asRead);
        else if (QLatin1String(high) == kGStarHigh && v < 102)
            // Below 102 the G-Star level is written in its older scale.
            value = plat::ToWhole<int32_t>(plat::ToWhole<int32_t>(value * 60.0 / 7100) * 4751.0 / 60);
        out[QString::fromLatin1(high)] = QString::number(value >> 8);
        out[QString::fromLatin1(low)] = QString::number(value & 255);
    }
    return out;
}

QString plus5(const QString& value)
{
    if (const std::optional<double> v = plat::TryTextToNumber(value))
        return QString::number(*v + 5.0, 'g', 15);
    return value; // SetByte reports it
}

int32_t nearest(double x) { return plat::ToWhole<int32_t>(x); }

// False at the first field SetByte refused (it has shown why): nothing
// more is built.
bool build(app::clsItem& item)
{
    const RefusedFields refused;
    const int64_t v = versionNumber();
    SetCalibrationDatabaseVersion(item, g_CalDatabaseVersion, 0);
    if (v < 15)
        CalculateLLEThresholds();
    SetAudioPathDefaults();
    const std::map<QString, QString> levels = levelsForWriting(v);
    int32_t at = kFirstField;
    for (const Block& b : layout()) {
        if (!holds(b.when, v, true))
            continue;
        for (const Field& f : b.fields) {
            const int32_t pos = at++;
            if ((f.flags & Reserved) || ((f.flags & BandOffset) && !b1OrC0()))
                continue;
            QString value;
            const auto level = levels.find(f.build);
            value = level != levels.end() ? level->second : GetStaticData(f.build);
            if ((f.flags & TestFreqConst) && b1OrC0())
                value = plus5(value);
            item.SetByte(value, true, pos, 0, 8);
            if (refused.Any())
                return false;
        }
    }
    const int32_t sum = SumHexBytes(item.strItem());
    WriteTwoByteValue(QStringLiteral("MSBChecksum"), QStringLiteral("LSBChecksum"), sum);
    item.SetByte(GetStaticData(QStringLiteral("MSBChecksum")), true, at, 0, 8);
    item.SetByte(GetStaticData(QStringLiteral("LSBChecksum")), true, at + 1, 0, 8);
    return !refused.Any();
}

void setRows(std::initializer_list<const char*> keys, const char* value)
{
    for (const char* k : keys)
        SetStaticData(QString::fromLatin1(k), QString::fromLatin1(value));
}

void load(app::clsItem& item)
{
    const int64_t v = versionNumber();
    const QString ownText = GetCalibrationDatabaseVersion(item, 0);
    if (ownText.size() != 4)
        plat::Raise(plat::ErrNo::TypeMismatch);
    SetStaticData(QStringLiteral("DB_Major"), ownText.left(2));
    SetStaticData(QStringLiteral("DB_Minor"), ownText.right(2));
    int32_t at = kFirstField;
    for (const Block& b : layout()) {
        if (!holds(b.when, v, false))
            continue;
        for (const Field& f : b.fields) {
            const int32_t pos = at++;
            if (f.flags & Reserved)
                continue;
            if (((f.flags & ZeroAt12) && v == 12) || ((f.flags & BandOffset) && !b1OrC0())) {
                for (const QString& k : f.load)
                    SetStaticData(k, QStringLiteral("0"));
                continue;
            }
            QString value = item.GetByte(true, pos, 0, 8);
            if (value.isEmpty())
                plat::Raise(plat::ErrNo::InvalidProcedureCall);
            if ((f.flags & TestFreqConst) && b1OrC0())
                value = QString::number(value.toInt() - 5);
            for (const QString& k : f.load)
                SetStaticData(k, value);
        }
    }
    if (v == 12)
        setRows({"Alkaline_3_Bars_Threshold", "Alkaline_2_Bars_Threshold", "Alkaline_1_Bar_Threshold",
                 "Alkaline_Dead_Threshold"},
                "0");
    if (v > 14 && v <= 103) {
        SetStaticData(QStringLiteral("C_L0_Value"), QStringLiteral("116"));
        SetStaticData(QStringLiteral("C_L2_Value"), QStringLiteral("88"));
    }
    if (v <= 14) {
        // The rows this layout lacks get defined values, never those of the
        // radio loaded before: the FFSK levels without pre-emphasis 0 (so
        // that they are derived), the man-down constants 0, L0 and L2 116
        // and 88, the temperature thresholds their defaults.
        setRows({"M1_DSP_FFSKLevel_TRK_No_Pre_Emph", "M2_DSP_FFSKLevel_TRK_No_Pre_Emph",
                 "M1_DSP_FFSKLevel_CNV_No_Pre_Emph", "M2_DSP_FFSKLevel_CNV_No_Pre_Emph", "C1_MAN_DOWN_1",
                 "C2_MAN_DOWN_1", "C1_MAN_DOWN_2", "C2_MAN_DOWN_2"},
                "0");
        setRows({"C_L0_Value"}, "116");
        setRows({"C_L2_Value"}, "88");
        SetTempThresholdDefaults();
    }
    const int64_t own = plat::TextToWhole(GetStaticData(QStringLiteral("DB_Major")) +
                                              GetStaticData(QStringLiteral("DB_Minor")),
                                          INT32_MIN, INT32_MAX);
    rememberLevels(true);
    if (own < 14)
        RecalcAdvancedSettings();
    if (own < 15) {
        SetTempThresholdDefaults();
        SetANRDefaults();
    }
    SetAudioPathDefaults();
    ConvertFFSKLevels();
    rememberLevels(false);
    SetStaticData(kVersionAsRead, ownText);
    SetStaticData(QStringLiteral("DB_Major"), g_CalDatabaseVersion.left(2));
    SetStaticData(QStringLiteral("DB_Minor"), g_CalDatabaseVersion.mid(2, 2));
}

// q = nearest(value × from / to); outside lo..hi it is the default.
int32_t level(int32_t value, double numerator, double denominator, int lo, int hi, int fallback)
{
    const int32_t q = nearest(static_cast<double>(value) * numerator / denominator);
    return ValidateNumericRange(static_cast<double>(q), lo, hi, 0, false) ? q : fallback;
}

void rescale(const char* high, const char* low, int lo, int hi)
{
    const QString h = QString::fromLatin1(high);
    const QString l = QString::fromLatin1(low);
    const int32_t q = level(ReadTwoByteValue(h, l), 60, 5500, lo, hi, 60);
    WriteTwoByteValue(h, l, nearest(q * 4751.0 / 60));
}

void rescaleTone(const char* high, const char* low, const char* speechHigh, const char* speechLow)
{
    const QString h = QString::fromLatin1(high);
    const QString l = QString::fromLatin1(low);
    const int32_t old = ReadTwoByteValue(h, l);
    int32_t p = nearest(old / 183.23880004882812);
    if (!ValidateNumericRange(static_cast<double>(p), 10, 25, 0, false))
        p = 15;
    WriteTwoByteValue(h, l, nearest(p * 150.26620483398438));
    WriteTwoByteValue(QString::fromLatin1(speechHigh), QString::fromLatin1(speechLow),
                      nearest((100 - p) * 32768.0 / 100));
}

} // namespace

std::optional<ItemByteRange> CalibrationItemByteRange(const QString& key)
{
    const int64_t v = versionNumber();
    for (const Block& b : layout()) {
        if (!holds(b.when, v, true))
            continue;
        for (const Field& f : b.fields) {
            if (f.build != key || (f.flags & Reserved))
                continue;
            // The byte holds the row's value plus 5 on these bands.
            if ((f.flags & TestFreqConst) && b1OrC0())
                return ItemByteRange{-5, 250};
            return ItemByteRange{0, 255};
        }
    }
    return std::nullopt;
}

bool TransformItem99(app::clsItem& item, bool bToItem)
{
    return app::TrappedTransform(
        "ItemKV4700CalData",
        [&] {
            if (bToItem)
                return build(item);
            load(item);
            return true;
        },
        false, [](const QString& where) { DisplayError(where); });
}

void RecalcAdvancedSettings()
{
    Trapped(QStringLiteral("RecalcAdvancedSettings"), [&] {
        rescaleTone("M1_DSP_CTCSSLevel", "M2_DSP_CTCSSLevel", "M1_DSPSpeechLevelWithCTCSS", "M2_DSPSpeechLevelWithCTCSS");
        rescaleTone("M1_DSP_DCSLevel", "M2_DSP_DCSLevel", "M1_DSPSpeechLevelWithDCS", "M2_DSPSpeechLevelWithDCS");
        rescale("M1_DSPSelcallLevel", "M2_DSPSelcallLevel", 50, 70);
        rescale("M1_DSP_DTMFLevel", "M2_DSP_DTMFLevel", 50, 70);
        rescale("M1_DSP_FFSKLevel", "M2_DSP_FFSKLevel", 45, 75);
        rescale("M1_DSP_GStarLevel", "M2_DSP_GStarLevel", 45, 75);
    });
}

void SetTempThresholdDefaults()
{
    WriteTwoByteValue(QStringLiteral("T0_Temp_Threshold_C1"), QStringLiteral("T0_Temp_Threshold_C2"), 166);
    WriteTwoByteValue(QStringLiteral("T1_Temp_Threshold_C1"), QStringLiteral("T1_Temp_Threshold_C2"), 102);
    WriteTwoByteValue(QStringLiteral("T2_Temp_Threshold_C1"), QStringLiteral("T2_Temp_Threshold_C2"), 90);
    WriteTwoByteValue(QStringLiteral("T3_Temp_Threshold_C1"), QStringLiteral("T3_Temp_Threshold_C2"), 82);
}

void SetANRDefaults()
{
    WriteTwoByteValue(QStringLiteral("C1_DSP_ANR_Gain_Threshold"), QStringLiteral("C2_DSP_ANR_Gain_Threshold"), 22421);
    WriteTwoByteValue(QStringLiteral("C1_DSP_ANR_Min_Gain"), QStringLiteral("C2_DSP_ANR_Min_Gain"), 8192);
    WriteTwoByteValue(QStringLiteral("C1_DSP_ANR_Input_Coeff"), QStringLiteral("C2_DSP_ANR_Input_Coeff"), 406);
}

void SetAudioPathDefaults()
{
    // Every build and load sets them: a row that holds its default already
    // is left alone (a write costs a good deal more than the look).
    const auto set = [](const QString& key, const QString& value) {
        try {
            if (GetStaticData(key) == value)
                return;
        } catch (const plat::VbError&) {
            // Not reported: a row that cannot be read is written, as one without the value.
        }
        SetStaticData(key, value);
    };
    for (const char* path : {"Rx_NB", "Rx_MB", "Rx_WB"}) {
        const QString p = QString::fromLatin1(path);
        set(p + QStringLiteral("_DAC1"), QStringLiteral("64"));
        set(p + QStringLiteral("_ADC2"), QStringLiteral("0"));
        set(p + QStringLiteral("_DAC2"), QStringLiteral("64"));
    }
    for (const char* path : {"Tx_IntMic", "Tx_ExtMic"}) {
        const QString p = QString::fromLatin1(path);
        set(p + QStringLiteral("_ADC1"), QStringLiteral("0"));
        set(p + QStringLiteral("_DAC1"), QStringLiteral("64"));
        set(p + QStringLiteral("_ADC2"), QStringLiteral("5"));
        set(p + QStringLiteral("_DAC2"), QStringLiteral("64"));
        set(p + QStringLiteral("_FineTune1"), QStringLiteral("0"));
        set(p + QStringLiteral("_FineTune2"), QStringLiteral("0"));
    }
}

void ConvertFFSKLevels()
{
    const QString ffskH = QStringLiteral("M1_DSP_FFSKLevel");
    const QString ffskL = QStringLiteral("M2_DSP_FFSKLevel");
    const QString trkH = QStringLiteral("M1_DSP_FFSKLevel_TRK_No_Pre_Emph");
    const QString trkL = QStringLiteral("M2_DSP_FFSKLevel_TRK_No_Pre_Emph");
    const QString cnvH = QStringLiteral("M1_DSP_FFSKLevel_CNV_No_Pre_Emph");
    const QString cnvL = QStringLiteral("M2_DSP_FFSKLevel_CNV_No_Pre_Emph");
    if (ReadTwoByteValue(trkH, trkL) == 0) {
        const int32_t q = level(ReadTwoByteValue(ffskH, ffskL), 60, 4751, 45, 75, 60);
        WriteTwoByteValue(ffskH, ffskL, nearest(q * 2235.0 / 60));
        WriteTwoByteValue(trkH, trkL, nearest(q * 8052.0 / 60));
    }
    if (ReadTwoByteValue(cnvH, cnvL) == 0) {
        const int32_t q = level(ReadTwoByteValue(trkH, trkL), 60, 8052, 45, 75, 60);
        WriteTwoByteValue(cnvH, cnvL, nearest(q * 3760.0 / 60));
    }
    if (versionNumber() < 102) {
        const int32_t q = level(ReadTwoByteValue(kGStarHigh, kGStarLow), 60, 4751, 45, 75, 60);
        WriteTwoByteValue(kGStarHigh, kGStarLow, nearest(q * 7100.0 / 60));
    }
}

} // namespace vesko
