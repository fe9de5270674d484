// The QEL items of the network's settings and texts: the call time limits
// (item 33), the non-applicable channels (34), the keypad lock (35), the
// preset calls (40), the preset and status labels (43, 44) and the
// function-key and emergency calls (45), each from the database into its
// bytes and back.
#include "RalunTestSupport.h"
#include "ReadRanges.h"

#include "common/clsItem.h"
#include "data/DataFunc.h"
#include "func/Conversions.h"
#include "file/Networks.h"
#include "func/LinkState.h"
#include "file/RunServices.h"
#include "platform/Dao.h"
#include "qel/QelItems.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"

#include <QVariant>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace ralun;

namespace {

using Values = std::vector<std::pair<const char*, const char*>>;

QString ff(int bytes) { return QStringLiteral("FF").repeated(bytes); }
QString labelEnds(int count) { return QStringLiteral("0F").repeated(count); }
QString hexOf(const QByteArray& text) { return QString::fromLatin1(text.toHex().toUpper()); }

class QelSettings : public raluntest::RalunTest {
protected:
    void SetUp() override
    {
        RalunTest::SetUp();
        g_FactoryMode = false;
        freshWorkingCopy();
        InitialiseSystems();
        ASSERT_FALSE(g_ShuttingDown) << shownTexts().join('\n').toStdString();
        g_RadioModel = 19;
        g_QELVersion = QStringLiteral("0211");
        emptyTables();
        sink().Reset();
        g_ErrorLog.clear();
        g_ErrorLogged = false;
        g_DynamicBytes = 0;
    }
    void TearDown() override
    {
        g_QELImport = false;
        g_QELExport = false;
        g_DebugMode = false;
        ResetQelReadIdents();
        ResetRunServices();
        RalunTest::TearDown();
    }

    static void emptyTables()
    {
        const std::pair<const char*, Recordset*> tables[] = {{"PresetCalls", &g_rsPresetCalls},
                                                              {"StatusLabelTable", &g_rsStatusLabel}};
        for (const auto& [base, rs] : tables) {
            g_DB->Execute(QStringLiteral("DELETE FROM ") + GridTableName(g_CurrentNetwork, base));
            SetRSTable(g_CurrentNetwork, *rs, QString::fromLatin1(base), rs == &g_rsPresetCalls ? 1 : 2);
        }
        g_DB->Execute(QStringLiteral("DELETE FROM ") + GridTableName(g_CurrentNetwork, "NonApplicableChannels"));
        g_rsNonApplicableChannels->Requery();
    }
    static void set(const Values& values)
    {
        plat::dao::Recordset& rs = *g_rsNonGridData;
        rs.Edit();
        for (const auto& [field, value] : values)
            rs.SetField(QString::fromLatin1(field), QString::fromUtf8(value));
        rs.Update();
    }
    static QString get(const char* field) { return g_rsNonGridData->Field(QString::fromLatin1(field)).toString(); }
    static void addRow(Recordset& shared, const Values& values)
    {
        plat::dao::Recordset& rs = *shared;
        rs.AddNew();
        for (const auto& [field, value] : values)
            rs.SetField(QString::fromLatin1(field), QString::fromUtf8(value));
        rs.Update();
    }
    // The rows of a table, the fields joined by "|".
    static QStringList rows(Recordset& shared, const QStringList& fields)
    {
        plat::dao::Recordset& rs = *shared;
        rs.Requery();
        QStringList out;
        if (rs.RecordCount() == 0)
            return out;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            QStringList row;
            for (const QString& f : fields)
                row << rs.Field(f).toString();
            out << row.join(QLatin1Char('|'));
        }
        return out;
    }

    // The item as the QEL writer builds it: from one zero record.
    static QString write(int16_t number, bool expected = true, int16_t transform = 0)
    {
        g_QELExport = true;
        app::clsItem item;
        item.InitialiseItem(number);
        item.CreateItem();
        const TransformFn fn = FindQelTransform(transform ? transform : number);
        EXPECT_TRUE(fn) << number;
        if (fn) {
            EXPECT_EQ(fn(item, true), expected) << number;
        }
        g_QELExport = false;
        return item.strItem();
    }
    static bool read(int16_t number, const QString& hex, int16_t transform = 0)
    {
        g_QELImport = true;
        app::clsItem item;
        item.InitialiseItem(number);
        item.setStrItem(hex);
        const TransformFn fn = FindQelTransform(transform ? transform : number);
        EXPECT_TRUE(fn) << number;
        const bool ok = fn && fn(item, false);
        g_QELImport = false;
        return ok;
    }
    static QStringList logLines() { return g_ErrorLog.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts); }
    static QString logLine(const char* label, const char* found, const char* stored)
    {
        return QStringLiteral("The Field: %1 has invalid data: %2 It was set to: %3")
            .arg(QString::fromLatin1(label), QString::fromLatin1(found), QString::fromLatin1(stored));
    }
};

// --- Items 33 and 35 ---------------------------------------------------------------

// The backlight and lone-worker timers of a QEL file (its item 36, read by
// the timers' transform) at version 0211.
TEST_F(QelSettings, TheTimersAreKeptAtBothBoundsAndRepairedOneStepBeyond)
{
    const std::vector<raluntest::ReadRange> timers = {
        {57, 1, "BacklightingTimer", "Backlighting Timer", 1, 10, 1, 1, "5"},
        {57, 2, "LoneWorkerInactivityTimer", "Lone Worker Inactivity Timer", 1, 60, 1, 1, "30"},
        {57, 3, "LoneWorkerWarningTimer", "Lone Worker Warning Timer", 15, 240, 1, 1, "60"},
    };
    raluntest::ExpectEveryRangeKeptAtItsBoundsAndRepairedBeyond(
        timers, [](int16_t) { return QStringLiteral("00051E3C"); },
        [](int16_t, const QString& hex) { return read(36, hex, 57); }, get);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(QelSettings, CallTimeLimitsBothWaysAndTheirRepairs)
{
    set({{"DefCallTimeLimit", "60"}, {"DefEmergCallTimeLimit", "780"}});
    EXPECT_EQ(write(33), "003C030C");
    set({{"DefCallTimeLimit", "0"}, {"DefEmergCallTimeLimit", "0"}});
    ASSERT_TRUE(read(33, "003C030C"));
    EXPECT_EQ(get("DefCallTimeLimit"), "60");
    EXPECT_EQ(get("DefEmergCallTimeLimit"), "780");
    EXPECT_FALSE(g_ErrorLogged);

    const struct {
        const char* hex;
        const char *limit, *emergency;
        QStringList log;
    } cases[] = {
        {"012C0000", "300", "0", {}},
        {"0100000A", "60", "10", {logLine("Default Call Time Limit", "256", "60")}},
        {"012D00FF", "60", "780",
         {logLine("Default Call Time Limit", "301", "60"), logLine("Default Emergency Call Time Limit", "255", "780")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        g_ErrorLog.clear();
        ASSERT_TRUE(read(33, QString::fromLatin1(c.hex)));
        EXPECT_EQ(get("DefCallTimeLimit"), c.limit);
        EXPECT_EQ(get("DefEmergCallTimeLimit"), c.emergency);
        EXPECT_EQ(logLines(), c.log);
    }

    set({{"DefCallTimeLimit", ""}});
    write(33, false);
    EXPECT_TRUE(shownTexts().value(0).endsWith("[QELItem33 Transformation Function]"))
        << shownTexts().join('\n').toStdString();
}

TEST_F(QelSettings, KeypadLockFlagsBothWays)
{
    const Values off = {{"KLDPTT", "0"},      {"KLDExternalPTT", "0"}, {"KLDFunctionKeys", "0"},
                        {"KLDExternalFunction", "0"}, {"KLDModeKeys", "0"}, {"KLDNumber", "0"}};
    set(off);
    set({{"KLDPTT", "1"}, {"KLDNumber", "1"}});
    EXPECT_EQ(write(35), "21");
    set({{"KLDPTT", "0"}, {"KLDExternalPTT", "1"}, {"KLDFunctionKeys", "1"}, {"KLDExternalFunction", "1"},
         {"KLDModeKeys", "1"}, {"KLDNumber", "0"}});
    ASSERT_TRUE(read(35, "21"));
    for (const auto& [field, value] : off) {
        const bool set = qstrcmp(field, "KLDPTT") == 0 || qstrcmp(field, "KLDNumber") == 0;
        EXPECT_EQ(get(field), set ? "1" : "0") << field;
    }
    // Bits 6 and 7 are not read.
    ASSERT_TRUE(read(35, "C0"));
    for (const auto& [field, value] : off)
        EXPECT_EQ(get(field), "0") << field;
}

// --- Item 34 -----------------------------------------------------------------------

TEST_F(QelSettings, NonApplicableChannelRangesBothWays)
{
    EXPECT_EQ(write(34), ff(40));
    ASSERT_TRUE(read(34, ff(40)));
    EXPECT_TRUE(rows(g_rsNonApplicableChannels, {"From", "To"}).isEmpty());

    addRow(g_rsNonApplicableChannels, {{"From", "1"}, {"To", "10"}});
    addRow(g_rsNonApplicableChannels, {{"From", "100"}, {"To", "1023"}});
    const QString two = "0001000A006403FF" + ff(32);
    EXPECT_EQ(write(34), two);
    emptyTables();
    ASSERT_TRUE(read(34, two));
    EXPECT_EQ(rows(g_rsNonApplicableChannels, {"From", "To"}), (QStringList{"1|10", "100|1023"}));
    EXPECT_FALSE(g_ErrorLogged);
}

TEST_F(QelSettings, NonApplicableChannelRepairsLeaveNoBackwardRange)
{
    // Each end repaired on its own; a range still running backwards then
    // ends at its first channel.
    const struct {
        const char* hex;
        const char* row; // or none: the record is empty
        QStringList log;
    } cases[] = {
        {"00000005", "1|5", {logLine("Non Applicable Channel Start", "0", "1")}},
        {"FFFF0005", nullptr, {}},
        {"0005FFFF", "5|5",
         {logLine("Non Applicable Channel Stop", "65535", "2"), logLine("Non Applicable Channel Stop", "2", "5")}},
        {"00000000", "1|2",
         {logLine("Non Applicable Channel Start", "0", "1"), logLine("Non Applicable Channel Stop", "0", "2")}},
        {"03FF0001", "1023|1023", {logLine("Non Applicable Channel Stop", "1", "1023")}},
        {"00070007", "7|7", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        emptyTables();
        g_ErrorLog.clear();
        ASSERT_TRUE(read(34, QString::fromLatin1(c.hex) + ff(36)));
        EXPECT_EQ(rows(g_rsNonApplicableChannels, {"From", "To"}),
                  c.row ? QStringList{QString::fromLatin1(c.row)} : QStringList{});
        EXPECT_EQ(logLines(), c.log);
    }
}

// --- Items 40, 43 and 44 ------------------------------------------------------------

TEST_F(QelSettings, PresetCallsAsCodes)
{
    g_DynamicBytes = 0;
    EXPECT_EQ(write(40), ff(50));
    EXPECT_EQ(write(43), labelEnds(100));
    addRow(g_rsPresetCalls, {{"PresetID", "0"}, {"CallString", "123#"}, {"Label", "BASE"}});
    g_DynamicBytes = 0;
    EXPECT_EQ(write(40), "123F" + ff(50));
    EXPECT_EQ(g_DynamicBytes, 52);
    EXPECT_EQ(write(43), hexOf("BASE") + labelEnds(100));

    emptyTables();
    ASSERT_TRUE(read(40, "1234FF5678FF"));
    EXPECT_EQ(rows(g_rsPresetCalls, {"PresetID", "CallString"}), (QStringList{"0|1234", "2|5678"}));
    // Labels go to the presets that have a row; one the display cannot show
    // is named after its preset.
    ASSERT_TRUE(read(43, hexOf("HOME") + "0F0F" + hexOf("yard") + "0F"));
    EXPECT_EQ(rows(g_rsPresetCalls, {"PresetID", "Label"}), (QStringList{"0|HOME", "2|PRESET2"}));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();

    g_DebugMode = false;
    addRow(g_rsPresetCalls, {{"PresetID", "5"}});
    write(40, false);
    EXPECT_TRUE(shownTexts().value(0).endsWith("[QELItem 40 Transformation Function]"))
        << shownTexts().join('\n').toStdString();
}

TEST_F(QelSettings, StatusLabelsEndedByTheirSeparator)
{
    EXPECT_EQ(write(44), labelEnds(30));
    addRow(g_rsStatusLabel, {{"StatusID", "2"}, {"Label", "AT BASE"}});
    addRow(g_rsStatusLabel, {{"StatusID", "5"}, {"Label", "GONE"}});
    const QString two = "0F" + hexOf("AT BASE") + "0F0F0F" + hexOf("GONE") + "0F" + labelEnds(25);
    EXPECT_EQ(write(44), two);
    emptyTables();
    ASSERT_TRUE(read(44, two));
    EXPECT_EQ(rows(g_rsStatusLabel, {"StatusID", "Label"}), (QStringList{"2|AT BASE", "5|GONE"}));

    // Upper-cased before the check; a label still outside the display's
    // characters is replaced and logged.
    emptyTables();
    ASSERT_TRUE(read(44, "0F0F" + hexOf("home") + "0F" + hexOf("A~") + "0F"));
    EXPECT_EQ(rows(g_rsStatusLabel, {"StatusID", "Label"}), (QStringList{"3|HOME", "4|LABEL4"}));
    EXPECT_EQ(logLines(), QStringList{logLine("Status Label", "A~", "LABEL4")});
}

// --- Item 45 -----------------------------------------------------------------------

TEST_F(QelSettings, FunctionKeyAndEmergencyCallsByVersion)
{
    const struct {
        const char* version;
        const char *first, *second, *emergency;
        const char* hex;
        const char* emergencyRead;
    } cases[] = {
        {"0211", "12#", "NONE", "999", "12FF999F", "999"},
        {"0206", "*0", "5", "NONE", "A0F5FF", "NONE"},
        // Before 0206 the item ends after the second call.
        {"0205", "12#", "NONE", "999", "12FF", "NONE"},
        {"0205", "NONE", "77", "112", "F77F", "NONE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + c.hex);
        g_QELVersion = QString::fromLatin1(c.version);
        set({{"FuncKeyPresetCall1", c.first}, {"FuncKeyPresetCall2", c.second}, {"EmergencyCallString", c.emergency}});
        g_DynamicBytes = 0;
        EXPECT_EQ(write(45), c.hex);
        EXPECT_EQ(g_DynamicBytes, static_cast<int>(strlen(c.hex) / 2));
        set({{"FuncKeyPresetCall1", "1"}, {"FuncKeyPresetCall2", "1"}, {"EmergencyCallString", "1"}});
        ASSERT_TRUE(read(45, QString::fromLatin1(c.hex)));
        EXPECT_EQ(get("FuncKeyPresetCall1"), QString::fromLatin1(c.first).remove('#'));
        EXPECT_EQ(get("FuncKeyPresetCall2"), c.second);
        EXPECT_EQ(get("EmergencyCallString"), c.emergencyRead);
    }
    // Before 0206 the read stops after the byte in which a third string
    // ends; from 0206 on after the byte with the fourth end code.
    g_QELVersion = QStringLiteral("0205");
    ASSERT_TRUE(read(45, "1F2F3F55"));
    EXPECT_EQ(get("EmergencyCallString"), "3");
    g_QELVersion = QStringLiteral("0206");
    EXPECT_FALSE(read(45, "1F2F3F55"));
    sink().Reset();
    g_QELVersion = QStringLiteral("0211");
    ASSERT_TRUE(read(45, "FF" "FF"));
    EXPECT_EQ(get("FuncKeyPresetCall1"), "NONE");
    EXPECT_EQ(get("EmergencyCallString"), "NONE");
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();

    // A code after the third end code fails the read, in a debug run too.
    g_DebugMode = true;
    EXPECT_FALSE(read(45, "FFF5"));
    EXPECT_TRUE(shownTexts().value(0).endsWith("[QELItem45 Transformation Function]"))
        << shownTexts().join('\n').toStdString();
}

// --- Item 67 -----------------------------------------------------------------------

TEST_F(QelSettings, BarAccessOnBothRastersAndBack)
{
    const struct {
        const char* version;
        const char *mhz, *access;
        const char* hex;
        const char *mhzRead, *accessRead;
    } cases[] = {
        // A multiple of 6.25 kHz: the 6.25 kHz count (72161) is the exact
        // one; 90201.25 steps of 5 kHz round to 90201.
        {"0211", "451.00625", "None", "19E1605903", "451.00625", "None"},
        // Neither raster: 90200.5 steps of 5 kHz round to the even 90200,
        // read back as 451 MHz.
        {"0211", "451.0025", "Lower", "19E060584B", "451", "Lower"},
        {"0211", "0", "Higher", "0000000000", "0", "None"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mhz);
        g_QELVersion = QString::fromLatin1(c.version);
        plat::dao::Recordset& rs = *g_rsCommonData;
        rs.Edit();
        rs.SetField(QStringLiteral("BarFrequency"), QString::fromLatin1(c.mhz));
        rs.SetField(QStringLiteral("BarAccess"), QString::fromLatin1(c.access));
        rs.Update();
        EXPECT_EQ(write(67), c.hex);
        rs.Edit();
        rs.SetField(QStringLiteral("BarFrequency"), QStringLiteral("1"));
        rs.SetField(QStringLiteral("BarAccess"), QStringLiteral("Higher"));
        rs.Update();
        ASSERT_TRUE(read(67, QString::fromLatin1(c.hex)));
        EXPECT_EQ(g_rsCommonData->Field(QStringLiteral("BarFrequency")).toString(), c.mhzRead);
        EXPECT_EQ(g_rsCommonData->Field(QStringLiteral("BarAccess")).toString(), c.accessRead);
    }
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();

    // Access code 3 is none.
    ASSERT_TRUE(read(67, "19E16059C3"));
    EXPECT_EQ(g_rsCommonData->Field(QStringLiteral("BarAccess")).toString(), "None");
}

TEST_F(QelSettings, BarAccessOfTheEarlierFilesPerNetworkAndItsRepair)
{
    // Below 0201 each network has its block: network 3 reads bytes 10 to 14.
    g_QELVersion = QStringLiteral("0200");
    g_CurrentNetwork = 3;
    const QString item = QStringLiteral("00").repeated(10) + "19E060584B" + QStringLiteral("00").repeated(5);
    ASSERT_TRUE(read(67, item));
    EXPECT_EQ(g_rsCommonData->Field(QStringLiteral("BarFrequency")).toString(), "451");
    EXPECT_EQ(g_rsCommonData->Field(QStringLiteral("BarAccess")).toString(), "Lower");
    g_CurrentNetwork = 1;

    // A frequency above the bands is cleared and logged, in factory mode or
    // not.
    g_QELVersion = QStringLiteral("0211");
    ASSERT_FALSE(g_FactoryMode);
    ASSERT_TRUE(read(67, "FFFF000013"));
    EXPECT_EQ(g_rsCommonData->Field(QStringLiteral("BarFrequency")).toString(), "0");
    EXPECT_EQ(logLines(), QStringList{logLine("Bar Frequency", "1638.39375", "0")});
}

// --- Item 56 (radio messages) -------------------------------------------------------

class QelRadioMessages : public QelSettings {
protected:
    void SetUp() override
    {
        QelSettings::SetUp();
        g_DB->Execute(QStringLiteral("DELETE FROM UserDefinedRadioMessages;"));
        plat::dao::Recordset& rs = *g_rsUserDefinedRadioMessages;
        rs.Requery();
        for (int n = 1; n <= 80; ++n) {
            rs.AddNew();
            rs.SetField(QStringLiteral("MessageID"), n);
            rs.SetField(QStringLiteral("RMEnglish"), QStringLiteral("M%1").arg(n));
            rs.SetField(QStringLiteral("RMGerman"), QStringLiteral("G%1").arg(n));
            for (const char* column : {"RMFrench", "RMSpanish", "RMItalian", "RMPortuguese"})
                rs.SetField(QString::fromLatin1(column), QStringLiteral("X%1").arg(n));
            rs.Update();
        }
        rs.Requery();
    }
    static void language(const char* name)
    {
        plat::dao::Recordset& rs = *g_rsCommonData;
        rs.Edit();
        rs.SetField(QStringLiteral("RadioMessageLanguage"), QString::fromLatin1(name));
        rs.Update();
    }
    static QStringList messagesOf(const QString& hex)
    {
        QStringList out = QString::fromLatin1(QByteArray::fromHex(hex.toLatin1())).split(QChar(0xFE));
        out.removeLast();
        return out;
    }
};

TEST_F(QelRadioMessages, WrittenInTheRadioLanguageOnly)
{
    language("German");
    g_DynamicBytes = 0;
    const QString hex = write(56, true, 50);
    const QStringList messages = messagesOf(hex);
    ASSERT_EQ(messages.size(), 68);
    EXPECT_EQ(messages.value(0), "G1");
    EXPECT_EQ(g_DynamicBytes, hex.size() / 2);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();

    // A language of no known name warns once and writes the English texts.
    language("Klingon");
    const QStringList english = messagesOf(write(56, true, 50));
    EXPECT_EQ(shownTexts(), QStringList{"No such language type, [Item 50]"});
    ASSERT_EQ(english.size(), 68);
    EXPECT_EQ(english.value(0), "M1");
    sink().Reset();

    // A read only warns.
    language("German");
    ASSERT_TRUE(read(56, hex, 50));
    EXPECT_EQ(shownTexts(), QStringList{"Item 50 Radio Messages is being read. It should not be."});
    EXPECT_EQ(g_rsCommonData->Field(QStringLiteral("RadioMessageLanguage")).toString(), "German");
}

// --- The radio-wide items -----------------------------------------------------------

class QelRadioWide : public QelSettings {
protected:
    static void setCommon(const Values& values)
    {
        plat::dao::Recordset& rs = *g_rsCommonData;
        rs.Edit();
        for (const auto& [field, value] : values)
            rs.SetField(QString::fromLatin1(field), QString::fromUtf8(value));
        rs.Update();
    }
    static QString common(const char* field) { return g_rsCommonData->Field(QString::fromLatin1(field)).toString(); }
};

TEST_F(QelRadioWide, SosOptionsFillTheirOneRecord)
{
    set({{"SOSNumberRetries", "3"}, {"SOSCallTimeLimit", "20"}, {"SOSRxTime", "5"}, {"SOSRxMute", "1"},
         {"SOSTxTime", "7"}, {"EmergencyCallString", "NONE"}});
    // Item 53 of version 0211 through the SOS layout: one record, filled.
    EXPECT_EQ(write(53, true, 55), "03148507");
    set({{"EmergencyCallString", ""}});
    EXPECT_EQ(write(53, true, 55), "00000000");
    set({{"SOSNumberRetries", "0"}, {"SOSRxMute", "0"}, {"SOSTxTime", "0"}});
    ASSERT_TRUE(read(53, "03148507", 55));
    EXPECT_EQ(get("SOSNumberRetries"), "3");
    EXPECT_EQ(get("SOSCallTimeLimit"), "20");
    EXPECT_EQ(get("SOSRxTime"), "5");
    EXPECT_EQ(get("SOSRxMute"), "1");
    EXPECT_EQ(get("SOSTxTime"), "7");
}

TEST_F(QelRadioWide, PinByModelBothWays)
{
    const struct {
        int32_t model;
        const char* pin;
        const char* hex;
    } exports[] = {
        {19, "123", "010203FFFF"}, {2, "1234567", "0102030405"}, {8, "90210", "0900020100"},
        {19, "NONE", "FFFFFFFFFF"}, {18, "123", "FFFFFFFFFF"},  {1, "123", "FFFFFFFFFF"},
    };
    for (const auto& c : exports) {
        SCOPED_TRACE(std::to_string(c.model) + " " + c.pin);
        g_RadioModel = c.model;
        setCommon({{"UserSecurityPIN", c.pin}});
        EXPECT_EQ(write(58, true, 56), c.hex);
    }
    const struct {
        const char* hex;
        const char* pin;
        bool logged;
    } imports[] = {
        {"010203FF04", "123", false},
        {"0000000000", "00000", false},
        {"0A0B0CFFFF", "NONE", true},
        {"FF01020304", "NONE", false},
    };
    for (const auto& c : imports) {
        SCOPED_TRACE(c.hex);
        g_ErrorLog.clear();
        ASSERT_TRUE(read(58, QString::fromLatin1(c.hex), 56));
        EXPECT_EQ(common("UserSecurityPIN"), c.pin);
        EXPECT_EQ(logLines(), c.logged ? QStringList{logLine("User Security PIN", "101112", "NONE")} : QStringList{});
    }
}

TEST_F(QelRadioWide, TimersByVersion)
{
    set({{"BacklightingTimer", "7"}, {"LoneWorkerInactivityTimer", "45"}, {"LoneWorkerWarningTimer", "200"}});
    EXPECT_EQ(write(36, true, 57), "00072DC8");
    set({{"BacklightingTimer", "1"}, {"LoneWorkerInactivityTimer", "1"}, {"LoneWorkerWarningTimer", "15"}});
    ASSERT_TRUE(read(36, "00072DC8", 57));
    EXPECT_EQ(get("BacklightingTimer"), "7");
    EXPECT_EQ(get("LoneWorkerInactivityTimer"), "45");
    EXPECT_EQ(get("LoneWorkerWarningTimer"), "200");
    ASSERT_TRUE(read(36, "0000FF00", 57));
    EXPECT_EQ(logLines(), (QStringList{logLine("Backlighting Timer", "0", "5"),
                                       logLine("Lone Worker Inactivity Timer", "255", "30"),
                                       logLine("Lone Worker Warning Timer", "0", "60")}));

    // Before 0206: the backlight alone, the lone-worker timers 30 and 60.
    g_ErrorLog.clear();
    g_QELVersion = QStringLiteral("0205");
    set({{"LoneWorkerInactivityTimer", "45"}, {"LoneWorkerWarningTimer", "200"}});
    ASSERT_TRUE(read(36, "0000", 57));
    EXPECT_EQ(get("BacklightingTimer"), "5");
    EXPECT_EQ(get("LoneWorkerInactivityTimer"), "30");
    EXPECT_EQ(get("LoneWorkerWarningTimer"), "60");
    EXPECT_EQ(logLines(), QStringList{logLine("Backlighting Timer", "0", "5")});
}

TEST_F(QelRadioWide, DtmfTimingInStepsOfTenMilliseconds)
{
    set({{"TransmitKeyUpDelay", "500"}, {"InterdigitTXHoldTime", "1000"}, {"MinToneDurationDigit", "60"},
         {"MinToneDurationStarHash", "70"}, {"MinIntertoneGap", "10"}});
    EXPECT_EQ(write(37, true, 58), "3264060701");
    ASSERT_TRUE(read(37, "0064010701", 58));
    EXPECT_EQ(get("TransmitKeyUpDelay"), "500");
    EXPECT_EQ(get("MinToneDurationDigit"), "60");
    EXPECT_EQ(logLines(), (QStringList{logLine("Transmit Key Up Delay", "0", "50"),
                                       logLine("Minimum Tone Duration Digit", "1", "6")}));
    set({{"MinIntertoneGap", ""}});
    write(37, false, 58);
    EXPECT_TRUE(shownTexts().value(0).endsWith("[QELItem58 Transformation Function]"))
        << shownTexts().join('\n').toStdString();
}

TEST_F(QelRadioWide, LanguageNetworksSerialAndRegrouping)
{
    setCommon({{"RadioMessageLanguage", "German"}});
    EXPECT_EQ(write(59), "01");
    setCommon({{"RadioMessageLanguage", "Klingon"}});
    EXPECT_EQ(write(59), "00");
    ASSERT_TRUE(read(59, "05"));
    EXPECT_EQ(common("RadioMessageLanguage"), "Italian");
    ASSERT_TRUE(read(59, "06"));
    EXPECT_EQ(common("RadioMessageLanguage"), "English");
    EXPECT_EQ(logLines(), QStringList{logLine("RadioMessageLanguage", "6", "English")});
    g_ErrorLog.clear();

    g_DataSource = 2;
    EXPECT_EQ(write(60), "01");
    ASSERT_TRUE(read(60, "07"));
    EXPECT_EQ(g_RadioNetworks, 3);
    ASSERT_TRUE(read(60, "05"));
    EXPECT_EQ(g_RadioNetworks, 1);
    EXPECT_EQ(logLines(), QStringList{logLine("DatabasesEnabled", "5", "1")});
    g_ErrorLog.clear();

    const struct {
        const char* serial;
        const char* hex;
        const char* read;
    } serials[] = {
        {"9999999", "000000", "10000000"},
        {"26777216", "000000", "10000000"},
        {"26777215", "FFFFFF", "26777215"},
        {"12345678", "23CACE", "12345678"},
    };
    for (const auto& c : serials) {
        SCOPED_TRACE(c.serial);
        setCommon({{"RadioSerialNumber", c.serial}});
        EXPECT_EQ(write(61), c.hex);
        ASSERT_TRUE(read(61, QString::fromLatin1(c.hex)));
        EXPECT_EQ(common("RadioSerialNumber"), c.read);
    }

    // Regrouping: 3 is Dolv both ways; files before 0107, and from 0108 to
    // 0199, hold none.
    const struct {
        const char* version;
        const char* hex;
        const char* mode;
    } regroupings[] = {
        {"0211", "03", "Dolv"}, {"0200", "01", "Standard"}, {"0107", "03", "Dolv"},
        {"0150", "03", "Disabled"}, {"0106", "01", "Disabled"}, {"0211", "02", "Disabled"},
    };
    for (const auto& c : regroupings) {
        SCOPED_TRACE(std::string(c.version) + " " + c.hex);
        g_QELVersion = QString::fromLatin1(c.version);
        setCommon({{"MPTDynRegroup", "Standard"}});
        ASSERT_TRUE(read(79, QString::fromLatin1(c.hex)));
        EXPECT_EQ(common("MPTDynRegroup"), c.mode);
    }
    g_QELVersion = QStringLiteral("0211");
    setCommon({{"MPTDynRegroup", "Dolv"}});
    // The writer hands the item over empty: the transform adds its record.
    app::clsItem item;
    item.InitialiseItem(79);
    ASSERT_TRUE(FindQelTransform(79)(item, true));
    EXPECT_EQ(item.strItem(), "03");
    EXPECT_TRUE(logLines().isEmpty()) << g_ErrorLog.toStdString();
}

TEST_F(QelRadioWide, EssnAndIdentity)
{
    setCommon({{"ESSN", "1193046"}});
    EXPECT_EQ(write(62), "123456");
    for (const char* unset : {"NOT SET", "SET", "X"}) {
        setCommon({{"ESSN", unset}});
        EXPECT_EQ(write(62), "000000") << unset;
    }
    // Any ESSN that is not 0 reads as set.
    const struct {
        const char* hex;
        const char* essn;
    } reads[] = {{"123456", "SET"}, {"000001", "SET"}, {"010000", "SET"}, {"000000", "NOT SET"}};
    for (const auto& c : reads) {
        setCommon({{"ESSN", "1"}});
        ASSERT_TRUE(read(62, QString::fromLatin1(c.hex)));
        EXPECT_EQ(common("ESSN"), c.essn) << c.hex;
    }

    setCommon({{"ManufacturersCode", "1"}, {"ModelCode", "2"}, {"ESN", "1000"}});
    const int check = CalcESNCheckByte(1, 2, 1000);
    const QString identity = QStringLiteral("01020003E8%1").arg(check, 2, 16, QLatin1Char('0')).toUpper();
    EXPECT_EQ(write(65), identity);
    EXPECT_EQ(write(66), QStringLiteral("%1").arg(1 + 2 + 0 + 3 + 232 + check, 4, 16, QLatin1Char('0')).toUpper());
    setCommon({{"ManufacturersCode", "0"}, {"ModelCode", "0"}, {"ESN", "0"}});
    ASSERT_TRUE(read(65, identity));
    EXPECT_EQ(common("ManufacturersCode"), "1");
    EXPECT_EQ(common("ModelCode"), "2");
    EXPECT_EQ(common("ESN"), "1000");
    ASSERT_TRUE(read(65, "0110040000" "00"));
    EXPECT_EQ(common("ModelCode"), "0");
    EXPECT_EQ(common("ESN"), "0");
    EXPECT_EQ(logLines(), (QStringList{logLine("Model Code", "16", "0"), logLine("ESN", "262144", "0")}));
}

TEST_F(QelRadioWide, ConventionalAccessMaskOverFourNetworks)
{
    for (int k = 0; k < 3; ++k)
        AddSystem(QStringLiteral("<DONT MAP DATA>"));
    ASSERT_EQ(g_NetworkCount, 4);
    const bool access[] = {true, false, true, true};
    for (int16_t n = 1; n <= 4; ++n) {
        SwitchToSystem(n);
        set({{"AccessConvChannels", access[n - 1] ? "1" : "0"}});
    }
    g_MultiNetwork = 1;
    g_DataSource = 2;
    QStringList built;
    for (int16_t n = 1; n <= 4; ++n) {
        SwitchToSystem(n);
        built << write(68);
    }
    EXPECT_EQ(built, (QStringList{"01", "01", "05", "0D"}));
    for (int16_t n = 1; n <= 4; ++n) {
        SwitchToSystem(n);
        set({{"AccessConvChannels", access[n - 1] ? "0" : "1"}});
        ASSERT_TRUE(read(68, "0D"));
        EXPECT_EQ(get("AccessConvChannels"), access[n - 1] ? "1" : "0") << n;
    }
    // One network in a file: 15 when set.
    SwitchToSystem(1);
    g_MultiNetwork = 0;
    EXPECT_EQ(write(68), "0F");
}

} // namespace
