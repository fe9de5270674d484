// The QEL items of the network's settings and texts: the call time limits
// (item 33), the non-applicable channels (34), the keypad lock (35), the
// preset calls (40), the preset and status labels (43, 44) and the
// function-key and emergency calls (45), each from the database into its
// bytes and back.
#include "RalunTestSupport.h"

#include "common/clsItem.h"
#include "data/DataFunc.h"
#include "data/Networks.h"
#include "link/LinkState.h"
#include "link/RunServices.h"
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
        if (fn)
            EXPECT_EQ(fn(item, true), expected) << number;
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

} // namespace
