/*
 * Copies band rows of the working database into the global tables, for band indexes 1 to 9. Two
 * column tables pair each database column with its destination, so the loops carry no column names
 * except for the two whole-number band columns. Each pass turns the index into a band code, seeks
 * the row and then reads columns from the row the recordset stands on, so the seek has to come
 * first. The squelch loop is shared by the global load and by the load from a named table.
 */
#include "data/BandData.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "func/ProductCode.h"

#include <array>
#include <functional>

namespace vesko {

namespace {

// Where each decimal column of EditBandData goes, in reading order.
struct DecimalColumn {
    const char* column;
    // Returns a reference into the global table, so the load assigns through it; a band outside
    // the table raises.
    double& (*place)(int band);
};

template <auto Table, size_t Position>
double& at(int band)
{
    // The band is checked by the table's call operator, but Position is not checked. For example,
    // at<&ProgramGlobals::txCalFrequencies, 3>(2) is the Tx_Freq_3 entry of band 2.
    return (g_Globals.*Table)(band)[Position];
}

const std::array<DecimalColumn, 17> kDecimalColumns{{
    {"Mid_Power_Ratio", [](int b) -> double& { return g_PowerRatios(b).MidPowerRatio; }},
    {"Low_Power_Ratio", [](int b) -> double& { return g_PowerRatios(b).LowPowerRatio; }},
    {"SINAD_Nar_Nar", at<&ProgramGlobals::sinadLevels, 0>},
    {"SINAD_Nar_Med", at<&ProgramGlobals::sinadLevels, 1>},
    {"SINAD_Nar_Wid", at<&ProgramGlobals::sinadLevels, 2>},
    {"SINAD_Wid_Med", at<&ProgramGlobals::sinadLevels, 3>},
    {"SINAD_Wid_Wid", at<&ProgramGlobals::sinadLevels, 4>},
    {"Tx_Freq_0", at<&ProgramGlobals::txCalFrequencies, 0>},
    {"Tx_Freq_1", at<&ProgramGlobals::txCalFrequencies, 1>},
    {"Tx_Freq_2", at<&ProgramGlobals::txCalFrequencies, 2>},
    {"Tx_Freq_3", at<&ProgramGlobals::txCalFrequencies, 3>},
    {"Tx_Freq_4", at<&ProgramGlobals::txCalFrequencies, 4>},
    {"Rx_Freq_0", at<&ProgramGlobals::rxCalFrequencies, 0>},
    {"Rx_Freq_1", at<&ProgramGlobals::rxCalFrequencies, 1>},
    {"Rx_Freq_2", at<&ProgramGlobals::rxCalFrequencies, 2>},
    {"Rx_Freq_3", at<&ProgramGlobals::rxCalFrequencies, 3>},
    {"Rx_Freq_4", at<&ProgramGlobals::rxCalFrequencies, 4>},
}};

// Index of the first SINAD entry in kDecimalColumns: entries 0 and 1 are the ratios, and IF_Offset
// is read when the loop reaches 2. It has to change if entries are added or moved ahead of the
// SINAD levels.
constexpr size_t kColumnsBeforeIFOffset = 2;

// The twelve squelch limits in column order.
struct SquelchColumn {
    const char* column;
    int16_t SquelchThresholds::*field;
};

constexpr std::array<SquelchColumn, 12> kSquelchColumns{{
    {"NBMaxOpen", &SquelchThresholds::NBMaxOpen},
    {"NBMaxClose", &SquelchThresholds::NBMaxClose},
    {"NBMinOpen", &SquelchThresholds::NBMinOpen},
    {"NBMinClose", &SquelchThresholds::NBMinClose},
    {"MBMaxOpen", &SquelchThresholds::MBMaxOpen},
    {"MBMaxClose", &SquelchThresholds::MBMaxClose},
    {"MBMinOpen", &SquelchThresholds::MBMinOpen},
    {"MBMinClose", &SquelchThresholds::MBMinClose},
    {"WBMaxOpen", &SquelchThresholds::WBMaxOpen},
    {"WBMaxClose", &SquelchThresholds::WBMaxClose},
    {"WBMinOpen", &SquelchThresholds::WBMinOpen},
    {"WBMinClose", &SquelchThresholds::WBMinClose},
}};

// A column's value as text; a null value cannot be read as text.
QString columnText(const Recordset& rs, const char* column)
{
    const QVariant v = rs->Field(QString::fromLatin1(column));
    if (v.isNull())
        plat::Raise(plat::ErrNo::InvalidUseOfNull);
    return v.toString();
}

// A column read as a number written with the user's decimal symbol.
double nativeNumber(const Recordset& rs, const char* column)
{
    return NativeTextToDouble(ConvertDecimalNumberToNative(columnText(rs, column)));
}

} // namespace

void LoadBandData()
{
    // A value that raises ends the whole load: columns and bands already stored keep their new
    // values, and the rest keep their old ones.
    Trapped(QStringLiteral("LoadBandData - Globals"), [&] {
        for (int i = 1; i <= 9; ++i) {
            if (!SetRecordToPointAtBand(GetFreqBandCode(i)))
                continue;
            // In the order of the columns: the power value, the two ratios,
            // the IF offset, then the SINAD levels and the frequencies.
            g_HighPowerValue(i) = plat::TextToWhole<int16_t>(columnText(g_rsEditBandData, "High_Power_Value"));
            for (size_t c = 0; c < kDecimalColumns.size(); ++c) {
                if (c == kColumnsBeforeIFOffset)
                    g_IFOffset(i) = plat::TextToWhole<int32_t>(columnText(g_rsEditBandData, "IF_Offset"));
                kDecimalColumns[c].place(i) = nativeNumber(g_rsEditBandData, kDecimalColumns[c].column);
            }
        }
    });
}

namespace {

// The seek function has to move the same recordset that is passed as rs, since the columns are
// read from rs after it succeeds.
void readSquelchRows(const Recordset& rs, const std::function<bool(const QString&)>& seek,
                     BandTable<SquelchThresholds, 9>& into)
{
    for (int i = 1; i <= 9; ++i) {
        if (!seek(GetFreqBandCode(i)))
            continue;
        // Fields are written straight into the caller's entry, so a column that raises leaves the
        // earlier limits of that band already replaced.
        SquelchThresholds& entry = into(i);
        for (const SquelchColumn& c : kSquelchColumns)
            entry.*c.field = plat::ToWhole<int16_t>(nativeNumber(rs, c.column));
    }
}

} // namespace

void ReadSquelchThresholds(const QString& table, BandTable<SquelchThresholds, 9>& into)
{
    const Recordset rs = g_DB->OpenRecordset(table, plat::dao::Table);
    // Seek on a table-type recordset works through the current index, so the index is set before
    // the first seek.
    rs->SetIndex(QStringLiteral("Band"));
    readSquelchRows(rs, [&rs](const QString& band) { return rs->Seek(QStringLiteral("="), {band}); }, into);
}

void LoadKV47MaxMinSquelchThresholds()
{
    Trapped(QStringLiteral("LoadKV47MaxMinSquelchThresholds - Globals"), [&] {
        readSquelchRows(g_rsEditKV47SquelchData, SetRecordToPointAtBandSquelchData, g_SquelchThresholds);
    });
}

} // namespace vesko
