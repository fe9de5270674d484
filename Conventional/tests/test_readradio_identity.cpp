// Decoding of the attached radio's identity record and the identity checks
// of the read and programming runs.
#include "MavekTestSupport.h"
#include "test_workingdb.h"

#include "data/DataFunc.h"
#include "link/RadioIdentity.h"
#include "platform/Error.h"

#include <QLabel>

using namespace mavek;

namespace {

// Builds item-0 records as hex text, feeds them to ProcessItemZero, and compares the globals,
// labels and read record it leaves with expected values. The shared state is the set of g_
// globals, so a fixture or test sets those it depends on before the call. Malformed fields are
// expected to throw, while refused radios return false and show a message through the sink. The
// later tests skip decoding: they call the display helpers directly, or set the globals by hand
// and run CompareFileItemZeroWithRadio on them.
QString hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }

// A radio item 0 of the given form.
QString itemZero(const char* model, const char* versions, const char* database, const QByteArray& pools)
{
    // The texts go in as ASCII without terminators, so the six-character model fills hex digits 0
    // to 11 and the versions start at digit 12. The versions field runs to 9 or 15 characters in
    // these tests, so the database field has no fixed offset.
    return hex(QByteArray(model) + QByteArray(versions) + QByteArray(database) + pools);
}

// Starts from the globals of a read on model 14, tier 4, so a test can tell what a decode changed
// and what a refusal left alone.
class Identity : public mavektest::MavekTest {
protected:
    void SetUp() override
    {
        MavekTest::SetUp();
        g_Operation = 1;
        g_RadioModel = 14;
        g_RadioTier = 4;
        g_ProductType = 0;
        g_DatabaseVersion = QStringLiteral("0104");
        // The labels are passed by address and belong to the fixture, which lets a test read the
        // shown texts after the call.
        labels = {&model, &productCode, &firmware, &hardware, &database};
    }
    QLabel model, productCode, firmware, hardware, database;
    RadioIdentityLabels labels;
    QString record;
};

} // namespace

TEST_F(Identity, DecodesEachForm)
{
    // With two pool bytes both sizes come from the same pair. With five, 1F40000FA0 gives 1F40
    // from the first two and 0FA0 from the last two.
    const struct {
        QString data;
        int32_t model;
        const char* productCode;
        const char* firmware;
        const char* firmwareShown;
        const char* pool1;
        const char* pool2;
    } cases[] = {
        {itemZero("KV4710", "0300,0202", "010400000", QByteArray::fromHex("1F40")), 14, "KVCH52410", "0300", "03.00",
         "&H1F40", "&H1F40"},
        {itemZero("KV4715", "0103050000,0303", "010100000", QByteArray::fromHex("2000")), 15, "KVCH52510", "0103050000",
         "01.03.05", "&H2000", "&H2000"},
        {itemZero("KV4720", "0103050000,0303", "010400000", QByteArray::fromHex("1F40000FA0")), 16, "KVCH52610",
         "0103050000", "01.03.05", "&H1F40", "&H0FA0"},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so the check after the loop sees the record of the KV4720 alone.
        record.clear();
        ASSERT_TRUE(ProcessItemZero(c.data, labels, record)) << c.model;
        EXPECT_EQ(g_RadioModel, c.model);
        // Models 14, 15 and 16 give tiers 4, 5 and 6.
        EXPECT_EQ(g_RadioTier, c.model - 10);
        EXPECT_EQ(g_ProductType, 1);
        EXPECT_TRUE(g_ProductCodeValid);
        EXPECT_EQ(g_ProductCode, QString::fromLatin1(c.productCode));
        EXPECT_EQ(g_FirmwareVersion, QString::fromLatin1(c.firmware));
        EXPECT_EQ(firmware.text(), QString::fromLatin1(c.firmwareShown));
        EXPECT_EQ(g_DynamicMemorySize1, QString::fromLatin1(c.pool1));
        EXPECT_EQ(g_DynamicMemorySize2, QString::fromLatin1(c.pool2));
        const QString number = QString::number(4710 + 5 * (c.model - 14)); // 4710, 4715, 4720
        EXPECT_EQ(model.text(), number);
        EXPECT_EQ(productCode.text(), QStringLiteral("KV") + number);
        EXPECT_TRUE(shownTexts().isEmpty());
    }
    EXPECT_EQ(model.text(), QStringLiteral("4720"));
    EXPECT_EQ(hardware.text(), QStringLiteral("0303"));
    EXPECT_EQ(g_RadioVersion, QStringLiteral("0303"));
    EXPECT_EQ(g_DatabaseVersion, QStringLiteral("0104"));
    EXPECT_EQ(database.text(), QStringLiteral("1.04"));
    // The read's item-0 record: model, database version, radio version.
    EXPECT_EQ(record, QStringLiteral("000011") + hex("KV4720") + hex("0104") + hex("0303"));
}

TEST_F(Identity, RefusedRadios)
{
    const QString unsupported = QStringLiteral("The radio database version is not supported. Please upgrade.");
    const QString conventionalOnly = QStringLiteral("This application can only read/program KV4700 Conventional radios.");
    const struct {
        QString data;
        QString message;
        plat::DialogType icon;
        // Only the KV4730 moves the product type, to 2; the other refusals leave the 0 set before
        // each call.
        int32_t productType;
    } cases[] = {
        {hex(QByteArray(20, 'A')), unsupported, plat::DialogType::Information, 0}, // 40 hex digits
        {itemZero("KV4730", "0300,0202", "010400000", QByteArray(2, '\0')), conventionalOnly,
         plat::DialogType::Information, 2},
        {itemZero("KV4999", "0300,0202", "010400000", QByteArray(2, '\0')), QStringLiteral("Not a valid radio type."),
         plat::DialogType::Error, 0},
        {itemZero("XY4710", "0300,0202", "010400000", QByteArray(2, '\0')), conventionalOnly,
         plat::DialogType::Information, 0},
    };
    for (const auto& c : cases) {
        sink().Reset();
        g_ProductType = 0;
        EXPECT_FALSE(ProcessItemZero(c.data, labels, record));
        EXPECT_EQ(shownTexts(), QStringList{c.message});
        EXPECT_EQ(sink().shown[0].type, c.icon);
        EXPECT_EQ(g_ProductType, c.productType);
        EXPECT_EQ(g_RadioModel, 14) << "the program's model stays";
    }
}

// The replace at digit 14 hits the second character of the versions field, since 12 digits of
// model and 2 of the first character precede it.
TEST_F(Identity, MalformedFieldsAreRunTimeFailures)
{
    // No comma in field B; a database version that is not a number; a pair
    // that is not hex.
    const QString cases[] = {
        itemZero("KV4720", "030000202", "010400000", QByteArray(2, '\0')),
        itemZero("KV4720", "0300,0202", "XX0400000", QByteArray(2, '\0')),
        itemZero("KV4720", "0300,0202", "010400000", QByteArray(2, '\0')).replace(14, 2, QStringLiteral("G0")),
    };
    for (const QString& data : cases)
        EXPECT_THROW(ProcessItemZero(data, labels, record), plat::VbError) << data.toStdString();
}

TEST(IdentityDisplay, VersionsAndPoolSizes)
{
    EXPECT_EQ(FirmwareVersionDisplay(QStringLiteral("0300")), QStringLiteral("03.00"));
    EXPECT_EQ(FirmwareVersionDisplay(QStringLiteral("0102030000")), QStringLiteral("01.02.03"));
    // Eight digits show the first and last pairs, giving 01.00, whereas the ten-digit form above
    // shows its first three pairs.
    EXPECT_EQ(FirmwareVersionDisplay(QStringLiteral("01020300")), QStringLiteral("01.00"));
    EXPECT_EQ(DatabaseVersionDisplay(QStringLiteral("0104")), QStringLiteral("1.04"));
    // The first pair loses its leading zero and the second keeps both digits.
    EXPECT_EQ(DatabaseVersionDisplay(QStringLiteral("0010")), QStringLiteral("0.10"));
    EXPECT_THROW(DatabaseVersionDisplay(QStringLiteral("A104")), plat::VbError);
    // Pool sizes are unsigned 16-bit.
    EXPECT_EQ(DynamicMemorySize(QStringLiteral("&H1F40")), 8000u);
    // Read as signed 16-bit values, FFFF would be -1 and 8000 would be -32768.
    EXPECT_EQ(DynamicMemorySize(QStringLiteral("&HFFFF")), 65535u);
    EXPECT_EQ(DynamicMemorySize(QStringLiteral("&H8000")), 32768u);
    EXPECT_EQ(DynamicMemorySize(QString()), 0u);
}

// Needs the working database because a refused programming run also puts the model's stored
// setting back.
class IdentityChecks : public mavektest::WorkingDbTest {};

TEST_F(IdentityChecks, ProgrammingAnotherModelIsRefusedAndUndone)
{
    // Operation 2 is the programming run, where the radio's model must match the selected one.
    g_Operation = 2;
    g_RadioModel = 15; // the radio: a KV4715
    g_SelectedRadioModel = 14;
    g_DatabaseVersion = QStringLiteral("0104");
    g_FirmwareVersion = QStringLiteral("0300");
    EXPECT_FALSE(CompareFileItemZeroWithRadio());
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Can not program a 4715 as a 4710.")});
    EXPECT_EQ(g_RadioModel, 14);
    EXPECT_EQ(g_RadioTier, 4);
    EXPECT_EQ(GetStaticData(QStringLiteral("cboRadioModel")), QStringLiteral("4710"));

    // A read takes any model.
    sink().Reset();
    g_Operation = 1;
    // The refusal put the model back to 14, so the mismatch with the selected model has to be set
    // up again.
    g_RadioModel = 15;
    EXPECT_TRUE(CompareFileItemZeroWithRadio());
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(IdentityChecks, DatabaseVersionsAndCustomisedFirmware)
{
    const QString customised = QStringLiteral("The radio contains customised firmware. Please contact your authorised "
                                              "Dolv dealer for the correct programming software.");
    const QString unsupported = QStringLiteral("The radio database version is not supported. Please upgrade.");
    // The two 0206 rows differ only in the firmware's last digit: eight digits are reported as
    // customised, seven as an unsupported database version.
    const struct {
        const char* version;
        const char* firmware;
        bool ok;
        QString message;
    } cases[] = {
        {"0104", "0300", true, {}},   {"0100", "0300", true, {}},       {"0307", "0300", true, {}},
        {"0206", "01020304", false, customised}, {"0206", "0102030", false, unsupported},
        {"0105", "0300", false, unsupported},   {"0012", "0300", false, unsupported},
    };
    // As a read, the run accepts any model, so the results depend on the two versions alone.
    g_Operation = 1;
    for (const auto& c : cases) {
        sink().Reset();
        g_DatabaseVersion = QString::fromLatin1(c.version);
        g_FirmwareVersion = QString::fromLatin1(c.firmware);
        EXPECT_EQ(CompareFileItemZeroWithRadio(), c.ok) << c.version << " " << c.firmware;
        EXPECT_EQ(shownTexts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
    }
}
