// The shared procedures: status texts and modes, the error reporter, the
// radio identity procedures and the waits.
#include "VeskoTestSupport.h"

#include "Globals.h"
#include "common/Application.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"

#include <QTimer>

using namespace vesko;

namespace {

class SharedProcedures : public veskotest::VeskoTest {};

TEST_F(SharedProcedures, SerialNumbersReadAsUnsigned32Bit)
{
    ProcessCBSerialNumber(QStringLiteral("ffffffff"));
    EXPECT_EQ(g_CBSerialNumber, QStringLiteral("NOT SET"));
    ProcessCBSerialNumber(QStringLiteral("ABCD"));
    EXPECT_EQ(g_CBSerialNumber, QStringLiteral("43981"));
    ProcessCBSerialNumber(QStringLiteral("80000000"));
    EXPECT_EQ(g_CBSerialNumber, QStringLiteral("2147483648"));

    ProcessRadioSerialNumber(QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(g_RadioSerialNumber, QStringLiteral("4294967295")); // NOT SET is the control board's only
    ProcessRadioSerialNumber(QStringLiteral("0001E240"));
    EXPECT_EQ(g_RadioSerialNumber, QStringLiteral("123456"));
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(SharedProcedures, TheRadioSerialNumberJoinsTheRecordLineOnlyDuringARead)
{
    g_Record0Line = QStringLiteral("00");
    g_Operation = 2;
    ProcessRadioSerialNumber(QStringLiteral("00000010"));
    EXPECT_EQ(g_Record0Line, QStringLiteral("00"));
    g_Operation = 1;
    ProcessRadioSerialNumber(QStringLiteral("00000011"));
    EXPECT_EQ(g_Record0Line, QStringLiteral("0000000011"));
    EXPECT_EQ(g_RadioSerialNumber, QStringLiteral("17"));
}

TEST_F(SharedProcedures, ASerialNumberThatIsNoNumberIsReportedAndKeepsThePreviousText)
{
    g_Operation = 1;
    g_RadioSerialNumber = QStringLiteral("17");
    g_CBSerialNumber = QStringLiteral("18");
    ProcessRadioSerialNumber(QStringLiteral("1FFFFFFFF"));
    ProcessCBSerialNumber(QStringLiteral("12X4"));
    EXPECT_EQ(g_RadioSerialNumber, QStringLiteral("17"));
    EXPECT_EQ(g_CBSerialNumber, QStringLiteral("18"));
    EXPECT_EQ(g_Record0Line, QStringLiteral("1FFFFFFFF"));
    EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("Error: 6 Overflow [ProcessRadioSerialNumber]"),
                                         QStringLiteral("Error: 13 Type mismatch [ProcessCBSerialNumber]")}));
}

TEST_F(SharedProcedures, ValidateRadioModelReadsTheFirstSixCharacters)
{
    const struct {
        const char* reply;
        int32_t model, tier, type;
    } cases[] = {
        {"KV4710", 14, 4, 1}, {"kv4715", 15, 5, 1}, {"KV4720", 16, 6, 1},
        {"KV4730", 17, 4, 2}, {"KV4735XX", 18, 5, 2}, {"KV4740ABCDEF", 19, 6, 2},
    };
    for (const auto& c : cases) {
        g_RadioTypeValid = false;
        ValidateRadioModel(QString::fromLatin1(c.reply));
        EXPECT_TRUE(g_RadioTypeValid) << c.reply;
        EXPECT_EQ(g_AttachedRadioModel, c.model) << c.reply;
        EXPECT_EQ(g_RadioTier, c.tier) << c.reply;
        EXPECT_EQ(g_ProductType, c.type) << c.reply;
    }
    EXPECT_TRUE(sink().shown.empty());

    ValidateRadioModel(QStringLiteral("KV471"));
    EXPECT_FALSE(g_RadioTypeValid);
    EXPECT_EQ(g_AttachedRadioModel, 19); // the others stay as they were
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Not a valid radio type.")});
}

TEST_F(SharedProcedures, RadioTypeAndBandTexts)
{
    EXPECT_EQ(ReturnRadioTypeString(1), QStringLiteral("Conventional"));
    EXPECT_EQ(ReturnRadioTypeString(3), ReturnRadioTypeString(1));
    EXPECT_EQ(ReturnRadioTypeString(2), QStringLiteral("Trunked"));
    EXPECT_EQ(ReturnRadioTypeString(0), QString());
    EXPECT_EQ(GetFreqBandDescription(QStringLiteral("h5")), QStringLiteral("H5 (400-470 MHz)"));
    EXPECT_EQ(GetFreqBandDescription(QStringLiteral("L3")), QStringLiteral("L3 (896-941 MHz)"));
    EXPECT_EQ(GetFreqBandDescription(QStringLiteral("H")), QStringLiteral("Unknown"));
}

TEST_F(SharedProcedures, CalibrationItemSizeByDatabaseVersion)
{
    const struct {
        const char* version;
        int16_t size;
    } cases[] = {{"0104", 202}, {"0100", 200}, {"12", 176}, {"0013", 180}, {"14", 180},
                 {"15", 200},   {"0103", 200}, {"0105", 202}, {"0016", 202}};
    for (const auto& c : cases) {
        g_CalDatabaseVersion = QString::fromLatin1(c.version);
        EXPECT_EQ(GetCalibrationDatabaseSize(), c.size) << c.version;
    }
    EXPECT_TRUE(sink().shown.empty());
    g_CalDatabaseVersion = QStringLiteral("01x4");
    EXPECT_EQ(GetCalibrationDatabaseSize(), 0);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("An error occurred in the GetCalibrationDatabaseSize Sub of clsItem.")});
}

TEST_F(SharedProcedures, DisplayErrorWordsThePortFailuresAndHidesTheQuietOnes)
{
    g_CommPort = 3;
    const struct {
        long number;
        const char* description;
        const char* shown; // null: nothing shown
    } cases[] = {
        {plat::ErrNo::CommInvalidPort, "",
         "A communication port has been selected that does not exist on the PC, please select another port."},
        {plat::ErrNo::CommPortNotOpen, "",
         "A communication port has been selected that does not exist on the PC, please select another port."},
        {plat::ErrNo::CommPortAlreadyOpen, "", "Communication port 3 is already in use, please select another port."},
        {0, "", nullptr},
        {524, "", nullptr},
        {3426, "", nullptr},
        {70, "Permission denied", "Error: 70 Permission denied [Where]"},
    };
    for (const auto& c : cases) {
        sink().Reset();
        plat::Err().Set(c.number, QString::fromLatin1(c.description));
        DisplayError(QStringLiteral("Where"));
        if (!c.shown) {
            EXPECT_TRUE(sink().shown.empty()) << c.number;
            continue;
        }
        ASSERT_EQ(shownTexts(), QStringList{QString::fromLatin1(c.shown)}) << c.number;
        EXPECT_EQ(sink().shown[0].type, plat::DialogType::Error);
        EXPECT_EQ(sink().shown[0].title, QStringLiteral("KV4700 Vesko Application"));
    }
}

TEST_F(SharedProcedures, StatusTexts)
{
    ShowDataSourceStatus();
    EXPECT_EQ(g_StatusTexts[Status::RadioRead], QStringLiteral("Radio successfully read"));
    EXPECT_EQ(g_StatusTexts[Status::DefaultData], QStringLiteral("Default data successfully read"));
    EXPECT_EQ(g_StatusTexts[Status::NewerDatabase],
              QStringLiteral("This calibration database is newer than your application.\r\n"
                             "Contact your authorised Dolv dealer for an update."));
    EXPECT_EQ(g_StatusTexts[Status::FactoryMode], QStringLiteral("Factory Mode"));
    EXPECT_EQ(g_StatusTexts[Status::CustomerMode], QStringLiteral("Customer Mode"));
    EXPECT_EQ(g_StatusTexts[Status::Version], app::AppGetVersionString());
}

TEST_F(SharedProcedures, InternalModeNeedsTheSettingAndFactoryMode)
{
    const struct {
        const char* debug; // null: no setting
        bool factory;
        bool internal;
    } cases[] = {{"INTERNAL", true, true}, {"inTernal", true, true}, {"NO", true, false},
                 {nullptr, true, false},   {"INTERNAL", false, false}, {"INTERNALS", true, false}};
    for (const auto& c : cases) {
        kvtest::ClearSettings();
        if (c.debug)
            app::AppSaveUserSetting(0, QStringLiteral("Debug"), QString::fromLatin1(c.debug));
        g_FactoryMode = c.factory;
        DecideInternalMode();
        EXPECT_EQ(g_InternalMode, c.internal) << (c.debug ? c.debug : "(none)") << c.factory;
    }
}

TEST_F(SharedProcedures, OnlyDelayWithEventsLetsEventsRun)
{
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    Delay(0.05);
    EXPECT_FALSE(ran);
    DelayWithEvents(0.05);
    EXPECT_TRUE(ran);
}

} // namespace
