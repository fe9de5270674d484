#pragma once
// The working database CAL.xdb: opening it with the record sets that stay
// open for the run, the single values of the static-data table, positioning
// on a band's rows, and the byte encodings of multi-byte calibration
// constants over one-byte keys.

#include <QString>
#include <cstdint>
#include <functional>

namespace vesko {

// Opens the database and the five record sets, then empties the static-data
// table. False (reported) when anything fails.
bool InitialiseDB();
// Drops the record sets and closes the database.
void CloseDB();
void ClearStaticData();
// The stored text of a key, or "X" when the key has no row.
QString GetStaticData(const QString& key);
void SetStaticData(const QString& key, const QString& value);
// Runs the work in one transaction of the working database. A failure rolls
// it back, lets the record sets see the rows as they were again and goes on
// to the caller.
void InWorkingDataTransaction(const std::function<void()>& work);
// The program's record sets read their tables again (after a rollback).
void RequeryWorkingData();
// Positions g_rsEditBandData / g_rsEditKV47SquelchData on the band's row.
bool SetRecordToPointAtBand(const QString& bandCode);
bool SetRecordToPointAtBandSquelchData(const QString& bandCode);

// Multi-byte values, high byte first. The writers compute every byte before
// they write the first key.
void WriteTwoByteValue(const QString& highKey, const QString& lowKey, int32_t value);
void WriteTwoByteGrad(const QString& highKey, const QString& lowKey, int32_t value);
void WriteThreeByteValue(const QString& key1, const QString& key2, const QString& key3, int32_t value);
int32_t ReadTwoByteGradFromAppsDB(const QString& highKey, const QString& lowKey);
int32_t ReadTwoByteValue(const QString& highKey, const QString& lowKey);
int32_t ReadThreeByteValue(const QString& key1, const QString& key2, const QString& key3);
// The plain sum of the bytes of a hex text, two digits at a time.
int32_t SumHexBytes(const QString& hexText);

} // namespace vesko
