// Data files with the channel signalling presets, the DTMF emergency, the
// channel selector, the MDC1200, two-tone and G-Star systems, the MDC1200
// ANI labels, the networks with their emergency settings and the audible
// tone volumes: a current-layout file survives a load and a save; an
// older-layout file carries the networks in its radio-wide settings, is
// written the same twice, and loads into networks again.
#include "test_signallingdata.h"

#include "file/FileMapping.h"
#include "data/DefaultData.h"
#include "testing/TestEnv.h"

using namespace mavek;

namespace {

// Fills tables, saves them to a data file, starts over from the default data, loads the file and
// saves again; the record lines of the saves must agree. The fill methods put rows straight into
// the tables, records and itemBytes reduce a saved file to the hex of one item, and Texts makes
// table rows comparable. The layout of a save follows g_DatabaseVersion, so the order of setting
// it, saving and loading matters.
class SignallingFile : public mavektest::SignallingDataTest {
protected:
    QString file(const QString& name) const { return folder + "/" + name; }
    // Keeps the non-empty lines after the "---" line, so files that differ in their header can
    // still compare equal. Without such a line indexOf gives -1 and the whole file comes back.
    static QStringList records(const QString& path)
    {
        QStringList lines = QString::fromLatin1(kvtest::ReadFile(path)).split("\r\n");
        lines.removeAll(QString());
        return lines.mid(lines.indexOf("---") + 1);
    }
    // The hex bytes of one item in a file's record lines.
    static QString itemBytes(const QStringList& lines, int item)
    {
        // Counting from 0, characters 0 and 1 hold the item number and 4 and 5 the byte count,
        // both in hex; the data starts at 6. A count of 0A takes 20 digits and leaves out what
        // follows them. Several lines of one item are joined in file order, and an absent item
        // gives an empty string.
        QString bytes;
        for (const QString& l : lines)
            if (l.left(2).toInt(nullptr, 16) == item)
                bytes += l.mid(6, 2 * l.mid(4, 2).toInt(nullptr, 16));
        return bytes;
    }
    static void AddChannels(const QStringList& networks)
    {
        // With the default channel gone, the IDs run from 1 without a clash, each taking the
        // network at index ID - 1. The frequencies differ by channel: channel 1 gets 400.19000 and
        // 440.08500, channel 2 gets 400.38000 and 440.17000.
        ClearDefaultChannel();
        for (int id = 1; id <= networks.size(); ++id) {
            QVariantMap row = Channel(id, QStringLiteral("CH%1").arg(id), QString::number(400 + id * 0.19, 'f', 5),
                                      QString::number(440 + id * 0.085, 'f', 5));
            row["Network_ID"] = networks[id - 1];
            AddRow(g_rsChannel, row);
        }
    }
    // Rows of a table in a fixed order, as texts.
    static QList<QMap<QString, QString>> Texts(const QString& sql)
    {
        // As strings, a number and the same number held as text compare equal, and a null reads as
        // empty. The map sorts the columns by name; the order of the rows is up to the ORDER BY of
        // the query.
        QList<QMap<QString, QString>> rows;
        for (const QVariantMap& r : RowsOf(sql)) {
            QMap<QString, QString> texts;
            for (auto it = r.begin(); it != r.end(); ++it)
                texts[it.key()] = it.value().toString();
            rows << texts;
        }
        return rows;
    }

    // Every table of these items filled, the networks with each kind of
    // signalling and emergency sequence.
    static void FillSignallingTables()
    {
        AddRow(g_rsSelcall, With(System(1), {{"ANISequence", "123"}}));
        AddRow(g_rsSelcall, With(System(2), {{"GroupTone", "F"}}));
        AddChannels({"1", "2", "3", "NONE", "5"});

        // The two sides run through the six tones three apart, so no preset has the same tone on
        // both: preset 0 has NONE and C254.1, preset 3 the reverse.
        const char* const tones[] = {"NONE", "C67.0", "C250.3", "C254.1", "D023", "D754"};
        for (int k = 0; k < 20; ++k)
            AddRow(g_rsChanSigPresets, {{"PresetLabel", QStringLiteral("PR %1").arg(k)},
                                        {"TxSignal", tones[k % 6]},
                                        {"RxSignal", tones[(k + 3) % 6]}});
        SetStaticData("txtDTMFEmergencyChannel", "3");
        SetStaticData("chkDoubleKeypressActivation", "1");
        SetStaticData("txtDTMFRetries", "7");
        SetStaticData("txtDTMFRetryInterval", "25");
        for (int k = 0; k < 16; ++k)
            AddRow(g_rsChannelSelection, {{"ChannelID", k < 5 ? k + 1 : 0}});
        AddRow(g_rsMDC1200, {{"MDC1200ID", 1}, {"RadioID", "001A"}, {"LeadInDelay", 60}, {"LeadOutDelay", 250}});
        AddRow(g_rsMDC1200, {{"MDC1200ID", 2}, {"RadioID", "BEEF"}, {"LeadInDelay", 5100}, {"LeadOutDelay", 2550}});

        AddRow(g_rsTwoTone, TwoTone(1, true, false, {"517.5", "532.5", "0.0", "0.0"}));
        AddRow(g_rsTwoTone, TwoTone(2, false, true, {"1000.0", "600.0", "0.0", "0.0"}));
        AddRow(g_rsTwoTone, TwoTone(3, false, false, {"1006.9", "288.5", "2468.2", "1433.4"}));
        AddRow(g_rsTwoTone, TwoTone(4, true, true, {"700.5", "0.0", "820.0", "0.0"}));

        AddRow(g_rsGStar, {{"GStarID", 3}, {"ANIID", 1000}, {"LeadInDelay", 500}, {"LeadOutDelay", 250}});
        AddRow(g_rsGStar, {{"GStarID", 4}, {"ANIID", 40000}, {"LeadInDelay", 520}, {"LeadOutDelay", 0}});
        AddRow(g_rsMDC1200_ANI, {{"MDC1200ID", "012A"}, {"Label", "ABCD"}});
        AddRow(g_rsMDC1200_ANI, {{"MDC1200ID", "BEEF"}, {"Label", "UNIT 7"}});

        // Shared by four networks. The outer With is applied last and wins, so network 2 ends up
        // with Continuous and 20 instead of Fixed and 10, seen as FF 14 in its emergency record.
        const QVariantMap emergency = {{"EmergencyFlag", 1}, {"CallOutType", "Fixed"}, {"NumberCallOuts", 5},
                                       {"CallOutRepeatInterval", 10}};
        // Selcall with its group tone and ANI, a dedicated channel, fixed cycling.
        AddRow(g_rsNetwork, With(With(Network(1), emergency),
                                 {{"RxSignallingType", "Selcall"}, {"RxSignallingID", "1"},
                                  {"TxSignallingType", "Selcall"}, {"TxSignallingID", "1"}, {"LeadingANI", "Enabled"},
                                  {"SelectiveCallMute", 1}, {"DTMFID", "3"}, {"RandomANI", 1},
                                  {"EmergencySequence", "1G3"}, {"EmergencyANI", 1}, {"EmergencyChannelType", "Dedicated"},
                                  {"EmergencyChannel", "300"}, {"NumberCycles", 7}, {"RxCycleTime", 4},
                                  {"TxCycleTime", 6}, {"ForcedAudioMute", 1}, {"RepeaterInSequence", 1}}));
        // MDC1200 without a sequence, continuous call-outs, no cycling.
        AddRow(g_rsNetwork, With(With(Network(2), emergency),
                                 {{"RxSignallingType", "MDC1200"}, {"TxSignallingType", "MDC1200"},
                                  {"TxSignallingID", "2"}, {"LeadingANI", "Suppress on Busy"},
                                  {"SignallingEmphasis", 1}, {"CallOutType", "Continuous"}, {"CallOutRepeatInterval", 20},
                                  {"CyclingType", "Disabled"}}));
        // G-Star with its ANI ident as the sequence.
        AddRow(g_rsNetwork, With(With(Network(3), emergency),
                                 {{"RxSignallingType", "GStar"}, {"RxSignallingID", "3"}, {"TxSignallingType", "GStar"},
                                  {"TxSignallingID", "3"}, {"EmergencySequence", "1000"}, {"CallOutType", "Disabled"}}));
        // Two-tone with a DTMF emergency, continuous cycling.
        AddRow(g_rsNetwork, With(With(Network(5), emergency),
                                 {{"RxSignallingType", "TwoTone"}, {"RxSignallingID", "1"},
                                  {"TxSignallingType", "TwoTone"}, {"TxSignallingID", "2"}, {"DTMFID", "4"},
                                  {"UseDTMF", 1}, {"EmergencySequence", "12*#"}, {"CyclingType", "Continuous"},
                                  {"NumberCycles", 255}, {"RxCycleTime", 30}, {"TxCycleTime", 0}}));
        // No signalling, no emergency.
        AddRow(g_rsNetwork, With(Network(6), {{"ANISuppressionTimer", 120}, {"TrailingANI", 1}, {"ProceedToTalk", 1}}));

        // The first entry has to name std::tuple: the element type of the list is deduced from it,
        // and the bare braces convert to that type.
        for (const auto& [tone, minimum, maximum] : {std::tuple{3, 8, 12}, {7, 0, 15}, {12, 4, 4}})
            AddRow(g_rsAudibleTone, {{"ToneID", tone}, {"MinimumVolume", minimum}, {"MaximumVolume", maximum}});
        InitAllIdentArrays();
    }

    // Networks of the older layout: one with selcall and DTMF and the selcall
    // emergency, one with selcall only; four channels over them.
    static void FillOlderNetworks()
    {
        // System IDs 5 and 6 differ from network IDs 1 and 2, so a mix-up of the two kinds of ID
        // shows in the checks.
        AddRow(g_rsSelcall, System(5));
        AddRow(g_rsSelcall, With(System(6), {{"SelcallMuting", "1"}}));
        AddRow(g_rsNetwork, With(Network(1), {{"RxSignallingType", "Selcall"}, {"RxSignallingID", "5"},
                                              {"TxSignallingType", "Selcall"}, {"TxSignallingID", "5"},
                                              {"DTMFID", "3"}, {"LeadingANI", "Enabled"}, {"RandomANI", 1},
                                              {"ProceedToTalk", 1}, {"ANISuppressionTimer", 45},
                                              {"EmergencyFlag", 1}, {"EmergencySequence", "12345"},
                                              {"EmergencyChannelType", "Dedicated"}, {"EmergencyChannel", "2"},
                                              {"NumberCallOuts", 255}, {"CallOutType", "Continuous"},
                                              {"RxCycleTime", 4}, {"TxCycleTime", 6}, {"NumberCycles", 255},
                                              {"RepeaterInSequence", 1}}));
        // Sets no ANI or emergency values. The older layout has one radio-wide set of them, so
        // after the reload this network carries those of network 1.
        AddRow(g_rsNetwork, With(Network(2), {{"RxSignallingType", "Selcall"}, {"RxSignallingID", "6"},
                                              {"TxSignallingType", "Selcall"}, {"TxSignallingID", "6"},
                                              {"SelectiveCallMute", 1}}));
        AddChannels({"1", "1", "2", "NONE"});
        InitAllIdentArrays();
    }
};

TEST_F(SignallingFile, EveryTableSurvivesALoadAndASave)
{
    FillSignallingTables();
    const char* const tables[] = {"ChanSigPresetsTable", "ChannelSelectionTable", "MDC1200Table", "TwoToneTable",
                                  "GStarTable",          "MDC1200_ANITable",      "NetworkTable", "AudibleToneTable"};
    const QString first = file("first.v47p");
    g_ErrorLogged = false;
    MapDataToFile(first);
    ASSERT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString() << shownTexts().join('\n').toStdString();
    ASSERT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
    const QStringList written = records(first);
    const struct {
        int item;
        int bytes;
    } sizes[] = {{29, 200}, {33, 3}, {34, 32}, {35, 10}, {36, 160}, {37, 10}, {38, 20}, {40, 30}, {42, 9}};
    // The string has two hex digits for a byte, hence the doubled size. Item 40, for example, has
    // 30 bytes: six for each of the five networks.
    for (const auto& s : sizes)
        EXPECT_EQ(itemBytes(written, s.item).size(), 2 * s.bytes) << "item " << s.item;
    // The networks, and their emergency records: selcall (the group tone in
    // place of "G"), MDC1200, G-Star and DTMF.
    EXPECT_EQ(itemBytes(written, 40), "81C98101231E" "82520082001E" "831B0303001E" "85240102041E" "06000000C078");
    const QString emergencies = itemBytes(written, 41);
    EXPECT_TRUE(emergencies.startsWith("812C050A0784A6")) << emergencies.toStdString();
    // Network 2 has FF for continuous call-outs, 14 for the interval of 20 and a sequence length
    // of 00. Network 3 has zero call-outs and interval because they are disabled, then two bytes
    // 03E8 for ANI 1000. Network 5 closes with length 04 and 12*# as 01 02 0E 0F. Network 6 has no
    // emergency, so no record follows.
    EXPECT_TRUE(emergencies.endsWith("0200FF14000000" "00" "03000000" "1E" "0A" "0A" "02" "03E8"
                                     "050005" "0A" "FF" "1E" "40" "04" "01020E0F"))
        << emergencies.toStdString();
    QMap<QString, QList<QMap<QString, QString>>> before;
    for (const char* t : tables)
        before[t] = Texts(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t));

    // Starting over from the default data means that the rows counted after the load come from the
    // file and not from the first filling.
    DeleteTempTables();
    LoadDefaultData();
    g_DatabaseVersion = "0104";
    StartErrorLog("Validation Errors on Reading File");
    ASSERT_TRUE(MapFileToData(first));
    EXPECT_EQ(LogLines(), QStringList{});
    // Row counts are compared here, not texts, since a load need not give back the text that was
    // entered: the sequence 1G3 was saved with its group tone and returns as 1A3. The contents are
    // covered by the second save, whose records must equal the first.
    for (const char* t : tables)
        EXPECT_EQ(Texts(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t)).size(), before[t].size()) << t;
    EXPECT_EQ(Texts("SELECT * FROM NetworkTable ORDER BY rowid")[0].value("EmergencySequence"), "1A3");
    EXPECT_EQ(Get("txtDTMFEmergencyChannel"), "3");
    const QString second = file("second.v47p");
    MapDataToFile(second);
    ASSERT_FALSE(g_ErrorLogged) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(records(second), written);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
}

TEST_F(SignallingFile, AnOlderLayoutFileIsWrittenTheSameTwiceAndLoadsIntoNetworks)
{
    FillOlderNetworks();
    // Must be set before the save, because this version makes it write the older layout, with
    // items 40 and 41 empty.
    g_DatabaseVersion = "0100";
    const QString older = file("older.v47p");
    g_ErrorLogged = false;
    MapDataToFile(older);
    ASSERT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString() << shownTexts().join('\n').toStdString();
    const QStringList written = records(older);
    // No networks in the older layout: the channels name their systems, the
    // radio-wide settings hold the first network's.
    EXPECT_EQ(itemBytes(written, 40), "");
    EXPECT_EQ(itemBytes(written, 41), "");
    // Read after the save, which resolves the network of a channel into system IDs. Channels 1 and
    // 2 are in network 1 and give 5/3, channel 3 is in network 2, which has no DTMF, and gives
    // 6/NONE.
    const QStringList selcallIds = [] {
        QStringList ids;
        for (const auto& r : RowsOf("SELECT * FROM ChannelTable ORDER BY ChanID"))
            ids << r.value("Selcall_ID").toString() + "/" + r.value("DTMF_ID").toString();
        return ids;
    }();
    EXPECT_EQ(selcallIds, (QStringList{"5/3", "5/3", "6/NONE", "NONE/NONE"}));
    EXPECT_EQ(Get("txtEmergencySelcallSeq"), "12345");
    EXPECT_EQ(Get("cboEmergencyCallOut"), "Repeat Until Acknowledged");
    EXPECT_EQ(Get("txtSwitchToChannel"), "2");

    // The same data written again gives the same file.
    const QString again = file("again.v47p");
    MapDataToFile(again);
    EXPECT_EQ(records(again), written);
    // Stricter than the line above: this compares the whole files, header included.
    EXPECT_EQ(kvtest::ReadFile(again), kvtest::ReadFile(older));

    DeleteTempTables();
    LoadDefaultData();
    // The file has the older layout but the program is at the current version, so the load has to
    // convert. The version must still be 0104 afterwards, or the later save would not write
    // networks.
    g_DatabaseVersion = "0104";
    StartErrorLog("Validation Errors on Reading File");
    ASSERT_TRUE(MapFileToData(older)) << shownTexts().join('\n').toStdString();
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(LogLines(), QStringList{});
    EXPECT_EQ(g_DatabaseVersion, "0104");
    EXPECT_TRUE(g_NetworkEmergencyEnabled);
    const auto nets = Texts("SELECT * FROM NetworkTable ORDER BY NetworkID");
    // The channels name two different pairs of systems, 5/3 and 6/NONE, which become two networks;
    // the channel without systems adds none. An assert, because nets[0] and nets[1] are read
    // below.
    ASSERT_EQ(nets.size(), 2);
    const QMap<QString, QString> first = {
        {"NetworkID", "1"},           {"RxSignallingType", "Selcall"}, {"RxSignallingID", "5"},
        {"TxSignallingType", "Selcall"}, {"TxSignallingID", "5"},     {"DTMFID", "3"},
        {"LeadingANI", "Enabled"},    {"RandomANI", "1"},              {"ProceedToTalk", "1"},
        {"ANISuppressionTimer", "45"}, {"EmergencyFlag", "1"},         {"EmergencySequence", "12345"},
        {"EmergencyChannel", "2"},    {"EmergencyChannelType", "Dedicated"}, {"NumberCallOuts", "255"},
        {"CallOutType", "Continuous"}, {"RxCycleTime", "4"},           {"TxCycleTime", "6"},
        {"NumberCycles", "255"},      {"RepeaterInSequence", "1"},     {"SelectiveCallMute", "0"},
        {"UseDTMF", "0"}};
    for (auto it = first.begin(); it != first.end(); ++it)
        EXPECT_EQ(nets[0].value(it.key()), it.value()) << it.key().toStdString();
    // The second network: its own system and mute, the radio-wide rest.
    const QMap<QString, QString> second = {{"NetworkID", "2"},          {"RxSignallingID", "6"}, {"TxSignallingID", "6"},
                                           {"DTMFID", "NONE"},          {"SelectiveCallMute", "1"},
                                           {"LeadingANI", "Enabled"},   {"EmergencySequence", "12345"}};
    for (auto it = second.begin(); it != second.end(); ++it)
        EXPECT_EQ(nets[1].value(it.key()), it.value()) << it.key().toStdString();
    QStringList channelNetworks;
    for (const auto& r : RowsOf("SELECT * FROM ChannelTable ORDER BY ChanID"))
        channelNetworks << r.value("Network_ID").toString();
    EXPECT_EQ(channelNetworks, (QStringList{"1", "1", "2", "NONE"}));

    // Saved in the current layout: the networks and their emergency records.
    const QString current = file("current.v47p");
    MapDataToFile(current);
    ASSERT_FALSE(g_ErrorLogged) << shownTexts().join('\n').toStdString();
    const QStringList now = records(current);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
    // The networks differ in their own parts: 05 against 86, system 6 with the mute added, and A3
    // against A0, DTMF 3 against none. The timer of 45, 2D, is in both because it was radio-wide.
    EXPECT_EQ(itemBytes(now, 40), "81C90505A32D" "82C98606A02D");
    const QString emergencies = itemBytes(now, 41);
    EXPECT_TRUE(emergencies.startsWith("0102FF05FF04")) << emergencies.toStdString();
    // Both networks got the same radio-wide emergency, so the run of 255 call-outs, interval 5,
    // 255 cycles and receive time 4 occurs once in each record.
    EXPECT_EQ(emergencies.count("FF05FF04"), 2) << emergencies.toStdString();
    // And that file loads and saves unchanged.
    DeleteTempTables();
    LoadDefaultData();
    ASSERT_TRUE(MapFileToData(current));
    const QString reloaded = file("reloaded.v47p");
    MapDataToFile(reloaded);
    EXPECT_EQ(records(reloaded), now);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
}

} // namespace
