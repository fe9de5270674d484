// The QEL item transforms: the product item and its model check, the
// function-key code maps, the band item and the radio-wide items 5 to 15
// and 20, each built from the settings and read back into them in the
// layouts of the QEL versions.
#include "test_generalitems.h"

#include "QelTestSupport.h"

#include "qel/QelItems.h"
#include "func/ProductCode.h"

using namespace mavek;
using mavektest::Settings;

namespace {

// Fixture for the item transforms. A case stores settings, builds an item with Export, or hands
// bytes to Import and reads the settings back with Get. Settings and the g_ globals outlive a
// single call, so the order of the steps within a case matters.
class QelItems : public mavektest::GeneralItemsTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first. The version globals are then given known values, because
        // imports change them: reading the product item overwrites g_QELVersion and
        // g_QELRadioVersionLow.
        GeneralItemsTest::SetUp();
        UseDefaultRadio();
        g_QELVersion = "0307";
        g_QELUnsupported.clear();
        g_QELRadioVersionLow = 0;
    }
    void TearDown() override
    {
        // Export lowers its flag by a plain assignment, which an exception from a transform would
        // skip. Clearing both flags here keeps such a failure from reaching the next case.
        g_QELImport = false;
        g_QELExport = false;
        g_QELVersion.clear();
        g_QELUnsupported.clear();
        GeneralItemsTest::TearDown();
    }

    static TransformFn Qel(int16_t number) { return mavektest::QelTransform(number); }
    // The item as the QEL writer builds it: its size at version "0307".
    QString Export(int16_t number, const Settings& settings = {})
    {
        // Adds to the stored settings and does not clear earlier ones, so a later Export without
        // settings builds from what the case stored before.
        Set(settings);
        // The flag is up from the item's set-up through the transform and down again before the
        // bytes are returned. The transform's result is kept in lastResult for the cases that
        // check it.
        g_QELExport = true;
        app::clsItem item;
        item.InitialiseItem(number);
        item.CreateItem();
        lastResult = Qel(number)(item, true);
        g_QELExport = false;
        return item.strItem();
    }
    // Reads the item's bytes as an import of a file of the version given.
    bool Import(int16_t number, const QString& hex, const char* version = "0307")
    {
        // Starting the log anew for each import means LogLines holds the repairs of the latest
        // import and none from the one before.
        StartErrorLog(QStringLiteral("Validation Errors on Reading File"));
        return mavektest::ImportQelItem(number, hex, version);
    }
    // Byte index counts whole bytes, two hex digits each. An index past the end yields an empty
    // string and so 0.
    static int Byte(const QString& hex, int index) { return hex.mid(2 * index, 2).toInt(nullptr, 16); }
    // An item of n bytes, zero but for the bytes given.
    static QString Bytes(int n, std::initializer_list<std::pair<int, int>> set = {})
    {
        // Each value is written as two upper-case hex digits over the zeros, 13 becoming "0D".
        // Values must stay within 0 to 255, since a third digit would shift all the bytes after
        // it.
        QString hex(2 * n, QLatin1Char('0'));
        for (const auto& [index, value] : set)
            hex.replace(2 * index, 2, QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper());
        return hex;
    }
    static QString Text(const QString& text) { return mavektest::QelTextHex(text); }
    bool Shown(const QString& part) const
    {
        // Matches a part of any message shown since the last sink().Reset(), so a case that
        // depends on a fresh message resets the sink first.
        for (const QString& t : shownTexts())
            if (t.contains(part))
                return true;
        return false;
    }
};

TEST_F(QelItems, KeyCodeMapsBothWays)
{
    // Codes 13, 26 and 27 have no index and give 0, so the indexes close up over them: 14 becomes
    // 13, 25 becomes 24 and 28 becomes 25. Beyond 29, code 128 passes unchanged while 30 and 255
    // fall to 0.
    const std::pair<int, int> toIndex[] = {{12, 12}, {13, 0}, {14, 13}, {25, 24}, {26, 0}, {27, 0},  {28, 25},
                                           {29, 26}, {30, 0}, {128, 128}, {255, 0}, {-1, 0}, {0, 0}};
    for (const auto& [code, index] : toIndex)
        EXPECT_EQ(QELGapToIndex(static_cast<int16_t>(code)), index) << code;
    // The reverse map works on text and opens the gaps again: 13 becomes 14, 25 becomes 28. Low
    // values come back as the very text given, which is why "07" keeps its zero, and 27 lies past
    // the last index and gives "0".
    const std::pair<const char*, const char*> toCode[] = {{"12", "12"}, {"13", "14"}, {"24", "25"}, {"25", "28"},
                                                         {"26", "29"}, {"27", "0"},  {"128", "128"}, {"-1", "0"},
                                                         {"07", "07"}};
    for (const auto& [index, code] : toCode)
        EXPECT_EQ(IndexToQELGap(index), code) << index;
    EXPECT_ANY_THROW(IndexToQELGap("X"));
    // Going from index to code and back must return each index from 0 to 26. The opposite round
    // trip cannot hold for every code, as 13, 26 and 27 all read as 0.
    for (int index = 0; index <= 26; ++index)
        EXPECT_EQ(QELGapToIndex(static_cast<int16_t>(IndexToQELGap(QString::number(index)).toInt())), index);
}

TEST_F(QelItems, ModelCheckOfTheProductText)
{
    const QString noEquivalent =
        "No equivalent KV4700 Radio Model to the BEXA 3903, unable to import data file.";
    const QString notValid = "Not a valid BEXA model data import file.";
    struct Case {
        const char* text;
        bool accepted;
        int model;
        const char* rewritten;
        QString message;
    };
    // An accepted text has its first nine characters replaced by the radio's name and keeps the
    // rest: "QEL-H2510" plus "3020000" becomes "KV4715" plus "3020000". The digits after the band
    // letter and the 2 choose the model, 4 giving 14, 5 giving 15 and 6 giving 16. Case and the
    // hyphen count.
    const Case cases[] = {
        {"QEL-H2410307", true, 14, "KV4710307", {}},
        {"QEL-H2510302", true, 15, "KV4715302", {}},
        {"QEL-H2610307", true, 16, "KV4720307", {}},
        {"QEL-H2510", true, 15, "KV4715", {}},
        {"QEL-H25103020000", true, 15, "KV47153020000", {}},
        {"QEL-H2810307", false, 16, "QEL-H2810307", noEquivalent},
        {"QEL-H2710307", false, 16, "QEL-H2710307", notValid},
        {"QEL-H2A10307", false, 16, "QEL-H2A10307", notValid},
        {"qel-H2510307", false, 16, "qel-H2510307", notValid},
        {"QEL_H2510307", false, 16, "QEL_H2510307", notValid},
        {"", false, 16, "", notValid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each row starts from model 16, and the refused rows expect 16 and their own text back,
        // so a refusal must leave both as they were.
        g_RadioModel = 16;
        sink().Reset();
        QString text = c.text;
        EXPECT_EQ(ConvertQELModel(text), c.accepted);
        EXPECT_EQ(g_RadioModel, c.model);
        EXPECT_EQ(text, c.rewritten);
        if (c.message.isEmpty())
        {
            EXPECT_TRUE(sink().shown.empty());
        }
        else
            EXPECT_TRUE(Shown(c.message)) << shownTexts().join('|').toStdString();
    }
}

TEST_F(QelItems, ProductItemSetsTheModelAndTheVersionOfTheLaterItems)
{
    // A K6 radio of compliance code 3 imports a file without its band item:
    // the product code keeps naming the band the configuration has.
    g_BandCode = "K6";
    g_BandIndex = 8;
    g_ComplianceCode = "3";
    g_RadioVersion = "0000";
    // The text splits into "QEL-K2510", the version "0302" and the radio version "0013". The
    // resulting code is put together from K6, bandwidth 2, tier 5, product type 1 and compliance
    // code 3.
    ASSERT_TRUE(Import(0, Text("QEL-K251003020013"), "0307"));
    EXPECT_EQ(g_RadioModel, 15);
    EXPECT_EQ(g_RadioTier, 5);
    EXPECT_EQ(g_ProductType, 1);
    EXPECT_TRUE(g_ProductCodeValid);
    EXPECT_EQ(g_ProductCode, "KVCK62513");
    EXPECT_EQ(Get("txtProductCode"), "KVCK62513");
    EXPECT_EQ(Get("cboRadioModel"), "4715");
    EXPECT_EQ(g_QELVersion, "0302");
    EXPECT_EQ(g_RadioVersion, "0013");
    // The low two digits of the radio version are read as hex, so "0013" gives 0x13, which is 19
    // in decimal.
    EXPECT_EQ(g_QELRadioVersionLow, 0x13);
    // Item sizes are taken when an item is initialised with the import flag up. They follow the
    // "0302" found in the product text, not the "0307" the import was started with. Item 12 has 34
    // bytes here, while at "0307" its export reaches byte 34, a thirty-fifth.
    g_QELImport = true;
    app::clsItem nine, twelve;
    nine.InitialiseItem(9);
    twelve.InitialiseItem(12);
    g_QELImport = false;
    EXPECT_EQ(nine.intItemSize(), 2);
    EXPECT_EQ(twelve.intItemSize(), 34);

    // Thirteen characters: the radio version stays.
    ASSERT_TRUE(Import(0, Text("QEL-H26100206"), "0307"));
    EXPECT_EQ(g_RadioVersion, "0013");
    // The version is the four characters after the first nine, so it is read even when no radio
    // version follows it.
    EXPECT_EQ(g_QELVersion, "0206");
    EXPECT_EQ(g_RadioModel, 16);

    // Refused models leave the import and say why.
    sink().Reset();
    EXPECT_FALSE(Import(0, Text("QEL-H2810307"), "0307"));
    EXPECT_TRUE(Shown("3903"));
}

TEST_F(QelItems, ProductItemExport)
{
    struct Case {
        const char* productCode;
        const char* radioVersion;
        const char* text;
    };
    // The band shrinks to one letter, H5 becoming H and H6 becoming I, and the last four digits of
    // the product code follow unchanged. An empty radio version goes out as "0000".
    const Case cases[] = {
        {"KVCH62610", "", "QEL-I2610" "0307" "0000"},
        {"KVCH52510", "1A2B", "QEL-H2510" "0307" "1A2B"},
    };
    for (const Case& c : cases) {
        g_ProductCode = c.productCode;
        g_RadioVersion = c.radioVersion;
        EXPECT_EQ(Export(0), Text(c.text)) << c.productCode;
        EXPECT_TRUE(lastResult);
    }
    EXPECT_EQ(g_RadioVersion, "1A2B");
    // The "0000" is not just written to the item: the export also stores it in the global, which
    // is cleared here so that the change shows.
    g_RadioVersion.clear();
    g_ProductCode = "KVCH62610";
    Export(0);
    EXPECT_EQ(g_RadioVersion, "0000");
}

TEST_F(QelItems, BandItemBytesAndRefusedBands)
{
    const QString h5 = Export(42);
    // Byte 0 is skipped. Byte 1 is 32 here, and the four bytes after it are the ones the table
    // below lists for each band.
    EXPECT_EQ(h5.mid(2), "32233C1C30");
    struct Band {
        const char* code;
        int16_t index;
        const char* steps;
    };
    const Band bands[] = {{"A4", 1, "90B88D60"}, {"B1", 2, "10B80D60"}, {"D1", 4, "10B80D60"}, {"K6", 8, "233C1C30"}};
    // The writer builds items for bands that the import refuses, so the bytes made here serve as
    // input for the import checks below.
    QMap<QString, QString> built;
    for (const Band& b : bands) {
        g_BandCode = b.code;
        g_BandIndex = b.index;
        built[b.code] = Export(42);
        EXPECT_EQ(built[b.code].mid(4), b.steps) << b.code;
    }

    // The import refuses the bands the radios lack, and changes nothing.
    for (const char* refused : {"A4", "D1"}) {
        SCOPED_TRACE(refused);
        // The export loop left the band globals at K6. Going back to the default H5 radio gives
        // the refusal a known state to leave untouched.
        UseDefaultRadio();
        Set({{"cboBand", "unchanged"}});
        sink().Reset();
        EXPECT_FALSE(Import(42, built[refused]));
        EXPECT_TRUE(Shown(QString("Band Type %1 is not supported by KV4700 Radios. Unable to read data file.").arg(refused)));
        EXPECT_EQ(g_ProductCode, "KVCH52610");
        EXPECT_EQ(g_BandCode, "H5");
        EXPECT_EQ(Get("cboBand"), "unchanged");
    }
    // Any other band is taken with the universal bandwidth, whatever byte 1
    // holds.
    UseDefaultRadio();
    // The bandwidth starts at 1 and byte 1 is altered to 31, so the 2 found afterwards must have
    // been set by the import itself.
    g_Bandwidth = 1;
    QString k6 = built["K6"];
    k6.replace(2, 2, "31");
    ASSERT_TRUE(Import(42, k6));
    EXPECT_EQ(g_BandCode, "K6");
    EXPECT_EQ(g_Bandwidth, 2);
    EXPECT_EQ(Get("cboBand"), "K6 (806-870 MHz)");
    EXPECT_EQ(Get("cboBandWidth"), "Universal Band");
    EXPECT_EQ(g_ProductCode.mid(3, 3), "K62");
    EXPECT_EQ(Get("txtProductCode"), g_ProductCode);
}

TEST_F(QelItems, GeneralOptions)
{
    // Spanish is 4 in the language bits, the only bits of byte 1 set.
    const QString spanish = Export(5, {{"cboRadioMessageLanguage", "Spanish"}, {"cboMonFuncDisables", "Call Mutes"},
                                      {"cboMonStateAtPowerUp", "Inactive"}});
    // The language code fills the top three bits of byte 1: 4 shifted left by 5 is 0x80. The other
    // two settings are chosen so that they add no bits.
    EXPECT_EQ(Byte(spanish, 1), 0x80);
    // The default bottom microphone is always set.
    EXPECT_EQ(Byte(spanish, 4) & 0x08, 0x08);

    struct Language {
        int code;
        const char* text;
        bool logged;
    };
    // Code 3 is taken as English without a log line. Code 6 matches no language, so it is logged
    // with its number and replaced by English.
    for (const Language& l : {Language{4, "Spanish", false}, Language{3, "English", false}, Language{2, "French", false},
                              Language{6, "English", true}}) {
        // Bit 3 of byte 4 stands for the default bottom microphone. It is set in these items
        // because a clear bit would be reported as an unsupported feature.
        ASSERT_TRUE(Import(5, Bytes(5, {{1, l.code << 5}, {4, 0x08}})));
        EXPECT_EQ(Get("cboRadioMessageLanguage"), l.text) << l.code;
        EXPECT_EQ(LogLines(), l.logged ? QStringList{Line("Radio Message Language", QString::number(l.code), "1 (English)")}
                                       : QStringList{})
            << l.code;
    }
    // While the default data loads, the program's language.
    g_LoadingDefaultData = true;
    ASSERT_TRUE(Import(5, Bytes(5, {{1, 4 << 5}, {4, 0x08}})));
    // The item asks for Spanish, code 4, but the loading flag makes the import pass over it. The
    // flag is lowered at once so that the imports below read their bytes normally.
    EXPECT_EQ(Get("cboRadioMessageLanguage"), "English");
    g_LoadingDefaultData = false;

    // Tx inhibit code 1 is none.
    ASSERT_TRUE(Import(5, Bytes(5, {{3, 1 << 2}, {4, 0x08}})));
    EXPECT_EQ(Get("cboTxInhibit"), "NONE");
    EXPECT_EQ(LogLines(), QStringList{Line("Tx Inhibit", "1", "NONE")});

    // The receive polarity by band.
    EXPECT_EQ(Byte(Export(5, {{"cboRxDCSPolarity", "Normal"}}), 4) & 0x02, 0x02);
    // The polarity is still stored as Normal from the export above, so the same setting gives a
    // set bit on band H5 and a clear one on A4.
    g_BandCode = "A4";
    EXPECT_EQ(Byte(Export(5), 4) & 0x02, 0);
    g_BandCode = "H5";

    // Byte 4 bit 5 follows the radio version of the last file imported.
    g_QELRadioVersionLow = 13;
    EXPECT_EQ(Byte(Export(5), 4) & 0x20, 0);
    g_QELRadioVersionLow = 0;
    EXPECT_EQ(Byte(Export(5), 4) & 0x20, 0x20);
}

TEST_F(QelItems, GeneralOptionsVersionsAndUnsupportedFeatures)
{
    // Byte 1 bits 0 and 1, byte 2 bit 2 set and byte 4 bit 3 clear: four
    // features the radios lack, in this order.
    ASSERT_TRUE(Import(5, Bytes(5, {{1, 0x03}, {2, 0x04}, {4, 0xD0}}), "0206"));
    // The import adds each feature's name followed by "**", so the string is a list in the order
    // the bits are examined.
    EXPECT_EQ(g_QELUnsupported, "[Mon] Short Press**[Mon] Long Press**Fast CTCSS Decode Override**"
                                "Default Bottom Microphone**");
    // 0xD0 sets bits 7, 6 and 4 of byte 4, yet at "0206" the gate and the noise reduction stay off
    // and the countdown is Reset. The imports below show the same bits judged by version: bit 4
    // gives Continuous at "0204", and 0xC8 turns the noise reduction on at "0307".
    EXPECT_EQ(Get("chkFastCTCSSDecodeOverride"), "0");
    EXPECT_EQ(Get("chkTRMRxGate"), "0");
    EXPECT_EQ(Get("chkAudioNoiseReduction"), "0");
    EXPECT_EQ(Get("cboAutoQuietTimerCountdown"), "Reset");
    ASSERT_TRUE(Import(5, Bytes(5, {{4, 0x18}}), "0204"));
    EXPECT_EQ(Get("cboAutoQuietTimerCountdown"), "Continuous");
    ASSERT_TRUE(Import(5, Bytes(5, {{2, 0x04}, {4, 0xC8}}), "0307"));
    // Byte 2 bit 2, listed as unsupported at "0206", is an ordinary setting at "0307".
    EXPECT_EQ(Get("chkFastCTCSSDecodeOverride"), "1");
    EXPECT_EQ(Get("chkAudioNoiseReduction"), "1");
    EXPECT_EQ(Get("chkTRMRxGate"), "0");
    // Every export leaves the unsupported bits and, at "0307", the gate bit 0.
    const QString all = Export(5, {{"chkTRMRxGate", "1"}, {"chkFastCTCSSDecodeOverride", "1"}});
    // The gate and the decode override were both stored as "1" for this export, so the zeros come
    // from the writer and not from the settings.
    EXPECT_EQ(Byte(all, 1) & 0x0B, 0);
    EXPECT_EQ(Byte(all, 2) & 0x07, 0);
    EXPECT_EQ(Byte(all, 4) & 0x40, 0);
}

TEST_F(QelItems, EmergencyIndicatorTravelsInOneField)
{
    // Exported from the radio-wide indicator, imported into it again.
    const QString built = Export(5, {{"chkGlobalEmergencyIndicator", "1"}, {"chkDTMFEmergencyIndicator", "0"}});
    EXPECT_EQ(Byte(built, 3) & 0x80, 0x80);
    // Cleared before the import, so the "1" read afterwards must have come out of the item.
    Set({{"chkGlobalEmergencyIndicator", "0"}});
    ASSERT_TRUE(Import(5, built));
    EXPECT_EQ(Get("chkGlobalEmergencyIndicator"), "1");
    EXPECT_EQ(Get("chkDTMFEmergencyIndicator"), "0");
}

TEST_F(QelItems, AMissingPinIsNoPin)
{
    EXPECT_EQ(Byte(Export(5, {{"txtUserSecurityPIN", "1234"}}), 2) & 0x40, 0x40);
    EXPECT_EQ(Byte(Export(5, {{"txtUserSecurityPIN", "NONE"}}), 2) & 0x40, 0);
    // Bit 6 of byte 2 says whether a PIN exists. With the row deleted, a lookup gives "X", which
    // must count as no PIN, just as the text "NONE" does, instead of being taken for one.
    g_DB->Execute("DELETE FROM StaticDataTable WHERE FieldID = 'txtUserSecurityPIN'");
    ASSERT_EQ(Get("txtUserSecurityPIN"), "X");
    EXPECT_EQ(Byte(Export(5), 2) & 0x40, 0);
    EXPECT_TRUE(lastResult);
}

TEST_F(QelItems, SelcallOptions)
{
    const Settings on = {{"chkSelcallEnabled", "1"}, {"chkGroupDailling", "1"}, {"chkSelcallSideTones", "1"},
                         {"chkEmergencyIndicator", "1"}, {"cboLeadingANI", "Enabled"}, {"chkRandomANI", "0"},
                         {"chkTrailingANI", "0"}, {"chkANIDecoding", "0"}, {"chkProceedToTalkTone", "1"},
                         {"chkToneBlanking", "1"}, {"chkForcedAudioMute", "1"}, {"chkRMRCallClear", "1"},
                         {"cboEmergencyCallOut", "Repeat Until Acknowledged"}, {"chkAutoRadioReset", "1"},
                         {"chkSeq1AutoAck", "1"}, {"chkSeq2AutoAck", "0"}, {"chkPCDAutoAck", "1"}};
    // Without selcall only the flag, the audio mute, the emergency call-out
    // and reset and the acknowledgements are written.
    g_SelcallEnabled = false;
    const QString off = Export(6, on);
    // The whole item is compared: the options stored as "1" above must leave no other bit behind
    // while selcall is off.
    EXPECT_EQ(off, Bytes(6, {{0, 0x01}, {4, 0xC4}, {5, 0x21}}));
    g_SelcallEnabled = true;
    // Nothing but the selcall flag has changed since the last export, so the additional bits come
    // from settings stored earlier. In byte 3, 0x20 is the proceed-to-talk tone, which model 17
    // then drops.
    const QString full = Export(6);
    EXPECT_EQ(Byte(full, 3), 0x12 | 0x20);
    EXPECT_EQ(Byte(full, 1) & 0x20, 0x20);
    // Another model: no proceed-to-talk tone.
    g_RadioModel = 17;
    EXPECT_EQ(Byte(Export(6), 3) & 0x20, 0);
    g_RadioModel = 16;

    ASSERT_TRUE(Import(6, Bytes(6, {{3, 0x10}}), "0205"));
    // The import writes the enable flag from byte 0 into the global, which later exports obey. The
    // tone was stored as "1" before, so its "0" was written by the import.
    EXPECT_FALSE(g_SelcallEnabled);
    EXPECT_EQ(Get("cboLeadingANI"), "Enabled");
    EXPECT_EQ(Get("chkProceedToTalkTone"), "0");
    ASSERT_TRUE(Import(6, Bytes(6, {{0, 0x01}, {1, 0xE0}}), "0205"));
    EXPECT_TRUE(g_SelcallEnabled);
    EXPECT_EQ(Get("chkEmergencyIndicator"), "1");
    EXPECT_EQ(Get("chkDoubleKeypressActivation"), "1");
    // The same bytes are read under two versions. The emergency ANI is left off at "0205" and
    // taken from the item at "0206".
    EXPECT_EQ(Get("chkSelcallEmergencyANI"), "0");
    ASSERT_TRUE(Import(6, Bytes(6, {{0, 0x01}, {1, 0xE0}}), "0206"));
    EXPECT_EQ(Get("chkSelcallEmergencyANI"), "1");

    // A call-out text that is no choice: the message, then the item's.
    sink().Reset();
    const QString odd = Export(6, {{"cboEmergencyCallOut", "Twice"}});
    // Bit 6 was part of the 0xC4 written for Repeat Until Acknowledged. The unknown text leaves it
    // clear.
    EXPECT_EQ(Byte(odd, 4) & 0x40, 0);
    EXPECT_TRUE(Shown("Invalid data. [Item6 To File]"));
}

TEST_F(QelItems, UserSelectableParameters)
{
    const QString seven = Export(7, {{"chkUSPAudibleIndicatorsIS", "2"}, {"chkUSPKeypressConfidenceTonesIS", "1"},
                                     {"cboUSPAudibleIndicatorsLevelIS", "High"}, {"chkRoamsweepIS", "1"},
                                     {"chkUSPRSSIIndicatorIS", "1"}});
    EXPECT_EQ(Byte(seven, 0) & 0x07, 0x05);
    EXPECT_EQ(Byte(seven, 1) & 0xA0, 0xA0);
    ASSERT_TRUE(Import(7, seven, "0500"));
    // Not every value survives the round trip: the roam sweep box stored as "1" reads as "0" at
    // "0500", and the audible indicators stored as "2" come back as "0".
    EXPECT_EQ(Get("chkRoamsweepIS"), "0");
    EXPECT_EQ(Get("chkUSPAudibleIndicatorsIS"), "0");
    // "kept" is a marker that no import writes. Finding it afterwards proves that the import left
    // the setting alone, here because of the version "0202".
    Set({{"chkUSPRSSIIndicatorIS", "kept"}});
    ASSERT_TRUE(Import(7, seven, "0202"));
    EXPECT_EQ(Get("chkUSPRSSIIndicatorIS"), "kept");

    // Item 8 with every menu box missing: the fixed bits only in bytes 0
    // and 1.
    g_DB->Execute("DELETE FROM StaticDataTable WHERE FieldID LIKE 'chk%IM'");
    const QString eight = Export(8);
    EXPECT_EQ(Byte(eight, 0), 0xE0);
    EXPECT_EQ(Byte(eight, 1), 0x66);
    // No user scan group and no channel signalling presets.
    EXPECT_EQ(Byte(eight, 2) & 0x0C, 0x0C);
    // These bits are reversed: they are set while the thing is absent. One scan group marked as
    // the user's clears bit 2.
    AddRow(g_rsScanGroup, {{"ScanGroupID", 1}, {"ScanGroupUser", "1"}});
    EXPECT_EQ(Byte(Export(8), 2) & 0x04, 0);
    // Reversed on reading too.
    ASSERT_TRUE(Import(8, Bytes(3, {{0, 0x01}, {1, 0x80}, {2, 0x40}}), "0203"));
    EXPECT_EQ(Get("chkUSPKeypressConfidenceTonesIM"), "0");
    EXPECT_EQ(Get("chkUSPAudibleIndicatorsIM"), "1");
    EXPECT_EQ(Get("chkUSPRSSIIndicatorIM"), "0");
    // The menu rows were deleted above. The import creates those it has values for, so "X" means
    // that the contrast box was not written at "0203".
    EXPECT_EQ(Get("chkContrastAdjustmentIM"), "X");
}

TEST_F(QelItems, DefaultModeAndChannelSelector)
{
    EXPECT_EQ(Byte(Export(9, {{"cboDefaultMode", "Address Book"}, {"cboChannelSelector", "Reassign"}}), 0), 5);
    EXPECT_EQ(Byte(Export(9), 1), 2);
    sink().Reset();
    // An unknown mode is written as 0 along with the message, so the byte still has a defined
    // value.
    EXPECT_EQ(Byte(Export(9, {{"cboDefaultMode", "Sideways"}}), 0), 0);
    EXPECT_TRUE(Shown("Invalid default mode. [Item9 To File]"));

    struct Case {
        int model;
        int code;
        const char* text;
        bool logged;
    };
    // The model decides which codes count: 2 is Selcall on model 16 but is logged and replaced by
    // Channel on model 14. Code 9 is refused even on model 16.
    for (const Case& c : {Case{16, 2, "Selcall", false}, Case{14, 2, "Channel", true}, Case{14, 6, "Menu", false},
                          Case{16, 9, "Channel", true}}) {
        g_RadioModel = c.model;
        ASSERT_TRUE(Import(9, Bytes(2, {{0, c.code}, {1, 3}}), "0302"));
        EXPECT_EQ(Get("cboDefaultMode"), c.text) << c.code;
        EXPECT_EQ(LogLines(), c.logged ? QStringList{Line("DefaultMode", QString::number(c.code), "Channel")}
                                       : QStringList{});
        EXPECT_EQ(Get("cboChannelSelector"), "Zones - Channel Selection");
    }
    ASSERT_TRUE(Import(9, Bytes(2, {{0, 1}, {1, 7}}), "0302"));
    // An unknown selector code such as 7 becomes Normal without a log line, unlike an unknown
    // default mode.
    EXPECT_EQ(Get("cboChannelSelector"), "Normal");
    EXPECT_TRUE(LogLines().isEmpty());
    // At "0301" the item is a single byte, so there is no selector to read and Normal stands in
    // for it.
    ASSERT_TRUE(Import(9, Bytes(1, {{0, 1}}), "0301"));
    EXPECT_EQ(Get("cboChannelSelector"), "Normal");
    // Item 11 is four zero bytes.
    EXPECT_EQ(Export(11), Bytes(4));
}

TEST_F(QelItems, Timers)
{
    const QString built = Export(12, {{"txtTransmitKeyUpDelay", "250"}, {"txtInterdigitHoldTime", "255"},
                                      {"txtSubaudibleLeadOutDelay", "120"}, {"txtAutoAckDelay", "1500"},
                                      {"txtANISuppressionTimer", "60"}, {"txtSelcallTxTolerance", "200"}});
    // These timers go out in tens, and a remainder rounds up: 250 gives 25 and 255 gives 26.
    EXPECT_EQ(Byte(built, 14), 25);
    EXPECT_EQ(Byte(built, 15), 26);
    EXPECT_EQ(Byte(built, 34), 2);
    // Without selcall the selcall defaults.
    EXPECT_EQ(Byte(built, 24), 5);
    EXPECT_EQ(Byte(built, 27), 30);
    EXPECT_EQ(Byte(built, 30), 10);
    g_SelcallEnabled = true;
    const QString selcall = Export(12);
    // The stored values replace the defaults once selcall is on, each in its own unit: 1500 in
    // hundreds is 15, 60 is written as it stands and 200 in tens is 20.
    EXPECT_EQ(Byte(selcall, 24), 15);
    EXPECT_EQ(Byte(selcall, 27), 60);
    EXPECT_EQ(Byte(selcall, 30), 20);
    // The KV4710 has no channel reversion.
    g_RadioModel = 14;
    EXPECT_EQ(Byte(Export(12, {{"txtChannelReversionTimer", "30"}}), 2), 0);
    g_RadioModel = 16;

    QString file = selcall;
    // Byte 19 is the group hold time in hundreds. FB is 251, hence 25100, which is refused, logged
    // and replaced by 500.
    file.replace(2 * 19, 2, "FB");
    ASSERT_TRUE(Import(12, file));
    EXPECT_EQ(LogLines(), QStringList{Line("Group Hold Time", "25100", "500")});
    EXPECT_EQ(Get("txtGroupHoldTime"), "500");
    EXPECT_EQ(Get("txtInvalidConformationDelay"), "20");
    EXPECT_EQ(Get("txtHMSHandsetInactivityTimer"), "0");

    // A version "0202" file: 31 bytes, the later timers their defaults.
    Set({{"txtSelcallTxTolerance", "kept"}});
    // 62 hex digits are the first 31 bytes. Zeroing byte 14 adds a second repair, and the log
    // lists the two in byte order.
    ASSERT_TRUE(Import(12, file.left(62).replace(2 * 14, 2, "00"), "0202"));
    EXPECT_EQ(LogLines(), (QStringList{Line("Transmit Key Up Delay", "0", "500"), Line("Group Hold Time", "25100", "500")}));
    // Byte 30, the tolerance in the longer layout, still lies within these 31 bytes, but at "0202"
    // the setting is not touched.
    EXPECT_EQ(Get("txtSelcallTxTolerance"), "kept");
    EXPECT_EQ(Get("txtSuppressionTimer"), "0");
    EXPECT_EQ(Get("txtLWInactivityTimer"), "30");
    EXPECT_EQ(Get("txtLWWarningTimer"), "30");
    EXPECT_EQ(Get("txtSubaudibleLeadOutDelay"), "0");
}

TEST_F(QelItems, FunctionKeyLayoutsByVersion)
{
    // "0307": external short presses at 4 and 6, the overrides at 8 and 9,
    // the top key at 10 and 11.
    const QString built = Export(13, {{"cboFuncKey1Short", "25"}, {"cboFuncKey1Long", "30"}, {"cboExtFuncKey1Short", "2"},
                                      {"cboExtFuncKey1Long", "3"}, {"cboExtFuncKey2Short", "4"},
                                      {"cboExtFuncKey2Long", "14"}, {"cboFuncKey3Short", "5"}, {"cboFuncKey3Long", "6"},
                                      {"optFunctionKey3", "0"}});
    EXPECT_EQ(built.size(), 24);
    // The bytes hold codes, not the stored indexes: index 25 goes out as 28 and 14 as 15, while 30
    // is past the last index and becomes 0.
    EXPECT_EQ(Byte(built, 0), 28);
    EXPECT_EQ(Byte(built, 1), 0);
    EXPECT_EQ(Byte(built, 4), 2);
    EXPECT_EQ(Byte(built, 5), 3);
    EXPECT_EQ(Byte(built, 6), 4);
    EXPECT_EQ(Byte(built, 7), 15);
    EXPECT_EQ(Byte(built, 10), 5);
    EXPECT_EQ(Byte(built, 11), 6);
    // Option 128 takes the place of the top key's short press in byte 10. The long press, still
    // stored as 6, is then written as 0.
    const QString shortMenu = Export(13, {{"optFunctionKey3", "128"}});
    EXPECT_EQ(Byte(shortMenu, 10), 128);
    EXPECT_EQ(Byte(shortMenu, 11), 0);

    struct Layout {
        const char* version;
        int bytes;
        int extLong1, extLong2, increase, topKey;
    };
    // The numbers are byte offsets, and -1 means that the layout has no top key. The two external
    // short presses inserted at "0307" push the later bytes along.
    for (const Layout& l : {Layout{"0206", 8, 4, 5, 6, -1}, Layout{"0301", 10, 4, 5, 6, 8}, Layout{"0307", 12, 5, 7, 8, 10}}) {
        SCOPED_TRACE(l.version);
        // The external short presses start at 9 to show that layouts without them reset them to 0.
        // The top key's settings start as "kept" because a layout without that key must not write
        // them.
        Set({{"cboExtFuncKey1Short", "9"}, {"cboExtFuncKey2Short", "9"}, {"cboFuncKey3Short", "kept"},
             {"cboFuncKey3Long", "kept"}, {"optFunctionKey3", "0"}});
        QString item = Bytes(l.bytes, {{0, 1}, {l.extLong1, 3}, {l.extLong2, 4}, {l.increase, 1}});
        if (l.topKey > 0)
            item.replace(2 * l.topKey, 4, "0506");
        ASSERT_TRUE(Import(13, item, l.version));
        EXPECT_EQ(Get("cboFuncKey1Short"), "1");
        EXPECT_EQ(Get("cboExtFuncKey1Long"), "3");
        EXPECT_EQ(Get("cboExtFuncKey2Long"), "4");
        EXPECT_EQ(Get("cboHMSVolIncreaseOverride"), "1");
        EXPECT_EQ(Get("cboExtFuncKey1Short"), "0");
        EXPECT_EQ(Get("cboExtFuncKey2Short"), "0");
        EXPECT_EQ(Get("cboFuncKey3Short"), l.topKey > 0 ? "5" : "kept");
        EXPECT_EQ(Get("cboFuncKey3Long"), l.topKey > 0 ? "6" : "kept");
        EXPECT_TRUE(LogLines().isEmpty()) << LogLines().join('|').toStdString();
    }
    ASSERT_TRUE(Import(13, Bytes(12, {{10, 128}, {11, 7}})));
    EXPECT_EQ(Get("optFunctionKey3"), "128");
}

TEST_F(QelItems, FunctionKeyRepairsAndTheHandsetMode)
{
    // 14, 13, 29 and 4: indexes 13, 0, 26 and 4; the handset mode code 13
    // is a feature the radios lack.
    ASSERT_TRUE(Import(13, Bytes(12, {{0, 14}, {1, 13}, {2, 29}, {3, 4}})));
    EXPECT_EQ(Get("cboFuncKey1Short"), "13");
    EXPECT_EQ(Get("cboFuncKey1Long"), "0");
    EXPECT_EQ(Get("cboFuncKey2Short"), "26");
    EXPECT_EQ(Get("cboFuncKey2Long"), "4");
    EXPECT_TRUE(LogLines().isEmpty());
    EXPECT_EQ(g_QELUnsupported, "HMS Handset Mode**");
    // A short-menu code on any key but the top key's short press is no
    // action: logged and None, and the import goes on.
    ASSERT_TRUE(Import(13, Bytes(12, {{0, 128}, {5, 128}})));
    EXPECT_EQ(Get("cboFuncKey1Short"), "0");
    EXPECT_EQ(Get("cboExtFuncKey1Long"), "0");
    EXPECT_EQ(LogLines(), (QStringList{Line("Function Key 1 Short Press", "128", "0"),
                                       Line("External Function Key 1 Long Press", "128", "0")}));
    // An override naming a key whose action is the handset mode, or no key.
    Set({{"cboFuncKey2Short", "13"}});
    // Override 3 names the key held in byte 2, whose code 14 is index 13, and 9 names no key at
    // all. Both are logged and set to 0.
    ASSERT_TRUE(Import(13, Bytes(12, {{2, 14}, {8, 3}, {9, 9}})));
    EXPECT_EQ(Get("cboHMSVolIncreaseOverride"), "0");
    EXPECT_EQ(Get("cboHMSVolDecreaseOverride"), "0");
    QStringList lines = LogLines();
    EXPECT_TRUE(lines.contains(Line("HMS Volume Increase Override", "3", "0"))) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains(Line("HMS Volume Decrease Override", "9", "0")));
}

TEST_F(QelItems, DataParameters)
{
    const QString built = Export(14, {{"txtDataIdentity", "AB"}, {"txtXOn", "11"}, {"txtXOff", "NONE"},
                                      {"txtDataControlStatus", "NONE"}, {"txtDataLeadInDelay", "500"},
                                      {"txtSDMAutoAckDelay", "500"}, {"cboTransparentModeBaudRate", "1200"}});
    EXPECT_EQ(Byte(built, 0), 0x20);
    // The identity letters use the low seven bits. Bit 7 of both bytes carries something else,
    // checked separately below, so it has to be masked off here.
    EXPECT_EQ(Byte(built, 6) & 0x7F, 'A');
    EXPECT_EQ(Byte(built, 7) & 0x7F, 'B');
    EXPECT_EQ(Byte(built, 1) & 0x80, 0x80);
    // The XOn text is hexadecimal: "11" is written as 17 and read back as "11".
    EXPECT_EQ(Byte(built, 8), 17);
    EXPECT_EQ(Byte(built, 10), 255);
    EXPECT_EQ(Byte(built, 11), 25);
    EXPECT_EQ(Byte(built, 13), 5);
    EXPECT_EQ(Byte(built, 6) & 0x80, 0x80);
    EXPECT_EQ(Byte(built, 7) & 0x80, 0x80);
    // Overwritten first, so that the values found after the import can only come from the item.
    Set({{"txtDataIdentity", "?"}, {"txtXOn", "?"}});
    ASSERT_TRUE(Import(14, built));
    EXPECT_EQ(Get("txtDataIdentity"), "AB");
    EXPECT_EQ(Get("txtXOn"), "11");
    EXPECT_EQ(Get("txtXOff"), "NONE");
    EXPECT_EQ(Get("cboTransparentModeBaudRate"), "1200");

    // The RTS layout of the versions "0500" to "0599".
    ASSERT_TRUE(Import(14, Bytes(14, {{0, 0x80}, {12, 6}}), "0510"));
    EXPECT_EQ(Get("chkInhibitRTS"), "1");
    EXPECT_EQ(Get("txtXOn"), "NONE");
    // Below "0203" the defaults of the later values, below "0207" the
    // transparent mode kept.
    Set({{"cboTransparentModeBaudRate", "kept"}, {"txtSDMWaitForAck", "?"}});
    // Eleven bytes end before byte 11, so the values that longer layouts hold from there on cannot
    // be read and must be filled in.
    ASSERT_TRUE(Import(14, Bytes(11), "0202"));
    EXPECT_EQ(Get("cboTransparentModeBaudRate"), "kept");
    EXPECT_EQ(Get("txtSDMWaitForAck"), "6");
    EXPECT_EQ(Get("chkSDMAutoAck"), "1");
    // "0200": the defaults without reading the item.
    Set({{"txtDataIdentity", "?"}});
    ASSERT_TRUE(Import(14, QString(), "0200"));
    EXPECT_EQ(Get("txtDataIdentity"), "NONE");
    EXPECT_EQ(Get("txtDataLeadInDelay"), "500");
}

TEST_F(QelItems, RstOffsetAndPowerUpMessage)
{
    // The item goes out as 00 even with the box on, so the setting does not travel in the exported
    // file.
    EXPECT_EQ(Export(15, {{"chkRSTOffset", "1"}}), "00");
    ASSERT_TRUE(Import(15, "07"));
    EXPECT_EQ(Get("chkRSTOffset"), "1");

    // The KV4700's name goes out as the earlier family's and comes back.
    const QString built = Export(20, {{"txtPowerUpMessage1", "DOLV KV4700"}, {"txtPowerUpMessage2", "FLEET"}});
    // 18 is hex for 24, the length of the text, made of two lines of 12 characters. Recognising
    // the radio's name in the first line replaces both lines, so "FLEET" is lost and the second
    // line comes back as "SERIES RADIO".
    EXPECT_EQ(built, "18" + Text("DOLV  BEXA  SERIES RADIO"));
    ASSERT_TRUE(Import(20, built));
    EXPECT_EQ(Get("txtPowerUpMessage1"), "DOLV KV4700");
    EXPECT_EQ(Get("txtPowerUpMessage2"), "SERIES RADIO");
    // The name is recognised with its spaces placed differently, as long as the two lines still
    // fill 12 characters each.
    ASSERT_TRUE(Import(20, "18" + Text(" DOLV  BEXA SERIES RADIO")));
    EXPECT_EQ(Get("txtPowerUpMessage1"), "DOLV KV4700");
    ASSERT_TRUE(Import(20, "18" + Text("ABC~        SERIES RADIO")));
    EXPECT_EQ(Get("txtPowerUpMessage1"), "DOLV");
    // The log quotes the refused line at its full 12 characters, padding included. Only the first
    // line is replaced, by the default text.
    EXPECT_EQ(LogLines(), QStringList{Line("PowerUp Message 1", "ABC~        ", "DOLV")});
    // With both lines empty the length byte is 0 too, but the item keeps its full size of one
    // length byte and 24 characters.
    EXPECT_EQ(Export(20, {{"txtPowerUpMessage1", ""}, {"txtPowerUpMessage2", ""}}), Bytes(25));
    EXPECT_EQ(g_DynamicBytes1, 25);
}

} // namespace
