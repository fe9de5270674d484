// Item 5, the general options.
#include "test_generalitems.h"

#include "platform/Dictionary.h"

using namespace mavek;
using mavektest::Settings;

namespace {

class Item5 : public mavektest::GeneralItemsTest {};

// Everything on, each list at its non-zero option, a PIN and a DTMF
// emergency sequence.
const Settings kAllOn = {
    {"chkManualDTMFDialling", "1"},
    {"chkDTMFModeANITx", "1"},
    {"chkPTTShiftKey", "1"},
    {"chkDTMFRedialTx", "1"},
    {"chkDTMFLeadingANI", "1"},
    {"chkDTMFTrailingANI", "1"},
    {"txtDTMFEmergencySequence", "123"},
    {"cboLWCallType", "DTMF"},
    {"cboMonFuncDisables", "All Mutes"},
    {"chkFlatAudio", "1"},
    {"cboMonStateAtPowerUp", "Active"},
    {"cboRadioMessageLanguage", "Portuguese"},
    {"chkUseExtMicInEmergency", "1"},
    {"chkDoubleKeypressActivation", "1"},
    {"chkPTTReleaseVoting", "1"},
    {"cboListOperation", "Wrap Around"},
    {"chkChannelEntryLock", "1"},
    {"txtUserSecurityPIN", "123"},
    {"chkManDwnAccCon", "1"},
    {"chkRepeaterTalkAround", "1"},
    {"chkBacklightActivatedWhenMuteOpened", "1"},
    {"cboTxInhibit", "Mute"},
    {"cboUponErrorEvent", "Reset"},
    {"chkDataOptions", "1"},
    {"chkSDMOption", "1"},
    {"chkGlobalEmergencyIndicator", "1"},
    {"cboTxDCSPolarity", "Inverted"},
    {"cboRxDCSPolarity", "Inverted"},
    {"cboRxFilter", "All"},
    {"txtReverseToneBurstPhaseShift", "120"},
    {"cboAutoQuietTimerCountdown", "Reset"},
    {"chkDataPreDeEmphasis", "1"},
    {"chkAudioNoiseReduction", "1"},
};

} // namespace

// Each expected text is the five bytes of the item in hex, byte 0 first, and bit 4.5 means bit 5
// of byte 4. The default 0020000222 is thus 00 20 00 02 22: 0x20 is language 1 in the top three
// bits of byte 1, 0x02 in byte 3 is the backlight box being off, and 0x22 in byte 4 is normal
// receive polarity plus the band bit.
TEST_F(Item5, DatabaseValuesGiveTheseBytes)
{
    // Differences between the rows show single bits. From 0104 to 0101 byte 1 goes from DC to D4,
    // losing flat audio (1.3), and byte 2 from FD to FC, losing the microphone (2.0); at 0100 it
    // is F8, without double keypress (2.2). Phase 90 turns 22 into 2A, which is bit 4.3.
    const struct {
        const char* name;
        const char* version;
        const char* band;
        Settings settings;
        const char* bytes;
    } cases[] = {
        // English is 1, "Normal" receive polarity is 1 outside band A4, and
        // bit 4.5 marks a band other than A4; the backlight box is inverted.
        {"defaults", "0104", "H5", {}, "0020000222"},
        {"defaults in band A4", "0104", "A4", {}, "0020000200"},
        // Bits 0.4 to 0.7 only below 101; flat audio and the external
        // microphone only above 101; double keypress above 100.
        {"all on", "0104", "H5", kAllOn, "0FDCFDFDFD"},
        {"all on at 0102", "0102", "H5", kAllOn, "0FDCFDFDFD"},
        {"all on at 0101", "0101", "H5", kAllOn, "0FD4FCFDFD"},
        {"all on at 0100", "0100", "H5", kAllOn, "FFD4F8FDFD"},
        {"all on in band A4", "0104", "A4", kAllOn, "0FDCFDFDDF"},
        {"receive polarity normal in A4", "0104", "A4", {{"cboRxDCSPolarity", "Normal"}}, "0020000200"},
        {"receive polarity other text in A4", "0104", "A4", {{"cboRxDCSPolarity", "Reversed"}}, "0020000202"},
        {"phase 180 writes 0", "0104", "H5", {{"txtReverseToneBurstPhaseShift", "180"}}, "0020000222"},
        {"phase other than 180", "0104", "H5", {{"txtReverseToneBurstPhaseShift", "90"}}, "002000022A"},
        {"busy tx inhibit", "0104", "H5", {{"cboTxInhibit", "Busy"}}, "0020000A22"},
        {"unknown language is English", "0104", "H5", {{"cboRadioMessageLanguage", "Klingon"}}, "0020000222"},
        {"PIN NONE", "0104", "H5", {{"txtUserSecurityPIN", "NONE"}}, "0020000222"},
        {"missing DTMF sequence counts as one", "0100", "H5", {{"txtDTMFEmergencySequence", "X"}}, "4020000222"},
    };
    // Keeps the starting value of every setting that the table can change. What a case sets stays
    // set, so without this the "all on" values would leak into the cases after it.
    Settings defaults;
    for (auto it = kAllOn.begin(); it != kAllOn.end(); ++it)
        defaults[it.key()] = Get(it.key());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Set(defaults);
        g_DatabaseVersion = c.version;
        g_BandCode = c.band;
        EXPECT_EQ(Build(5, c.settings), c.bytes);
        EXPECT_TRUE(lastResult);
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
    }
}

TEST_F(Item5, LanguageCodes)
{
    const struct {
        const char* language;
        int code;
    } languages[] = {{"English", 1}, {"French", 2},     {"German", 3}, {"Spanish", 4},
                     {"Italian", 5}, {"Portuguese", 6}, {"Dutch", 1}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        const QString bytes = Build(5, {{"cboRadioMessageLanguage", l.language}});
        // Characters 2 and 3 are byte 1, with the language code in its top three bits: Portuguese,
        // 6, gives 6 << 5 = 192, "C0". Dutch is not in the list and is written as English, "20".
        EXPECT_EQ(bytes.mid(2, 2), QString::number(l.code << 5, 16).toUpper().rightJustified(2, '0'));
        // Dutch is not read back: its bytes are those of English, so the name cannot return.
        if (l.code != 1 || QString(l.language) == "English") {
            ASSERT_TRUE(Read(5, bytes));
            EXPECT_EQ(Get("cboRadioMessageLanguage"), l.language);
        }
    }
    // Code 0 is English too, without a log line; 7 is repaired.
    ASSERT_TRUE(Read(5, "0000000222"));
    EXPECT_EQ(Get("cboRadioMessageLanguage"), "English");
    EXPECT_FALSE(g_ErrorLogged);
    // 0xE0 is 7 in the top three bits, a code without a language. It is replaced by English and
    // logged, whereas code 0 is accepted quietly.
    ASSERT_TRUE(Read(5, "00E0000222"));
    EXPECT_EQ(Get("cboRadioMessageLanguage"), "English");
    EXPECT_EQ(LogLines(), QStringList{Line("Radio Message Language", "7", "1 (English)")});
}

TEST_F(Item5, ATxInhibitTextThatIsNoOptionLeavesItsBitsZero)
{
    // The bytes equal the defaults because the inhibit bits stay 0. The message is shown, yet the
    // build still counts as successful.
    EXPECT_EQ(Build(5, {{"cboTxInhibit", "Sometimes"}}), "0020000222");
    EXPECT_EQ(shownTexts(), QStringList{"An error occurred in the SetByte Sub of clsItem."});
    EXPECT_TRUE(lastResult);
}

TEST_F(Item5, BytesGiveTheseDatabaseValues)
{
    g_DatabaseVersion = "0104";
    // The bytes that the writer test expects for "all on" at 0104, so this checks the way back.
    ASSERT_TRUE(Read(5, "0FDCFDFDFD"));
    for (auto it = kAllOn.begin(); it != kAllOn.end(); ++it) {
        // Not read: the writer derives these bits from other fields.
        if (it.key() == "txtDTMFEmergencySequence" || it.key() == "txtUserSecurityPIN" ||
            it.key() == "chkDTMFLeadingANI" || it.key() == "chkDTMFTrailingANI")
            continue;
        // The lone-worker call bit is no longer used: always selcall.
        const QString expected = it.key() == "cboLWCallType" ? "Selcall" : it.value();
        EXPECT_EQ(Get(it.key()), expected) << it.key().toStdString();
    }
    EXPECT_EQ(Get("chkDTMFLeadingANI"), "0"); // bits 0.4 and 0.5 are 0 in this item
    EXPECT_EQ(Get("txtUserSecurityPIN"), "NONE");
    EXPECT_FALSE(g_ErrorLogged);

    // The ANI boxes are read at every version; the receive polarity bit set
    // means "Normal" outside band A4 and "Inverted" in it.
    ASSERT_TRUE(Read(5, "30000000FF"));
    EXPECT_EQ(Get("chkDTMFLeadingANI"), "1");
    EXPECT_EQ(Get("chkDTMFTrailingANI"), "1");
    EXPECT_EQ(Get("cboRxDCSPolarity"), "Normal");
    EXPECT_EQ(Get("chkBacklightActivatedWhenMuteOpened"), "1");
    g_BandCode = "A4";
    ASSERT_TRUE(Read(5, "0000000002"));
    EXPECT_EQ(Get("cboRxDCSPolarity"), "Inverted");
}

TEST_F(Item5, OlderVersionsReadTheirOwnLayout)
{
    // The starting values are chosen so that a field which is read or cleared changes, while one
    // that is skipped can be told by its old value.
    Set({{"chkDoubleKeypressActivation", "1"}, {"chkFlatAudio", "1"}, {"chkUseExtMicInEmergency", "1"},
         {"chkGlobalEmergencyIndicator", "1"}, {"chkDTMFEmergencyIndicator", "0"}});
    g_DatabaseVersion = "0100";
    // Flat audio, external microphone, bit 3.7 and the phase bit set.
    ASSERT_TRUE(Read(5, "000C018008"));
    // The bit is set in the data but has no meaning at this version, so the field is cleared and
    // not left at "1".
    EXPECT_EQ(Get("chkFlatAudio"), "0");
    EXPECT_EQ(Get("chkUseExtMicInEmergency"), "0");
    EXPECT_EQ(Get("chkDoubleKeypressActivation"), "1"); // not read below 101: kept
    EXPECT_EQ(Get("chkGlobalEmergencyIndicator"), "1");  // kept
    EXPECT_EQ(Get("chkDTMFEmergencyIndicator"), "1");    // bit 3.7 goes here below 101
    // At 0100 the phase bit is ignored and the result is 180; the same bit gives 120 at 0101
    // below.
    EXPECT_EQ(Get("txtReverseToneBurstPhaseShift"), "180");

    g_DatabaseVersion = "0101";
    ASSERT_TRUE(Read(5, "0008010008"));
    EXPECT_EQ(Get("chkFlatAudio"), "0");
    EXPECT_EQ(Get("chkUseExtMicInEmergency"), "0");
    // From 101 on the field is read: bit 2.2 is 0 in this item, so the "1" kept by the first read
    // now becomes "0".
    EXPECT_EQ(Get("chkDoubleKeypressActivation"), "0");
    EXPECT_EQ(Get("txtReverseToneBurstPhaseShift"), "120");
    EXPECT_FALSE(g_ErrorLogged);
}

TEST_F(Item5, TxInhibitCodeOneIsRepaired)
{
    // Byte 3 is 06, binary 0110: bit 1 is the backlight and bits 2 and 3 hold inhibit code 1. The
    // valid codes are 0 for none, 2 for "Busy" (0A) and 3 for "Mute".
    ASSERT_TRUE(Read(5, "0020000622"));
    EXPECT_EQ(Get("cboTxInhibit"), "NONE");
    EXPECT_EQ(LogLines(), QStringList{Line("Tx Inhibit", "1", "NONE")});
    EXPECT_TRUE(g_ErrorLogged);
}

TEST_F(Item5, ListsAreCodedInTheInterfaceLanguageAndTheDefaultDataTakesIt)
{
    plat::Dictionary french;
    ASSERT_TRUE(french.LoadFromData(R"({"format": "kv4700-dictionary/1", "source": "English",
        "languages": [{"name": "English", "code": "en"}, {"name": "French", "code": "fr"}],
        "texts": {"All Mutes": {"fr": "Tous"}, "Call Mutes": {"fr": "Appels"},
                  "French": {"fr": "Fran\u00e7ais"}, "German": {"fr": "Allemand"}}})"));
    french.SetLanguage(2);
    // The dictionary is local to this test, so the pointer is moved to the shipped one before the
    // test ends.
    g_Translator = &french;

    // 0x24 is English in the top bits, 0x20, plus 0x04 for all mutes. Options are matched by their
    // translated text, so stored settings depend on the interface language.
    EXPECT_EQ(Build(5, {{"cboMonFuncDisables", "Tous"}}).mid(2, 2), "24");
    EXPECT_EQ(Build(5, {{"cboMonFuncDisables", "All Mutes"}}).mid(2, 2), "20"); // the English text is no option
    // 0x64 is language 3 in the top bits plus the same 0x04.
    ASSERT_TRUE(Read(5, "0064000222"));                                          // German
    EXPECT_EQ(Get("cboMonFuncDisables"), "Tous");
    EXPECT_EQ(Get("cboRadioMessageLanguage"), "Allemand");

    g_LoadingDefaultData = true;
    // The very same bytes: while default data is loaded, the language code in the item is passed
    // over and the interface language, French, is stored.
    ASSERT_TRUE(Read(5, "0064000222"));
    EXPECT_EQ(Get("cboRadioMessageLanguage"), QString::fromUtf8("Fran\u00e7ais"));
    g_Translator = &mavektest::ShippedDictionary();
}

// Items 5 and 68 both ask whether a DTMF emergency sequence exists, by one
// rule: the text is not "NONE" in any case.
TEST_F(Item5, ASequenceIsWhatIsNotNoneInAnyCase)
{
    g_DatabaseVersion = "0100"; // item 5 carries the flag below 101
    const struct {
        const char* sequence;
        bool present;
    } cases[] = {{"NONE", false}, {"none", false}, {"None", false}, {"123", true}, {"*9#", true}};
    // Item 68 counts the DTMF presets in byte 7, and an emergency sequence adds one: 2 without it
    // and 3 with it.
    const int presets = 2;
    for (int i = 1; i <= presets; ++i)
        AddRow(g_rsDTMF, {{"DTMF_ID", i}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sequence);
        const QString item5 = Build(5, {{"txtDTMFEmergencySequence", c.sequence}});
        // Byte 0 shifted right by 6 leaves the flag in the lowest bit: "123" gives 0x40 and so 1.
        EXPECT_EQ((item5.left(2).toInt(nullptr, 16) >> 6) & 1, c.present ? 1 : 0);
        // No settings are passed, so item 68 is built from the sequence that the build of item 5
        // has just stored; the two calls must stay in this order.
        const QString item68 = Build(68);
        EXPECT_EQ(item68.mid(2 * 7, 2).toInt(nullptr, 16), presets + (c.present ? 1 : 0));
    }
    EXPECT_TRUE(IsNone("NONE"));
    EXPECT_TRUE(IsNone("nOnE"));
    // The text is not trimmed, and an empty one is not "NONE" either, so by this rule both count
    // as a sequence.
    EXPECT_FALSE(IsNone("NONE "));
    EXPECT_FALSE(IsNone("X"));
    EXPECT_FALSE(IsNone(""));
}
