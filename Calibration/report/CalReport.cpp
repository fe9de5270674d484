/*
 * Produces the calibration report as a list of text lines from one fixed table. Each table row
 * names its condition, its layout and the static-data keys or state function that supply its
 * value. BuildCalibrationReport walks the table in order and tests each condition; lineOf lays out
 * a row that is shown and calls valueOf when the row has a value to print. The values come from
 * the program's globals and static data at the time of the call, so these must be loaded
 * beforehand. A further line of a known layout needs only a new row.
 */
#include "report/CalReport.h"

#include "Globals.h"
#include "common/Application.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"

#include <QLocale>

#include <optional>

namespace vesko {

namespace {

// In characters. SetIndent pads labels to this width, and the header line uses the same width to
// place the date.
constexpr int kLabelWidth = 35;

// When a row appears.
enum class Shown {
    Always,
    OldFormat,    // the data came from a headerless old-format file
    // This and From15 exclude each other and together cover every version, so a pair of such rows
    // prints one alternative or the other.
    Below15,      // calibration database version below 15
    From15,       // version 15 or above
    // This and Band exclude each other in the same way, which gives the report a single
    // frequencies line.
    NoBand,       // no band code
    Band,         // a band code
};

// What a row prints. The label lines put the translated label before the
// value; the keys name static-data rows (the four-value kinds append 0 to 3).
enum class Kind {
    FileAndDate,  // file name and the date and time of the report
    Rule,         // 73 underscores
    Separator,    // one space
    EmptyLine,
    // No blank is added between key1 and the label, so a key1 that prints something has to end in
    // one.
    Title,        // "*** " key1 (not translated) label " ***"
    DosNote,      // the old-format note between stars
    Plain,        // the translated label alone
    State,        // a value of the program state
    Text,         // text of key1
    Unsigned,     // unsigned pair key1, key2
    Signed,       // signed pair key1, key2
    FourText,     // text of key1 0..3
    FourSigned,   // signed pair key1 0..3, key2 0..3
    FourTriple,   // triple key1 0..3, key2 0..3, key3 0..3
    // Here key1 is the printed value itself and is not looked up anywhere.
    Fixed,        // the text key1
};

// Holds only plain pointers and enums, which lets the whole table be constexpr. The rows are
// filled by position, so the order of the members matters, and a new member belongs at the end
// with a default.
struct ReportRow {
    Shown shown;
    Kind kind;
    const char* label;
    // What the keys mean depends on the kind. A kind that reads two or three keys needs all of
    // them filled in, as valueOf does not check.
    const char* key1 = nullptr;
    const char* key2 = nullptr;
    const char* key3 = nullptr;
    // Needed by State rows and called without a null check. As the last member it makes those rows
    // spell out nullptr for the three keys before it.
    QString (*state)() = nullptr;
};

// Translation happens while the report is built, not when the table is set up, so the table can
// hold plain English. The labels must stay within Latin-1.
QString tr(const char* english) { return NLSFmt(QString::fromLatin1(english)); }

QString radioModel() { return QStringLiteral("KV") + ReturnValueOrUnknown(app::AppGetRadioModel(g_AttachedRadioModel)); }
QString serialNumber() { return ReturnValueOrUnknown(g_RadioSerialNumber); }
QString boardSerialNumber() { return ReturnValueOrUnknown(g_CBSerialNumber); }
QString hardwareVersion() { return ReturnValueOrUnknown(g_HardwareVersion); }
QString firmwareVersion() { return ReturnValueOrUnknown(g_FirmwareVersion); }
// Only the first four characters are printed, so "12.345" would appear as "12.3". A shorter text
// stays whole, and an empty one still turns into the unknown text.
QString progDatabaseVersion() { return ReturnValueOrUnknown(g_ProgDatabaseVersion.left(4)); }
QString calDatabaseVersion() { return ReturnValueOrUnknown(g_CalDatabaseVersion); }
QString frequencyBand() { return GetFreqBandDescription(g_BandCode); }
// Any code other than "1" or "2", an empty one included, is reported as unknown.
QString bandwidth()
{
    if (g_BandwidthCode == QLatin1String("1"))
        return tr("Wide Band");
    if (g_BandwidthCode == QLatin1String("2"))
        return tr("Universal Band");
    return tr("Unknown");
}
// A State row takes its value from a function, so even this fixed word needs one. It fills the
// frequencies line when there is no band code.
QString unknown() { return tr("Unknown"); }
// Reached only through a Band row, so the band code is not empty when the frequencies are fetched.
QString testFrequencies()
{
    QStringList values;
    // Fifteen significant digits keep a value such as 136.0125 complete, where the default of six
    // would round it. Trailing zeros are not printed, so 150.0 appears as 150.
    for (const double f : g_TxCalFrequencies(g_BandIndex))
        values << ConvertDecimalNumberToNative(QString::number(f, 'g', 15));
    return values.join(QStringLiteral("   "));
}

// The report, line by line.
constexpr ReportRow kRows[] = {
    {Shown::Always, Kind::FileAndDate, "File Name"},
    {Shown::Always, Kind::Rule, ""},
    {Shown::Always, Kind::Separator, ""},
    {Shown::Always, Kind::Title, "Calibration Database", "KV4700 "},
    {Shown::Always, Kind::Separator, ""},
    {Shown::OldFormat, Kind::DosNote, "Note: Data is from a DOS file"},
    {Shown::OldFormat, Kind::Plain, "It is only valid for the radio it was read out of."},
    {Shown::OldFormat, Kind::Separator, ""},
    {Shown::Always, Kind::Title, "Radio Information", ""},
    {Shown::Always, Kind::State, "Radio Model", nullptr, nullptr, nullptr, radioModel},
    {Shown::Always, Kind::State, "Radio Serial Number", nullptr, nullptr, nullptr, serialNumber},
    {Shown::Always, Kind::State, "Control Board Serial Number", nullptr, nullptr, nullptr, boardSerialNumber},
    {Shown::Always, Kind::State, "Radio Hardware ID", nullptr, nullptr, nullptr, hardwareVersion},
    {Shown::Always, Kind::State, "Radio Firmware Version", nullptr, nullptr, nullptr, firmwareVersion},
    {Shown::Always, Kind::State, "Radio Programming Database Version", nullptr, nullptr, nullptr, progDatabaseVersion},
    {Shown::Always, Kind::State, "Radio Calibration Database Version", nullptr, nullptr, nullptr, calDatabaseVersion},
    {Shown::Always, Kind::State, "Frequency Band", nullptr, nullptr, nullptr, frequencyBand},
    {Shown::Always, Kind::State, "Bandwidth", nullptr, nullptr, nullptr, bandwidth},
    {Shown::NoBand, Kind::State, "Frequencies", nullptr, nullptr, nullptr, unknown},
    {Shown::Band, Kind::State, "Test Frequencies (in MHz)", nullptr, nullptr, nullptr, testFrequencies},
    {Shown::Always, Kind::Separator, ""},
    {Shown::Always, Kind::Title, "Database Information", ""},
    {Shown::Always, Kind::FourTriple, "Calibration Frequencies", "M1_CalibFreq", "M2_CalibFreq", "M3_CalibFreq"},
    {Shown::Always, Kind::FourSigned, "High Power gradients", "M1_HighPower", "M2_HighPower"},
    {Shown::Always, Kind::FourText, "High Power intercepts", "C_HighPower"},
    {Shown::Always, Kind::FourSigned, "Mid Power gradients", "M1_MidPower", "M2_MidPower"},
    {Shown::Always, Kind::FourText, "Mid Power intercepts", "C_MidPower"},
    {Shown::Always, Kind::FourSigned, "Low Power gradients", "M1_LowPower", "M2_LowPower"},
    {Shown::Always, Kind::FourText, "Low Power intercepts", "C_LowPower"},
    {Shown::Always, Kind::FourSigned, "Mod Balance gradients", "M1_ModBalance", "M2_ModBalance"},
    {Shown::Always, Kind::FourText, "Mod Balance intercepts", "C_ModBalance"},
    {Shown::Always, Kind::FourSigned, "RX Tune gradients", "M1_TestFreq", "M2_TestFreq"},
    {Shown::Always, Kind::FourText, "RX Tune intercepts", "C_TestFreq"},
    {Shown::Always, Kind::Signed, "Deviation gradient", "M1_DeviationGradient", "M2_DeviationGradient"},
    {Shown::Always, Kind::Text, "Deviation intercept", "C_DeviationConst"},
    {Shown::Always, Kind::Separator, ""},
    {Shown::Always, Kind::Signed, "Tx Frequency 2.5kHz gradient", "M1_TxFrequency25Offset", "M2_TxFrequency25Offset"},
    {Shown::Always, Kind::Signed, "Tx Frequency 2.5kHz intercept", "C1_TxFrequency25Offset", "C2_TxFrequency25Offset"},
    {Shown::Always, Kind::Signed, "Rx Frequency 2.5kHz gradient", "M1_RxFrequency25Offset", "M2_RxFrequency25Offset"},
    {Shown::Always, Kind::Signed, "Rx Frequency 2.5kHz intercept", "C1_RxFrequency25Offset", "C2_RxFrequency25Offset"},
    {Shown::Always, Kind::Separator, ""},
    {Shown::Always, Kind::Text, "Open Narrow Country Squelch", "OpenNarrowCountrySquelchThreshold"},
    {Shown::Always, Kind::Text, "Open Medium Country Squelch", "OpenMediumCountrySquelchThreshold"},
    {Shown::Always, Kind::Text, "Open Wide Country Squelch", "OpenWideCountrySquelchThreshold"},
    {Shown::Always, Kind::Text, "Close Narrow Country Squelch", "ClosedNarrowCountrySquelchThreshold"},
    {Shown::Always, Kind::Text, "Close Medium Country Squelch", "ClosedMediumCountrySquelchThreshold"},
    {Shown::Always, Kind::Text, "Close Wide Country Squelch", "ClosedWideCountrySquelchThreshold"},
    {Shown::Always, Kind::Text, "Open Narrow City Squelch", "OpenNarrowCitySquelchThreshold"},
    {Shown::Always, Kind::Text, "Open Medium City Squelch", "OpenMediumCitySquelchThreshold"},
    {Shown::Always, Kind::Text, "Open Wide City Squelch", "OpenWideCitySquelchThreshold"},
    {Shown::Always, Kind::Text, "Close Narrow City Squelch", "ClosedNarrowCitySquelchThreshold"},
    {Shown::Always, Kind::Text, "Close Medium City Squelch", "ClosedMediumCitySquelchThreshold"},
    {Shown::Always, Kind::Text, "Close Wide City Squelch", "ClosedWideCitySquelchThreshold"},
    {Shown::Always, Kind::Separator, ""},
    {Shown::Always, Kind::Text, "Calculated Maximum Volume", "CalculatedMaxVolume"},
    {Shown::Below15, Kind::Text, "Actual Maximum Volume", "ActualMaxVolume"},
    {Shown::Below15, Kind::Separator, ""},
    {Shown::Below15, Kind::Unsigned, "DSP Low Level Expansion Threshold", "M1_DSP_LLE_Threshold", "M2_DSP_LLE_Threshold"},
    {Shown::From15, Kind::Unsigned, "DSP ANR Gain Threshold", "C1_DSP_ANR_Gain_Threshold", "C2_DSP_ANR_Gain_Threshold"},
    {Shown::From15, Kind::Unsigned, "DSP ANR Minimum Gain", "C1_DSP_ANR_Min_Gain", "C2_DSP_ANR_Min_Gain"},
    {Shown::From15, Kind::Unsigned, "DSP ANR Input Coeff", "C1_DSP_ANR_Input_Coeff", "C2_DSP_ANR_Input_Coeff"},
    {Shown::Always, Kind::Separator, ""},
    {Shown::Always, Kind::Text, "Scanning RSSI Threshold", "txtRSSIThresshold"},
    {Shown::Always, Kind::Separator, ""},
    {Shown::Always, Kind::Unsigned, "DSP Speech Level With CTCSS", "M1_DSPSpeechLevelWithCTCSS", "M2_DSPSpeechLevelWithCTCSS"},
    {Shown::Always, Kind::Unsigned, "DSP Speech Level With DCS", "M1_DSPSpeechLevelWithDCS", "M2_DSPSpeechLevelWithDCS"},
    {Shown::Always, Kind::Unsigned, "DSP CTCSS Level", "M1_DSP_CTCSSLevel", "M2_DSP_CTCSSLevel"},
    {Shown::Always, Kind::Unsigned, "DSP DCS Level", "M1_DSP_DCSLevel", "M2_DSP_DCSLevel"},
    {Shown::Always, Kind::Unsigned, "DSP Selcall Level", "M1_DSPSelcallLevel", "M2_DSPSelcallLevel"},
    {Shown::Always, Kind::Unsigned, "DSP DTMF Level", "M1_DSP_DTMFLevel", "M2_DSP_DTMFLevel"},
    {Shown::Always, Kind::Unsigned, "DSP FFSK Level with Pre-emphasis", "M1_DSP_FFSKLevel", "M2_DSP_FFSKLevel"},
    {Shown::Always, Kind::Unsigned, "DSP Trunked FFSK Level without Pre-emphasis", "M1_DSP_FFSKLevel_TRK_No_Pre_Emph",
     "M2_DSP_FFSKLevel_TRK_No_Pre_Emph"},
    {Shown::Always, Kind::Unsigned, "DSP Conventional FFSK Level without Pre-emphasis",
     "M1_DSP_FFSKLevel_CNV_No_Pre_Emph", "M2_DSP_FFSKLevel_CNV_No_Pre_Emph"},
    {Shown::Always, Kind::Unsigned, "DSP G-Star Level", "M1_DSP_GStarLevel", "M2_DSP_GStarLevel"},
    {Shown::Always, Kind::Separator, ""},
    {Shown::Always, Kind::Text, "RSSI L0 threshold", "lblL1_RSSI"},
    {Shown::Always, Kind::Text, "RSSI L2 threshold", "lblL2_RSSI"},
    {Shown::Always, Kind::Separator, ""},
    {Shown::Always, Kind::Unsigned, "TCXO Transmit adjustment", "TX_TCXO1", "TX_TCXO2"},
    {Shown::Always, Kind::Unsigned, "TCXO Receive adjustment", "RX_TCXO1", "RX_TCXO2"},
    {Shown::Always, Kind::EmptyLine, ""},
    {Shown::Always, Kind::Text, "LiIon 3 Bars Threshold", "LiIon_3_Bars_Threshold"},
    {Shown::Always, Kind::Text, "LiIon 2 Bars Threshold", "LiIon_2_Bars_Threshold"},
    {Shown::Always, Kind::Text, "LiIon 1 Bar Threshold", "LiIon_1_Bar_Threshold"},
    {Shown::Always, Kind::Text, "LiIon Dead Threshold", "LiIon_Dead_Threshold"},
    {Shown::Always, Kind::Separator, ""},
    {Shown::Always, Kind::Text, "NiMH 3 Bars Threshold", "NiMH_3_Bars_Threshold"},
    {Shown::Always, Kind::Text, "NiMH 2 Bars Threshold", "NiMH_2_Bars_Threshold"},
    {Shown::Always, Kind::Text, "NiMH 1 Bar Threshold", "NiMH_1_Bar_Threshold"},
    {Shown::Always, Kind::Text, "NiMH Dead Threshold", "NiMH_Dead_Threshold"},
    {Shown::Always, Kind::Separator, ""},
    {Shown::Always, Kind::Text, "Alkaline 3 Bars Threshold", "Alkaline_3_Bars_Threshold"},
    {Shown::Always, Kind::Text, "Alkaline 2 Bars Threshold", "Alkaline_2_Bars_Threshold"},
    {Shown::Always, Kind::Text, "Alkaline 1 Bar Threshold", "Alkaline_1_Bar_Threshold"},
    {Shown::Always, Kind::Text, "Alkaline Dead Threshold", "Alkaline_Dead_Threshold"},
    {Shown::Always, Kind::Separator, ""},
    {Shown::Always, Kind::Fixed, "Battery Temperature reference", "20"},
    {Shown::Always, Kind::Separator, ""},
    {Shown::Always, Kind::Text, "Low Power PA bias", "DBLowPowerPA"},
    {Shown::Always, Kind::Text, "Medium Power PA bias", "DBMidPowerPA"},
    {Shown::Always, Kind::Text, "High Power PA bias", "DBHighPowerPA"},
    {Shown::Always, Kind::Separator, ""},
    {Shown::Always, Kind::Text, "Receiver Level WB Coarse", "Rx_WB_ADC1"},
    {Shown::Always, Kind::Unsigned, "Receiver Level WB Narrow", "Rx_WB_FineTune1", "Rx_WB_FineTune2"},
    {Shown::Always, Kind::Text, "Receiver Level MB Coarse", "Rx_MB_ADC1"},
    {Shown::Always, Kind::Unsigned, "Receiver Level MB Narrow", "Rx_MB_FineTune1", "Rx_MB_FineTune2"},
    {Shown::Always, Kind::Text, "Receiver Level NB Coarse", "Rx_NB_ADC1"},
    {Shown::Always, Kind::Unsigned, "Receiver Level NB Narrow", "Rx_NB_FineTune1", "Rx_NB_FineTune2"},
    {Shown::Always, Kind::Separator, ""},
    {Shown::From15, Kind::Unsigned, "Temp Threshold Setting - Sub-Zero", "T0_Temp_Threshold_C1", "T0_Temp_Threshold_C2"},
    {Shown::From15, Kind::Unsigned, "Temp Threshold Setting - Hot", "T1_Temp_Threshold_C1", "T1_Temp_Threshold_C2"},
    {Shown::From15, Kind::Unsigned, "Temp Threshold Setting - Very Hot", "T2_Temp_Threshold_C1", "T2_Temp_Threshold_C2"},
    {Shown::From15, Kind::Unsigned, "Temp Threshold Setting - Critical", "T3_Temp_Threshold_C1", "T3_Temp_Threshold_C2"},
    {Shown::From15, Kind::Separator, ""},
    {Shown::From15, Kind::Unsigned, "Man Down Coordinate 1", "C1_MAN_DOWN_1", "C2_MAN_DOWN_1"},
    {Shown::From15, Kind::Unsigned, "Man Down Coordinate 2", "C1_MAN_DOWN_2", "C2_MAN_DOWN_2"},
    {Shown::Always, Kind::Separator, ""},
    {Shown::Always, Kind::Separator, ""},
};

// A negative suffix, the default, gives the name unchanged. With a suffix of 2, "M1_HighPower"
// becomes "M1_HighPower2".
QString key(const char* name, int suffix = -1)
{
    const QString k = QString::fromLatin1(name);
    return suffix < 0 ? k : k + QString::number(suffix);
}

// The four values of a row, joined by three spaces.
template <typename Read>
QString fourValues(Read read)
{
    QStringList values;
    // The suffixes run from 0 to 3 inclusive, and the values print in that order.
    for (int k = 0; k <= 3; ++k)
        values << read(k);
    return values.join(QStringLiteral("   "));
}

// The value of a label line.
QString valueOf(const ReportRow& row)
{
    // Only lineOf calls this, and only for kinds it does not lay out itself.
    switch (row.kind) {
    case Kind::State:
        return row.state();
    case Kind::Text:
        // The stored text is printed as it stands, without being read as a number.
        return GetStaticData(key(row.key1));
    case Kind::Unsigned:
        // For pairs that cannot be negative. Choosing between this and the signed kind is up to
        // the table row, as nothing here checks it.
        return QString::number(ReadTwoByteValue(key(row.key1), key(row.key2)));
    case Kind::Signed:
        // Gradients need the signed reading: the 2.5 kHz offset page, for example, stores a
        // negative gradient for a positive slider value.
        return QString::number(ReadTwoByteGradFromAppsDB(key(row.key1), key(row.key2)));
    case Kind::FourText:
        return fourValues([&](int k) { return GetStaticData(key(row.key1, k)); });
    case Kind::FourSigned:
        // Both keys of a pair take the same suffix, so the third value comes from M1_HighPower2
        // and M2_HighPower2.
        return fourValues(
            [&](int k) { return QString::number(ReadTwoByteGradFromAppsDB(key(row.key1, k), key(row.key2, k))); });
    case Kind::FourTriple:
        // As with the pairs, one suffix serves all three keys: the first value joins
        // M1_CalibFreq0, M2_CalibFreq0 and M3_CalibFreq0.
        return fourValues([&](int k) {
            return QString::number(ReadThreeByteValue(key(row.key1, k), key(row.key2, k), key(row.key3, k)));
        });
    case Kind::Fixed:
        return QString::fromLatin1(row.key1);
    default:
        // A new kind that is added to neither switch ends up here and prints its label with an
        // empty value, and the default keeps the compiler from warning about it.
        return {};
    }
}

// Gives exactly one line for a row. The time is used only by the file and date row.
QString lineOf(const ReportRow& row, const QDateTime& now)
{
    switch (row.kind) {
    case Kind::FileAndDate: {
        const QString file = g_CurrentFileName.isEmpty() ? tr("Unknown") : g_CurrentFileName;
        // The date follows the system's short format, while the time is fixed to 24 hours with
        // seconds.
        const QLocale locale = QLocale::system();
        const QString stamp = locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                              now.time().toString(QStringLiteral("HH:mm:ss"));
        // File label and name together act as the padded label, with no colon added after the
        // padding. "File Name : " takes 12 of the 35 characters, which leaves 23 for the name
        // before the date is pushed to the right.
        return SetIndent(tr(row.label) + QStringLiteral(" : ") + file, QString(), false) + tr("Date") +
               QStringLiteral(" : ") + stamp;
    }
    case Kind::Rule:
        return QString(73, QLatin1Char('_'));
    case Kind::Separator:
        return QStringLiteral(" ");
    case Kind::EmptyLine:
        return QString();
    case Kind::Title:
        // The prefix in key1 stays the same in every language; only the label is translated.
        return QStringLiteral("*** ") + QString::fromLatin1(row.key1) + tr(row.label) + QStringLiteral(" ***");
    case Kind::DosNote:
        return QStringLiteral("***       ") + tr(row.label) + QStringLiteral("       ***");
    case Kind::Plain:
        return tr(row.label);
    default:
        // Every kind that carries a value arrives here, so all values share one column.
        return SetIndent(tr(row.label), valueOf(row), true);
    }
}

} // namespace

// In English "Bandwidth" is padded from 9 to 35 characters, and with the colon and blank the value
// starts at character 38. A longer label is not cut: "DSP Conventional FFSK Level without
// Pre-emphasis" has 48 characters and moves its value to the right.
QString SetIndent(const QString& label, const QString& value, bool withColon)
{
    return Trapped(QStringLiteral("SetIndent frmPrint"), QString(), [&] {
        return label.leftJustified(kLabelWidth, QLatin1Char(' ')) + (withColon ? QStringLiteral(": ") : QString()) +
               value;
    });
}

// The literal English word is matched too, exactly and with its capital, so that a stored
// "Unknown" also prints in the user's language. Any other text is returned unchanged.
QString ReturnValueOrUnknown(const QString& value)
{
    if (value.isEmpty() || value == QLatin1String("Unknown"))
        return NLSFmt(QStringLiteral("Unknown"));
    return value;
}

// Lines are appended and the list is not cleared first, so a caller that wants only this report
// must pass an empty one. The time comes from the caller.
void BuildCalibrationReport(QStringList& lines, const QDateTime& now)
{
    // The file format and band are read once before the loop, so all rows are judged by the same
    // state.
    const bool oldFormat = g_OldFormatFile;
    const bool noBand = g_BandCode.isEmpty();
    // Read at the first row that depends on it: a version that is no number
    // ends the report there.
    std::optional<int64_t> knownVersion;
    // The version is converted once and then kept for the remaining rows. The first row to ask for
    // it is "Actual Maximum Volume", so if the text is no number, the lines before that row are
    // already in the list.
    const auto version = [&knownVersion] {
        if (!knownVersion)
            knownVersion = plat::TextToWhole<int32_t>(g_CalDatabaseVersion);
        return *knownVersion;
    };
    // Table order is report order, blank lines and titles included.
    for (const ReportRow& row : kRows) {
        bool shown = true;
        // There is no default case, which lets the compiler warn when a new condition is added to
        // the enum but not handled here.
        switch (row.shown) {
        case Shown::Always:
            break;
        case Shown::OldFormat:
            shown = oldFormat;
            break;
        case Shown::Below15:
            // The limit belongs to the newer layout: version 14 prints these rows, while version
            // 15 prints the From15 rows instead.
            shown = version() < 15;
            break;
        case Shown::From15:
            shown = version() >= 15;
            break;
        case Shown::NoBand:
            shown = noBand;
            break;
        case Shown::Band:
            shown = !noBand;
            break;
        }
        // A hidden row is never laid out, so its keys are not read. Static data that belongs only
        // to the other database version is therefore not asked for, nor are the test frequencies
        // when there is no band.
        if (shown)
            lines << lineOf(row, now);
    }
}

} // namespace vesko
