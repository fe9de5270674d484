// Trimming a configuration to a newly chosen model, the scan-group
// membership questions before a channel is deleted, and address book numbers
// against the selcall system of their channel.
#include "test_recorditems.h"

#include "common/Application.h"
#include "validation/AddressBookNumbers.h"
#include "validation/ModelTrimming.h"
#include "validation/ScanGroupMembership.h"

#include <iterator>

using namespace mavek;

namespace {

// The fixture drives the trimming through the shared record sets: a test fills the tables, calls
// changeModel, then reads the tables back with column or RowsOf and the messages with shownTexts.
// The trims report and delete in one go, so a test that wants the messages of a second step resets
// the sink first.
class ModelTrimming : public mavektest::RecordItemsTest {
protected:
    void SetUp() override
    {
        RecordItemsTest::SetUp();
        UseDefaultRadio();
    }

    // Everything a KV4720 holds: 350 channels receiving a CTCSS tone and
    // transmitting a DCS code, 100 birdie channels, 20 address book entries,
    // 100 status labels.
    static void fillKV4720()
    {
        // One transaction spans all 570 inserts. It has to be closed before a test runs a trim,
        // because the tests expect a transaction level of 0 afterwards.
        g_DB->BeginTrans();
        for (int id = 1; id <= 350; ++id) {
            // The receive and transmit codes are of different kinds on purpose. Each channel
            // therefore tests whether the chosen model may mix them.
            QVariantMap row = Channel(id, QStringLiteral("CH%1").arg(id));
            row["CTCSS_DCS_Rx"] = "C67.0";
            row["CTCSS_DCS_Tx"] = "D023";
            AddRow(g_rsChannel, row);
        }
        for (int b = 1; b <= 100; ++b)
            AddRow(g_rsBirdieChannel, {{"BirdieChannelID", b}});
        // Name, new channel and new status all start away from their defaults, so a reset shows.
        // Entry 1 gets the number "12" followed by "1", which is the "121" looked for after
        // trimming.
        for (int e = 1; e <= 20; ++e)
            AddRow(g_rsAlphaSymbols, {{"AlphaName", QStringLiteral("NAME%1").arg(e)},
                                      {"AlphaNewChannel", QString::number(e)},
                                      {"AlphaNewStatus", QString::number(e)},
                                      {"AlphaType", "1"},
                                      {"AlphaNumber", QStringLiteral("12%1").arg(e)}});
        for (int s = 1; s <= 100; ++s)
            AddRow(g_rsStatusLabels, {{"StatusDigits", QString::number(s)}, {"StatusLabel", QStringLiteral("S%1").arg(s)}});
        g_DB->CommitTrans();
        // Runs after the commit, so that the ident arrays are built from the complete tables.
        InitAllIdentArrays();
    }

    // The specification page's calls after a change of model.
    static void changeModel(long model)
    {
        // The global is set before the steps run, so code that reads it sees the new model. The
        // steps themselves get the name, for example "4710" for model 14.
        g_RadioModel = static_cast<int32_t>(model);
        const QString name = app::AppGetRadioModel(model);
        // The order of these four calls fixes the order of the expected messages. Birdie channels
        // have no call of their own here, yet their message comes between those for channels and
        // address book.
        RemoveExcessChannels(name);
        RemoveExcessAddressBookEntries(name);
        RemoveExcessStatusLabels(name);
        ForceTxSignallingToRxType(name);
    }

    // Returns one value per row as text. A QVariantMap is sorted by key, so first() is the
    // alphabetically first column and not the first one selected; the query should therefore yield
    // a single column.
    static QStringList column(const QString& sql)
    {
        QStringList values;
        for (const QVariantMap& row : RowsOf(sql))
            values << row.first().toString();
        return values;
    }
};

TEST_F(ModelTrimming, AFullKV4720BecomesAKV4710)
{
    fillKV4720();
    changeModel(14);

    // Limits of 75, 75, 1 and 0 meet 350, 100, 20 and 100 records. The address book speaks twice,
    // first about the number of entries and then about the fields of the entry that is left.
    EXPECT_EQ(shownTexts(),
              (QStringList{"There are more Channels defined than allowed, 4710 radios have a maximum of 75 Channels, the "
                           "extra Channels will be removed.",
                           "There are more Birdie Channels defined than allowed, 4710 radios have a maximum of 75 "
                           "Birdie Channels, the extra Birdie Channels will be removed.",
                           "There are more address book entries defined than allowed, 4710 radios have a maximum of 1 "
                           "address book entries, the extra entries will be removed.",
                           "The Name, New Channel, and New Status fields are not available for 4710 address book "
                           "entries, they will be set to defaults.",
                           "Status Labels are not available for 4710 radios, they will be removed."}));
    for (const auto& request : sink().shown)
        EXPECT_EQ(request.type, plat::DialogType::Information);

    // The first records stay; the removed channels' idents are free again.
    QStringList first75;
    // The expected idents are text because column returns text. The query has no ORDER BY, so the
    // comparison also relies on the rows coming back in ident order.
    for (int id = 1; id <= 75; ++id)
        first75 << QString::number(id);
    EXPECT_EQ(column("SELECT ChanID FROM ChannelTable"), first75);
    // The shared record set, the channel count and the ident arrays must all agree with the table
    // after a trim. Idents 75 and 76 lie on either side of the limit.
    EXPECT_EQ(g_rsChannel->RecordCount(), 75);
    EXPECT_EQ(CountChannels(), 75);
    EXPECT_TRUE(IsIdentInUse(75));
    EXPECT_FALSE(IsIdentInUse(76));
    EXPECT_FALSE(IsIdentInUse(350));
    EXPECT_EQ(column("SELECT BirdieChannelID FROM BirdieChannelTable"), first75);

    // One address book entry, its name, new channel and new status set back.
    const auto book = RowsOf("SELECT AlphaName, AlphaNewChannel, AlphaNewStatus, AlphaType, AlphaNumber FROM "
                             "AlphaSymbolsTable");
    // An assertion that stops the test, since book[0] below would be out of range on an empty
    // result.
    ASSERT_EQ(book.size(), 1);
    EXPECT_EQ(book[0]["AlphaName"], "SYMBOL01");
    EXPECT_EQ(book[0]["AlphaNewChannel"], "NONE");
    EXPECT_EQ(book[0]["AlphaNewStatus"], "NONE");
    EXPECT_EQ(book[0]["AlphaType"], "1");
    // The number and the type keep what the first entry was filled with; the reset touches the
    // other three fields.
    EXPECT_EQ(book[0]["AlphaNumber"], "121");
    EXPECT_TRUE(RowsOf("SELECT * FROM StatusLabelsTable").isEmpty());

    // The KV4710 transmits another kind of code than it receives.
    EXPECT_EQ(column("SELECT DISTINCT CTCSS_DCS_Tx FROM ChannelTable"), QStringList{"D023"});

    // Trimmed once, the data is within the model: nothing more to say.
    sink().Reset();
    changeModel(14);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
}

TEST_F(ModelTrimming, EachTableIsTrimmedOnlyBeyondItsModelsLimit)
{
    g_DB->BeginTrans();
    // With a limit of 128, 72 of these 200 channels are surplus, while the other tables hold
    // exactly as many rows as a KV4715 allows.
    for (int id = 1; id <= 200; ++id)
        AddRow(g_rsChannel, Channel(id));
    for (int b = 1; b <= 20; ++b)
        AddRow(g_rsBirdieChannel, {{"BirdieChannelID", b}});
    for (int e = 1; e <= 20; ++e)
        AddRow(g_rsAlphaSymbols, {{"AlphaName", QStringLiteral("N%1").arg(e)}, {"AlphaNewChannel", "NONE"},
                                  {"AlphaNewStatus", "NONE"}, {"AlphaType", "0"}, {"AlphaNumber", "NONE"}});
    for (int s = 1; s <= 100; ++s)
        AddRow(g_rsStatusLabels, {{"StatusDigits", QString::number(s)}, {"StatusLabel", "L"}});
    g_DB->CommitTrans();
    InitAllIdentArrays();

    // A KV4715: channels 129 to 200 go, the tables at their limits stay.
    changeModel(15);
    EXPECT_EQ(shownTexts(), QStringList{"There are more Channels defined than allowed, 4715 radios have a maximum of "
                                        "128 Channels, the extra Channels will be removed."});
    EXPECT_EQ(RowsOf("SELECT * FROM ChannelTable").size(), 128);
    EXPECT_EQ(column("SELECT ChanID FROM ChannelTable").last(), "128");
    EXPECT_EQ(RowsOf("SELECT * FROM BirdieChannelTable").size(), 20);
    EXPECT_EQ(RowsOf("SELECT * FROM AlphaSymbolsTable").size(), 20);
    EXPECT_EQ(RowsOf("SELECT * FROM StatusLabelsTable").size(), 100);

    // A model with a limit of 1: an entry already at its defaults is left
    // without a second message; the 3903 keeps the new channel.
    sink().Reset();
    // All 20 rows are altered, so it does not matter which one survives. The lower-case "symbol01"
    // must count as the default name, and a new channel of 12 must be acceptable to model 12, or a
    // second message would follow.
    for (g_rsAlphaSymbols->MoveFirst(); !g_rsAlphaSymbols->Eof(); g_rsAlphaSymbols->MoveNext()) {
        g_rsAlphaSymbols->Edit();
        g_rsAlphaSymbols->SetField("AlphaName", "symbol01");
        g_rsAlphaSymbols->SetField("AlphaNewChannel", "12");
        g_rsAlphaSymbols->Update();
    }
    // Called directly, so g_RadioModel still says 15. The limit has to come from the name passed
    // in.
    RemoveExcessAddressBookEntries(app::AppGetRadioModel(12));
    EXPECT_EQ(shownTexts(), QStringList{"There are more address book entries defined than allowed, " +
                                        app::AppGetRadioModel(12) +
                                        " radios have a maximum of 1 address book entries, the extra entries will "
                                        "be removed."});
    sink().Reset();
    // One entry is left by now, so there is no message about the number of entries. Model 4 has no
    // new channel field, and the 12 kept a moment ago is what sets off the reset.
    RemoveExcessAddressBookEntries(app::AppGetRadioModel(4));
    EXPECT_EQ(shownTexts(), QStringList{"The Name, New Channel, and New Status fields are not available for " +
                                        app::AppGetRadioModel(4) +
                                        " address book entries, they will be set to defaults."});
    EXPECT_EQ(column("SELECT AlphaNewChannel FROM AlphaSymbolsTable"), QStringList{"NONE"});

    sink().Reset();
    // Edit works on the current record, and the trims before may have left the shared record set
    // anywhere, so it is positioned first.
    g_rsAlphaSymbols->MoveFirst();
    g_rsAlphaSymbols->Edit();
    g_rsAlphaSymbols->SetField("AlphaNewStatus", "5");
    g_rsAlphaSymbols->SetField("AlphaNewChannel", "7");
    g_rsAlphaSymbols->Update();
    RemoveExcessAddressBookEntries(app::AppGetRadioModel(12));
    // The wording follows the model: New Channel is missing from the list because this model keeps
    // it. Of the two values just set, 7 stays and 5 becomes NONE.
    EXPECT_EQ(shownTexts(), QStringList{"The Name, and New Status fields are not available for " +
                                        app::AppGetRadioModel(12) +
                                        " address book entries, they will be set to defaults."});
    // The two fields are joined into one column because the helper returns a single value per row.
    EXPECT_EQ(column("SELECT AlphaNewChannel || '/' || AlphaNewStatus FROM AlphaSymbolsTable"),
              QStringList{"7/NONE"});

    // Status labels beyond a limit above 0.
    sink().Reset();
    // The 101st label is one above the limit, and it is the last one that goes.
    AddRow(g_rsStatusLabels, {{"StatusDigits", "101"}, {"StatusLabel", "L"}});
    RemoveExcessStatusLabels(app::AppGetRadioModel(16));
    EXPECT_EQ(shownTexts(), QStringList{"There are more Status Labels defined than allowed, 4720 radios have a "
                                        "maximum of 100 Status Labels, the extra Status Labels will be removed."});
    EXPECT_EQ(column("SELECT StatusDigits FROM StatusLabelsTable").last(), "100");
}

TEST_F(ModelTrimming, AModelWithoutMixedSignallingTransmitsTheReceiveCode)
{
    struct Row {
        const char* rx;
        const char* tx;
        const char* txAfter;
    };
    // C99.9 begins with the same letter as C67.0 and is still replaced, so the first letter alone
    // does not settle the kind. Three of the seven rows change: the first two and the last.
    const Row rows[] = {
        {"C67.0", "D023", "C67.0"},  // another kind
        {"D023", "C67.0", "D023"},   // another kind the other way round
        {"C67.0", "C71.9", "C71.9"}, // the same kind
        {"D023", "D025", "D025"},
        {"NONE", "D023", "D023"},    // nothing received: any code
        {"C67.0", "NONE", "NONE"},   // nothing transmitted
        {"C67.0", "C99.9", "C67.0"}, // a code of no table is refused too
    };
    // Row i becomes channel i + 1, which keeps the results in the order of the table above.
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        QVariantMap row = Channel(i + 1);
        row["CTCSS_DCS_Rx"] = rows[i].rx;
        row["CTCSS_DCS_Tx"] = rows[i].tx;
        AddRow(g_rsChannel, row);
    }

    // Models that may mix the kinds change nothing.
    for (long model : {4L, 5L, 12L, 13L, 14L, 15L, 16L}) {
        // The sink is not reset between models. A message from one model would make the checks for
        // the later ones fail too, so the first model reported is the one to look at.
        changeModel(model);
        EXPECT_TRUE(sink().shown.empty()) << model;
    }
    QStringList unchanged;
    for (const Row& r : rows)
        unchanged << QString::fromLatin1(r.tx);
    EXPECT_EQ(column("SELECT CTCSS_DCS_Tx FROM ChannelTable"), unchanged);

    // A KV4730: one message for all channels affected.
    changeModel(17);
    EXPECT_EQ(shownTexts(), QStringList{"Tx Signalling must be the same type as Rx Signalling for 4730 radios. Tx "
                                        "Signalling will be set to the value of Rx Signalling for those Channels "
                                        "affected"});
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Information);
    QStringList forced;
    for (const Row& r : rows)
        forced << QString::fromLatin1(r.txAfter);
    EXPECT_EQ(column("SELECT CTCSS_DCS_Tx FROM ChannelTable"), forced);
    EXPECT_EQ(g_DB->TransactionLevel(), 0);

    sink().Reset();
    // After the first run each pair is of one kind or has NONE on one side, so a second run finds
    // nothing to change.
    changeModel(17);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
}

TEST_F(ModelTrimming, AFailedTrimLeavesTheTableAndItsIdentsWhole)
{
    fillKV4720();
    // Channel 80 lies among the surplus ones, 76 to 350, so the trim is bound to hit the trigger.
    // In SQLite, ABORT undoes just the current statement; deletions made by earlier statements of
    // the transaction come back only if the trim rolls back.
    g_DB->Execute("CREATE TRIGGER keep80 BEFORE DELETE ON ChannelTable WHEN old.ChanID = 80 "
                  "BEGIN SELECT RAISE(ABORT, 'kept'); END;");
    EXPECT_ANY_THROW(RemoveExcessChannels("4710"));
    EXPECT_EQ(RowsOf("SELECT * FROM ChannelTable").size(), 350);
    // The record set and the ident arrays must not run ahead of the table: ident 350 may be freed
    // only once the deletion has held.
    EXPECT_EQ(g_rsChannel->RecordCount(), 350);
    EXPECT_TRUE(IsIdentInUse(350));
    EXPECT_EQ(g_DB->TransactionLevel(), 0);
}

class ScanGroupMembership : public mavektest::RecordItemsTest {};

// The two questions use separate sources: IsChannelInScanGroup looks through the 16 member columns
// of the scan groups, IsBackgroundScanMember through the txtMember values in the static data.
TEST_F(ScanGroupMembership, MembersOfScanGroupsAndOfTheBackgroundList)
{
    EXPECT_FALSE(IsChannelInScanGroup("12")); // no scan groups
    for (int g = 0; g < 3; ++g) {
        QVariantMap row{{"ScanGroupID", 400 + g}, {"ScanGroupName", "G"}};
        // Members run from 101 to 147, and 12 takes the place of 148. Values such as 113 and 130
        // contain the digits 13, so the later "no" for 13 shows that whole values are compared.
        for (int k = 1; k <= 16; ++k)
            row[QStringLiteral("ScanGroupMem%1").arg(k)] = k == 16 && g == 2 ? "12" : QString::number(100 + g * 16 + k);
        AddRow(g_rsScanGroup, row);
    }
    // Puts the record set at position 0, which gives the position check further down a known
    // start.
    g_rsScanGroup->MoveFirst();
    EXPECT_TRUE(IsChannelInScanGroup("12"));  // member 16 of the last group
    EXPECT_TRUE(IsChannelInScanGroup("101")); // member 1 of the first
    EXPECT_FALSE(IsChannelInScanGroup("13"));
    // The ident is a value, never part of the statement.
    EXPECT_FALSE(IsChannelInScanGroup("x' OR '1'='1"));
    EXPECT_EQ(g_rsScanGroup->AbsolutePosition(), 0); // the shared record set stays put

    // Stored in the background list alone, so 13 is a member there and still in no scan group.
    SetStaticData("txtMember15", "13");
    EXPECT_FALSE(IsChannelInScanGroup("13"));
    EXPECT_TRUE(IsBackgroundScanMember("13"));
    EXPECT_FALSE(IsBackgroundScanMember("14"));
    // A member never stored reads "X" and is no channel.
    EXPECT_EQ(GetStaticData("txtMember3"), "X");
    // The answer depends on the stored values, not on the slot numbers: slot 3 exists and 13
    // contains a 3, yet channel 3 is no member.
    EXPECT_FALSE(IsBackgroundScanMember("3"));
    EXPECT_TRUE(sink().shown.empty());
}

// A number is checked along a chain: the channel names a network, the network a signalling type
// and system, and the system its burst lengths. The channels set up here break that chain at
// different links.
class AddressBookNumbers : public mavektest::RecordItemsTest {
protected:
    void SetUp() override
    {
        RecordItemsTest::SetUp();
        // Channel 1 on a selcall network (system 3: R burst 5, C burst 3),
        // channel 2 on a DTMF network, channel 3 on a network naming a
        // selcall system that does not exist, channel 4 on no network.
        const char* networks[][3] = {{"1", "Selcall", "3"}, {"2", "DTMF", "1"}, {"3", "Selcall", "9"}};
        for (const auto& n : networks)
            AddRow(g_rsNetwork, {{"NetworkID", n[0]}, {"TxSignallingType", n[1]}, {"TxSignallingID", n[2]}});
        AddRow(g_rsSelcall, {{"SelcallID", 3}, {"TxFormat", "RRRRR-CCC"}, {"TxFormatRBurstLength", 5},
                             {"TxFormatCBurstLength", 3}});
        for (int id = 1; id <= 4; ++id) {
            QVariantMap row = Channel(id);
            row["Network_ID"] = id == 4 ? QStringLiteral("NONE") : QString::number(id);
            AddRow(g_rsChannel, row);
        }
    }
};

TEST_F(AddressBookNumbers, TheNumberHasTheLengthOfABurstOfTheChannelsSelcallSystem)
{
    struct Case {
        const char* number;
        const char* channel;
        // A wrong length is merely reported when messages are on, and the number is accepted; with
        // messages off it is refused. "1234" has 4 digits against bursts of 5 and 3. A channel
        // without a valid selcall network is refused both ways.
        bool withMessages;
        bool withoutMessages;
        const char* message; // shown with messages on; null: none
    };
    const QString noNetwork =
        "The New Channel for Address Book entry 'BOB' does not have a valid Selcall Network associated with it.";
    const Case cases[] = {
        {"1234", "none", true, true, nullptr},
        {"12345", "1", true, true, nullptr},
        {"123", "1", true, true, nullptr},
        {"1234", "1", true, false,
         "'BOB': The Address Book Number '1234' for Channel '1' does not match the 'R' or 'C' bursts in the associated "
         "Selcall system (RRRRR-CCC)."},
        {"12345", "2", false, false, "network"},  // a DTMF network
        {"12345", "3", false, false, "network"},  // no such selcall system
        {"12345", "4", false, false, "network"},  // no network
        {"12345", "77", false, false, "network"}, // no such channel
    };
    for (const Case& c : cases) {
        // Both places that hold message text are emptied, so that a case cannot pass or fail on
        // what the one before it left behind.
        sink().Reset();
        g_MessageText.clear();
        // The silent call comes first, so the empty sink can be checked before the second call may
        // fill it.
        EXPECT_EQ(ValidateAddressBookSelcallNumbers(c.number, c.channel, "BOB", false), c.withoutMessages)
            << c.number << " " << c.channel;
        EXPECT_TRUE(sink().shown.empty());
        EXPECT_EQ(ValidateAddressBookSelcallNumbers(c.number, c.channel, "BOB", true), c.withMessages)
            << c.number << " " << c.channel;
        // The word "network" in the table stands for the long text above. A null message becomes
        // an empty string, which equals the joined text when nothing was shown.
        const QString expected = !c.message ? QString()
                                 : QString::fromLatin1(c.message) == "network" ? noNetwork
                                                                               : QString::fromLatin1(c.message);
        EXPECT_EQ(shownTexts().join('\n'), expected) << c.number << " " << c.channel;
        if (expected == noNetwork) {
            EXPECT_EQ(g_MessageText.trimmed(), noNetwork);
        }
    }
}

} // namespace
