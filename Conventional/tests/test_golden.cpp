// The golden configuration: every table of a KV4720 filled to the model's
// limits, selcall on with a user-defined tone set, a menu and short menu of
// the user's own. It is kept as data files of every database version
// (tests/golden/Golden<version>.v47p): the configuration saves to exactly
// those lines, and each file loads and saves to exactly the lines it was
// loaded from.
//
// KV_WRITE_GOLDEN=<folder> writes the files of the configuration as this
// build saves it into that folder (tests/golden to renew them) before the
// tests compare.
#include "test_recorditems.h"
#include "test_selcallrows.h"

#include "common/PrintFile.h"
#include "file/FileMapping.h"
#include "func/CommonFunc.h"
#include "pagefunc/ModeChange.h"
#include "data/UserMenu.h"
#include "report/Report.h"
#include "validation/Dependencies.h"
#include "validation/FunctionKeyNames.h"
#include "shell/FrameWindow.h"
#include "testing/TestEnv.h"

#include <QDir>

using namespace mavek;
using mavektest::SetRisingUserToneSet;

namespace {

// Version 0100 keeps the emergency and signalling settings radio-wide: its
// file carries what the networks convert to, and loads into networks again.
const char* const kVersions[] = {"0100", "0101", "0102", "0103", "0104"};

QString GoldenFile(const QString& folder, const QString& version)
{
    return folder + QStringLiteral("/Golden") + version + QStringLiteral(".v47p");
}

QString ShippedGolden(const QString& version) { return GoldenFile(QStringLiteral(MAVEK_GOLDEN_DIR), version); }

// The lines of a data file, header included.
QStringList LinesOf(const QString& path)
{
    QStringList lines = QString::fromLatin1(kvtest::ReadFile(path)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The item numbers of a file's record lines, in file order.
QList<int> ItemsOf(const QStringList& lines)
{
    QList<int> items;
    for (const QString& l : lines.mid(lines.indexOf(QStringLiteral("---")) + 1)) {
        const int n = l.left(2).toInt(nullptr, 16);
        if (items.isEmpty() || items.last() != n)
            items << n;
    }
    return items;
}

// The number of bytes an item's record lines carry.
int BytesOf(const QStringList& lines, int item)
{
    int bytes = 0;
    for (const QString& l : lines.mid(lines.indexOf(QStringLiteral("---")) + 1))
        if (l.left(2).toInt(nullptr, 16) == item)
            bytes += l.mid(4, 2).toInt(nullptr, 16);
    return bytes;
}

class Golden : public mavektest::RecordItemsTest, public mavektest::SelcallRows {
protected:
    using SelcallRows::With;
    void SetUp() override
    {
        RecordItemsTest::SetUp();
        LoadReferenceTables();
        UseDefaultRadioForSaving();
    }
    void TearDown() override
    {
        g_SelcallEnabled = false;
        RecordItemsTest::TearDown();
    }
    bool EmptiesTablesAtSetUp() const override { return false; }

    // A file opened as the program opens one: the editable tables emptied,
    // the factory menu back, the corrections logged.
    bool Load(const QString& path)
    {
        sink().Reset();
        DeleteTempTables();
        LoadDefaultUserDefinedMenu();
        StartErrorLog(QStringLiteral("Validation Errors on Reading File"));
        const bool loaded = MapFileToData(path);
        InitAllIdentArrays();
        return loaded;
    }
    // Saves at the version; the save must go through without a message.
    void Save(const QString& path, const char* version)
    {
        g_DatabaseVersion = version;
        g_ErrorLogged = false;
        MapDataToFile(path);
        ASSERT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString() << shownTexts().join('\n').toStdString();
        ASSERT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
    }

    // A channel of the network's own (the channels are spread over the
    // networks by their idents) that transmits (a transmit frequency, a
    // power level), the emergency channel a network may name.
    static QString OwnChannel(int network)
    {
        for (int channel = network - 1; channel <= 350; channel += 100)
            if (channel >= 1 && channel % 5 != 0 && channel % 7 != 0)
                return QString::number(channel);
        return QStringLiteral("NONE");
    }

    // The selcall systems: all 100 the pool holds, in four forms, one
    // of them on the user-defined tone set.
    static QVariantMap SystemOfTheGolden(int id)
    {
        switch (id % 4) {
        case 0:
            return FourBurstSystem(id);
        case 1:
            return ShortFormatSystem(id);
        case 2:
            return With(System(id), {{"FCSRepeater", "1234G"},
                                     {"VCSTxCall", "1234V"},
                                     {"VCSCallerID", "12V"},
                                     {"RxDecodeSequence1", "12V"},
                                     {"FuncKeyPresetCall1", "12-3V"},
                                     {"FuncKeyPresetCall2", "9876-54-3"},
                                     {"AutoAckSequence", "BEEP"},
                                     {"ANISequence", "REPEATER ACCESS TONE"},
                                     {"ToneSet", "CCIR"}});
        default:
            return System(id);
        }
    }

    // The signalling tables at their limits: 20 channel signalling presets,
    // the DTMF emergency, all 16 channel-selector positions, 100 systems of
    // each of MDC1200, two-tone and G-Star, 20 MDC1200 ANI labels, 100
    // networks over every signalling kind, emergency settings on 23 of them
    // filling the emergency item's 400 bytes (selcall, DTMF and G-Star
    // sequences, and the kinds that send none), and the volume limits of
    // all 37 audible indicators.
    static void FillSignallingTablesToTheLimits()
    {
        g_DB->BeginTrans();
        const char* const tones[] = {"NONE", "C67.0", "C250.3", "C254.1", "D023", "D754"};
        for (int k = 1; k <= 20; ++k)
            AddRow(g_rsChanSigPresets, {{"PresetLabel", QStringLiteral("PRESET%1").arg(k, 2, 10, QChar('0'))},
                                        {"TxSignal", tones[k % 6]},
                                        {"RxSignal", tones[(k + 3) % 6]}});
        Set({{"txtDTMFEmergencyChannel", "300"},
             {"chkDoubleKeypressActivation", "1"},
             {"txtDTMFRetries", "7"},
             {"txtDTMFRetryInterval", "25"}});
        g_DB->Execute("DELETE FROM ChannelSelectionTable");
        g_rsChannelSelection->Requery();
        for (int k = 0; k < 16; ++k)
            AddRow(g_rsChannelSelection, {{"ChannelID", 1 + k * 23}});

        const QStringList twoToneForms[] = {{"517.5", "532.5", "0.0", "0.0"},
                                            {"1000.0", "600.0", "0.0", "0.0"},
                                            {"1006.9", "288.5", "2468.2", "1433.4"},
                                            {"700.5", "0.0", "820.0", "0.0"}};
        for (int id = 1; id <= 100; ++id) {
            AddRow(g_rsMDC1200, {{"MDC1200ID", id},
                                 {"RadioID", QStringLiteral("%1").arg(id * 0x263 % 0x10000, 4, 16, QChar('0')).toUpper()},
                                 {"LeadInDelay", 20 * (id * 3 % 256)},
                                 {"LeadOutDelay", 10 * (255 - id)}});
            AddRow(g_rsTwoTone, TwoTone(id, id % 4 == 0 || id % 4 == 3, id % 2 == 1, twoToneForms[id % 4]));
            AddRow(g_rsGStar, {{"GStarID", id},
                               {"ANIID", id * 655},
                               {"LeadInDelay", 20 * (id * 5 % 256)},
                               {"LeadOutDelay", 10 * (id * 2 % 256)}});
        }
        for (int k = 1; k <= 20; ++k)
            AddRow(g_rsMDC1200_ANI, {{"MDC1200ID", QStringLiteral("%1").arg(k * 0x0A31, 4, 16, QChar('0')).toUpper()},
                                     {"Label", QStringLiteral("ANI %1").arg(k, 4, 10, QChar('0'))}});

        // Network n signals by the kind n % 5; the first four networks of
        // each kind (three without signalling) have emergency settings, and
        // four more send a DTMF emergency sequence.
        const char* const kinds[] = {"NONE", "Selcall", "MDC1200", "GStar", "TwoTone"};
        const char* const leading[] = {"Disabled", "Suppress on Busy", "Enabled"};
        int emergencies = 0;
        for (int id = 1; id <= 100; ++id) {
            const QString kind = QString::fromLatin1(kinds[id % 5]);
            const bool none = kind == "NONE";
            const QString txId = none ? QStringLiteral("NONE") : QString::number(id * 7 % 100 + 1);
            QVariantMap row = With(Network(id), {{"RxSignallingType", kind},
                                                 {"RxSignallingID", none || kind == "MDC1200" ? QStringLiteral("NONE")
                                                                                               : QString::number(id)},
                                                 {"TxSignallingType", kind},
                                                 {"TxSignallingID", txId},
                                                 {"DTMFID", id % 20 == 0 ? QStringLiteral("NONE") : QString::number(id % 20)},
                                                 {"LeadingANI", leading[id % 3]},
                                                 {"SelectiveCallMute", id % 2},
                                                 {"SignallingEmphasis", id / 2 % 2},
                                                 {"RandomANI", id % 3 == 0 ? 1 : 0},
                                                 {"TrailingANI", id % 4 == 0 ? 1 : 0},
                                                 {"ProceedToTalk", id % 6 == 0 ? 1 : 0},
                                                 {"ANISuppressionTimer", id * 7 % 121}});
            const bool dtmf = id == 21 || id == 24 || id == 26 || id == 29;
            if (id <= 19 || dtmf) {
                const int i = emergencies++;
                const char* callOuts[] = {"Disabled", "Fixed", "Continuous"};
                const char* cycling[] = {"Fixed", "Continuous", "Disabled"};
                const QString callOut = QString::fromLatin1(callOuts[i % 3]);
                const QString cycles = QString::fromLatin1(cycling[i / 3 % 3]);
                QString sequence;
                if (dtmf)
                    sequence = QStringLiteral("0123456789ABCD*##*DCBA 987654321");
                else if (kind == "Selcall")
                    sequence = QStringLiteral("12345678901234-56789012345678-90"); // the 20 bytes a sequence holds
                else if (kind == "GStar")
                    sequence = QString::number(txId.toInt() * 655);
                row = With(row, {{"EmergencyFlag", 1},
                                 // Network 1 has no channel of its own: its
                                 // emergency is on the current channel.
                                 {"EmergencyChannelType", OwnChannel(id) == "NONE" ? "Current" : "Dedicated"},
                                 {"EmergencyChannel", OwnChannel(id)},
                                 {"CallOutType", callOut},
                                 {"NumberCallOuts", callOut == "Fixed" ? 1 + i * 11 % 254 : callOut == "Continuous" ? 255 : 3},
                                 {"CallOutRepeatInterval", callOut == "Disabled" ? 5 : 5 + i * 9 % 250},
                                 {"CyclingType", cycles},
                                 {"NumberCycles", cycles == "Fixed" ? 1 + i * 13 % 254 : cycles == "Continuous" ? 255 : 30},
                                 {"RxCycleTime", cycles == "Disabled" ? 10 : 1 + i % 30},
                                 {"TxCycleTime", cycles == "Disabled" ? 10 : i * 3 % 31},
                                 {"ForcedAudioMute", i % 2},
                                 {"RepeaterInSequence", i / 2 % 2},
                                 {"UseDTMF", dtmf ? 1 : 0},
                                 {"EmergencyANI", i % 4 != 3 && HasANISequence(kind, txId) ? 1 : 0},
                                 {"EmergencySequence", sequence}});
            }
            AddRow(g_rsNetwork, row);
        }

        // Every indicator but 16, which the radio passes over.
        for (int tone = 1, n = 0; n < 37; ++tone) {
            if (tone == 16)
                continue;
            AddRow(g_rsAudibleTone, {{"ToneID", tone}, {"MinimumVolume", n % 8}, {"MaximumVolume", 8 + n % 8}});
            ++n;
        }
        g_DB->CommitTrans();
        Set({{"cboAudIndSelect", "Individual"}});
    }

    // The whole configuration over the default data.
    void FillTheGolden()
    {
        ASSERT_TRUE(Load(QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p")));
        g_DatabaseVersion = "0104";
        FillRecordTablesToTheLimits();

        Set({{"chkSelcallEnabled", "1"}, {"cboDefaultMode", "Selcall"}, {"chkScanAfterPTT", "1"}});
        g_SelcallEnabled = true;
        g_DB->BeginTrans();
        for (int id = 1; id <= 100; ++id)
            AddRow(g_rsSelcall, SystemOfTheGolden(id));
        g_DB->CommitTrans();
        SetRisingUserToneSet();
        FillSignallingTablesToTheLimits();

        // A menu of the user's own and a short menu of three functions.
        g_DB->Execute("UPDATE UserDefinedMenu SET Checked = 1 WHERE MenuKey IN ('SendSelcall1', 'ToneVolume3', "
                      "'Economy2');");
        g_DB->Execute("UPDATE UserDefinedMenu SET Checked = 0 WHERE MenuKey IN ('Talkaround2', 'KeyTones3');");
        g_DB->Execute("UPDATE UserDefinedMenu SET MenuString2 = 'CALL' WHERE MenuKey = 'SendSelcall1';");
        g_DB->Execute("UPDATE UserDefinedMenu SET PositionInItem = 0, AcceptPtr = 0, DeclinePtr = 0, SOL = 0, EOL = 0;");
        BuildMenuPtrs();
        Set({{"optFunctionKey3", "128"},
             {"ShortMenuFunction1", "3"},
             {"ShortMenuFunction2", "24"},
             {"ShortMenuFunction3", "19"},
             {"txtEconomyDutyTimer", "5"}});
        InitAllIdentArrays();
    }
};

// Saved for an older version, the configuration loses what that version
// cannot carry (menu entries it does not know, settings it always reads as
// one value); loaded and saved again it is the golden file of the version.
// At the current version the first save is the golden file already.
TEST_F(Golden, TheConfigurationSavesToTheGoldenFileOfEachVersion)
{
    const QByteArray renew = qgetenv("KV_WRITE_GOLDEN");
    for (const char* version : kVersions) {
        SCOPED_TRACE(version);
        FillTheGolden();
        const QString first = folder + "/first.v47p";
        Save(first, version);
        ASSERT_TRUE(Load(first));
        const QString settled = folder + "/settled.v47p";
        Save(settled, version);
        if (!renew.isEmpty()) {
            QFile::remove(GoldenFile(QString::fromLocal8Bit(renew), version));
            ASSERT_TRUE(QFile::copy(settled, GoldenFile(QString::fromLocal8Bit(renew), version)));
        }
        EXPECT_EQ(LinesOf(settled), LinesOf(ShippedGolden(version)));
        if (QLatin1String(version) == QLatin1String("0104")) {
            EXPECT_EQ(LinesOf(first), LinesOf(settled));
        }
    }
}

TEST_F(Golden, EachVersionLoadsAndSavesToTheLinesItWasLoadedFrom)
{
    for (const char* version : kVersions) {
        SCOPED_TRACE(version);
        const QStringList golden = LinesOf(ShippedGolden(version));
        ASSERT_GT(golden.size(), 100);
        ASSERT_TRUE(Load(ShippedGolden(version)));
        // Nothing of it needs a correction.
        EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
        EXPECT_EQ(g_DatabaseVersion, "0104");
        const QString saved = folder + "/saved.v47p";
        Save(saved, version);
        const QStringList lines = LinesOf(saved);
        EXPECT_EQ(lines.size(), golden.size());
        for (qsizetype i = 0; i < std::min(lines.size(), golden.size()); ++i)
            EXPECT_EQ(lines[i], golden[i]) << "line " << i;
    }
}

// The golden configuration, also the benchmarks' largest one, passes the
// program's own checks before a save or programming run, and its whole
// report prints without a failure (every indicator's volumes among it).
TEST_F(Golden, TheConfigurationPassesTheChecksAndPrintsWhole)
{
    ASSERT_TRUE(Load(ShippedGolden("0104")));
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
    EXPECT_TRUE(ValidateDependencies()) << shownTexts().join('\n').toStdString();
    LoadAudibleIndicatorNames();
    CreatePrintData(OfferedSections(), ReportSectionTable());
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
    const QStringList records = app::ReadPrintFile(app::PrintFilePath());
    for (const char* title : {"Specifications", "Channels", "Selcall Features", "General Options", "Key Settings"})
        EXPECT_TRUE(records.contains(QString::fromLatin1(title))) << title;
    int tones = 0;
    for (const QString& record : records)
        for (const QString& name : {QStringLiteral("Emergency Activated"), QStringLiteral("Impending Tx Timeout"),
                                    QStringLiteral("Radio Stunned"), QStringLiteral("MDC1200 Emergency Call")})
            tones += record.startsWith(name + QLatin1Char(' ')) ? 1 : 0;
    EXPECT_EQ(tones, 4);
}

TEST_F(Golden, TheFilesHoldEveryTableAtItsLimitAndEveryItemOfTheirVersion)
{
    const QList<int> current = ItemsOf(LinesOf(ShippedGolden("0104")));
    for (int item : {0, 1, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 16, 17, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30, 31,
                     32, 64, 68})
        EXPECT_TRUE(current.contains(item)) << "item " << item;
    // Item 17 came with version 102.
    EXPECT_FALSE(ItemsOf(LinesOf(ShippedGolden("0101"))).contains(17));
    EXPECT_TRUE(ItemsOf(LinesOf(ShippedGolden("0102"))).contains(17));

    ASSERT_TRUE(Load(ShippedGolden("0104")));
    EXPECT_EQ(RowsOf("SELECT * FROM ChannelTable").size(), 350);
    EXPECT_EQ(RowsOf("SELECT * FROM ScanGroupTable").size(), 19);
    EXPECT_EQ(RowsOf("SELECT * FROM AlphaSymbolsTable").size(), 20);
    EXPECT_EQ(RowsOf("SELECT * FROM DTMFTable").size(), 19);
    EXPECT_EQ(RowsOf("SELECT * FROM StatusLabelsTable").size(), 10);
    EXPECT_EQ(RowsOf("SELECT * FROM SelcallTable").size(), 100);
    EXPECT_TRUE(g_SelcallEnabled);
    EXPECT_EQ(GetStaticData("cboToneSetDefine"), "User Defined");
    EXPECT_EQ(GetStaticData("optFunctionKey3"), "128");
    EXPECT_EQ(GetStaticData("ShortMenuFunction2"), "24");

    // The signalling tables, each at its item's capacity.
    const struct {
        const char* table;
        int rows;
        int item;
        int bytes;
    } tables[] = {
        {"ChanSigPresetsTable", 20, 29, 200}, {"ChannelSelectionTable", 16, 34, 32}, {"MDC1200Table", 100, 35, 500},
        {"TwoToneTable", 100, 36, 4000},      {"GStarTable", 100, 37, 500},          {"MDC1200_ANITable", 20, 38, 200},
        {"NetworkTable", 100, 40, 600},       {"AudibleToneTable", 37, 42, 111},
    };
    const QStringList lines = LinesOf(ShippedGolden("0104"));
    for (const auto& t : tables) {
        SCOPED_TRACE(t.table);
        EXPECT_EQ(RowsOf(QStringLiteral("SELECT * FROM %1").arg(t.table)).size(), t.rows);
        EXPECT_EQ(BytesOf(lines, t.item), t.bytes) << "item " << t.item;
    }
    EXPECT_EQ(BytesOf(lines, 33), 3);
    EXPECT_EQ(BytesOf(lines, 41), 400);
    EXPECT_EQ(RowsOf("SELECT * FROM NetworkTable WHERE EmergencyFlag = 1").size(), 23);
    EXPECT_EQ(RowsOf("SELECT * FROM NetworkTable WHERE UseDTMF = 1").size(), 4);
    EXPECT_EQ(RowsOf("SELECT * FROM ChannelSelectionTable WHERE ChannelID = 0").size(), 0);
    EXPECT_EQ(GetStaticData("txtDTMFEmergencyChannel"), "300");

    // The oldest layout has no network items: its file carries the
    // networks' signalling in the channels and the radio-wide settings, and
    // loads into networks again.
    const QStringList oldest = LinesOf(ShippedGolden("0100"));
    EXPECT_FALSE(ItemsOf(oldest).contains(41));
    ASSERT_TRUE(Load(ShippedGolden("0100")));
    EXPECT_GT(RowsOf("SELECT * FROM NetworkTable").size(), 0);
    EXPECT_EQ(RowsOf("SELECT * FROM SelcallTable").size(), 100);
}

} // namespace
