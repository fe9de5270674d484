// The identifier pools, the channel and scan-group look-ups, the network
// record and signalling-type codes, and the key filters.
#include "test_recorditems.h"

using namespace mavek;

namespace {

class IdentPools : public mavektest::RecordItemsTest {};

TEST_F(IdentPools, ChannelAndScanGroupPool)
{
    // Kind 1 is a channel and kind 2 a scan group, so 1, 3 and 5 become channels, 2 and 4 scan
    // groups.
    for (int16_t i = 1; i <= 5; ++i)
        TagIdent(i, i % 2 ? 1 : 2);
    EXPECT_EQ(NextFreeIdent(), 6);
    FreeIdent(3);
    EXPECT_EQ(NextFreeIdent(), 3); // first fit
    EXPECT_EQ(CountChannels(), 2); // 1 and 5
    EXPECT_TRUE(IsAChannelIdent(5));
    EXPECT_FALSE(IsAChannelIdent(4));
    // Both ends just outside the pool of 1 to 509 count as not in use, without a message.
    // IsAChannelIdent is stricter and reports an error for 510.
    EXPECT_FALSE(IsIdentInUse(0));
    EXPECT_FALSE(IsIdentInUse(510));
    EXPECT_TRUE(sink().shown.empty());
    // Idents already taken, scan groups included, are simply tagged over. The full pool then
    // answers 510, one past its last ident, and shows no message; callers have to test for that
    // number.
    for (int16_t i = 1; i <= 509; ++i)
        TagIdent(i, 1);
    EXPECT_EQ(NextFreeIdent(), 510);

    // Out of the pool: the invalid-ident messages, or a reported failure.
    TagIdent(0, 1);
    FreeIdent(510);
    EXPECT_FALSE(IsAChannelIdent(510));
    EXPECT_EQ(shownTexts(), (QStringList{"Invalid ident. [TagIdent]", "Invalid ident. [FreeIdent]",
                                         "Error: 9 Subscript out of range [IsAChannelIdent]"}));
}

TEST_F(IdentPools, ChannelLimitsOfTheModels)
{
    g_RadioModel = 14;
    for (int16_t i = 1; i <= 74; ++i)
        TagIdent(i, 1);
    TagIdent(200, 2); // scan groups do not count
    // The question is whether one more channel fits: with 74 of 75 used the answer is yes, with 75
    // it is no and the user is told the limit.
    EXPECT_TRUE(CheckMaxChannels());
    TagIdent(75, 1);
    EXPECT_FALSE(CheckMaxChannels());
    // Model 17 has a limit of 0, so the check fails however few channels there are.
    g_RadioModel = 17;
    EXPECT_FALSE(CheckMaxChannels());
    EXPECT_EQ(shownTexts(), (QStringList{"The maximum number of Channels for a 4710 is 75.",
                                         "The maximum number of Channels for a 4730 is 0."}));
    EXPECT_EQ(MaxChannels(16), 350);
    // A model number without a limit of its own gets 510.
    EXPECT_EQ(MaxChannels(9), 510);
}

TEST_F(IdentPools, NetworkAndSignallingPools)
{
    for (int16_t i = 1; i <= 100; ++i)
        TagNetworkIdent(i);
    // A full network pool also answers one past its end, but unlike NextFreeIdent it shows a
    // message, the first in the list below.
    EXPECT_EQ(NextFreeNetworkIdent(), 101);
    FreeNetworkIdent(0);
    FreeNetworkIdent(101);
    // Ident 40 lies inside the pool, so freeing it adds no message and it is the next one handed
    // out.
    FreeNetworkIdent(40);
    EXPECT_EQ(NextFreeNetworkIdent(), 40);
    EXPECT_EQ(shownTexts(), (QStringList{"Invalid ident. [NextFreeNetworkIdent]", "Invalid ident. [FreeNetworkIdent]",
                                         "Invalid ident. [FreeNetworkIdent]"}));

    sink().Reset();
    TagSigSysIdent(3, 1);
    EXPECT_EQ(NextFreeSigSysIdent(3), 2);
    EXPECT_EQ(NextFreeSigSysIdent(2), 1); // each kind has its own pool
    TagSigSysIdent(6, 5);                 // no pool: nothing, silently
    EXPECT_TRUE(sink().shown.empty());
    // Asking kind 1, "NONE", for an ident gives 101 and a message, whereas tagging under the
    // unknown kind 6 passed in silence.
    EXPECT_EQ(NextFreeSigSysIdent(1), 101);
    TagSigSysIdent(4, 101);
    EXPECT_EQ(shownTexts(), (QStringList{"Invalid NONE ident. 101", "Invalid GStar ident. 101"}));
}

TEST_F(IdentPools, RebuiltFromTheTables)
{
    AddRow(g_rsScanGroup, {{"ScanGroupID", 7}});
    AddRow(g_rsScanGroup, {{"ScanGroupID", 8}});
    AddRow(g_rsChannel, {{"ChanID", 7}});
    AddRow(g_rsNetwork, {{"NetworkID", 3}});
    AddRow(g_rsSelcall, {{"SelcallID", 4}});
    AddRow(g_rsMDC1200, {{"MDC1200ID", 5}});
    AddRow(g_rsGStar, {{"GStarID", 6}});
    AddRow(g_rsTwoTone, {{"TwoToneID", 150}}); // outside the pool
    // The pools are filled again from the rows in the tables. The two-tone ident 150 is reported
    // and left out, and it does not keep the other pools from being filled.
    InitAllIdentArrays();
    EXPECT_EQ(g_IdentArray[7], 1); // both tables: the channel wins
    EXPECT_EQ(g_IdentArray[8], 2);
    EXPECT_TRUE(g_NetworkIdents[3]);
    EXPECT_TRUE(g_SelcallIdents[4]);
    EXPECT_TRUE(g_MDC1200Idents[5]);
    EXPECT_TRUE(g_GStarIdents[6]);
    EXPECT_EQ(shownTexts(), QStringList{"Invalid TwoTone ident. 150"});

    // A channel ident outside the pool ends the walk with a failure.
    sink().Reset();
    // The row that stops the walk is a scan group with ident 600. It surfaces as a subscript
    // error, not as the invalid-ident message that the two-tone row gave.
    AddRow(g_rsScanGroup, {{"ScanGroupID", 600}});
    InitIdentArray();
    EXPECT_EQ(shownTexts(), QStringList{"Error: 9 Subscript out of range [InitIdentArray]"});
}

TEST_F(IdentPools, ChannelAndScanGroupLookups)
{
    AddRow(g_rsChannel, Channel(4, "  NORTH "));
    AddRow(g_rsChannel, Channel(9, "SOUTH"));
    // Only the member field 16 is filled, so the membership test has to look that far to find
    // channel 9.
    QVariantMap group = {{"ScanGroupID", 20}, {"ScanGroupName", " ALL "}, {"ScanGroupMem16", "9"}};
    AddRow(g_rsScanGroup, group);
    InitIdentArray();
    // Puts the shared set on its only row; a look-up that walked this set to its end would leave
    // Eof true below.
    g_rsScanGroup->MoveFirst();
    EXPECT_TRUE(IsScanGroupMember("9"));
    EXPECT_FALSE(IsScanGroupMember("4"));
    EXPECT_FALSE(g_rsScanGroup->Eof()); // the shared set did not move
    // The index counts from 0 in the channel table: channel 4 is "0" and channel 9 is "1". Channel
    // 12 does not exist and gives "2", the number of channels.
    EXPECT_EQ(GetChannelIndex("9"), "1");
    EXPECT_EQ(GetChannelIndex("12"), "2");
    EXPECT_EQ(GetChannelOrScanGroupName(4), "NORTH");
    EXPECT_EQ(GetChannelOrScanGroupName(20), "ALL");
    EXPECT_EQ(GetChannelOrScanGroupName(0), "NONE");
    // Ident 0 and an ident found in neither table both read as "NONE", so the caller cannot tell
    // them apart.
    EXPECT_EQ(GetChannelOrScanGroupName(30), "NONE");

    AddRow(g_rsSelcall, {{"SelcallID", 1}, {"ANISequence", "123"}});
    AddRow(g_rsSelcall, {{"SelcallID", 2}, {"ANISequence", "NONE"}});
    EXPECT_TRUE(HasANISequence("Selcall", "1"));
    EXPECT_FALSE(HasANISequence("selcall", "2"));
    // A selcall system without a row sends no identity, wherever the shared
    // record set stands.
    g_rsSelcall->MoveFirst();
    EXPECT_FALSE(HasANISequence("Selcall", "3"));
    // The ID is compared as a whole; read as a condition, this text would match row 1.
    EXPECT_FALSE(HasANISequence("Selcall", "1 OR 1=1"));
    // For MDC1200 and GStar the answer is true without any row: neither ident has been added to a
    // table here.
    EXPECT_TRUE(GetANISequence("MDC1200", "77"));
    EXPECT_TRUE(HasANISequence("GStar", "NONE"));
    EXPECT_FALSE(HasANISequence("TwoTone", "1"));
    EXPECT_FALSE(HasANISequence("NONE", "1"));
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();

    // Channel 9 was a member above; once the temporary tables are deleted, the same question gives
    // false.
    DeleteTempTables();
    EXPECT_FALSE(IsScanGroupMember("9"));
}

TEST_F(IdentPools, SignallingTypesAndTheNewNetwork)
{
    EXPECT_EQ(GetNetworkCode("selcall"), 2);
    EXPECT_EQ(GetNetworkCode("TwoTone"), 5);
    EXPECT_EQ(GetNetworkCode("DTMF"), 1);
    // Code 1 stands for "NONE" and is also the answer for names that are not known, such as an
    // empty one.
    EXPECT_EQ(GetNetworkCode(""), 1);
    for (int code : {0, 1, 6, -1})
        EXPECT_EQ(GetNetworkName(code), "NONE");
    EXPECT_EQ(GetNetworkName(4), "GStar");

    for (int16_t id : {1, 2, 4})
        TagNetworkIdent(id);
    g_rsNetwork->AddNew();
    // Fills the row that AddNew has opened, so AddNew must come first and the caller still has to
    // call Update. With 1, 2 and 4 taken, it picks the gap at 3.
    SetNetworkRecord(*g_rsNetwork);
    EXPECT_EQ(g_rsNetwork->Field("NetworkID").toInt(), 3);
    g_rsNetwork->Update();
    EXPECT_TRUE(g_NetworkIdents[3]);
    const QVariantMap row = RowsOf("SELECT * FROM NetworkTable").value(0);
    const QVariantMap expected = {
        {"RxSignallingType", "NONE"}, {"TxSignallingID", "NONE"}, {"LeadingANI", "Disabled"},
        {"SelectiveCallMute", "0"},   {"DTMFID", "NONE"},         {"ANISuppressionTimer", "30"},
        {"EmergencyChannelType", "Current"}, {"EmergencyChannel", "NONE"}, {"NumberCallOuts", "3"},
        {"CallOutRepeatInterval", "5"}, {"CyclingType", "Fixed"}, {"NumberCycles", "30"},
        {"RxCycleTime", "10"},        {"TxCycleTime", "10"},       {"EmergencySequence", ""},
        {"CallOutType", "Disabled"},  {"SignallingEmphasis", "0"},
    };
    // Walks the expected fields only, so a further column of the table goes unchecked. Values are
    // compared as text.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(row.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();

    // An abandoned row keeps its ident taken.
    g_rsNetwork->AddNew();
    SetNetworkRecord(*g_rsNetwork);
    g_rsNetwork->CancelUpdate();
    // After the first row took 3, the next free ident is 5. It is tagged when the record is
    // filled, not at Update, so CancelUpdate does not give it back.
    EXPECT_TRUE(g_NetworkIdents[5]);
}

TEST_F(IdentPools, KeyFiltersAndSmallUtilities)
{
    // These filters return the key itself to let it through or 0 to swallow it; backspace, 8,
    // passes.
    EXPECT_EQ(CheckForNumericKeys('7'), '7');
    EXPECT_EQ(CheckForNumericKeys(8), 8);
    EXPECT_EQ(CheckForNumericKeys('.'), 0);
    EXPECT_EQ(FilterDecimalPointKey('.'), '.');
    EXPECT_EQ(FilterDecimalPointKey('a'), 0);
    // The capital N passes, the small n does not.
    EXPECT_EQ(FilterDecimalKey('N'), 'N');
    EXPECT_EQ(FilterDecimalKey('n'), 0);
    EXPECT_EQ(FilterDecimalKey('A'), 0);
    EXPECT_EQ(FilterDecimalKey(9), 9);
    EXPECT_TRUE(CheckForHexKeys("a"));
    EXPECT_FALSE(CheckForHexKeys("G"));
    EXPECT_TRUE(CheckForHexKeys(QString(QChar(8))));
    EXPECT_TRUE(CheckForHexKeys(QString(QChar(13))));
    // One character at a time: "AB" is refused although both characters are hex digits.
    EXPECT_FALSE(CheckForHexKeys("AB"));
    EXPECT_EQ(IntToBool(-3), 1);
    EXPECT_EQ(IntToBool(0), 0);
    // Differs from IntToBool: only 1 counts as true here, while IntToBool turns any non-zero
    // number into 1.
    EXPECT_FALSE(CheckValueToBool(2));
    EXPECT_TRUE(CheckValueToBool(1));
    Set({{"cboType", "Priority Scan"}});
    EXPECT_TRUE(IsStaticDataEqual("priority scan", "cboType"));
    EXPECT_FALSE(IsStaticDataEqual("X ", "txtNoSuchKey"));
    EXPECT_TRUE(sink().shown.empty());

    int16_t value = 32767;
    int16_t one = 1;
    // 32767 + 1 does not fit in 16 bits: the failure is reported and the variable keeps its old
    // value. Adding -40 then gives 32727.
    Incr(value, one);
    EXPECT_EQ(value, 32767);
    EXPECT_EQ(shownTexts(), QStringList{"Error: 6 Overflow [Incr]"});
    int16_t minus = -40;
    Incr(value, minus);
    EXPECT_EQ(value, 32727);
}

} // namespace
