// The checks before programming and saving: the man-down search alert
// warning on older hardware, the features an older record format or a QEL
// data file lacks, and the refusals of encryption and scrambler settings.
#include "RalunTestSupport.h"

#include "file/Networks.h"
#include "file/RunServices.h"
#include "platform/Dao.h"
#include "platform/MessageSink.h"
#include "validation/PreProgramming.h"

using namespace ralun;

namespace {

const QString kCRLF = QStringLiteral("\r\n");

QString featureList(const QString& heading, const QStringList& features)
{
    QString m = heading + kCRLF;
    for (const QString& f : features)
        m += kCRLF + QString(18, ' ') + f;
    return m + kCRLF + kCRLF + "These features will not be programmed." + kCRLF + "Continue Programming?";
}

const QStringList kOldest{"Scrambler", "Short Menu Keys", "Man Down", "Encryption", "Tone Volume Settings", "Talker ID"};
const QStringList kV201{"Man Down", "Encryption", "Short Menu Keys", "Tone Volume Settings", "Talker ID"};
const QString kQelHeading = QStringLiteral("QEL does not support the following features:");
QString versionHeading(const char* shown)
{
    return QStringLiteral("Database version %1 does not support the following features:").arg(shown);
}
const QString kEncryptionMenu =
    QStringLiteral("An 'Encryption' Menu Item has been enabled in the menu but is not supported in this database.");
const QString kScramblerMenu =
    QStringLiteral("The 'Scrambler' Menu Item has been enabled but is not supported in this database.");
const QString kSearchAlert = QStringLiteral("The 'Man Down Search Alert' tone will be at full volume in attached "
                                            "headphones or any other accessory speakers with this Radio's Hardware.");

class PreProgramming : public raluntest::SystemsTest {
protected:
    void SetUp() override
    {
        SystemsTest::SetUp();
        g_QELExport = false;
        g_FileFormatVersion = "0205";
        g_DatabaseVersion = "0303";
        sink().Reset();
    }
    void TearDown() override
    {
        g_QELExport = false;
        SystemsTest::TearDown();
    }
    static void board(const QVariant& option) { g_DB->Execute("UPDATE CommonData SET BoardOption = ?", {option}); }
    static void menu(const QStringList& enabled)
    {
        g_DB->Execute("DELETE FROM RadioMenuTreeCurrent");
        for (const char* label : {"ENCRYPT", "SELECT CODE", "SCRMBLER", "SCAN"})
            g_DB->Execute("INSERT INTO RadioMenuTreeCurrent (FunctionLabel, Checked) VALUES (?, ?)",
                          {label, enabled.contains(label) ? 1 : 0});
    }
};

// The version by the option board by the radio menu by the QEL export, with
// the user's answer to the feature list (Yes, No, or 0 for a box not shown).
TEST_F(PreProgramming, WhatTheTargetCannotHoldIsListedOrRefused)
{
    const struct {
        const char* version;
        int board;
        QStringList menu;
        bool qel;
        int answer;
        bool result;
        QStringList boxes;
    } cases[] = {
        {"0205", 2, {"ENCRYPT", "SCRMBLER"}, false, 0, true, {}},
        {"0204", 1, {"SELECT CODE"}, false, 0, true, {}},
        {"0203", 2, {}, false, 0, false,
         {"Database version 02.03 does not support Encryption.\r\nUnable to 'Save Data' or 'Program a Radio'."}},
        {"0203", 1, {"ENCRYPT"}, false, 0, false, {kEncryptionMenu}},
        {"0203", 0, {"SCRMBLER"}, false, 0, true, {}},
        {"0202", 0, {"SCRMBLER"}, false, plat::Answer::Yes, false, {featureList(versionHeading("02.02"), kV201), kScramblerMenu}},
        {"0201", 0, {"SELECT CODE"}, false, 0, false, {featureList(versionHeading("02.01"), kV201), kEncryptionMenu}},
        {"0201", 0, {}, false, plat::Answer::No, false, {featureList(versionHeading("02.01"), kV201)}},
        {"0200", 2, {"SCAN"}, false, plat::Answer::Yes, true, {featureList(versionHeading("02.00"), kOldest)}},
        {"0200", 0, {"SCRMBLER"}, false, plat::Answer::No, false, {featureList(versionHeading("02.00"), kOldest)}},
        {"0205", 0, {"SCRMBLER"}, true, plat::Answer::Yes, true, {featureList(kQelHeading, kOldest)}},
        {"0205", 0, {"ENCRYPT"}, true, plat::Answer::Yes, false, {featureList(kQelHeading, kOldest), kEncryptionMenu}},
        {"0205", 0, {}, true, plat::Answer::No, false, {featureList(kQelHeading, kOldest)}},
        {"0202", 0, {"SCRMBLER"}, true, 0, false, {featureList(kQelHeading, kOldest), kScramblerMenu}},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.version) + " board " + std::to_string(c.board) + " menu " +
                                 c.menu.join(',').toStdString() + (c.qel ? " QEL" : "");
        g_FileFormatVersion = c.version;
        g_QELExport = c.qel;
        board(c.board);
        menu(c.menu);
        sink().Reset();
        sink().Push(c.answer);
        EXPECT_EQ(CheckUnsupportedFeatures(), c.result) << name;
        EXPECT_EQ(shownTexts(), c.boxes) << name;
        // The refusals carry the critical icon; the feature list asks Yes
        // or No.
        if (!c.boxes.isEmpty() && !c.boxes.last().endsWith("Continue Programming?")) {
            EXPECT_EQ(sink().shown.back().type, plat::DialogType::Error) << name;
        }
        if (!c.boxes.isEmpty() && c.boxes.first().endsWith("Continue Programming?")) {
            EXPECT_EQ(sink().shown.front().buttonSet, plat::Buttons::Yes | plat::Buttons::No) << name;
        }
    }
}

TEST_F(PreProgramming, SearchAlertWarningOnOlderHardwareThenTheFeatureCheck)
{
    ASSERT_TRUE(AddSystem("<NONE>"));
    ASSERT_TRUE(AddSystem("<NONE>"));
    g_DB->Execute("UPDATE NonGridData SET SearchAlert = ?", {0});
    g_DB->Execute("UPDATE NonGridData SET SearchAlert = ? WHERE Network = 3", {1});
    SwitchToSystem(1);
    const struct {
        int board;
        const char* radio;
        bool warned;
    } cases[] = {
        {1, "0302", true},  // the last pair is below 3
        {1, "0303", false},
        {1, "0402", true},  // although the first pair is not
        {1, "0203", true},
        {2, "0202", false}, // not the board the alert concerns
    };
    for (const auto& c : cases) {
        board(c.board);
        g_DatabaseVersion = c.radio;
        sink().Reset();
        EXPECT_TRUE(ValidateRadioPreProgramming()) << c.radio;
        EXPECT_EQ(shownTexts(), c.warned ? QStringList{kSearchAlert} : QStringList{}) << c.radio;
    }
    // No network with the alert on: no warning.
    g_DB->Execute("UPDATE NonGridData SET SearchAlert = NULL");
    board(1);
    g_DatabaseVersion = "0302";
    sink().Reset();
    EXPECT_TRUE(ValidateRadioPreProgramming());
    EXPECT_TRUE(shownTexts().isEmpty());

    // The answer is the feature check's, through the programming run's call.
    g_FileFormatVersion = "0203";
    board(2);
    sink().Reset();
    EXPECT_FALSE(Services().validateRadioPreProgramming());
    EXPECT_EQ(shownTexts().size(), 1);
}

// A check that cannot be made stops the programming run.
TEST_F(PreProgramming, AFailureIsReportedAndStopsProgramming)
{
    for (const bool debug : {false, true}) {
        g_DebugMode = debug; // trapped in a debug run too
        g_FileFormatVersion = "02x3";
        sink().Reset();
        EXPECT_FALSE(ValidateRadioPreProgramming());
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_TRUE(shownTexts()[0].contains("[ValidateRadioPreProgramming ]")) << shownTexts()[0].toStdString();
    }
    g_DebugMode = false;
    // A database failure on the way: the table of the networks is gone.
    g_FileFormatVersion = "0205";
    board(1);
    g_DB->Execute("ALTER TABLE NonGridData RENAME TO NonGridDataGone");
    sink().Reset();
    EXPECT_FALSE(ValidateRadioPreProgramming());
    EXPECT_EQ(shownTexts().size(), 1);
    g_DB->Execute("ALTER TABLE NonGridDataGone RENAME TO NonGridData");
}

} // namespace
