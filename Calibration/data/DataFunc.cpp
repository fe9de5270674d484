/*
 * Opens the working database, keeps its five record sets in globals and gives the rest of the
 * program keyed access to the static data. InitialiseDB has to succeed first, since the access
 * functions raise an error on a record set that is not open. Numbers wider than a byte are split
 * over several keys, each holding one byte as decimal text, and are joined again on reading. The
 * band positioning and the signed reader trap their failures, while the other readers and the
 * writers pass them to the caller.
 */
#include "data/DataFunc.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/GridKit.h"
#include "common/StaticData.h"
#include "common/Trap.h"
#include "func/CommonFunc.h"
#include "common/WorkingDatabase.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/Numbers.h"

#include <array>
#include <exception>

namespace vesko {

namespace {

using Rs = plat::dao::Recordset;

// Ties a table to the global that holds its record set, so that opening and closing walk the same
// list.
struct OpenedSet {
    const char* table;
    Recordset* global;
    plat::dao::RecordsetType type;
};

// The record sets in the order they are opened.
const std::array<OpenedSet, 5> kOpenedSets{{
    {"StaticDataTable", &g_rsStaticData, plat::dao::Table},
    {"EditKV47SquelchData", &g_rsEditKV47SquelchData, plat::dao::Table},
    {"OriginalKV47SquelchData", &g_rsOriginalKV47SquelchData, plat::dao::Dynaset},
    {"EditBandData", &g_rsEditBandData, plat::dao::Table},
    {"EditAdvancedSettings", &g_rsEditAdvancedSettings, plat::dao::Dynaset},
}};

Rs& open(const Recordset& rs)
{
    if (!rs)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *rs;
}

// A byte as the decimal text of a key; a value outside 0 to 255 is an
// overflow.
QString byteText(int64_t value)
{
    if (value < 0 || value > 255)
        plat::Raise(plat::ErrNo::Overflow);
    return QString::number(value);
}

int32_t readKey(const QString& key) { return plat::TextToWhole<int32_t>(GetStaticData(key)); }

bool seekBand(const Recordset& rs, const QString& bandCode)
{
    Rs& set = open(rs);
    // Seek searches the current index, so Band has to be selected first; it is left alone when
    // already set.
    if (set.Index().compare(QLatin1String("Band"), Qt::CaseInsensitive) != 0)
        set.SetIndex(QStringLiteral("Band"));
    return set.Seek(QStringLiteral("="), {bandCode});
}

} // namespace

bool InitialiseDB()
{
    return app::Trap<bool>([&]() -> bool {
        g_DB = plat::dao::Database::Open(app::AppGetSchema(), app::DatabasePassword());
        // The working copy is filled from the data files and the radio,
        // which keep the data on their own: its commits (one for every value
        // a radio run takes) need not wait for the disk.
        g_DB->UseWorkingCopyJournal();
        // Captures nothing and works on globals alone, so it stays valid as a callback after
        // InitialiseDB has returned.
        const auto openSets = [] {
            for (const OpenedSet& s : kOpenedSets)
                *s.global = g_DB->OpenRecordset(QString::fromLatin1(s.table), s.type);
        };
        app::AnswerRefusedRollbacks(openSets, DisplayError);
        openSets();
        // Needs the static-data record set, so it can only follow openSets.
        ClearStaticData();
        return true;
    }, app::kTrapAlways, [&]() -> bool {
        // Nothing stays open behind a failed open.
        CloseDB();
        DisplayError(QStringLiteral("Data Functions - InitialiseDB"));
        return false;
    });
}

// Also serves a half-finished open and a second call: resetting an empty record set does nothing,
// and a missing database is skipped. The record sets go before the database they were opened from.
void CloseDB()
{
    for (const OpenedSet& s : kOpenedSets)
        s.global->reset();
    if (g_DB)
        g_DB->Close();
    g_DB.reset();
}

void ClearStaticData() { app::DeleteAllRows(open(g_rsStaticData)); }

QString GetStaticData(const QString& key) { return app::ReadStaticData(open(g_rsStaticData), key); }

void SetStaticData(const QString& key, const QString& value)
{
    app::WriteStaticData(open(g_rsStaticData), key, value);
}

void RequeryWorkingData()
{
    for (const Recordset* rs : {&g_rsStaticData, &g_rsEditKV47SquelchData, &g_rsOriginalKV47SquelchData,
                                &g_rsEditBandData, &g_rsEditAdvancedSettings})
        if (*rs)
            (*rs)->Requery();
}

void InWorkingDataTransaction(const std::function<void()>& work)
{
    if (!g_DB)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    try {
        plat::dao::InTransaction(*g_DB, work);
    } catch (...) {
        // Keeps the first failure, so that the caller receives it and not a later state of the
        // error handling.
        const std::exception_ptr failure = std::current_exception();
        RequeryWorkingData();
        std::rethrow_exception(failure);
    }
}

bool SetRecordToPointAtBand(const QString& bandCode)
{
    // False stands both for a band without a row and for a trapped failure.
    return Trapped<bool>(QStringLiteral("Data Func - SetRecordToPointAtBand"), false, [&]() -> bool {
        return seekBand(g_rsEditBandData, bandCode);
    });
}

bool SetRecordToPointAtBandSquelchData(const QString& bandCode)
{
    return Trapped<bool>(QStringLiteral("Data Func - SetRecordToPointAtBandSquelchData"), false, [&]() -> bool {
        return seekBand(g_rsEditKV47SquelchData, bandCode);
    });
}

void WriteTwoByteValue(const QString& highKey, const QString& lowKey, int32_t value)
{
    // The high byte is not masked, so a value above 65535 or below 0 ends in an overflow error.
    // 1000 is stored as 3 and 232.
    const QString high = byteText(ShiftRight(value, 8));
    const QString low = byteText(value & 255);
    SetStaticData(highKey, high);
    SetStaticData(lowKey, low);
}

void WriteTwoByteGrad(const QString& highKey, const QString& lowKey, int32_t value)
{
    // Brings a negative value into 16-bit two's complement: -100 becomes 65436, stored as 255 and
    // 156. The sum is made in 64 bits because a value near the 32-bit limit would overflow. Bits
    // above the sixteenth are dropped without an error.
    const int64_t w = (static_cast<int64_t>(value) + 65536) & 65535;
    const QString high = byteText(w >> 8);
    const QString low = byteText(w & 255);
    SetStaticData(highKey, high);
    SetStaticData(lowKey, low);
}

void WriteThreeByteValue(const QString& key1, const QString& key2, const QString& key3, int32_t value)
{
    // Each part is masked to a byte, so the range check in byteText cannot fail here and bits
    // above the 24th are dropped. 70000 is stored as 1, 17 and 112.
    const QString b1 = byteText(ShiftRight(value, 16) & 255);
    const QString b2 = byteText(ShiftRight(value, 8) & 255);
    const QString b3 = byteText(value & 255);
    SetStaticData(key1, b1);
    SetStaticData(key2, b2);
    SetStaticData(key3, b3);
}

int32_t ReadTwoByteGradFromAppsDB(const QString& highKey, const QString& lowKey)
{
    return Trapped<int32_t>(QStringLiteral("ReadTwoByteGradFromAppsDB"), 0, [&]() -> int32_t {
        int32_t v = 0;
        // The stored texts are not limited to a byte when read, so the sum itself is checked for
        // overflow.
        if (__builtin_add_overflow(readKey(lowKey), ShiftLeft(readKey(highKey), 8), &v))
            plat::Raise(plat::ErrNo::Overflow);
        // Undoes the encoding of WriteTwoByteGrad: 255 and 156 give 65436, which is above 32767
        // and so becomes -100.
        return v > 32767 ? v - 65536 : v;
    });
}

int32_t ReadTwoByteValue(const QString& highKey, const QString& lowKey)
{
    int32_t v = 0;
    if (__builtin_add_overflow(readKey(lowKey), ShiftLeft(readKey(highKey), 8), &v))
        plat::Raise(plat::ErrNo::Overflow);
    // Oversized key values can push the sum past two bytes; it is then held at 65535.
    return v > 65535 ? 65535 : v;
}

int32_t ReadThreeByteValue(const QString& key1, const QString& key2, const QString& key3)
{
    int32_t v = 0;
    // Both additions are checked on their own: 1, 17 and 112 give 65536 + 4352 = 69888, then
    // 70000.
    if (__builtin_add_overflow(ShiftLeft(readKey(key1), 16), ShiftLeft(readKey(key2), 8), &v) ||
        __builtin_add_overflow(v, readKey(key3), &v))
        plat::Raise(plat::ErrNo::Overflow);
    return v;
}

int32_t SumHexBytes(const QString& hexText)
{
    int32_t sum = 0;
    // "0A1F" gives 10 + 31 = 41, and an empty text gives 0.
    for (qsizetype i = 0; i < hexText.size(); i += 2)
        sum += ConHexByteToInt(hexText.mid(i, 2));
    return sum;
}

} // namespace vesko
