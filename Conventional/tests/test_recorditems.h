#pragma once
// Fixture of the tests of the record items (channels, scan groups, address
// book, DTMF presets, status labels): the working database with its default
// rows, a radio in band B1 at version 0104, rows added to the shared record
// sets, items built and read as the mapping runs set them up.
#include "test_generalitems.h"

#include "func/IdentPools.h"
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

    // The channels a test's configuration is made of take the place of the
    // default configuration's one channel.
    static void ClearDefaultChannel()
    {
        mavek::g_DB->Execute(QStringLiteral("DELETE FROM ChannelTable"));
        mavek::g_rsChannel->Requery();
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
    // A two-tone system of the CNE format or the other, its four tones
    // standard or custom ("0.0" for a tone not in use).
    static QVariantMap TwoTone(int id, bool cne, bool custom, const QStringList& tones)
    {
        QVariantMap row = {{"TwoToneID", id},       {"CNEFormat", cne ? 1 : 0}, {"CustomTone", custom ? 1 : 0},
                           {"MinFirstTone", 500},   {"MaxFirstTone", 1500},     {"MinGapPeriod", 0},
                           {"MaxGapPeriod", 100},   {"Min2ndTone", 2500},       {"Max2ndTone", 12750},
                           {"MinAllCallTone", cne ? 0 : 500}, {"MaxAllCallTone", cne ? 0 : 1000},
                           {"DecodeIndividualCall", 1}, {"DecodeGroupCall", id % 2}, {"DecodeSuperGroupCall", 0}};
        const char* letters[] = {"A", "B", "C", "D"};
        for (int i = 0; i < 4; ++i) {
            row[QString("Tone") + letters[i]] = custom ? "0.0" : tones[i];
            row[QString("CustTone") + letters[i]] = custom ? tones[i] : "0.0";
        }
        return row;
    }

    // Channels 1 to 350 over the H5 rasters, tones of both kinds, names of up to
    // 8 characters; 19 scan groups of 16 members and the background list; 20
    // address-book entries with 32-digit numbers; 19 DTMF presets of 32 digits
    // and a 32-digit emergency sequence; 10 status labels.
    static void FillRecordTablesToTheLimits()
    {
        const char* const tones[] = {"NONE", "C67.0", "C250.3", "C254.1", "D023", "D754"};
        ClearDefaultChannel();
        mavek::g_DB->BeginTrans();
        for (int id = 1; id <= 350; ++id) {
            const QString rx = QString::number(400 + id * 0.19, 'f', 5);
            const QString tx = id % 7 == 0 ? QStringLiteral("0") : QString::number(440 + id * 0.085, 'f', 5);
            QVariantMap row = Channel(id, QStringLiteral("CH%1").arg(id, 3, 10, QChar('0')), rx, tx);
            row["CTCSS_DCS_Tx"] = tones[id % 6];
            row["CTCSS_DCS_Rx"] = tones[(id + 2) % 6];
            // A channel that transmits has a power level (an emergency may
            // go out on any of them).
            row["TxPowerLevel"] = QString::number(id % 7 == 0 ? 0 : 1 + id % 3);
            row["TxDeviation"] = id % 3 == 0 ? "0" : id % 3 == 1 ? "2" : "3";
            row["Squelch"] = QString::number(id % 2);
            row["SecureMode"] = QString::number(id % 3);
            row["Network_ID"] = id % 5 == 0 ? QStringLiteral("NONE") : QString::number(id % 100 + 1);
            AddRow(mavek::g_rsChannel, row);
        }
        for (int g = 0; g < 19; ++g) {
            QVariantMap row = {{"ScanGroupID", 351 + g}, {"ScanGroupName", QStringLiteral("G%1").arg(g)},
                               {"ScanGroupType", QString::number(QList<int>{1, 2, 6, 8, 16, 32, 48}[g % 7])},
                               {"ScanGroupUser", QString::number(g % 2)},
                               {"ScanGroupFastVote", g % 3 == 0 ? QStringLiteral("0") : QString::number(-60 - g)}};
            for (int k = 1; k <= 16; ++k)
                row[QStringLiteral("ScanGroupMem%1").arg(k)] = QString::number(1 + (g * 16 + k * 5) % 350);
            AddRow(mavek::g_rsScanGroup, row);
        }
        for (int e = 0; e < 20; ++e) {
            const bool dtmf = e % 2 == 0;
            // A DTMF number of 32 digits, a selcall number of the 8 the
            // selcall systems' formats take.
            QString number;
            for (int d = 0; d < (dtmf ? 32 : 8); ++d)
                number += dtmf ? QString("0123456789ABCD*# ").at((e + d) % 16) : QString("0123456789").at((e + d) % 10);
            AddRow(
                mavek::g_rsAlphaSymbols,
                {{"AlphaName", QStringLiteral("NAME %1").arg(QChar('A' + e))},
                 // A selcall number keeps the channel it is called on.
                 {"AlphaNewChannel", e % 4 == 0 || !dtmf ? QStringLiteral("NONE") : QString::number(e % 4 == 1 ? 300 : 351 + e % 19)},
                 // A status of the status labels below.
                 {"AlphaNewStatus", e % 3 == 0 ? QStringLiteral("NONE") : QString::number(e % 10 * 9)},
                 {"AlphaType", dtmf ? "1" : "2"},
                 {"AlphaNumber", number}});
        }
        QString digits;
        for (int d = 0; d < 32; ++d)
            digits += QString("0123456789ABCD*#").at(d % 16);
        for (int p = 1; p <= 19; ++p)
            AddRow(mavek::g_rsDTMF, {{"DTMF_ID", p}, {"DTMFPreset", digits.mid(p % 16) + digits.left(p % 16)}});
        for (int s = 0; s < 10; ++s)
            AddRow(mavek::g_rsStatusLabels,
                                                {{"StatusDigits", QString::number(s * 9)}, {"StatusLabel", QStringLiteral("ST %1").arg(s)}});
        mavek::g_DB->CommitTrans();
        mavek::SetStaticData("txtDTMFEmergencySequence", digits);
        for (const auto& [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"chkUserProg", "1"}, {"cboTxSelect", "Selected"}, {"cboType", "Dual Priority Scan"},
                 {"txtPriorityScanCount", "2"}, {"chkHiddenChannels", "1"}})
            mavek::SetStaticData(key, value);
        for (int k = 1; k <= 15; ++k)
            mavek::SetStaticData(QStringLiteral("txtMember%1").arg(k), QString::number(k * 20));
        mavek::g_ScanGroupsRead = true;
        mavek::InitAllIdentArrays();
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
