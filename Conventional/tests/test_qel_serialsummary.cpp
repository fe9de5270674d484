// QEL items 39 and 50 (the serial number as its offset from 10000000), 40
// (the ESSN, imported only as set or not set), 43 (the memory summary) and
// 49 (read, not kept): the bytes built from the settings and read back, the
// values the items cannot carry, short items and counts too large for their
// bytes.
#include "test_generalitems.h"

#include "QelTestSupport.h"

#include "qel/QelItems.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "transforms/SerialNumberItems.h"

using namespace mavek;
using mavektest::Settings;

namespace {

class QelSerialSummary : public mavektest::GeneralItemsTest {
protected:
    void SetUp() override
    {
        GeneralItemsTest::SetUp();
        UseDefaultRadio();
        g_Item23DataSize = g_Item24DataSize = g_Item27DataSize = g_Item30DataSize = 0;
        g_Item26DataSize = 0;
    }
    void TearDown() override
    {
        mavektest::ResetQelRun();
        g_ScanGroupsRead = false;
        g_Item23DataSize = g_Item24DataSize = g_Item27DataSize = g_Item30DataSize = 0;
        g_Item26DataSize = 0;
        GeneralItemsTest::TearDown();
    }
    QString Export(int16_t number, const Settings& settings = {})
    {
        Set(settings);
        return mavektest::ExportQelItem(number, true, lastResult);
    }
    bool Import(int16_t number, const QString& hex)
    {
        StartErrorLog(QStringLiteral("Validation Errors on Reading File"));
        return mavektest::ImportQelItem(number, hex, "0307");
    }
    // Item 50 as the reader hands it on: to the transform of item 39.
    bool ImportItem50(const QString& hex)
    {
        StartErrorLog(QStringLiteral("Validation Errors on Reading File"));
        g_QELVersion = "0307";
        g_QELImport = true;
        app::clsItem item;
        item.InitialiseItem(50);
        item.setStrItem(hex);
        const bool read = TransformQELItem39(item, false);
        g_QELImport = false;
        return read;
    }
    static void Remove(const char* key)
    {
        g_DB->Execute(QStringLiteral("DELETE FROM StaticDataTable WHERE FieldID = '%1'").arg(QLatin1String(key)));
        ASSERT_EQ(Get(QLatin1String(key)), "X");
    }
    bool Shown(const QString& part) const
    {
        for (const QString& t : shownTexts())
            if (t.contains(part))
                return true;
        return false;
    }
    // The memory summary of an empty configuration: no rows, no power-up
    // message, no DTMF emergency sequence, no scan settings.
    void EmptyConfiguration()
    {
        DeleteTempTables();
        Set({{"txtPowerUpMessage1", ""}, {"txtPowerUpMessage2", ""}, {"txtDTMFEmergencySequence", NLSFmt("NONE")}});
        g_ScanGroupsRead = false;
    }
    static int Byte(const QString& hex, int index) { return hex.mid(2 * index, 2).toInt(nullptr, 16); }
    using WorkingDataRows = QMap<QString, QString>;
    static WorkingDataRows StaticRows()
    {
        WorkingDataRows rows;
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT FieldID, theData FROM StaticDataTable"), plat::dao::Snapshot);
        if (rs->RecordCount() > 0)
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
                rows[rs->Field("FieldID").toString()] = rs->Field("theData").toString();
        return rows;
    }
};

TEST_F(QelSerialSummary, SerialNumberOffsetInThreeBytes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"10000000", "000000"}, {"12345678", "23CACE"}, {"26777215", "FFFFFF"},
        // Numbers the item cannot carry go as 0.
        {"26777216", "000000"}, {"9999999", "000000"},   {"0", "000000"}, {"-12345678", "000000"},
    };
    for (const auto& [stored, hex] : cases) {
        EXPECT_EQ(Export(39, {{"txtRadioSerialNumber", stored}}), hex) << stored;
        EXPECT_TRUE(lastResult) << stored;
    }
    Remove("txtRadioSerialNumber");
    EXPECT_EQ(Export(39), "000000");
    EXPECT_TRUE(lastResult);
    // A serial number that is no number fails the item.
    sink().Reset();
    Export(39, {{"txtRadioSerialNumber", "12A45678"}});
    EXPECT_FALSE(lastResult);
    EXPECT_TRUE(Shown("QELItem39 Transformation Function")) << shownTexts().join('|').toStdString();
}

TEST_F(QelSerialSummary, SerialNumberImportFromItem39Or50)
{
    const std::pair<const char*, const char*> cases[] = {
        {"000000", "10000000"}, {"000001", "10000001"}, {"23CACE", "12345678"}, {"FFFFFF", "26777215"}};
    for (const auto& [hex, stored] : cases) {
        ASSERT_TRUE(Import(39, hex)) << hex;
        EXPECT_EQ(Get("txtRadioSerialNumber"), stored) << hex;
    }
    // Item 50 carries the number in its first three bytes; its fourth is
    // not read.
    ASSERT_TRUE(ImportItem50("23CACE7F"));
    EXPECT_EQ(Get("txtRadioSerialNumber"), "12345678");
    ASSERT_TRUE(ImportItem50("000001FF"));
    EXPECT_EQ(Get("txtRadioSerialNumber"), "10000001");
    EXPECT_TRUE(LogLines().isEmpty()) << g_ErrorLog.toStdString();
    // An item that ends before its third byte fails the import and stores
    // nothing.
    sink().Reset();
    EXPECT_FALSE(Import(39, "23CA"));
    EXPECT_EQ(Get("txtRadioSerialNumber"), "10000001");
    EXPECT_TRUE(Shown("QELItem39 Transformation Function")) << shownTexts().join('|').toStdString();
}

TEST_F(QelSerialSummary, EssnExportsOnlyANumber)
{
    const std::pair<QString, const char*> cases[] = {
        {"1193046", "123456"}, {"255", "0000FF"},  {"16777215", "FFFFFF"},
        {NLSFmt("SET"), "000000"}, {NLSFmt("NOT SET"), "000000"}};
    for (const auto& [stored, hex] : cases) {
        EXPECT_EQ(Export(40, {{"txtESSN", stored}}), hex) << stored.toStdString();
        EXPECT_TRUE(lastResult) << stored.toStdString();
    }
    Remove("txtESSN");
    EXPECT_EQ(Export(40), "000000");
    EXPECT_TRUE(lastResult);
    // A number wider than 24 bits: its first byte does not fit and stays 0.
    sink().Reset();
    EXPECT_EQ(Export(40, {{"txtESSN", "16777217"}}), "000001");
    EXPECT_TRUE(Shown("An error occurred in the SetByte Sub of clsItem.")) << shownTexts().join('|').toStdString();
    // Text that is no number fails the item.
    sink().Reset();
    Export(40, {{"txtESSN", "12AB"}});
    EXPECT_FALSE(lastResult);
    EXPECT_TRUE(Shown("QELItem40 Transformation Function")) << shownTexts().join('|').toStdString();
}

TEST_F(QelSerialSummary, EssnImportsAsSetOrNotSet)
{
    // The 24-bit number is read (a small ESSN has a high byte of 0); the
    // number itself is not kept, so a save of the program's own file cannot
    // write a number the configuration does not hold.
    for (const char* set : {"010000", "003456", "001234", "000001"}) {
        Set({{kESSNItemBytesKey, "ABCDEF"}, {"txtESSN", "NOT SET"}});
        ASSERT_TRUE(Import(40, set)) << set;
        EXPECT_EQ(Get("txtESSN"), NLSFmt("SET")) << set;
        EXPECT_EQ(Get(kESSNItemBytesKey), "") << set;
    }
    ASSERT_TRUE(Import(40, "000000"));
    EXPECT_EQ(Get("txtESSN"), NLSFmt("NOT SET"));
    EXPECT_TRUE(LogLines().isEmpty()) << g_ErrorLog.toStdString();
    EXPECT_FALSE(Import(40, ""));
    EXPECT_EQ(Get("txtESSN"), NLSFmt("NOT SET"));
}

TEST_F(QelSerialSummary, Item49IsReadAndNotKept)
{
    const WorkingDataRows before = StaticRows();
    EXPECT_TRUE(Import(49, "01020304"));
    EXPECT_TRUE(Import(49, "0102"));
    EXPECT_EQ(StaticRows(), before);
    // Shorter than its two bytes, it fails the import.
    sink().Reset();
    EXPECT_FALSE(Import(49, "01"));
    EXPECT_TRUE(Shown("QELItem49 Transformation Function")) << shownTexts().join('|').toStdString();
}

TEST_F(QelSerialSummary, MemorySummaryOfAnEmptyConfigurationIsZero)
{
    EmptyConfiguration();
    EXPECT_EQ(Export(43), QString(40, '0'));
    EXPECT_TRUE(lastResult);
    // The scan-group flag alone counts one scan entry.
    g_ScanGroupsRead = true;
    EXPECT_EQ(Export(43), "000000" "01" + QString(32, '0'));
    // The item is built only: an import reads nothing.
    g_ScanGroupsRead = false;
    EXPECT_TRUE(Import(43, "FF" + QString(38, '0')));
}

TEST_F(QelSerialSummary, MemorySummaryCountsAndLengths)
{
    EmptyConfiguration();
    Set({{"txtPowerUpMessage1", "NORTH"}, {"txtPowerUpMessage2", "DEPOT 7"}});
    for (int id : {1, 2, 3})
        AddRow(g_rsChannel, {{"ChanID", id}, {"ChanName", "CH"}, {"RxFreq", "450.125"}, {"TxFreq", "450.125"}});
    AddRow(g_rsScanGroup, {{"ScanGroupID", 400}, {"ScanGroupName", "NORTH"}});
    AddRow(g_rsAlphaSymbols, {{"AlphaName", "TAXI"}, {"AlphaType", "1"}, {"AlphaNumber", "12"}});
    AddRow(g_rsAlphaSymbols, {{"AlphaName", "BASE"}, {"AlphaType", "1"}, {"AlphaNumber", "34"}});
    AddRow(g_rsDTMF, {{"DTMF_ID", 1}, {"DTMFPreset", "123"}});
    AddRow(g_rsDTMF, {{"DTMF_ID", 2}, {"DTMFPreset", "456"}});
    AddRow(g_rsStatusLabels, {{"StatusDigits", "3"}, {"StatusLabel", "HELP"}});
    AddRow(g_rsChanSigPresets, {{"PresetLabel", "P1"}});
    g_ScanGroupsRead = true;
    g_Item23DataSize = 300;
    g_Item24DataSize = 10;
    g_Item26DataSize = 32767;
    g_Item27DataSize = 22;
    g_Item30DataSize = 127;
    const QString built = Export(43);
    ASSERT_TRUE(lastResult) << shownTexts().join('|').toStdString();
    // 12 message characters; 3 channels; 1 scan group and the scan flag;
    // 2 entries of 300 bytes; 2 presets of 10; 1 label; no selcall system
    // of 32767 bytes; 22; 1 preset; 0; 127.
    EXPECT_EQ(built, "0C" "0003" "02" "02" "012C" "02" "000A" "01" "0000" "7FFF" "16" "01" "00" "007F");

    // The DTMF emergency sequence is an entry of the versions "0302" to
    // "0499" only.
    Set({{"txtDTMFEmergencySequence", "999"}});
    const std::pair<const char*, int> versions[] = {{"0307", 3}, {"0302", 3}, {"0301", 2}, {"0500", 2}};
    for (const auto& [version, entries] : versions) {
        const QString built = mavektest::ExportQelItem(43, true, lastResult, version);
        ASSERT_TRUE(lastResult) << version;
        EXPECT_EQ(Byte(built, 7), entries) << version;
    }
}

TEST_F(QelSerialSummary, MemorySummaryCountsTooLargeForTheirBytes)
{
    EmptyConfiguration();
    // A two-byte length above 32767 fails the item, which keeps what it had
    // written before.
    Set({{"txtPowerUpMessage1", "AB"}});
    g_Item26DataSize = 32768;
    sink().Reset();
    const QString built = Export(43);
    EXPECT_FALSE(lastResult);
    EXPECT_TRUE(Shown("QELItem43 Transformation Function")) << shownTexts().join('|').toStdString();
    EXPECT_EQ(built.left(2), "02");
    // A one-byte length above 255 is refused by its byte, which stays 0;
    // the item goes on.
    g_Item26DataSize = 0;
    g_Item27DataSize = 256;
    g_Item30DataSize = 5;
    sink().Reset();
    const QString refused = Export(43);
    EXPECT_TRUE(lastResult);
    EXPECT_TRUE(Shown("An error occurred in the SetByte Sub of clsItem.")) << shownTexts().join('|').toStdString();
    EXPECT_EQ(Byte(refused, 15), 0);
    EXPECT_EQ(Byte(refused, 19), 5);
}

} // namespace
