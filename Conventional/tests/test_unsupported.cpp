// The checks before programming and before saving for an older target: the
// attached radio's hardware, the features an older database version or a
// QEL data file loses, and the data they cannot hold.
#include "test_recorditems.h"

#include "validation/UnsupportedFeatures.h"

using namespace mavek;

namespace {

// Each feature in the lists is indented by these 18 blanks, and the messages are compared as whole
// texts, so the number must match exactly.
const QString kIndent(18, ' ');

// SetUp gives a state in which the check passes without a message: no export, radio version 0303,
// option board 1, no search alert and no checked menu entry. Each test then changes only what it
// is about.
class Unsupported : public mavektest::RecordItemsTest {
protected:
    void SetUp() override
    {
        RecordItemsTest::SetUp();
        g_QELExport = false;
        g_RadioVersion = "0303";
        Set({{"txtOptionBoardID", "1"}, {"chkSearchAlert", "0"}});
        g_DB->Execute("UPDATE UserDefinedMenu SET Checked = 0;");
    }
    void TearDown() override
    {
        g_QELExport = false;
        RecordItemsTest::TearDown();
    }
    // The result, and the messages shown (trailing blanks removed).
    std::pair<bool, QStringList> check()
    {
        // The sink is cleared before and after, so each call reports its own messages only. The
        // texts are copied out before the second clearing, and types describes the latest call
        // alone.
        sink().Reset();
        const bool result = CheckUnsupportedFeatures(false);
        const QStringList texts = shownTexts();
        types.clear();
        // An error dialog is noted as 16 and any other kind as 64, which lets a test tell a
        // refusal from a list that is merely shown.
        for (const auto& m : sink().shown)
            types << (m.type == plat::DialogType::Error ? 16 : 64);
        sink().Reset();
        return {result, texts};
    }
    static QVariantMap channel(int id, const char* rx, const char* tx, const char* rxCode = "NONE",
                               const char* txCode = "NONE")
    {
        // The tone codes are set after Channel() has built the row, so the arguments replace
        // whatever it put there. By default neither direction has a code.
        QVariantMap c = Channel(id, "CH", rx, tx);
        c["CTCSS_DCS_Rx"] = rxCode;
        c["CTCSS_DCS_Tx"] = txCode;
        return c;
    }
    QList<int> types;
};

// Version 01.00 and the QEL export lose the same features, so they share this text and differ only
// in the header.
QString oldList(const QString& header)
{
    QString m = header + "\r\n\r\n" + kIndent + "Networks";
    for (const char* f : {"MDC1200", "G-Star", "TwoTone", "Man Down", "Scrambler", "Encryption", "Economy Mode",
                          "Short Menu Keys", "Tone Volume Settings"})
        m += "\r\n" + kIndent + f;
    return m +
           "\r\n\r\nGlobal Selcall and DTMF emergency data will be updated using the first Selcall and DTMF defined "
           "Networks.\r\n\r\nEncryption, Scrambler, Channel Selection, Economy Mode and Short Menu Keys will not be "
           "programmed.";
}

const QString k101List = "Database version 01.01 does not support the following features:\r\n\r\n" + kIndent +
                         "Man Down\r\n" + kIndent + "Encryption\r\n" + kIndent + "MDC1200 Decode\r\n" + kIndent +
                         "Tone Volume Settings\r\n" + kIndent +
                         "Emergency Mic Selection\r\n\r\nEncryption and Channel Selection Keys will not be programmed.";

TEST_F(Unsupported, TheListsOfEachVersion)
{
    EXPECT_EQ(check(), std::make_pair(true, QStringList{}));
    g_DatabaseVersion = "0100";
    EXPECT_EQ(check(), std::make_pair(true, QStringList{
                                                oldList("Database version 01.00 does not support the following features:")}));
    EXPECT_EQ(types, QList<int>{64});
    g_DatabaseVersion = "0101";
    EXPECT_EQ(check(), std::make_pair(true, QStringList{k101List}));
    // Version 01.02 has nothing to report here because the option board is 1; the next test sets
    // board 2 and gets a refusal.
    g_DatabaseVersion = "0102";
    EXPECT_EQ(check(), std::make_pair(true, QStringList{}));
    g_DatabaseVersion = "0104";
    g_QELExport = true;
    EXPECT_EQ(check(), std::make_pair(true, QStringList{oldList("QEL does not support the following features:")}));
    // With both an old version and the export set, only the QEL list appears: the export takes
    // precedence over the version.
    g_DatabaseVersion = "0101";
    EXPECT_EQ(check(), std::make_pair(true, QStringList{oldList("QEL does not support the following features:")}));
}

TEST_F(Unsupported, EncryptionOnVersion102StopsEverythingElse)
{
    // The channel's tone would bring a refusal of its own on an older version. It is there to show
    // that after the encryption message no further check speaks up.
    SetStaticData("txtOptionBoardID", "2");
    AddRow(g_rsChannel, channel(1, "155.0125", "155.0125", "C159.8"));
    AddRow(g_rsNetwork, {{"NetworkID", 1}, {"RxSignallingType", "MDC1200"}});
    g_DatabaseVersion = "0102";
    EXPECT_EQ(check(), std::make_pair(false, QStringList{"Database version 01.02 does not support Encryption.\r\n"
                                                         "Unable to 'Save Data' or 'Program a Radio'."}));
    EXPECT_EQ(types, QList<int>{16});
    // On 0101 the board is only listed; the other checks run.
    g_DatabaseVersion = "0101";
    const auto [result, texts] = check();
    EXPECT_FALSE(result);
    // QList::value gives an empty text when there is no such entry, so a missing message fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(texts.value(0), k101List);
    EXPECT_EQ(texts.value(1), "The Rx CTCSS code for Channel id '1' is a non-standard tone and is not supported.");
}

TEST_F(Unsupported, QelFilesAndThe2500HzRaster)
{
    g_QELExport = true;
    const QString b1 = "Frequency '%1' - QEL data files do not support B1 band frequencies divisable by 2.5kHz below 150 MHz";
    const QString c0 = "Frequency '%1' - QEL data files do not support C0 band frequencies divisable by 2.5kHz";
    const struct {
        int16_t band;
        const char* rx;
        const char* tx;
        QString refusal;
    } cases[] = {
        {2, "146.0025", "146.005", "Rx " + b1.arg("146.0025")},
        {2, "146.005", "146.0025", "Tx " + b1.arg("146.0025")},
        {2, "160.0025", "160.0025", {}},
        {2, "146.00625", "0", {}},
        {3, "200.0025", "200.005", "Rx " + c0.arg("200.0025")},
        {3, "200.0075", "200.0025", "Rx " + c0.arg("200.0075")},
        {3, "0", "0", {}},
        {6, "146.0025", "146.0025", {}}, // another band: not looked at
    };
    // 146.0025 MHz is an odd multiple of 2.5 kHz (146002.5 / 2.5 = 58401) and is refused, while
    // 146.005 is also a multiple of 5 kHz and passes. 146.00625 is no multiple of 2.5 kHz at all
    // and passes. In band 2 the rule ends below 150 MHz, so 160.0025 passes; in band 3 it has no
    // such limit. Rx is tested before Tx, as the second case shows by reaching its Tx message
    // through a good Rx.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rx) + " / " + c.tx + " band " + std::to_string(c.band));
        // The channels of the case before must go, or the first offending one among them would be
        // reported again.
        DeleteTempTables();
        g_BandIndex = c.band;
        AddRow(g_rsChannel, channel(1, c.rx, c.tx));
        // This channel breaks the rule in bands 2 and 3. If channel 1 passes, the message must
        // come from here, which proves that the search goes on to the next channel. If channel 1
        // fails, this one stays unmentioned.
        AddRow(g_rsChannel, channel(2, "146.0025", "146.0025")); // the first offending channel only
        const auto [result, texts] = check();
        // The QEL feature list is the first message in each case and the refusal the second. Band
        // 6 therefore gives one message and the others two, even where the case itself expects no
        // refusal for channel 1.
        ASSERT_EQ(texts.size(), c.refusal.isEmpty() ? (c.band == 6 ? 1 : 2) : 2);
        if (!c.refusal.isEmpty()) {
            EXPECT_FALSE(result);
            EXPECT_EQ(texts[1], c.refusal);
        } else if (c.band != 6) {
            EXPECT_TRUE(texts[1].startsWith(c.band == 2 ? "Rx Frequency '146.0025'" : "Rx Frequency '146.0025' - QEL data files do not support C0"))
                << texts[1].toStdString();
        }
    }
}

TEST_F(Unsupported, NonStandardTonesMdc1200DecodeAndMenuEntries)
{
    g_DatabaseVersion = "0101";
    const QString list = k101List;
    AddRow(g_rsChannel, channel(1, "155.0125", "155.0125", "C67.0", "D023"));
    AddRow(g_rsChannel, channel(2, "155.0125", "155.0125", "C250.3", "NONE")); // index 38
    EXPECT_EQ(check(), std::make_pair(true, QStringList{list}));
    AddRow(g_rsChannel, channel(3, "155.0125", "155.0125", "C159.8", "C1.0")); // index 39; not in the table (127)
    AddRow(g_rsChannel, channel(4, "155.0125", "155.0125", "NONE", "C159.8"));
    // Channel 3 has a bad code in both directions and channel 4 has one too, yet only the Rx code
    // of channel 3 is reported: Rx comes before Tx and the first refusal ends the search.
    EXPECT_EQ(check(), std::make_pair(false, QStringList{list, "The Rx CTCSS code for Channel id '3' is a "
                                                               "non-standard tone and is not supported."}));
    EXPECT_EQ(types, (QList<int>{64, 16}));
    // Current-version data that is not exported is not looked at.
    g_DatabaseVersion = "0104";
    EXPECT_EQ(check(), std::make_pair(true, QStringList{}));

    DeleteTempTables();
    // The type is written in small letters to show that the comparison with MDC1200 ignores case.
    AddRow(g_rsNetwork, {{"NetworkID", 1}, {"RxSignallingType", "mdc1200"}});
    g_DatabaseVersion = "0100";
    EXPECT_EQ(check().second.value(1), "Database version 01.00 does not support MDC1200 Decode.");
    // The database version is still 0100, but the message now names QEL, as the export goes first
    // here too.
    g_QELExport = true;
    EXPECT_EQ(check().second.value(1), "QEL does not support MDC1200 Decode.");

    DeleteTempTables();
    g_RadioModel = 16; // 4720
    // The entry is reported because it is checked, belongs to the selected model and has a
    // DatabaseVersion of 102, which is newer than 0101. The message joins the two menu strings
    // with a blank.
    g_DB->Execute("UPDATE UserDefinedMenu SET Checked = 1, DatabaseVersion = 102, IsFunction = 30, "
                  "MenuString1 = 'SEND', MenuString2 = 'SDM' WHERE MenuKey = 'SendSDM1';");
    g_QELExport = false;
    g_DatabaseVersion = "0101";
    EXPECT_EQ(check().second.value(1), "Menu item 'SEND SDM' is not supported in this Programming Database Version.");
    g_QELExport = true;
    g_DatabaseVersion = "0104";
    EXPECT_EQ(check().second.value(1), "Menu item 'SEND SDM' is not supported on QEL.");
    // Entries of other models are not looked at.
    g_RadioModel = 15; // 4715
    g_QELExport = false;
    g_DatabaseVersion = "0101";
    EXPECT_EQ(check(), std::make_pair(true, QStringList{list}));
}

TEST_F(Unsupported, HardwareChecksBeforeProgramming)
{
    const QString twoTone = "The attached Radio's Hardware does not support Two-Tone Signalling. Remove Two-Tone "
                            "signalling from all active Networks.";
    const QString manDown = "The 'Man Down Search Alert' tone will be at full volume in attached headphones or any "
                            "other accessory speakers with this Radio's Hardware.";
    const auto run = [this] {
        // Each run starts with an empty sink, so the texts returned belong to that run alone.
        sink().Reset();
        const bool result = ValidateRadioPreProgramming();
        return std::make_pair(result, shownTexts());
    };
    AddRow(g_rsTwoTone, {{"TwoToneID", 1}});
    // The network uses two-tone signalling, but no channel refers to network 3 yet. Even the old
    // radio version 0203 is therefore accepted, until the channel below names the network.
    AddRow(g_rsNetwork, {{"NetworkID", 3}, {"RxSignallingType", "TwoTone"}});
    g_RadioVersion = "0203";
    EXPECT_EQ(run(), std::make_pair(true, QStringList{})) << "no channel uses the network";
    QVariantMap c = Channel(1);
    c["Network_ID"] = "3";
    AddRow(g_rsChannel, c);
    for (const char* version : {"0303", "0304"})
        EXPECT_EQ((g_RadioVersion = version, run()), std::make_pair(true, QStringList{})) << version;
    // A refusal runs nothing further: no warning, no version list.
    Set({{"chkSearchAlert", "1"}});
    g_DatabaseVersion = "0100";
    for (const char* version : {"0203", "0302", "0003"})
        EXPECT_EQ((g_RadioVersion = version, run()), std::make_pair(false, QStringList{twoTone})) << version;

    // Search alert with the man-down board on old hardware warns, then the
    // version checks run.
    DeleteTempTables();
    Set({{"chkSearchAlert", "1"}, {"txtOptionBoardID", "1"}});
    g_RadioVersion = "0203";
    EXPECT_EQ(run(), std::make_pair(true, QStringList{
                                              manDown, oldList("Database version 01.00 does not support the following features:")}));
    g_DatabaseVersion = "0104";
    EXPECT_EQ(run(), std::make_pair(true, QStringList{manDown}));
    // The warning needs three things together: the search alert, option board 1 and an old radio
    // version. Board 2 removes it here, and version 0303 removes it in the last case.
    Set({{"txtOptionBoardID", "2"}});
    EXPECT_EQ(run(), std::make_pair(true, QStringList{}));
    Set({{"txtOptionBoardID", "1"}});
    g_RadioVersion = "0303";
    EXPECT_EQ(run(), std::make_pair(true, QStringList{}));
    // A version whose digit pairs are no numbers goes on to the caller.
    g_RadioVersion = "03x3";
    EXPECT_THROW(ValidateRadioPreProgramming(), std::exception);
}

} // namespace
