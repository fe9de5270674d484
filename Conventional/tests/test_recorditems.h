#pragma once
// Fixture of the tests of the record items (channels, scan groups, address
// book, DTMF presets, status labels): the working database with its default
// rows, a radio in band B1 at version 0104, rows added to the shared record
// sets, items built and read as the mapping runs set them up.
#include "test_generalitems.h"

#include "pagefunc/IdentPools.h"
#include "platform/Dao.h"

namespace mavektest {

class RecordItemsTest : public GeneralItemsTest {
protected:
    void SetUp() override
    {
        GeneralItemsTest::SetUp();
        UseBand("B1", 2);
        mavek::g_FactoryMode = false;
        mavek::g_DynamicBytes2 = 0;
        mavek::g_ScanGroupsRead = false;
        mavek::g_DecimalSymbol = ".";
        if (EmptiesTablesAtSetUp())
            mavek::DeleteTempTables();
        mavek::StartErrorLog(QStringLiteral("Validation Errors on Reading File"));
    }
    void TearDown() override
    {
        mavek::g_FactoryMode = false;
        mavek::g_ScanGroupsRead = false;
        GeneralItemsTest::TearDown();
    }

    // The configuration tables and the settings emptied before each test.
    virtual bool EmptiesTablesAtSetUp() const { return true; }

    static void UseBand(const char* code, int16_t index)
    {
        mavek::g_BandCode = QString::fromLatin1(code);
        mavek::g_BandIndex = index;
    }

    // The item built from the database as the writer sets it up (no zero
    // record: the transform makes its records).
    QString BuildRecords(int16_t number)
    {
        app::clsItem item;
        item.InitialiseItem(number);
        lastResult = Transform(number)(item, true);
        return item.strItem();
    }
    // Reads the item's bytes into the database.
    bool ReadRecords(int16_t number, const QString& hex)
    {
        app::clsItem item;
        item.InitialiseItem(number);
        item.setStrItem(hex);
        return Transform(number)(item, false);
    }

    // A channel row with the usual values.
    static QVariantMap Channel(int id, const QString& name = "CH", const QString& rx = "155.0125",
                               const QString& tx = "155.0125")
    {
        return {{"ChanID", id},           {"ChanName", name},      {"RxFreq", rx},        {"TxFreq", tx},
                {"CTCSS_DCS_Tx", "NONE"}, {"CTCSS_DCS_Rx", "NONE"}, {"TxDeviation", "3"}, {"TxPowerLevel", "3"},
                {"Squelch", "0"},         {"SecureMode", "0"},     {"Network_ID", "NONE"}, {"Selcall_ID", "NONE"},
                {"DTMF_ID", "NONE"}};
    }

    // A network row with the values a new network gets.
    static QVariantMap Network(int id)
    {
        return {{"NetworkID", id},           {"RxSignallingType", "NONE"}, {"RxSignallingID", "NONE"},
                {"TxSignallingType", "NONE"}, {"TxSignallingID", "NONE"},   {"LeadingANI", "Disabled"},
                {"SelectiveCallMute", 0},    {"DTMFID", "NONE"},           {"RandomANI", 0},
                {"TrailingANI", 0},          {"ProceedToTalk", 0},         {"EmergencyFlag", 0},
                {"ANISuppressionTimer", 30}, {"EmergencyChannelType", "Current"}, {"EmergencyChannel", "NONE"},
                {"NumberCallOuts", 3},       {"CallOutRepeatInterval", 5}, {"CyclingType", "Fixed"},
                {"NumberCycles", 30},        {"RxCycleTime", 10},          {"ForcedAudioMute", 0},
                {"TxCycleTime", 10},         {"EmergencyANI", 0},          {"UseDTMF", 0},
                {"RepeaterInSequence", 0},   {"EmergencySequence", ""},    {"CallOutType", "Disabled"},
                {"SignallingEmphasis", 0}};
    }
    static QVariantMap With(QVariantMap row, const QVariantMap& changes)
    {
        for (auto it = changes.begin(); it != changes.end(); ++it)
            row[it.key()] = it.value();
        return row;
    }
    // The rows of a table as "column=value" texts per row, in the order of
    // the query.
    static QList<QVariantMap> RowsOf(const QString& sql)
    {
        auto rs = mavek::g_DB->OpenRecordset(sql, plat::dao::Snapshot);
        QList<QVariantMap> rows;
        if (rs->RecordCount() > 0)
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
                QVariantMap row;
                for (const QString& f : rs->Fields())
                    row[f] = rs->Field(f);
                rows << row;
            }
        return rows;
    }
};

} // namespace mavektest
