// QEL item 28, the custom tone set: a set based on a standard set and a
// user-defined set both ways, byte for byte; the tone words read within one
// of their tone; the codes out of range; and the exports that cannot be
// built, which fail instead of writing an item that reads back as another
// set.
#include "test_generalitems.h"

#include "QelTestSupport.h"

#include "func/CommonFunc.h"
#include "qel/QelToneTables.h"
#include "nls/NLS.h"

using namespace mavek;

namespace {

class QelToneSet : public mavektest::GeneralItemsTest {
protected:
    void TearDown() override
    {
        mavektest::ResetQelRun();
        GeneralItemsTest::TearDown();
    }
    QString Export()
    {
        return mavektest::ExportQelItem(28, true, lastResult);
    }
    bool Import(const QString& hex)
    {
        StartErrorLog(QStringLiteral("Validation Errors on Reading File"));
        return mavektest::ImportQelItem(28, hex, "0307");
    }
    // The page rows: the frequency and the digit of each.
    static QStringList PageRows()
    {
        QStringList rows;
        for (int k = 0; k < 16; ++k)
            rows << Get(QString("txtFreq%1").arg(k)) + "/" + Get(QString("txtTone%1").arg(k));
        return rows;
    }
    static QString Byte(const QString& hex, int i) { return hex.mid(2 * i, 2); }
    static QString Based(const char* set) { return NLSFmt("Based on %0:s", QStringList{set}); }
};

TEST_F(QelToneSet, BasedOnCcirInDigitOrderBothWays)
{
    const qel::QelToneTable& ccir = *qel::QelToneSetTable(4);
    const auto& rows = *qel::QelToneSetDigitRows(4);
    mavektest::Settings page{{"cboToneSetDefine", Based("CCIR")}};
    for (int k = 0; k < 16; ++k) {
        page[QString("txtFreq%1").arg(k)] = QString::number(ccir[rows[static_cast<size_t>(k)]].frequency);
        page[QString("txtTone%1").arg(k)] = QString::number(k, 16).toUpper();
    }
    Set(page);
    const QString built = Export();
    ASSERT_TRUE(lastResult) << shownTexts().join('|').toStdString();
    ASSERT_EQ(built.size(), 2 * 116); // the item's size at the program's versions
    EXPECT_EQ(Byte(built, 0) + Byte(built, 1), "78BF"); // the word of digit 0, 1981 Hz
    EXPECT_EQ(Byte(built, 96), "0B");
    EXPECT_EQ(Byte(built, 97), "4D");
    QString lowHalves;
    for (int n = 0; n < 16; ++n)
        lowHalves += Byte(built, 96 + n).right(1);
    EXPECT_EQ(lowHalves, "BDF1234567890ECA");
    // Words in digit order, bounds in ascending frequency, zeros after.
    QString expected;
    for (int k = 0; k < 16; ++k)
        expected += qel::QelHex4(ccir[rows[static_cast<size_t>(k)]].word);
    for (bool lower : {true, false})
        for (const qel::QelTone& t : ccir)
            expected += qel::QelHex4(lower ? t.lower : t.upper);
    EXPECT_EQ(built.left(2 * 96), expected);
    EXPECT_EQ(built.right(8), "00000000");

    // Read back: the same page.
    const QStringList before = PageRows();
    for (int k = 0; k < 16; ++k) {
        SetStaticData(QString("txtFreq%1").arg(k), "0");
        SetStaticData(QString("txtTone%1").arg(k), "");
    }
    ASSERT_TRUE(Import(built));
    EXPECT_EQ(Get("cboToneSetDefine"), Based("CCIR"));
    EXPECT_EQ(PageRows(), before);
    EXPECT_EQ(PageRows()[0], "1981/0");
    EXPECT_EQ(LogLines(), QStringList{});
}

TEST_F(QelToneSet, UserDefinedBothWays)
{
    // Sixteen of the 55 tones, the digits in reverse.
    const auto& tones = qel::QelSelcallTones();
    mavektest::Settings page{{"cboToneSetDefine", NLSFmt("User Defined")}};
    for (int k = 0; k < 16; ++k) {
        page[QString("txtFreq%1").arg(k)] = QString::number(tones[static_cast<size_t>(3 * k)].frequency);
        page[QString("txtTone%1").arg(k)] = QString::number(15 - k, 16).toUpper();
    }
    Set(page);
    const QString built = Export();
    ASSERT_TRUE(lastResult) << shownTexts().join('|').toStdString();
    QString expected;
    for (int k = 15; k >= 0; --k) // digit order
        expected += qel::QelHex4(tones[static_cast<size_t>(3 * k)].word);
    for (int bound = 0; bound < 2; ++bound)
        for (int k = 0; k < 16; ++k) {
            const qel::QelTone& t = tones[static_cast<size_t>(3 * k)];
            expected += ScaleQelWord(qel::QelHex4(bound == 0 ? t.lower : t.upper));
        }
    for (int k = 0; k < 16; ++k)
        expected += (k == 0 ? QString("0") : k == 1 ? QString("9") : QString("0")) + QString::number(15 - k, 16).toUpper();
    EXPECT_EQ(built.left(2 * 112), expected);

    // The import takes the tones in the order of their words, the digits
    // from their place.
    ASSERT_TRUE(Import(built));
    EXPECT_EQ(Get("cboToneSetDefine"), NLSFmt("User Defined"));
    for (int w = 0; w < 16; ++w)
        EXPECT_EQ(PageRows()[w], QString("%1/%2").arg(tones[static_cast<size_t>(3 * (15 - w))].frequency).arg(w, 0, 16).toUpper());
    EXPECT_EQ(LogLines(), QStringList{});
}

TEST_F(QelToneSet, ToneWordsAndCodesRead)
{
    // Code 9; word 0 one above the word of 571 Hz, word 1 two above it.
    QString item = "22CE22CF" + QString(2 * 92, '0') + "0090" + QString(2 * 18, '0');
    ASSERT_TRUE(Import(item));
    EXPECT_EQ(Get("txtFreq0"), "571");
    EXPECT_EQ(Get("txtFreq1"), "571");
    EXPECT_EQ(Get("txtTone1"), "1");
    EXPECT_EQ(Get("txtTone15"), "F");
    EXPECT_EQ(LogLines().value(0), Line("Tone Frequency", "22CF", "571"));

    // Code 10: logged, read as CCIR.
    item = QString(2 * 96, '0') + "0B0D" + QString(2 * 18, '0');
    item.replace(2 * 97, 1, "A");
    ASSERT_TRUE(Import(item));
    EXPECT_EQ(LogLines(), QStringList{Line("Tone Set", "10", Based("CCIR"))});
    EXPECT_EQ(Get("cboToneSetDefine"), Based("CCIR"));
    EXPECT_EQ(Get("txtFreq0"), "1981");
    EXPECT_EQ(Get("txtTone0"), "0"); // row 12's digit: byte 108 holds 0

    // An item that ends before the code, or before the digits of a set
    // based on a standard set, fails.
    EXPECT_FALSE(Import(QString(2 * 97, '0')));
    EXPECT_FALSE(Import(QString(2 * 96, '0') + "0040"));
}

TEST_F(QelToneSet, ExportsThatCannotBeBuiltFail)
{
    const auto& tones = qel::QelSelcallTones();
    mavektest::Settings page{{"cboToneSetDefine", NLSFmt("User Defined")}};
    for (int k = 0; k < 16; ++k) {
        page[QString("txtFreq%1").arg(k)] = QString::number(tones[static_cast<size_t>(k)].frequency);
        page[QString("txtTone%1").arg(k)] = QString::number(k, 16).toUpper();
    }
    const struct {
        const char* key;
        const char* value;
    } faults[] = {
        {"txtFreq3", "X"},                 // a missing key
        {"txtFreq3", "1540"},              // no tone of the 55
        {"cboToneSetDefine", "X"},         // names no set
        {"txtTone3", "G"},                 // no digit
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(std::string(f.key) + "=" + f.value);
        Set(page);
        SetStaticData(f.key, f.value);
        g_ErrorLogged = false;
        const QString built = Export();
        EXPECT_FALSE(lastResult);
        EXPECT_TRUE(g_ErrorLogged); // the export fails, no file is written
        EXPECT_EQ(built, QString(2 * 116, '0'));
    }
    // Based on CCIR with a frequency that is no CCIR tone.
    Set(page);
    SetStaticData("cboToneSetDefine", Based("CCIR"));
    g_ErrorLogged = false;
    Export();
    EXPECT_FALSE(lastResult);
    EXPECT_TRUE(g_ErrorLogged);
}

} // namespace
