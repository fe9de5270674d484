// QEL item 27, the selcall features, control statuses and emergency
// sequence: the settings built into their bytes and read back, byte for
// byte, and the values an import repairs or refuses.
#include "test_generalitems.h"

#include "QelTestSupport.h"

#include <cstring>
#include <initializer_list>
#include <utility>

using namespace mavek;

namespace {

class QelSelcallFeatures : public mavektest::GeneralItemsTest {
protected:
    void TearDown() override
    {
        mavektest::ResetQelRun();
        GeneralItemsTest::TearDown();
    }
    QString Export(const mavektest::Settings& settings)
    {
        Set(settings);
        g_DynamicBytes2 = 0;
        return mavektest::ExportQelItem(27, true, lastResult);
    }
    bool Import(const QString& hex)
    {
        StartErrorLog(QStringLiteral("Validation Errors on Reading File"));
        return mavektest::ImportQelItem(27, hex, "0307");
    }
};

// The defaults: alert patterns and durations, bytes 8 and 9, no control
// status, no diversion status or channel, wait 6, no emergency sequence.
const QString kDefaults = "CC1EF81EFE05AAFA" "FFFF" "FFFFFFFF" "FF" "00" "00" "06" "00" "00" "00" "00";

TEST_F(QelSelcallFeatures, SettingsBothWays)
{
    const struct {
        mavektest::Settings settings;
        int at;            // the first byte that differs from the defaults
        QString bytes;     // from there to the end of the item
        mavektest::Settings readBack; // where the import differs from the settings
    } cases[] = {
        {{}, 22, "", {}},
        {{{"txtEmergencySelcallSeq", "12345"}}, 21, "08" "05123450", {}},
        {{{"txtDiversionChannnel", "300"}}, 15, "2C" "000600000040", {}},
        {{{"txtSwitchToChannel", "300"}, {"chkRepeaterBurstInSequence", "1"}, {"txtTxCycling", "30"}, {"txtRxCycling", "7"}},
         18, "2C" "3E" "07" "80", {}},
        {{{"txtPriorityCallControlStatus", "99"}, {"txtDeactivateStunControlStatus", "0"}}, 10, "63FFFF00" + kDefaults.mid(28), {}},
        {{{"txtNumNoAckRetries", "15"}, {"txtWaitForAck", "20"}}, 16, "0F14000000" "00", {}},
        // A "G" goes as the group tone and comes back as it.
        {{{"txtEmergencySelcallSeq", "1G3"}, {"EmergencySelcallGroupTone", "E"}}, 21, "06" "031E30",
         {{"txtEmergencySelcallSeq", "1E3"}}},
        {{{"txtEmergencySelcallSeq", "1--2"}}, 21, "0A" "0110120120", {}},
    };
    const mavektest::Settings base{
        {"txtEmergencySelcallSeq", "NONE"},     {"txtDiversionStatus", "NONE"},
        {"txtDiversionChannnel", "NONE"},       {"txtSwitchToChannel", "NONE"},
        {"txtPriorityCallControlStatus", "NONE"}, {"txtQuietInterrogationControlStatus", "NONE"},
        {"txtAcitvateStunControlStatus", "NONE"}, {"txtDeactivateStunControlStatus", "NONE"},
        {"txtWaitForAck", "6"},                 {"txtNumNoAckRetries", "0"},
        {"txtTxCycling", "0"},                  {"txtRxCycling", "0"},
        {"chkRepeaterBurstInSequence", "0"},    {"txtSeq1AlertPattern", "11001100"},
        {"txtPCDInternalAlertDuration", "250"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        Set(base);
        const QString built = Export(c.settings);
        ASSERT_TRUE(lastResult) << shownTexts().join('|').toStdString();
        EXPECT_EQ(built.left(2 * c.at), kDefaults.left(2 * c.at));
        EXPECT_EQ(built.mid(2 * c.at), c.bytes);
        EXPECT_EQ(g_Item27DataSize, built.size() / 2);

        // Every key the import writes starts from another value.
        for (auto it = base.begin(); it != base.end(); ++it)
            SetStaticData(it.key(), "1");
        ASSERT_TRUE(Import(built));
        EXPECT_EQ(LogLines(), QStringList{});
        mavektest::Settings expected = base;
        for (auto it = c.settings.begin(); it != c.settings.end(); ++it)
            if (it.key() != "EmergencySelcallGroupTone")
                expected[it.key()] = it.value();
        for (auto it = c.readBack.begin(); it != c.readBack.end(); ++it)
            expected[it.key()] = it.value();
        for (auto it = expected.begin(); it != expected.end(); ++it)
            EXPECT_EQ(Get(it.key()), it.value()) << it.key().toStdString();
    }
    // The emergency sequence "12345" with both channels none: 26 bytes.
    const QString built = Export({{"txtEmergencySelcallSeq", "12345"}});
    EXPECT_EQ(built.size(), 2 * 26);
    EXPECT_EQ(built.mid(2 * 21), "0805123450");
}

// The defaults with some bytes replaced (and a tail added).
QString With(std::initializer_list<std::pair<int, const char*>> bytes, const char* tail = "")
{
    QString hex = kDefaults;
    for (const auto& [at, value] : bytes)
        hex.replace(2 * at, 2, QString::fromLatin1(value));
    return hex + QString::fromLatin1(tail);
}

TEST_F(QelSelcallFeatures, ImportRepairs)
{
    const struct {
        QString item;
        const char* key;
        const char* stored;
        QStringList log;
    } cases[] = {
        {With({{10, "64"}}), "txtPriorityCallControlStatus", "NONE", {Line("Active Aux Control Status", "100", "NONE")}},
        {With({{12, "63"}}), "txtAcitvateStunControlStatus", "99", {}},
        {With({{1, "FB"}}), "txtSeq1InternalAlertDuration", "30", {Line("Seq 1 Internal Alert Duration", "251", "30")}},
        {With({{7, "FB"}}), "txtPCDInternalAlertDuration", "250", {Line("P C D Internal Alert Duration", "251", "250")}},
        {With({{15, "FF"}, {21, "40"}}), "txtDiversionChannnel", "NONE", {Line("Diversion Channnel", "511", "NONE")}},
        // Any channel 1 to 510 is taken, whether the channel table has it
        // or not.
        {With({{15, "2C"}, {21, "40"}}), "txtDiversionChannnel", "300", {}},
        {With({{18, "FF"}, {21, "80"}}), "txtSwitchToChannel", "NONE", {Line("Switch To Channel", "511", "NONE")}},
        {With({{17, "00"}}), "txtWaitForAck", "6", {Line("Wait For Acknowledgement", "0", "6")}},
        {With({{17, "15"}}), "txtWaitForAck", "6", {Line("Wait For Acknowledgement", "21", "6")}},
        {With({{19, "1F"}}), "txtTxCycling", "0", {Line("Tx Cycling", "31", "0")}},
        {With({{20, "1F"}}), "txtRxCycling", "10", {Line("Rx Cycling", "31", "10")}},
        {With({{20, "00"}}), "txtRxCycling", "0", {}},
        {With({{14, "FF"}}), "txtDiversionStatus", "NONE", {}},
        // A "V" group has no place in the emergency sequence.
        {With({{21, "02"}}, "21"), "txtEmergencySelcallSeq", "NONE", {Line("Selcall Emergency Sequence", "V", "NONE")}},
        {With({{21, "00"}}), "txtEmergencySelcallSeq", "NONE", {}},
        // Bytes 8 and 9 are not read.
        {With({{8, "12"}, {9, "34"}}), "txtWaitForAck", "6", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        SetStaticData(c.key, "1");
        ASSERT_TRUE(Import(c.item));
        EXPECT_EQ(Get(c.key), c.stored);
        EXPECT_EQ(LogLines(), c.log);
    }
    // An item shorter than its fixed bytes, or than the sequence its count
    // names, fails.
    EXPECT_FALSE(Import(kDefaults.left(2 * 21)));
    EXPECT_FALSE(Import(With({{21, "04"}}, "01")));
    EXPECT_TRUE(Import(With({{21, "04"}}, "0110")));
    EXPECT_EQ(Get("txtEmergencySelcallSeq"), "1");
}

} // namespace
