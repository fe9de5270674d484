// The conventional configuration report: the value formatters, each page's
// section as the print file holds it (golden records per section and
// variant), the renderer's font set-up and failures, one PDF read back as
// text, and a page's Ctrl+P.
#include "PageHarness.h"
#include "test_frame_support.h"

#include "common/PrintFile.h"
#include "common/PrintOptions.h"
#include "common/Printer.h"
#include "common/ReportRenderer.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "data/UserMenu.h"
#include "report/PrintDialog.h"
#include "report/Report.h"
#include "testing/PrintCapture.h"
#include "testing/QtPrinters.h"
#include "testing/RecordingSurface.h"
#include "testing/ReportPaging.h"
#include "validation/FunctionKeyNames.h"

#include <QBuffer>
#include <QFileDialog>
#include <QPrinterInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

namespace {

using namespace mavek;

// Both rules are 71 characters wide: the stars close a section, the underscores frame a grid or
// underline the heading of a numbered system.
const QString kStars = QString(71, '*');
const QString kRule = QString(71, '_');

// A field line as the report writes it: the label padded to 40.
QString F(const QString& label, const QString& value) { return label.leftJustified(40, ' ') + value; }

// A section in its frame: title, "=" rule, body, closing rule.
QStringList Section(const QString& title, int rule, const QStringList& body, bool closed = true)
{
    // The opening takes five records, so the first body line is record 5; the closing takes two
    // more. The tests count on this when they index into a section. The rule's length is passed in
    // because it does not follow the title: "Two-Tone" has 8 characters and a rule of 24.
    QStringList s{"", "", title, QString(rule, '='), ""};
    s += body;
    // Some writers leave out this ending, or write the stars without the blank line before them.
    // Their tests pass false and add what does follow.
    if (closed)
        s += QStringList{"", kStars};
    return s;
}
// The start and stop markers are records of the print file only. The renderer reads them and
// leaves them off the page, as the GoPrint test shows, so a golden record has them and a printed
// text has not.
QStringList Grid(const QString& header, const QStringList& rows)
{
    return QStringList{app::kGridStart, kRule, header, ""} + rows + QStringList{kRule, app::kGridStop};
}

// The fixture lets a test look at the report at two points: Write returns the records a section
// writer put into the print file, and surface holds what GoPrint then drew from that file.
// Messages shown on the way land in the sink of the base class, which the tests check for being
// empty or for the exact text.
class Report : public mavektest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        // Key codes and tone ids are stored as numbers and printed as names, so both lists must be
        // loaded before a section is written.
        LoadFunctionKeyActions();
        LoadAudibleIndicatorNames();
        app::Printer().Reset();
        pdf = kvtest::FreshDir("print") + "/report.pdf";
        // With an output file set, printing has a destination and does not ask for one;
        // TheFontSetUp resets the printer to get the question.
        app::Printer().SetOutputFileName(pdf);
        // The renderer gets a forwarding object that it may destroy, while the recording surface
        // behind it stays with the fixture. Without this split the recorded texts would be gone
        // before a test could read them. The lambda holds the fixture's address, so TearDown has
        // to take it out again.
        app::SetReportSurfaceFactory([this] {
            auto s = std::make_unique<kvtest::RecordingSurface>();
            // The value is read when a surface is made, so a test must set it before GoPrint; a
            // surface already made does not change.
            s->failAtText = failAtText;
            surface = s.get();
            surfaces.push_back(std::move(s));
            return std::unique_ptr<app::ReportSurface>(new Forward(*surfaces.back()));
        });
        // The flag is global and a cancelled print in another test may have left it set.
        g_PrintCancelled = false;
    }
    void TearDown() override
    {
        // The factory goes first because it refers to this fixture, which is about to be
        // destroyed.
        app::SetReportSurfaceFactory(nullptr);
        app::Printer().Reset();
        PageHarness::TearDown();
    }
    // The surfaces outlive the renderer's use of them, so a test reads them.
    using Forward = kvtest::ForwardingSurface;

    static void Set(const QString& key, const QString& value) { SetStaticData(key, value); }
    // Deleting the row is a different case from storing an empty text. A plain field without a row
    // prints "NONE", while one with an empty value prints nothing after its label.
    static void Drop(const QString& key)
    {
        g_DB->Execute(QStringLiteral("DELETE FROM StaticDataTable WHERE FieldID = ?"), {key});
    }
    // The records one writer appends to a fresh print file.
    static QStringList Write(void (*writer)())
    {
        {
            // The writers take no file: they append to the print file that is open at the time,
            // which this object provides. It is closed before the file is read back, so that the
            // records are complete. A writer called without it reports error 52.
            app::PrintFileOutput out;
            writer();
            out.Close();
        }
        return app::ReadPrintFile(app::PrintFilePath());
    }
    static void Sql(const QString& sql, const QVariantList& params = {}) { g_DB->Execute(sql, params); }

    // The file lies in a folder made fresh for the test, so its existence shows that this test
    // printed.
    QString pdf;
    // The number of texts a surface accepts before it fails: with 3, three texts are recorded and
    // the next one raises the error. -1 lets all pass.
    int failAtText = -1;
    // The surface made last, owned by the list below. It stays null until the renderer asks for
    // one, so a null here proves that nothing was printed; a test that prints twice sets it back
    // to null to check the second print.
    kvtest::RecordingSurface* surface = nullptr;
    // The surfaces are kept for the whole test, so that a recording remains readable after the
    // next print has made another.
    std::vector<std::unique_ptr<kvtest::RecordingSurface>> surfaces;
};

// --- Formatters ---------------------------------------------------------------------

TEST_F(Report, ReturnPrintDataAndReturnCheckBoxValue)
{
    // The keys cover the ways a value can be stored: yes, no, unreadable, empty and without a row.
    // The prefix "chk" decides the treatment: a check box without a row is "Disabled", another
    // field without a row is "NONE", and a plain field prints its text as it is, here "x".
    Set("chkRepeaterTalkAround", "1");
    Set("chkChannelEntryLock", "0");
    Set("chkFlatAudio", "X");
    Set("chkEnhancedAudio", "");
    Drop("chkSearchAlert");
    Drop("cboTxInhibit");
    Set("cboDefaultMode", "x");
    const struct {
        const char* key;
        const char* value;
    } cases[] = {{"chkRepeaterTalkAround", "Enabled"}, {"chkChannelEntryLock", "Disabled"}, {"chkFlatAudio", "Disabled"},
                 {"chkEnhancedAudio", "Disabled"},     {"chkSearchAlert", "Disabled"},      {"cboTxInhibit", "NONE"},
                 {"cboDefaultMode", "x"}};
    for (const auto& c : cases)
        EXPECT_EQ(ReturnPrintData("Label", c.key), F("Label", c.value)) << c.key;
    // The label has exactly 40 characters, so the padding adds nothing and the value follows
    // without a blank.
    const QString forty = "Disable Transparent Mode Escape Sequence";
    EXPECT_EQ(ReturnPrintData(forty, "chkRepeaterTalkAround"), forty + "Enabled");

    // A number counts as yes when it is not zero, so -1 and 2.5 are both "Enabled"; the words are
    // taken in either case.
    for (const char* yes : {"True", "true", "1", "-1", "2.5"})
        EXPECT_EQ(ReturnCheckBoxValue(yes), "Enabled") << yes;
    for (const char* no : {"False", "0", " 0 "})
        EXPECT_EQ(ReturnCheckBoxValue(no), "Disabled") << no;
    // This must be checked before the next call, which shows a message. The same "X" passed
    // through ReturnPrintData above printed "Disabled" in silence; only a direct call reports it
    // and returns an empty text.
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_EQ(ReturnCheckBoxValue("X"), "");
    EXPECT_EQ(shownTexts(), QStringList{"Error: 13 Type mismatch [ReturnCheckBoxValue ]"});
}

// --- Sections: golden records -------------------------------------------------------

TEST_F(Report, SpecificationsByModelAndMode)
{
    // The stored PIN is 0042 and the report must show four stars in its place. ESSN, error event
    // and bandwidth are stored for each variant but belong to the factory lines only.
    Set("cboBand", "H5");
    Set("cboRadioModel", "KV4720");
    Set("txtRadioSerialNumber", "12345678");
    Set("txtUserSecurityPIN", "0042");
    Set("txtPowerUpMessage1", "HELLO");
    Set("txtPowerUpMessage2", "");
    Set("cboRadioMessageLanguage", "English");
    Set("cboDefaultMode", "Channel");
    Set("cboListOperation", "Normal");
    Set("chkChannelEntryLock", "1");
    Set("txtChannelReversionTimer", "30");
    Set("txtESSN", "00ABCDEF");
    Set("cboUponErrorEvent", "Halt");
    Drop("cboBandWidth");
    // "Product Code" has 12 characters, so 28 blanks bring the value to column 40 like any other
    // field.
    const QString pad28(28, ' ');
    const QStringList common{F("Radio Band", "H5"),
                             F("Radio Model", "KV4720"),
                             F("Radio Serial Number", "12345678"),
                             F("User Security PIN", "****"),
                             F("Power Up Message One", "HELLO"),
                             F("Power Up Message Two", ""),
                             F("Radio Message Language", "English"),
                             F("Default Mode", "Channel"),
                             F("List Operation", "Normal"),
                             F("Channel Entry Lock", "Enabled"),
                             F("Channel Reversion Timer", "30")};
    // These lines are added in factory mode only; the bandwidth has no row and so prints "NONE".
    const QStringList factory{F("ESSN", "00ABCDEF"), F("Upon Error Event", "Halt"), F("Bandwidth", "NONE")};
    const struct {
        int model;
        bool factoryMode;
        const char* productCode;
    } variants[] = {{16, false, "KV4720"}, {15, false, "KV4715"}, {14, true, "KV4710"}, {99, false, "KVUndefined"}};
    // The product code comes from the model number and not from the stored cboRadioModel, which
    // stays "KV4720" throughout. A number without a model, 99, gives "KVUndefined". Model 14 is
    // the variant run in factory mode.
    for (const auto& v : variants) {
        g_RadioModel = v.model;
        g_FactoryMode = v.factoryMode;
        QStringList body{"Product Code" + pad28 + v.productCode};
        body += common;
        if (v.factoryMode)
            body += factory;
        EXPECT_EQ(Write(PrintSpecifications), Section("Specifications", 14, body)) << v.model;
    }
    // The PIN is masked: no row prints "NONE", an empty one nothing.
    Drop("txtUserSecurityPIN");
    EXPECT_TRUE(Write(PrintSpecifications).contains(F("User Security PIN", "NONE")));
    Set("txtUserSecurityPIN", "");
    EXPECT_TRUE(Write(PrintSpecifications).contains(F("User Security PIN", "")));
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
}

TEST_F(Report, GeneralOptionsByVolumeSelectionAndBoard)
{
    // Two pairs of volumes are stored on purpose: 2 and 14 for the radio, 4 and 9 for the tones.
    // The minimum and maximum tone volume lines then show which pair the selection took.
    const char* keys[][2] = {{"chkGlobalEmergencyIndicator", "1"}, {"chkDoubleKeypressActivation", "0"},
                             {"chkUseExtMicInEmergency", "1"},     {"txtMinVolLevel", "2"},
                             {"txtMaxVolLevel", "14"},             {"txtScramblerInvFreq", "3300"},
                             {"chkEnhancedAudio", "0"},            {"chkFlatAudio", "1"},
                             {"txtToneMinVolLevel", "4"},          {"txtToneMaxVolLevel", "9"},
                             {"txtLWWarningTimer", "10"},          {"chkKeypressSensing", "1"},
                             {"txtLWInactivityTimer", "60"},       {"chkLWOnStartUp", "0"},
                             {"chkSearchAlert", "1"},              {"chkManDown", "1"},
                             {"txtMDInactivityTimer", "15"},       {"chkNoMovement", "0"},
                             {"txtMovementInactivityTimer", "20"}, {"txtNumberEncrypCodes", "8"},
                             {"chkDisplayEncryptionCode", "1"}};
    for (const auto& k : keys)
        Set(k[0], k[1]);
    const QStringList head{F("Emergency Indicator", "Enabled"), F("Emergency Double Keypress Activation", "Disabled"),
                           F("Emergency Use External Mic", "Enabled"), F("Minimum Volume Level", "2"),
                           F("Maximum Volume Level", "14"), F("Scrambler Inversion Frequency", "3300"),
                           F("Enhanced Audio", "Disabled"), F("Flat Audio", "Enabled")};
    // The empty last entry is the blank line that separates these fields from the option board's
    // lines.
    const QStringList worker{F("Lone Worker Warning Timer", "10"), F("KeyPress Sensing", "Enabled"),
                             F("KeyPress Inactivity Timer", "60"), F("Lone Worker On Start Up", "Disabled"),
                             F("Search Alert", "Enabled"), ""};
    // The name takes 40 characters, the minimum volume 11 and the maximum volume 5, so the values
    // stand under the two captions.
    const QString toneHeader = "Audible Tone                            Min Volume Max Volume";
    // The selection decides the volume block: "Radio" repeats the radio's own 2 and 14, "All"
    // prints the tone volumes 4 and 9, "Individual" prints a grid. The board code decides the last
    // lines: 1 is Man Down, 2 is Encryption, and 0 and 7 give "None". Tilt codes are translated as
    // well: code 0 prints 30 and code 2 prints 60.
    const struct {
        const char* selection;
        bool rows;
        const char* board;
        const char* tilt;
        QStringList volumes;
        QStringList boardLines;
    } variants[] = {
        {"Radio", false, "0", "0", {F("Minimum Tone Volume", "2"), F("Maximum Tone Volume", "14")}, {F("Board Option", "None")}},
        {"All", false, "2", "0", {F("Minimum Tone Volume", "4"), F("Maximum Tone Volume", "9")},
         {F("Board Option", "Encryption"), F("Number of Encryption Codes", "8"), F("Display Encryption Codes", "Enabled")}},
        // An empty table still gives the block.
        {"Individual", false, "1", "0", Grid(toneHeader, {}),
         {F("Board Option", "Man Down"), F("ManDown", "Enabled"), F("Tilt Timer", "15"), F("Tilt Angle", "30"),
          F("No Movement", "Disabled"), F("Movement Inactivity Timer", "20")}},
        {"Individual", true, "1", "2", Grid(toneHeader, {"Emergency Activated                     3          12   ",
                                                          "Radio Stunned                           0          7    "}),
         {F("Board Option", "Man Down"), F("ManDown", "Enabled"), F("Tilt Timer", "15"), F("Tilt Angle", "60"),
          F("No Movement", "Disabled"), F("Movement Inactivity Timer", "20")}},
        // A selection stored under another language matches none.
        {"Individuel", true, "7", "1", {}, {F("Board Option", "None")}},
    };
    for (const auto& v : variants) {
        // Emptied on every pass, since the fixture's data or the pass before may have left rows
        // that would show in the grid.
        Sql("DELETE FROM AudibleToneTable");
        // The ids are indexes into the audible indicator names: 1 is "Emergency Activated" and 17
        // "Radio Stunned".
        if (v.rows)
            Sql("INSERT INTO AudibleToneTable (ToneID, MinimumVolume, MaximumVolume) VALUES (1, 3, 12), (17, 0, 7)");
        Set("cboAudIndSelect", v.selection);
        Set("txtOptionBoardID", v.board);
        Set("txtTiltAngleCode", v.tilt);
        EXPECT_EQ(Write(PrintGeneralOptions), Section("General Options", 17, head + v.volumes + worker + v.boardLines))
            << v.selection << " " << v.board;
    }
    // A tone id outside the names, or a Null volume, stops the section with
    // its report; what was written stays.
    Set("cboAudIndSelect", "Individual");
    // The names run from 0 to 38, so 39 is the first id without one. The second row has a valid id
    // and fails on its volume instead.
    for (const char* row : {"(39, 1, 2)", "(1, NULL, 2)"}) {
        // Messages are cleared on each pass, so that the count of one below speaks for this row
        // alone.
        sink().Reset();
        Sql("DELETE FROM AudibleToneTable");
        Sql(QString("INSERT INTO AudibleToneTable (ToneID, MinimumVolume, MaximumVolume) VALUES %1").arg(row));
        // The grid's opening was written before the first row was read, which is why the records
        // end inside the grid, without its closing rule or the stars.
        const QStringList written = Write(PrintGeneralOptions);
        EXPECT_EQ(written.last(), "") << row; // the header's blank line
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_TRUE(shownTexts()[0].endsWith("[PrintGeneralOptions]")) << shownTexts()[0].toStdString();
    }
}

TEST_F(Report, FieldSections)
{
    Set("txtTransmitTimerDuration", "60");
    Set("txtTransmitLockoutDuration", "0");
    Drop("cboTxInhibit");
    // An unreadable check box prints "Disabled" in a section without a message, as it does through
    // ReturnPrintData.
    Set("chkRepeaterTalkAround", "X");
    EXPECT_EQ(Write(PrintTransmitterSetup),
              Section("Transmitter Setup", 17,
                      {F("Transmit Timer Duration", "60"), F("Transmit Lockout Duration", "0"), F("Tx Inhibit", "NONE"),
                       F("Repeater Talk Around", "Disabled")}));
    Set("txtEconomyDutyTimer", "5");
    Set("cboEconomyDutyCycle", "1:4");
    Set("txtBacklightingTimer", "10");
    Set("chkBacklightActivatedWhenMuteOpened", "1");
    EXPECT_EQ(Write(PrintPowerSaveFeatures),
              Section("Power Save Features", 19,
                      {F("Economy Duty Timer", "5"), F("Economy Duty Cycle", "1:4"), F("Backlighting Timer", "10"),
                       F("Backlight Activated When Mute Opened", "Enabled")}));
    Set("cboMonFuncDisables", "Busy");
    Set("txtAutoQuietTimer", "0");
    Set("cboAutoQuietTimerCountdown", "Mute");
    Set("cboMonStateAtPowerUp", "Off");
    Set("chkMonWithCallSetup", "0");
    Set("chkMonitorWithCallReceived", "1");
    Set("chkAudioNoiseReduction", "0");
    EXPECT_EQ(Write(PrintReceiveMonitoring),
              Section("Receive Monitoring", 18,
                      {F("Monitor Function Disables", "Busy"), F("Auto Quiet Timer", "0"),
                       F("Auto Quiet Timer Countdown", "Mute"), F("Monitor State at Power Up", "Off"),
                       F("Monitor With Call Setup", "Disabled"), F("Monitor With Call Received", "Enabled"),
                       F("Audio Noise Reduction", "Disabled")}));
    const QStringList data = Write(PrintDataParameters);
    // Five opening records, 14 fields and two closing records. The values come from the fixture's
    // data and are not set here, so only the count and some labels are pinned.
    ASSERT_EQ(data.size(), 5 + 14 + 2);
    EXPECT_EQ(data.mid(0, 5), (QStringList{"", "", "Data Parameters", "===============", ""}));
    // A label of 40 characters: the value follows it directly.
    EXPECT_TRUE(data[8].startsWith("Disable Transparent Mode Escape SequenceE") ||
                data[8].startsWith("Disable Transparent Mode Escape SequenceD"))
        << data[8].toStdString();
    // Record 18 is the last of the 14 fields, since the first one is record 5.
    EXPECT_TRUE(data[18].startsWith("Ignore Sub Sig")) << data[18].toStdString();
}

TEST_F(Report, KeySettingsByModelAndAssignedKeys)
{
    // The fields hold action codes. All start at 0, "None", and two are then given actions that
    // make the section print further lines.
    const char* keys[] = {"cboFuncKey1Short",    "cboFuncKey1Long",    "cboFuncKey2Short",   "cboFuncKey2Long",
                          "cboFuncKey3Short",    "cboFuncKey3Long",    "cboExtFuncKey1Short", "cboExtFuncKey1Long",
                          "cboExtFuncKey2Short", "cboExtFuncKey2Long"};
    for (const char* k : keys)
        Set(k, "0");
    Set("cboFuncKey1Short", "28"); // Short Menu Key
    Set("cboFuncKey2Long", "33");  // Channel Selection 2
    // A key without a row prints "None", the name of action 0, and not the "NONE" of a plain
    // field.
    Drop("cboExtFuncKey2Long");
    Set("txtChannelSelection2", "7");
    for (const char* k : {"chkKLDPTT", "chkKLDFunctionKeys", "chkKLDNumber", "chkKLDExternalPTT", "chkKLDExternalFunction"})
        Set(k, "0");
    Set("chkKLDModeKeys", "1");
    const QStringList functionKeys{
        F("Function Key 1 Short", "Short Menu Key"),   F("Function Key 1 Long", "None"),
        F("Function Key 2 Short", "None"),             F("Function Key 2 Long", "Channel Selection 2"),
        F("Top Key Short", "None"),                    F("Top Key Long", "None"),
        F("External Function Key 1 Short Press", "None"), F("External Function Key 1 Long Press", "None"),
        F("External Function Key 2 Short Press", "None"), F("External Function Key 2 Long Press", "None")};
    const QStringList lock{F("KLD PTT", "Disabled"),          F("KLD Function Keys", "Disabled"),
                           F("KLD Numeric Keys", "Disabled"), F("KLD External PTT", "Disabled"),
                           F("KLD External Function", "Disabled"), F("KLD Menu Keys", "Enabled")};
    // The line appears because one key holds the action "Channel Selection 2"; its value is the
    // stored txtChannelSelection2. Selections that no key uses are left out.
    const QStringList selection{F("Channel Selection 2 ID", "7")};
    // Model 14 prints no short menu lines although a key holds the short menu action; 15 and 16
    // print three.
    for (int model : {14, 15, 16}) {
        g_RadioModel = model;
        QStringList shortMenu;
        // The expected text is taken from GetKeyShortMenuText itself, so this pins the labels and
        // the place of the lines but not how a menu entry is worded.
        if (model != 14)
            for (int n = 1; n <= 3; ++n)
                shortMenu << F(QString("Short Menu %1").arg(n), GetKeyShortMenuText(QString("ShortMenuFunction%1").arg(n)));
        EXPECT_EQ(Write(PrintKeySettings), Section("Key Settings", 12, functionKeys + shortMenu + selection + lock)) << model;
    }
    // No key holds the short menu or a channel selection.
    Set("cboFuncKey1Short", "0");
    // The model is still 16 from the loop, so the missing short menu lines are due to the keys
    // alone.
    Set("cboFuncKey2Long", "0");
    // Entries 0 and 3 are the two keys that have just been set back; the rest of the list holds as
    // it was.
    QStringList plain = functionKeys;
    plain[0] = F("Function Key 1 Short", "None");
    plain[3] = F("Function Key 2 Long", "None");
    EXPECT_EQ(Write(PrintKeySettings), Section("Key Settings", 12, plain + lock));
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
}

TEST_F(Report, UserSelectableParameters)
{
    // The cases include -1 as a yes and two missing rows. The level without a row prints "X"; the
    // check box without a row prints only its padding and reports a type mismatch, as
    // ReturnCheckBoxValue does when it is given "X".
    Set("chkUSPKeypressConfidenceTonesIS", "1");
    Set("chkUSPAudibleIndicatorsIS", "0");
    Drop("cboUSPAudibleIndicatorsLevelIS");
    Set("chkUSPEconModeControlIS", "1");
    Set("chkUSPRSSIIndicatorIS", "-1");
    Set("chkNightOperationBacklightingIS", "0");
    Set("chkLowPowerTransmitControlIS", "0");
    Drop("chkRoamsweepIS");
    // Values in this section are padded to 18 characters, the width of the caption "Initial
    // Setting" with its three blanks. An empty value therefore still gives a record of 58
    // characters.
    const auto row = [](const QString& label, const QString& value) { return F(label, value.leftJustified(18, ' ')); };
    const QStringList body{QString(40, ' ') + "Initial Setting   ",
                           row("Keypress Confidence Tones", "Enabled"),
                           row("Audible Indicators", "Disabled"),
                           row("Audible Indicators Level", "X"),
                           row("Econ Mode Control", "Enabled"),
                           row("RSSI Indicator", "Enabled"),
                           row("Night Operation Backlighting", "Disabled"),
                           row("Low Power Transmit Control", "Disabled"),
                           row("Background Scan", "")};
    EXPECT_EQ(Write(PrintUserSelectableParameters), Section("User Selectable Parameters", 26, body));
    // The check box without a row is reported by the formatter.
    EXPECT_EQ(shownTexts(), QStringList{"Error: 13 Type mismatch [ReturnCheckBoxValue ]"});
}

TEST_F(Report, UserDefinedMenuOfTheModel)
{
    // The rows are inserted out of order to show that PositionInMenu sets the order: 'e' has
    // position 0 and prints first though it is inserted last. ModelList filters them, so model 15
    // leaves out 'c' and model 14 keeps only 'a'.
    Sql("DELETE FROM UserDefinedMenu");
    const char* rows =
        "INSERT INTO UserDefinedMenu (MenuKey, Level, PositionInMenu, Checked, MenuString1, MenuString2, ModelList) VALUES "
        "('a', 1, 1, 1, 'CALLS', '', '4710,4715,4720'),"
        "('b', 2, 2, 0, 'DIAL', 'SELCALL', '4715,4720'),"
        "('c', 3, 3, 1, 'THIRTY-ONE CHARACTERS OF TEXT..', NULL, '4720'),"
        "('d', 4, 4, 1, 'DEEP', '', '4715,4720'),"
        "('e', 1, 0, 0, 'FIRST', NULL, '4715,4720')";
    Sql(rows);
    // The indent grows by four with the level: 2 for level 1, 6 for level 2 and 10 for level 3.
    // The two menu strings are joined by a blank, and the state follows the text padded to 30.
    const auto item = [](int indent, const QString& text, const char* state) {
        return QString(indent, ' ') + text.leftJustified(30, ' ') + "    (" + state + ")";
    };
    // Four rows are listed for this model, and 'd' has level 4, which has no indent. It is
    // reported and left out, and the section still gets its closing rule.
    g_RadioModel = 15;
    EXPECT_EQ(Write(PrintUserDefinedMenu),
              Section("User Defined Menu", 18,
                      {item(2, "FIRST", "Unchecked"), item(2, "CALLS", "Checked"), item(6, "DIAL SELCALL", "Unchecked")}));
    EXPECT_EQ(shownTexts(), QStringList{"Not a valid level. [PrintUserDefinedMenu]"});
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Error);
    // The next model meets row 'd' again, so its message would otherwise be added to this one.
    sink().Reset();
    g_RadioModel = 16;
    const QStringList menu = Write(PrintUserDefinedMenu);
    // Five rows match model 16 but only four print, because 'd' is refused again.
    ASSERT_EQ(menu.size(), 5 + 4 + 2);
    // A text longer than 30 is not cut.
    EXPECT_EQ(menu[8], "          THIRTY-ONE CHARACTERS OF TEXT..    (Checked)");
    g_RadioModel = 14;
    EXPECT_EQ(Write(PrintUserDefinedMenu), Section("User Defined Menu", 18, {item(2, "CALLS", "Checked")}));
    Sql("DELETE FROM UserDefinedMenu");
    // Unlike the address book, this section prints its title and closing rule even without rows.
    EXPECT_EQ(Write(PrintUserDefinedMenu), Section("User Defined Menu", 18, {}));
}

TEST_F(Report, AddressBook)
{
    Sql("DELETE FROM AlphaSymbolsTable");
    // An empty table gives no records at all, not even a title.
    EXPECT_TRUE(Write(PrintAlphaSymbols).isEmpty());
    Sql("INSERT INTO AlphaSymbolsTable (AlphaName, AlphaNewChannel, AlphaNewStatus, AlphaNumber) VALUES "
        "('AB\"C', '12', 'NONE', '1234'), ('LONGNAME12', '3', '5', '99')");
    // The name takes 9 characters and the other three columns 12 each. "LONGNAME12" has 10, is not
    // cut, and pushes the rest of its row one column to the right, with the channel 3 directly
    // behind it. The quotation mark must come back from the print file unharmed.
    EXPECT_EQ(Write(PrintAlphaSymbols),
              Section("Address Book", 13,
                      Grid("Name     NewChannel  NewStatus   Number",
                           {"AB\"C     12          NONE        1234        ", "LONGNAME123           5           99          "})));
    Sql("UPDATE AlphaSymbolsTable SET AlphaNumber = NULL WHERE AlphaName = 'LONGNAME12'");
    // The first row was written before the second failed on its missing number, so the records end
    // with it and no closing rule follows.
    const QStringList part = Write(PrintAlphaSymbols);
    EXPECT_EQ(part.last(), "AB\"C     12          NONE        1234        ");
    EXPECT_TRUE(shownTexts().join('|').endsWith("[PrintAlphaSymbols]")) << shownTexts().join('|').toStdString();
}

TEST_F(Report, TwoToneSystems)
{
    Sql("DELETE FROM TwoToneTable");
    EXPECT_TRUE(Write(PrintTwoTone).isEmpty());
    // The table stores two sets of four tones. The third value of a row chooses: 0 in system 1
    // prints the first set from 1000.5, and 1 in system 2 prints the second set from 501.5. The
    // sets differ, so a wrong choice shows. The second value chooses the format's name.
    Sql("INSERT INTO TwoToneTable VALUES "
        "(1, 1, 0, '1000.5', '1100.0', '0.0', '0.0', '500', '600', '700', '800', 10, 20, 30, 40, 50, 60, 70, 80, 1, 0, 1),"
        "(2, 0, 1, '1000.5', '1100.0', '0.0', '0.0', '501.5', '602', '703', '804', 1, 2, 3, 4, 5, 6, NULL, 8, 0, 1, 0)");
    // Yes/no values in this section are padded to 18 characters, while the other fields end with
    // their text.
    const auto yn = [](const char* label, const char* value) { return F(label, QString(value).leftJustified(18, ' ')); };
    const QStringList first{"", F("Two-Tone System", "1"), kRule, F("Format", "Com-Net Ericsson/GE"),
                            yn("Custom Tones", "Disabled"), F("Tone A", "1000.5"), F("Tone B", "1100.0"),
                            F("Tone C", "0.0"), F("Tone D", "0.0"), F("Minimum First Tone", "10"),
                            F("Maximum First Tone", "20"), F("Minimum Gap Period", "30"), F("Maximum Gap Period", "40"),
                            F("Minimum Second Tone", "50"), F("Maximum Second Tone", "60"),
                            F("Minimum All Call Tone", "70"), F("Maximum All Call Tone", "80"),
                            yn("Individual Call Receive", "Enabled"), yn("Group Call Receive", "Disabled"),
                            yn("Super Group Call Receive", "Enabled")};
    // The missing minimum all-call time prints as an empty value and does not stop the section, in
    // contrast to a missing yes/no value.
    const QStringList second{"", F("Two-Tone System", "2"), kRule, F("Format", "Motorola Quick Call 2"),
                             yn("Custom Tones", "Enabled"), F("Tone A", "501.5"), F("Tone B", "602"),
                             F("Tone C", "703"), F("Tone D", "804"), F("Minimum First Tone", "1"),
                             F("Maximum First Tone", "2"), F("Minimum Gap Period", "3"), F("Maximum Gap Period", "4"),
                             F("Minimum Second Tone", "5"), F("Maximum Second Tone", "6"),
                             F("Minimum All Call Tone", ""), F("Maximum All Call Tone", "8"),
                             yn("Individual Call Receive", "Disabled"), yn("Group Call Receive", "Enabled"),
                             yn("Super Group Call Receive", "Disabled")};
    // An extra blank line stands between the opening and the first system; each system also brings
    // one of its own.
    EXPECT_EQ(Write(PrintTwoTone), Section("Two-Tone", 24, QStringList{""} + first + second));
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    // A Null yes/no value stops the section with its report.
    Sql("UPDATE TwoToneTable SET DecodeGroupCall = NULL WHERE TwoToneID = 2");
    // System 2 has already printed its individual call line when the missing group flag is read,
    // so that line is the last one.
    const QStringList part = Write(PrintTwoTone);
    EXPECT_EQ(part.last(), yn("Individual Call Receive", "Disabled"));
    EXPECT_TRUE(shownTexts().join('|').endsWith("[PrintTwoTone ]")) << shownTexts().join('|').toStdString();
}

// --- Channel sections ---------------------------------------------------------------

const QString kChannelHeader = "ID  Name     Rx Freq   Tx Freq   Rx     Tx     Deviation  Power  Squelch  Network Secure Mode";

// The defaults give a plain channel, so that a test names only what it checks. The frequencies and
// tones are the same in each channel. The name is bound as a parameter, so commas and blanks in it
// need no quoting.
void addChannel(int id, const QString& name, const char* deviation = "3", const char* power = "1", const char* squelch = "0",
                const char* secure = "0")
{
    g_DB->Execute("INSERT INTO ChannelTable (ChanID, ChanName, RxFreq, TxFreq, CTCSS_DCS_Rx, CTCSS_DCS_Tx, TxDeviation, "
                  "TxPowerLevel, Squelch, Network_ID, SecureMode) VALUES (?, ?, '450.12500', '455.12500', '67.0', 'D023N', "
                  "?, ?, ?, '1', ?)",
                  {id, name, deviation, power, squelch, secure});
}

TEST_F(Report, ChannelsWithTheHeaderEveryTwentyRows)
{
    Sql("DELETE FROM ChannelTable");
    EXPECT_TRUE(Write(PrintChannels).isEmpty());
    // The codes are printed as words: deviation 0 is Wide and 2 Medium, power 3 is High, 2 Medium
    // and 0 Off, squelch 1 is City and 0 Country, secure mode 2 is Encryption, 1 Scrambler and 0
    // "NONE".
    addChannel(1, "CH1", "0", "3", "1", "2");
    addChannel(12, "NINECHARS", "2", "2", "0", "1"); // no blank before the frequency
    addChannel(3, "A,B", "9", "0", "0", "0");         // a code outside the list prints as stored
    // The id takes 4 characters and the name 9, so a name of 9 characters leaves no gap. The rows
    // stand as 1, 12, 3, which is not the numeric order of the ids.
    EXPECT_EQ(Write(PrintChannels),
              Section("Channels", 8,
                      Grid(kChannelHeader,
                           {"1   CH1      450.12500 455.12500 67.0   D023N  Wide       High   City     1       Encryption",
                            "12  NINECHARS450.12500 455.12500 67.0   D023N  Medium     Medium Country  1       Scrambler",
                            "3   A,B      450.12500 455.12500 67.0   D023N  9          Off    Country  1       NONE    "})));

    // 20 rows: the header follows the 20th once more; 41: after the 20th
    // and the 40th.
    for (int count : {20, 41}) {
        // Both counts end on or just past a multiple of 20, where a repeat could be missed or
        // doubled.
        Sql("DELETE FROM ChannelTable");
        for (int i = 1; i <= count; ++i)
            addChannel(i, QString("C%1").arg(i));
        const QStringList rows = Write(PrintChannels);
        QList<int> headers;
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i] == kChannelHeader)
                headers << i;
        // Five records open the section and four open the grid (marker, rule, header, blank), so
        // the first row is record 9 and the first header record 7.
        const int firstRow = 9;
        QList<int> expected{firstRow - 2};
        // A repeated header brings three records: a blank, the header and a blank. For n = 20 this
        // gives 9 + 20 + 0 + 1 = 30; for n = 40 one repeat has come before, so it is 9 + 40 + 3 +
        // 1 = 53.
        for (int n = 20; n <= count; n += 20)
            expected << firstRow + n + 3 * (n / 20 - 1) + 1;
        EXPECT_EQ(headers, expected) << count;
        // The first header is skipped because a rule stands above it and not a blank line.
        for (int h : headers.mid(1)) {
            EXPECT_EQ(rows[h - 1], "");
            EXPECT_EQ(rows[h + 1], "");
        }
        // The grid and the section must close normally even when the 20th row was the last and its
        // repeated header has no rows below it.
        EXPECT_EQ(rows.mid(rows.size() - 4), (QStringList{kRule, app::kGridStop, "", kStars}));
    }
}

TEST_F(Report, ChannelSelectionSignallingBirdiesAndSubaudible)
{
    Set("cboChannelSelector", "Normal");
    Sql("DELETE FROM ChannelSelectionTable");
    // Without rows the section ends after the selector and a blank line, with neither grid nor
    // closing stars.
    EXPECT_EQ(Write(PrintChannelSelection), Section("Channel Selection", 17, {F("Channel Selector", "Normal"), ""}, false));
    Sql("DELETE FROM ChannelTable");
    // The blanks around the name are there to be trimmed: the row prints "CH5" padded to 10.
    addChannel(5, " CH5 ");
    g_IdentArray.fill(0);
    // The array marks the channel ids in use. Only 5 is marked, so the positions holding 0 and 9
    // both print "NONE"; the position numbers come from the order of the rows.
    g_IdentArray[5] = 1;
    Sql("INSERT INTO ChannelSelectionTable (ChannelID) VALUES (5), (0), (9)");
    EXPECT_EQ(Write(PrintChannelSelection),
              Section("Channel Selection", 17,
                      QStringList{F("Channel Selector", "Normal"), ""} +
                          Grid("Selector Position  Channel Name",
                               {"1                   CH5       ", "2                   NONE      ",
                                "3                   NONE      "})));

    Sql("DELETE FROM ChanSigPresetsTable");
    EXPECT_TRUE(Write(PrintChannelSignalling).isEmpty());
    // The label takes 16 characters and the receive signal 11. The label's quotation mark must
    // survive the print file here too.
    Sql("INSERT INTO ChanSigPresetsTable (PresetLabel, RxSignal, TxSignal) VALUES ('AB\"C', '67.0', 'D023N')");
    EXPECT_EQ(Write(PrintChannelSignalling),
              Section("Channel Signalling", 18,
                      Grid("Preset Labels   Rx Signal  Tx Signal", {"AB\"C            67.0       D023N"})));

    Sql("DELETE FROM BirdieChannelTable");
    EXPECT_TRUE(Write(PrintBirdieChannels).isEmpty());
    Sql("INSERT INTO BirdieChannelTable (BirdieChannelID) VALUES (3), (12)");
    EXPECT_EQ(Write(PrintBirdieChannels), Section("Birdie Channels", 15, Grid("Birdie Channels", {"3    ", "12   "})));

    Set("cboRxFilter", "All");
    Set("cboTxDcsPolarity", "Normal"); // the page's spelling finds the report's key
    Set("cboRxDcsPolarity", "Inverted");
    Set("txtReverseToneBurstDuration", "200");
    Set("txtReverseToneBurstPhaseShift", "180");
    Drop("txtSubaudibleLeadOutDelay");
    // This value is stored from the start but must not show until factory mode is on.
    Set("txtInvalidConformationDelay", "50");
    const QStringList sub{F("CTCSS/DCS Filter Enabled For", "All"), F("Tx DCS Polarity", "Normal"),
                          F("Rx DCS Polarity", "Inverted"),          F("Reverse Tone Burst Duration", "200"),
                          F("Reverse Tone Burst Phase Shift", "180"), F("Subaudible Lead Out Delay", "NONE")};
    // The mode is set both ways here, so the result does not depend on what the flag was before.
    g_FactoryMode = false;
    EXPECT_EQ(Write(PrintSubaudibleSignalling), Section("Subaudible Signalling", 21, sub));
    g_FactoryMode = true;
    EXPECT_EQ(Write(PrintSubaudibleSignalling),
              Section("Subaudible Signalling", 21, sub + QStringList{F("Invalid Confirmation Delay", "50")}));
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
}

TEST_F(Report, AWriterWithoutAnOpenFileReportsIt)
{
    // Called directly and not through Write, so no print file is open. The writer catches the
    // failure itself and shows it under its own name.
    PrintTransmitterSetup();
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith("Error: 52 ")) << shownTexts()[0].toStdString();
    EXPECT_TRUE(shownTexts()[0].endsWith("[PrintTransmitterSetup]")) << shownTexts()[0].toStdString();
    // In debug mode the failure goes on to the caller.
    g_DebugMode = true;
    // With the flag set the writer lets the error through, so a caller has to be ready to catch
    // it.
    EXPECT_THROW(PrintTransmitterSetup(), plat::VbError);
    // The flag is global; left on, it would turn the reported failures of later tests into
    // exceptions.
    g_DebugMode = false;
}

// --- Scan groups, DTMF and the signalling systems -----------------------------------

const QString kScanHeader = "ID  Name     Type Fast Vote User 1   2   3   4   5   6   7   8   9   10  11  12  13  14  15  16";

// Takes up to 16 members as texts; a shorter list is filled up, so callers give only the members
// they need.
void addScanGroup(int id, const QString& name, const char* type, const char* user, const QStringList& members)
{
    // Five values and sixteen members make the 21 placeholders of the statement, in the order of
    // its columns.
    QVariantList values{id, name, type, "1", user};
    for (int n = 0; n < 16; ++n)
        values << (n < members.size() ? QVariant(members[n]) : QVariant(QString()));
    g_DB->Execute("INSERT INTO ScanGroupTable (ScanGroupID, ScanGroupName, ScanGroupType, ScanGroupFastVote, ScanGroupUser, "
                  "ScanGroupMem1, ScanGroupMem2, ScanGroupMem3, ScanGroupMem4, ScanGroupMem5, ScanGroupMem6, "
                  "ScanGroupMem7, ScanGroupMem8, ScanGroupMem9, ScanGroupMem10, ScanGroupMem11, ScanGroupMem12, "
                  "ScanGroupMem13, ScanGroupMem14, ScanGroupMem15, ScanGroupMem16) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  values);
}

TEST_F(Report, ScanGroupsWithTheirTableAndTheBackgroundScan)
{
    // The seven options head the section whether or not there are groups; the last one has no row
    // and prints "NONE".
    const char* options[][2] = {{"chkHiddenChannels", "1"},       {"chkPTTReleaseVoting", "0"},
                                {"txtGroupHoldTime", "3"},        {"txtVotingLeadIndelay", "100"},
                                {"txtVotingPollingInterval", "5"}, {"txtPSTimerCaptured", "2"}};
    for (const auto& o : options)
        Set(o[0], o[1]);
    Drop("txtPSTimerNoncaptured");
    const QStringList head{F("Hidden Channels", "Enabled"),       F("PTT Release Voting", "Disabled"),
                           F("Group Hold Time", "3"),             F("Voting Lead In Delay", "100"),
                           F("Voting Polling Interval", "5"),     F("PS Timer Captured", "2"),
                           F("PS Timer Noncaptured", "NONE")};
    Set("cboType", "Priority Scan");
    Set("cboTxSelect", "Selected");
    Set("chkScanAfterPTT", "1"); // the page's spelling finds the report's key
    Set("chkUserProg", "0");
    Set("chkScanWithSubAudSig", "1");
    Set("chkScanPriorityWithSubAudSig", "0");
    Set("txtPriorityScanCount", "4");
    // Members with an empty value are left out of the background scan, so of the fifteen only 1
    // and 3 are printed, and 15 because its row is missing.
    for (int n = 1; n <= 15; ++n)
        Set(QString("txtMember%1").arg(n), "");
    Set("txtMember1", "5");
    Set("txtMember3", "12");
    Drop("txtMember15"); // missing altogether: "NONE"
    const QStringList background{"", "", "Background Scan", "=========", "",
                                 F("Background Scan Type", "Priority Scan"), F("Tx Channel Select", "Selected"),
                                 F("Scan After PTT", "Enabled"), F("User Programmable", "Disabled"),
                                 F("Scan with Subaudible Signalling", "Enabled"),
                                 F("Scan Priority Chans With Subaud Sig", "Disabled"), F("Priority Scan Count", "4"),
                                 F("Channel Member 1", "5"), F("Channel Member 3", "12"), F("Channel Member 15", "NONE"),
                                 ""};
    const QStringList opening{"", "", "Scan Groups", "===========", ""};
    const QString blankMembers(4 * 16, ' ');

    Sql("DELETE FROM ScanGroupTable");
    // No table, no background scan: the options, then the rule.
    g_ScanGroupsRead = false;
    // The stars follow the last option directly; the blank line that usually stands before them
    // comes only with a grid or a background scan.
    EXPECT_EQ(Write(PrintScanGroups), opening + head + QStringList{kStars});
    // This flag, and not the stored background fields, decides whether the background scan is
    // printed. The fields have been stored since the start of the test.
    g_ScanGroupsRead = true;
    EXPECT_EQ(Write(PrintScanGroups), opening + head + background + QStringList{kStars});

    // The four groups cover the codes: type 48 prints DVS, 32 VS and 6 DPS, while 99 is unknown
    // and prints as stored. User 1 is "Yes", 0 is "No", and 7 prints as it is. The second group
    // leaves its member 2 empty between two others.
    addScanGroup(1, "SCAN1", "48", "1", {"5", "7"});
    addScanGroup(2, "NINECHARS", "32", "0", {"5", "", "9"});
    addScanGroup(3, "X", "6", "7", {});
    addScanGroup(4, "Y", "99", "1", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"});
    // Every member keeps its four characters, empty or not, so each value
    // stands under its heading.
    const QStringList rows{"1   SCAN1    DVS  1        Yes  5   7   " + blankMembers.left(56),
                           "2   NINECHARSVS   1        No   5       9   " + blankMembers.left(52),
                           "3   X        DPS  1        7    " + blankMembers,
                           "4   Y        99   1        Yes  1   2   3   4   5   6   7   8   9   10  11  12  13  14  15  16  "};
    g_ScanGroupsRead = false;
    EXPECT_EQ(Write(PrintScanGroups), opening + head + Grid(kScanHeader, rows) + QStringList({"", kStars}));
    g_ScanGroupsRead = true;
    const QStringList both = Write(PrintScanGroups);
    EXPECT_EQ(both, opening + head + Grid(kScanHeader, rows) + QStringList{""} + background + QStringList{kStars});
    // Record 17 is the second group: 5 opening records, 7 options, 4 that open the grid and the
    // first group come before it. Its member 3 is the only "9" in the row and starts at column 40,
    // while the heading "3" stands at 41.
    EXPECT_EQ(both[17].indexOf("9"), kScanHeader.indexOf("3") - 1) << both[17].toStdString();
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();

    // A group without a name stops the section with its report.
    Sql("UPDATE ScanGroupTable SET ScanGroupName = NULL WHERE ScanGroupID = 3");
    const QStringList part = Write(PrintScanGroups);
    // Groups 1 and 2 were written before the third failed, so group 2 is the last record and
    // neither the grid nor the section is closed.
    EXPECT_EQ(part.last(), rows[1]);
    EXPECT_EQ(shownTexts(), QStringList{"Error: 94 Invalid use of Null [PrintScanGroups]"});
}

TEST_F(Report, DtmfWithAndWithoutPresets)
{
    // The "X" again stands for an unreadable check box, which prints "Disabled" without a message.
    const char* keys[][2] = {{"chkManualDTMFDialling", "1"}, {"chkDTMFDiallingType", "0"}, {"chkPTTShiftKey", "X"},
                             {"chkDTMFRedialTx", "1"},       {"chkDTMFModeANITx", "0"},     {"txtTransmitKeyUpDelay", "200"},
                             {"txtInterdigitHoldTime", "50"}, {"txtMinToneDuration1", "40"}, {"txtMinToneDuration2", "60"}};
    for (const auto& k : keys)
        Set(k[0], k[1]);
    Drop("txtMinInterToneGap");
    const QStringList options{F("Manual DTMF Dialling", "Enabled"),
                              F("DTMF Dialling Type Default", "Disabled"),
                              F("PTT as Shift Key", "Disabled"),
                              F("DTMF Redial Transmission", "Enabled"),
                              F("DTMF Mode Selcall ANI Transmission", "Disabled"),
                              F("Transmit KeyUp Delay", "200"),
                              F("Interdigit Hold Time", "50"),
                              F("Minimum Tone Duration (0 - 9, A - D)", "40"),
                              F("Minimum Tone Duration ( *, #)", "60"),
                              F("Minimum InterTone Gap", "NONE"),
                              "",
                              kRule};
    Sql("DELETE FROM DTMFTable");
    // The options end with a rule of their own, so the stars follow it without a blank line
    // between.
    EXPECT_EQ(Write(PrintDTMF), Section("DTMF", 4, options, false) + QStringList{kStars});
    // The number takes 9 characters, so 123456789 touches its call string. A missing call string
    // prints as nothing, whereas a missing number stops the section, which the assembly test
    // relies on.
    Sql("INSERT INTO DTMFTable (DTMF_ID, DTMFPreset) VALUES (1, '0123#'), (123456789, '*9'), (3, NULL)");
    const QStringList presets{app::kGridStart, kRule, "DTMF ID  DTMF Callstring", "1        0123#",
                              "123456789*9", "3        ", kRule, app::kGridStop, "", kStars};
    EXPECT_EQ(Write(PrintDTMF), Section("DTMF", 4, options, false) + presets);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
}

TEST_F(Report, Mdc1200GStarAndTheAniLabels)
{
    Sql("DELETE FROM MDC1200Table");
    Sql("DELETE FROM GStarTable");
    Sql("DELETE FROM MDC1200_ANITable");
    // The three writers are function pointers of one type, so one loop shows that an empty table
    // gives no records in any of them.
    for (void (*writer)() : {PrintMDC1200, PrintGStar, PrintMDC1200Decode})
        EXPECT_TRUE(Write(writer).isEmpty());
    // The radio id is a text and keeps its leading zeros; the missing lead-in delay prints as an
    // empty value and is no failure.
    Sql("INSERT INTO MDC1200Table (MDC1200ID, RadioID, LeadInDelay, LeadOutDelay) VALUES (1, '1234', 100, 50), "
        "(2, '0042', NULL, 0)");
    EXPECT_EQ(Write(PrintMDC1200),
              Section("MDC1200", 24,
                      {"", F("MDC1200 System", "1"), kRule, F("Radio ID", "1234"), F("Lead In Delay", "100"),
                       F("Lead Out Delay", "50"), "", F("MDC1200 System", "2"), kRule, F("Radio ID", "0042"),
                       F("Lead In Delay", ""), F("Lead Out Delay", "0")}));
    Sql("INSERT INTO GStarTable (GStarID, ANIID, LeadInDelay, LeadOutDelay) VALUES (7, 321, 10, 20)");
    EXPECT_EQ(Write(PrintGStar), Section("G-Star", 24,
                                         {"", F("G-Star System", "7"), kRule, F("ANI ID", "321"),
                                          F("Lead In Delay", "10"), F("Lead Out Delay", "20")}));
    Sql("INSERT INTO MDC1200_ANITable (MDC1200ID, Label) VALUES ('1234', 'BASE'), ('123456789012', 'LONG'), ('5', NULL)");
    // The number takes 11 characters and is not cut, so the one of 12 digits runs into its label.
    // A missing label leaves the padded number alone.
    EXPECT_EQ(Write(PrintMDC1200Decode),
              Section("MDC1200 ANI", 24,
                      Grid("ANI        Labels", {"1234       BASE", "123456789012LONG", "5          "})));
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    // An ANI without its number stops the section with its report.
    Sql("UPDATE MDC1200_ANITable SET MDC1200ID = NULL WHERE Label = 'LONG'");
    // The row labelled LONG comes second, so only the first one was written before the failure.
    EXPECT_EQ(Write(PrintMDC1200Decode).last(), "1234       BASE");
    EXPECT_EQ(shownTexts(), QStringList{"Error: 94 Invalid use of Null [PrintMDC1200Decode ]"});
}

// --- Selcall ------------------------------------------------------------------------

void addSelcall(int id, const char* fcsStatus, const char* rbisAutoAck, const char* rbisAni)
{
    // The three arguments are the parts the test varies. The fixed values hold cases too: the
    // repeater part of the first call sequence is Null, and the burst flags of the two preset
    // calls are '0' and '-1', a no and a yes.
    g_DB->Execute(
        "INSERT INTO SelcallTable (SelcallId, TxFormat, RxFormat, RxDecodeSequence1, RxDecodeSequence2, RMRSequence, "
        "FCSTxCall, FCSStatus, FCSRepeater, FCSCallerID, VCSTxCall, VCSStatus, VCSRepeater, VCSCallerID, "
        "FuncKeyPresetCall1, FuncKeyPresetCall2, AutoAckSequence, ANISequence, RBISPreset1, RBISPreset2, RBISAutoAck, "
        "RBISANI, ToneSet, TonePeriod, GapPeriod, GroupTone, GroupFormat, RepAccessTone, RepAccessToneDuration, "
        "LeadInTone, LeadInDelay, FirstTone) VALUES (?, 'Ex', 'Ex', '123', '', 'R1', '12345', ?, NULL, '99', '54321', "
        "'S', 'R', 'C', 'P1', 'P2', 'AA', 'AN', '0', '-1', ?, ?, 'CCIR', '100', '0', 'A', 'Sigtec', 'B', 300, 'E', 0, "
        "'100')",
        {id, fcsStatus, rbisAutoAck, rbisAni});
}

// The lines one row of addSelcall must give. Four parts of a call sequence share one field,
// divided by one blank and then two and two: "54321 S  R  C". The burst flag is printed behind its
// sequence in the same field.
QStringList selcallSystem(int id, const QString& fcs, const char* autoAck, const char* ani)
{
    return {"",
            F("Selcall System", QString::number(id)),
            kRule,
            F("Tx Format", "Ex"),
            F("Rx Format", "Ex"),
            F("Rx Decode Sequence 1", "123"),
            F("Rx Decode Sequence 2", ""),
            F("RMR Sequence", "R1"),
            F("FCS TxCall Sequence", fcs),
            F("VCS TxCall Sequence", "54321 S  R  C"),
            F("Function Key Preset Call 1", "P1 B Burst?  Disabled"),
            F("Function Key Preset Call 2", "P2 B Burst?  Enabled"),
            F("Auto Acknowledge Sequence", QString("AA B Burst?  ") + autoAck),
            F("ANI Sequence", QString("AN B Burst?  ") + ani),
            F("Tone Set", "CCIR"),
            F("Tone Period", "100"),
            F("Gap Period", "0"),
            F("Group Tone", "A"),
            F("Group Format", "Sigtec"),
            F("Repeater Access Tone", "B"),
            F("Repeater Access Tone Duration", "300"),
            F("Lead In Tone", "E"),
            F("Lead In Delay", "0"),
            F("First Tone", "100")};
}

TEST_F(Report, SelcallIdentityAndFeatures)
{
    Set("chkSelcallEnabled", "1");
    Sql("DELETE FROM SelcallTable");
    // The global flag decides, not the stored check box, which is already "1" here: with the flag
    // off neither section writes a record.
    g_SelcallEnabled = false;
    EXPECT_TRUE(Write(PrintSelcallIdentitySetup).isEmpty());
    EXPECT_TRUE(Write(PrintSelcallFeatures).isEmpty());
    g_SelcallEnabled = true;
    // Without a system the identity section still prints its check box between opening and
    // closing.
    EXPECT_EQ(Write(PrintSelcallIdentitySetup), Section("Selcall Identity & Setup", 24, {F("Enable Selcall", "Enabled")}));
    // System 2 is inserted before system 1 and is printed first, so the ids do not set the order.
    addSelcall(2, "7", "1", "0");
    addSelcall(1, "", "True", "False"); // an empty part keeps its separators
    // The empty repeater part leaves two separators of two blanks side by side, hence four blanks
    // between 7 and 99. With the status empty as well there are five.
    EXPECT_EQ(Write(PrintSelcallIdentitySetup),
              Section("Selcall Identity & Setup", 24,
                      QStringList{F("Enable Selcall", "Enabled")} + selcallSystem(2, "12345 7    99", "Enabled", "Disabled") +
                          selcallSystem(1, "12345     99", "Enabled", "Disabled")));
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    // A flag without value stops the section with its report.
    Sql("UPDATE SelcallTable SET RBISANI = NULL WHERE SelcallId = 1");
    // The ANI line needs the missing flag and is not written at all, so the acknowledge line of
    // system 1 ends the records.
    EXPECT_EQ(Write(PrintSelcallIdentitySetup).last(), F("Auto Acknowledge Sequence", "AA B Burst?  Enabled"));
    EXPECT_EQ(shownTexts(), QStringList{"Error: 94 Invalid use of Null [PrintSelcallIdentitySetup ]"});

    // The stored key and the printed label, in the order of the section. The keys must keep their
    // spelling exactly, since a changed one would find no row and print as missing.
    const char* features[][2] = {
        {"chkDeferredCalling", "Deferred Calling"},
        {"chkThirdToneMonitorReset", "Third Tone Monitor Reset"},
        {"chkAppendedCToneMonitorReset", "Appended C Tone Monitor Reset"},
        {"chkSelcallSideTones", "Selcall Side Tones"},
        {"chkANIDecoding", "ANI Decoding"},
        {"chkGroupDailling", "Group Dialling"},
        {"chkAutoCallerID", "Automatic Caller Identification"},
        {"chkReceivedCallQueing", "Received Call Queuing"},
        {"chkRxCallSubSequenceDecoding", "Rx Call Sub-Sequence Decoding"},
        {"txtNumNoAckRetries", "Number of 'No Acknowledge' Retries"},
        {"txtWaitForAck", "Wait For Acknowledge"},
        {"txtSelcallTxTolerance", "Selcall Tx Tolerance"},
        {"chkCalledUnitStatusDisplay", "Called Unit Status Display"},
        {"txtAutoAckDelay", "Auto Ack Delay"},
        {"chkRMRAcknowledge", "RMR Acknowledge"},
        {"chkRMRAlertDisable", "RMR Alert Disable"},
        {"chkRMRCallClear", "RMR Call Clear"},
        {"chkCallDiversion", "Call Diversion"},
        {"txtDiversionChannnel", "Diversion Channel"},
        {"txtDiversionStatus", "Diversion Status"},
        {"chkToneBlanking", "Tone Blanking"},
        {"cboTones2Activate", "Number of Tones to Activate"},
        {"txtDeactivationTimer", "Tone Blanking Deactivation Timer"}};
    QStringList body;
    int n = 0;
    for (const auto& f : features) {
        // A plain field stores its own number, so that two swapped fields would show: the 14th
        // prints "14". Of those without a row, the 3rd is a check box and prints "Disabled", the
        // 12th a text and prints "NONE".
        const QString key = f[0];
        // Every third key without a row: a check box prints "Disabled",
        // another key "NONE".
        if (++n % 3 == 0) {
            Drop(key);
            body << F(f[1], key.startsWith("chk") ? "Disabled" : "NONE");
        } else {
            Set(key, key.startsWith("chk") ? "1" : QString::number(n));
            body << F(f[1], key.startsWith("chk") ? "Enabled" : QString::number(n));
        }
    }
    // The message of the stopped identity section is still in the sink and would fail the check
    // for an empty one below.
    sink().Reset();
    EXPECT_EQ(Write(PrintSelcallFeatures), Section("Selcall Features", 16, body));
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
}

TEST_F(Report, SelcallEmergencyDecodeStatusAndToneSet)
{
    g_SelcallEnabled = false;
    for (void (*writer)() : {PrintSelcallEmergencySetup, PrintSelcallRxDecodeSetup, PrintSelcallUserToneSet})
        EXPECT_TRUE(Write(writer).isEmpty());
    // With the flag off this writer still adds a blank line and the stars, where the three others
    // add nothing.
    EXPECT_EQ(Write(PrintSelcallControlStatus), (QStringList{"", kStars}));
    g_SelcallEnabled = true;

    // Stored key, printed label and stored value. For a check box the value is 1 or 0, and the
    // expected word is worked out from it in the loop.
    const char* emergency[][3] = {{"txtSwitchToChannel", "Switch to Channel", "12"},
                                  {"txtEmergencySelcallSeq", "Emergency Selcall Sequence", "12345"},
                                  {"chkRepeaterBurstInSequence", "Repeater Burst In Sequence", "1"},
                                  {"chkDoubleKeypressActivation", "Double Keypress Activation", "0"},
                                  {"chkEmergencyIndicator", "Emergency Indicator", "1"},
                                  {"chkForcedAudioMute", "Forced Audio Mute", "0"},
                                  {"cboEmergencyCallOut", "Emergency Call-out", "Continuous"},
                                  {"chkSelcallEmergencyANI", "Selcall Emergency ANI", "1"},
                                  {"txtRxCycling", "Rx Cycling", "10"},
                                  {"txtTxCycling", "TxCycling", "5"},
                                  {"chkAutoRadioReset", "Auto Radio Reset", "0"}};
    QStringList body;
    for (const auto& e : emergency) {
        Set(e[0], e[2]);
        const QString value = QString(e[0]).startsWith("chk") ? (QString(e[2]) == "1" ? "Enabled" : "Disabled") : e[2];
        body << F(e[1], value);
    }
    // No closing rule: the next section follows its last line.
    EXPECT_EQ(Write(PrintSelcallEmergencySetup), Section("Selcall Emergency Setup", 23, body, false));

    const char* decode[][2] = {{"txtSeq1AlertPattern", "1"},          {"txtSeq1InternalAlertDuration", "2"},
                               {"chkSeq1AutoAck", "1"},               {"txtSeq2AlertPattern", "3"},
                               {"txtSeq2InternalAlertDuration", "4"}, {"chkSeq2AutoAck", "0"},
                               {"txtPCDAlertPattern", "5"},           {"txtPCDInternalAlertDuration", "6"},
                               {"chkPCDAutoAck", "1"},                {"txtGCDAlertPattern", "7"}};
    for (const auto& d : decode)
        Set(d[0], d[1]);
    // The last field of the last group has no row, so the section is also seen to end properly
    // behind a "NONE".
    Drop("txtGCDInternalAlertDuration");
    EXPECT_EQ(Write(PrintSelcallRxDecodeSetup),
              Section("Selcall Rx Decode Setup", 23,
                      {"Sequence 1", F("Alert/Ring Pattern", "1"), F("Internal Alert Duration", "2"), F("Auto Ack", "Enabled"),
                       "", "Sequence 2", F("Alert/Ring Pattern", "3"), F("Internal Alert Duration", "4"),
                       F("Auto Ack", "Disabled"), "", "Priority Call Decode", F("PCD Alert Pattern", "5"),
                       F("PCD Internal Alert Duration", "6"), F("PCD Auto Ack", "Enabled"), "", "Group Call Decode",
                       F("GCD Alert Pattern", "7"), F("GCD Internal Alert Duration", "NONE")}));

    Set("txtPriorityCallControlStatus", "1");
    Set("txtQuietInterrogationControlStatus", "2");
    Set("txtAcitvateStunControlStatus", "3");
    Set("txtDeactivateStunControlStatus", "4");
    Drop("txtDataControlStatus");
    const QStringList statuses{F("Priority Call Control Status", "1"), F("Quiet Interrogation Control Status", "2"),
                               F("Activate Stun Control Status", "3"), F("Deactivate Stun Control Status", "4"),
                               F("Data Control Status", "NONE")};
    Sql("DELETE FROM StatusLabelsTable");
    // Without labels the five statuses stand alone; the grid is added only when the table has
    // rows.
    EXPECT_EQ(Write(PrintSelcallControlStatus), Section("Selcall Control Status", 22, statuses));
    // The digits take 11 characters, so 12 digits run into their label, and a missing label leaves
    // only the padded digits.
    Sql("INSERT INTO StatusLabelsTable (StatusDigits, StatusLabel) VALUES ('12', 'BUSY'), ('123456789012', 'LONG'), "
        "('7', NULL)");
    const QStringList withLabels =
        Section("Selcall Control Status", 22,
                statuses + Grid("Digits     Labels", {"12         BUSY", "123456789012LONG", "7          "}));
    // The grid starts at the first label wherever the records stand.
    g_rsStatusLabels->Requery();
    g_rsStatusLabels->MoveLast();
    EXPECT_EQ(Write(PrintSelcallControlStatus), withLabels);
    // The second call starts from wherever the first one left the recordset and must give the same
    // records.
    EXPECT_EQ(Write(PrintSelcallControlStatus), withLabels);

    Set("cboToneSetDefine", "User Defined");
    QStringList tones{F("Tone Set to Define", "User Defined")};
    for (int n = 0; n <= 15; ++n) {
        // Tone 7 has no stored frequency and prints "X" here, not "NONE". The others differ by
        // 100, so tone 3 has 1300.
        const QString freq = n == 7 ? "X" : QString::number(1000 + n * 100);
        if (n == 7)
            Drop("txtFreq7");
        else
            Set(QString("txtFreq%1").arg(n), freq);
        Set(QString("txtTone%1").arg(n), QString::number(n, 16).toUpper());
        // Four parts make a record: the frequency's label in 40 characters, the frequency in 10,
        // the tone's label in 10 and the tone. Tones 10 to 15 are the letters A to F.
        tones << QString("Freq %1").arg(n).leftJustified(40, ' ') + freq.leftJustified(10, ' ') +
                     QString("Tone %1").arg(n).leftJustified(10, ' ') + QString::number(n, 16).toUpper();
    }
    EXPECT_EQ(Write(PrintSelcallUserToneSet), Section("Custom Tone Set", 15, tones));
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
}

// --- Networks -----------------------------------------------------------------------

TEST_F(Report, NetworksWithTheirConditionalLines)
{
    Sql("DELETE FROM NetworkTable");
    EXPECT_TRUE(Write(PrintNetwork).isEmpty());
    // 1: MDC1200 receive, no emergency; 2: selcall both ways, emergency with
    // call-outs disabled; 3: two-tone receive, emergency, transmit NONE.
    Sql("INSERT INTO NetworkTable (NetworkID, RxSignallingType, RxSignallingID, TxSignallingType, TxSignallingID, DTMFID, "
        "SelectiveCallMute, SignallingEmphasis, LeadingANI, RandomANI, TrailingANI, ANISuppressionTimer, ProceedToTalk, "
        "EmergencyFlag, UseDTMF, EmergencyChannelType, EmergencyChannel, ForcedAudioMute, RepeaterInSequence, "
        "EmergencySequence, CallOutType, NumberCallOuts, CyclingType, NumberCycles, RxCycleTime, TxCycleTime, EmergencyANI) "
        "VALUES (1, 'MDC1200', '1', 'MDC1200', '1', 'NONE', 0, 1, 'Disabled', 1, 0, 30, 0, 0, 0, 'Current', 'NONE', 0, 0, "
        "'', 'Disabled', 3, 'Fixed', 30, 10, 10, 0),"
        "(2, 'Selcall', '2', 'Selcall', '2', '1', 1, 0, 'Enabled', 0, 1, 20, -1, 1, 1, 'Dedicated', '12', 0, 1, "
        "'12345', 'Disabled', 3, 'Continuous', 5, 8, 9, 1),"
        "(3, 'TwoTone', '1', 'NONE', 'NONE', 'NONE', 0, 0, 'Suppress on Busy', 0, 0, 0, 0, 1, 0, 'Current', 'NONE', 1, "
        "1, NULL, 'Fixed', 4, 'Fixed', 1, 2, 3, 0)");
    // Yes/no values are padded to 18 characters. The mute, the leading ANI and the emergency flag
    // are printed as stored and so use the plain field.
    const auto flag = [](const char* label, const char* value) { return F(label, QString(value).leftJustified(18, ' ')); };
    // The eight lines that open a system whatever its signalling types are; the conditional lines
    // come after them.
    const auto head = [&](const char* id, const char* rx, const char* rxId, const char* tx, const char* txId,
                          const char* dtmf) {
        return QStringList{"",
                           F("Network System", id),
                           kRule,
                           F("Rx Signalling Type", rx),
                           F("Rx Signalling ID", rxId),
                           F("Tx Signalling Type", tx),
                           F("Tx Signalling ID", txId),
                           F("DTMF ID", dtmf)};
    };
    // System 1 receives MDC1200 and has no mute line, and its emergency flag of 0 ends the system
    // there. The emergency values it stores, such as 3 call-outs and 30 cycles, must not appear.
    const QStringList first = head("1", "MDC1200", "1", "MDC1200", "1", "NONE") +
                              QStringList{flag("Signalling Pre/De-emphasis", "Enabled"), F("Leading A.N.I.", "Disabled"),
                                          flag("Random A.N.I.", "Enabled"), flag("Trailing A.N.I.", "Disabled"),
                                          F("ANI Suppression Timer", "30"), flag("Proceed To Talk Tone", "Disabled"),
                                          F("Network Emergency", "0")};
    // The table holds 3 call-outs for this system but the type is "Disabled", so the number prints
    // as 0. The number of cycles stays as stored. ProceedToTalk is -1 and counts as a yes.
    const QStringList second =
        head("2", "Selcall", "2", "Selcall", "2", "1") +
        QStringList{F("Selective Call Mute", "1"),       flag("Signalling Pre/De-emphasis", "Disabled"),
                    F("Leading A.N.I.", "Enabled"),      flag("Random A.N.I.", "Disabled"),
                    flag("Trailing A.N.I.", "Enabled"),  F("ANI Suppression Timer", "20"),
                    flag("Proceed To Talk Tone", "Enabled"), F("Network Emergency", "1"),
                    flag("DTMF Emergency Override", "Enabled"), F("Channel Type", "Dedicated"),
                    F("Channel ID", "12"),               flag("Forced Audio Mute", "Disabled"),
                    flag("Repeater Burst In Sequence", "Enabled"), F("Emergency Sequence", "12345"),
                    F("Callout Type", "Disabled"),       F("Number of Callouts", "0"),
                    F("Emergency Cycling Type", "Continuous"), F("Number of Cycles", "5"),
                    F("Rx Time", "8"),                   F("Tx Time", "9"),
                    flag("Emergency ANI", "Enabled")};
    // The row stores a repeater burst, but with transmit type NONE the line is left out, while
    // system 2, which transmits selcall, prints it. The missing emergency sequence prints as an
    // empty value.
    const QStringList third =
        head("3", "TwoTone", "1", "NONE", "NONE", "NONE") +
        QStringList{F("Selective Call Mute", "0"),       flag("Signalling Pre/De-emphasis", "Disabled"),
                    F("Leading A.N.I.", "Suppress on Busy"), flag("Random A.N.I.", "Disabled"),
                    flag("Trailing A.N.I.", "Disabled"), F("ANI Suppression Timer", "0"),
                    flag("Proceed To Talk Tone", "Disabled"), F("Network Emergency", "1"),
                    flag("DTMF Emergency Override", "Disabled"), F("Channel Type", "Current"),
                    F("Channel ID", "NONE"),             flag("Forced Audio Mute", "Enabled"),
                    F("Emergency Sequence", ""),         F("Callout Type", "Fixed"),
                    F("Number of Callouts", "4"),        F("Emergency Cycling Type", "Fixed"),
                    F("Number of Cycles", "1"),          F("Rx Time", "2"),
                    F("Tx Time", "3"),                   flag("Emergency ANI", "Disabled")};
    const QStringList network = Section("Network", 24, first + second + third);
    EXPECT_EQ(Write(PrintNetwork), network);
    // Both network pages print the one section.
    EXPECT_EQ(*SectionsOfPage(app::Descriptor("frmNetwork").page), std::vector<void (*)()>{PrintNetwork});
    EXPECT_EQ(*SectionsOfPage(app::Descriptor("frmEmergency").page), std::vector<void (*)()>{PrintNetwork});
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    // A flag without value stops the section with its report.
    Sql("UPDATE NetworkTable SET TrailingANI = NULL WHERE NetworkID = 2");
    // System 1 is complete and system 2 stops before its trailing ANI, so the last record is the
    // random ANI of system 2.
    EXPECT_EQ(Write(PrintNetwork).last(), flag("Random A.N.I.", "Disabled"));
    EXPECT_EQ(shownTexts(), QStringList{"Error: 94 Invalid use of Null [PrintNetwork ]"});
}

// --- Rendering ----------------------------------------------------------------------

TEST_F(Report, GoPrintPrintsTheFileAndReportsAFailure)
{
    Sql("DELETE FROM AlphaSymbolsTable");
    Sql("INSERT INTO AlphaSymbolsTable (AlphaName, AlphaNewChannel, AlphaNewStatus, AlphaNumber) VALUES "
        "('AB\"C', '1', '2', '3')");
    // GoPrint takes no records; it reads the print file that this call leaves behind.
    Write(PrintAlphaSymbols);
    GoPrint();
    ASSERT_NE(surface, nullptr);
    // Leading blanks dropped, markers dropped, the label whole.
    EXPECT_EQ(surface->Texts(1),
              (QStringList{"Address Book", "=============", "", kRule, "Name     NewChannel  NewStatus   Number", "",
                           "AB\"C     1           2           3           ", kRule, "", kStars, "Page 1"}));
    // A finished job ends with this one event; an abandoned one must not show it.
    EXPECT_EQ(surface->events, QStringList{"EndDoc"});
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();

    // A printer that fails part-way: reported, and the job abandoned.
    failAtText = 3;
    GoPrint();
    // The three texts drawn before the failure stay recorded; the job is then given up and not
    // ended, so no partial report counts as finished.
    EXPECT_EQ(surface->Texts(1).size(), 3);
    EXPECT_EQ(surface->events, QStringList{"AbandonDoc"});
    EXPECT_EQ(shownTexts(), QStringList{"Error: 57 The printer went away [GoPrint]"});

    // No print file: reported, nothing printed.
    sink().Reset();
    failAtText = -1;
    QFile::remove(app::PrintFilePath());
    // Set back to null because the pointer still names the surface of the failed print; it stays
    // null only if the missing file is noticed before a surface is asked for.
    surface = nullptr;
    GoPrint();
    EXPECT_EQ(surface, nullptr);
    ASSERT_EQ(shownTexts().size(), 1);
    // Only the number is pinned, not the wording behind it.
    EXPECT_TRUE(shownTexts()[0].startsWith("Error: 53 ")) << shownTexts()[0].toStdString();
}

TEST_F(Report, TheFontSetUp)
{
    // Where the system puts a fixed-pitch font in the place of Courier, it
    // is taken without asking; 8 points, not bold.
    app::Printer().SetFontBold(true);
    SetPrinterParameters();
    EXPECT_FALSE(g_PrintCancelled);
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_EQ(app::Printer().FontSize(), 8.0);
    EXPECT_FALSE(app::Printer().FontBold());
    EXPECT_TRUE(QFontInfo(app::Printer().Font()).fixedPitch()) << app::Printer().FontName().toStdString();

    // A printer with neither font nor a fixed-pitch one in their place asks;
    // Cancel prints nothing.
    app::Printer().SetFontFamilies({"Proportional Only"});
    Write(PrintTransmitterSetup);
    // The handler is installed before GoPrint, because the call does not return while the modal
    // dialog is open.
    mavektest::WhenModal<app::frmPrintOptions>([](app::frmPrintOptions* d) { d->cmdCancel->click(); });
    GoPrint();
    // The cancel flag is set and no surface was made, so the question comes before the job is
    // started.
    EXPECT_TRUE(g_PrintCancelled);
    EXPECT_EQ(surface, nullptr);
    // OK prints in the font picked.
    mavektest::WhenModal<app::frmPrintOptions>([](app::frmPrintOptions* d) {
        // Entry 0 is the one family set above; it has to be picked before OK is pressed.
        d->lstFonts_Click(0);
        d->cmdOK->click();
    });
    GoPrint();
    // A print that goes through clears the flag again, so one cancelled print does not block the
    // next.
    EXPECT_FALSE(g_PrintCancelled);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->Texts(1).first(), "Transmitter Setup");
    EXPECT_EQ(app::Printer().FontName(), "Proportional Only");
    EXPECT_EQ(app::Printer().FontSize(), 8.0);

    // No printer at all: the PDF file's name is asked; cancelled, nothing
    // is printed and nothing said.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        // The reset drops the output file set by the fixture, without which the name would not be
        // asked.
        app::Printer().Reset();
        surface = nullptr;
        sink().Reset();
        // The flag proves that the dialog did open; the other checks would also hold if GoPrint
        // had simply given up.
        bool asked = false;
        mavektest::WhenModal<QFileDialog>([&asked](QFileDialog* d) {
            asked = true;
            d->reject();
        });
        GoPrint();
        EXPECT_TRUE(asked);
        EXPECT_TRUE(g_PrintCancelled);
        EXPECT_EQ(surface, nullptr);
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    }
}

TEST_F(Report, APdfOfTwoPagesReadsBackWithItsColumnsAligned)
{
    // The tool is required and its absence fails the test, so the check cannot be skipped
    // unnoticed.
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (poppler-utils) is not installed; scripts/deps.sh installs it";
    app::SetReportSurfaceFactory(nullptr); // the printer's surface, printing into the PDF file
    Sql("DELETE FROM ChannelTable");
    // 120 channels are enough for a second page, and "C77" gives a row that is easy to find in the
    // text.
    for (int i = 1; i <= 120; ++i)
        addChannel(i, QString("C%1").arg(i), "0", "3", "1", "2");
    Write(PrintChannels);
    GoPrint();
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    // The text in its layout, one character a column of the font's pitch
    // (in points).
    QBuffer none;
    // Nothing is written with this writer. At 72 dots an inch one unit is a point, so the width of
    // "0" measured on it is the pitch in points that pdftotext expects.
    QPdfWriter points(&none);
    points.setResolution(72);
    const double pitch = QFontMetricsF(app::Printer().Font(), &points).horizontalAdvance(QLatin1Char('0'));
    ASSERT_GT(pitch, 0.0);
    QProcess p;
    // With the pitch given, each character of the fixed font takes one column of the output, which
    // makes positions in a line comparable. The last "-" sends the text to standard output.
    p.start(pdftotext, {"-layout", "-fixed", QString::number(pitch, 'f', 3), pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
    const QString text = lines.join('\n');
    EXPECT_TRUE(text.contains("Page 1"));
    EXPECT_TRUE(text.contains("Page 2"));
    // The grid markers steer the page layout and must not reach the paper.
    EXPECT_FALSE(text.contains("GRID_START"));
    // The header's captions stand over the row's columns.
    const auto at = [&](const QString& start) {
        // The blanks are trimmed only to find the line. The line itself is returned as it stands,
        // since the left margin is part of the column positions compared below.
        for (const QString& l : lines)
            if (l.trimmed().startsWith(start))
                return l;
        return QString();
    };
    const QString header = at("ID  Name");
    const QString row = at("77  C77");
    ASSERT_FALSE(header.isEmpty()) << text.toStdString();
    ASSERT_FALSE(row.isEmpty()) << text.toStdString();
    // In the records both the caption and the frequency start at column 13, behind 4 characters
    // for the id and 9 for the name. On paper they must still share one column.
    EXPECT_EQ(header.indexOf("Rx Freq"), row.indexOf("450.12500"));
    EXPECT_EQ(header.indexOf("Deviation"), row.indexOf("Wide"));
    EXPECT_EQ(header.indexOf("Secure Mode"), row.indexOf("Encryption"));
}

// --- The print dialog and the report assembly ---------------------------------------

QStringList itemsOf(const QListWidget* list)
{
    // The entries are returned in their order in the list, which the tests compare, since it
    // becomes the order of the report.
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Highlights the entry of the text and presses the button.
void pick(QListWidget* list, const QString& text, QPushButton* button)
{
    // The text must match exactly and once; a part match for "Channels" would be too loose. A
    // failed ASSERT leaves only this helper, so the calling test goes on and its later checks may
    // fail too.
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    list->setCurrentItem(found.first());
    button->click();
}

TEST_F(Report, TheDialogOffersTheSectionsOfTheModeAndModel)
{
    // The base is 21 sections. Selcall adds five, and the models 15 and 16 add the user defined
    // menu: 21 + 5 + 1 = 27.
    const struct {
        bool selcall;
        int model;
        int count;
    } cases[] = {{false, 14, 21}, {false, 17, 21}, {false, 15, 22}, {false, 16, 22},
                 {true, 14, 26},  {true, 19, 26},  {true, 15, 27},  {true, 16, 27}};
    for (const auto& c : cases) {
        // Both values are set before the dialog is made, because the list is filled from them when
        // it is built.
        g_SelcallEnabled = c.selcall;
        g_RadioModel = c.model;
        auto dialog = std::make_unique<frmPrint>();
        const QStringList offered = itemsOf(dialog->lstPrintSections);
        EXPECT_EQ(offered.size(), c.count) << c.selcall << " " << c.model;
        EXPECT_TRUE(dialog->lstSelectedSections->count() == 0);
        // With nothing chosen there is nothing to put back, so both buttons are off.
        EXPECT_FALSE(dialog->cmdDeSelectOne->isEnabled());
        EXPECT_FALSE(dialog->cmdDeSelectAll->isEnabled());
        EXPECT_EQ(offered.contains("Selcall Features"), c.selcall);
        EXPECT_EQ(offered.contains("User Defined Menu"), c.model == 15 || c.model == 16);
        // The two names only a page prints are never offered.
        EXPECT_FALSE(offered.contains("Alpha Symbols"));
        EXPECT_FALSE(offered.contains("Selcall Emergency Setup"));
    }
    // The flags are still those of the last case, selcall on and model 16, so this dialog offers
    // the full list.
    auto dialog = std::make_unique<frmPrint>();
    EXPECT_EQ(dialog->windowTitle(), "Print Selections");
    EXPECT_EQ(itemsOf(dialog->lstPrintSections),
              (QStringList{"Specifications", "Subaudible Signalling", "Receive Monitoring", "Transmitter Setup",
                           "Power Save Features", "DTMF", "Channels", "Channel Selection", "Channel Signalling",
                           "Birdie Channels", "Scan Groups", "Address Book", "Selcall Identity & Setup",
                           "Selcall Features", "Selcall Rx Decode Setup", "Selcall Control Status",
                           "Selcall User Tone Set", "MDC1200", "MDC1200 Decode", "G-Star", "Two-Tone",
                           "Network and Emergency", "User Defined Menu", "Key Settings", "Data Parameters",
                           "User Selectable Parameters", "General Options"}));
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
}

TEST_F(Report, TheDialogKeepsTheChosenOrderAndAllResetsIt)
{
    // This mode and model offer 21 sections, the number the counts below start from.
    g_SelcallEnabled = false;
    g_RadioModel = 14;
    Sql("DELETE FROM ChannelTable");
    // With an empty table the Channels section writes no records, and the check of the printed
    // order would have nothing to find.
    addChannel(1, "CH1");
    // Made with new because the dialog deletes itself when it closes; the guarded pointer turns
    // null then and shows that it is gone.
    auto* dialog = new frmPrint;
    QPointer<frmPrint> alive(dialog);
    dialog->show();
    // Nothing highlighted: nothing moves.
    dialog->lstPrintSections->setCurrentRow(-1);
    dialog->cmdSelectOne->click();
    EXPECT_EQ(dialog->lstSelectedSections->count(), 0);
    EXPECT_FALSE(dialog->cmdDeSelectOne->isEnabled());

    pick(dialog->lstPrintSections, "Channels", dialog->cmdSelectOne);
    pick(dialog->lstPrintSections, "Specifications", dialog->cmdSelectOne);
    pick(dialog->lstPrintSections, "DTMF", dialog->cmdSelectOne);
    EXPECT_EQ(itemsOf(dialog->lstSelectedSections), (QStringList{"Channels", "Specifications", "DTMF"}));
    // An entry moves and is not copied, so the offered list shrinks with each choice.
    EXPECT_EQ(dialog->lstPrintSections->count(), 21 - 3);
    EXPECT_TRUE(dialog->cmdDeSelectOne->isEnabled());
    EXPECT_TRUE(dialog->cmdDeSelectAll->isEnabled());
    // "<" puts an entry back at the end.
    pick(dialog->lstSelectedSections, "DTMF", dialog->cmdDeSelectOne);
    EXPECT_EQ(itemsOf(dialog->lstPrintSections).last(), "DTMF");
    EXPECT_EQ(itemsOf(dialog->lstSelectedSections), (QStringList{"Channels", "Specifications"}));
    // A double click moves an entry either way.
    QListWidgetItem* twoTone = dialog->lstPrintSections->findItems("Two-Tone", Qt::MatchExactly).first();
    dialog->lstPrintSections->setCurrentItem(twoTone);
    // The signal is sent directly in place of a mouse event, so the entry is made the current one
    // first, as a real double click would do.
    emit dialog->lstPrintSections->itemDoubleClicked(twoTone);
    EXPECT_EQ(itemsOf(dialog->lstSelectedSections), (QStringList{"Channels", "Specifications", "Two-Tone"}));
    QListWidgetItem* back = dialog->lstSelectedSections->item(2);
    dialog->lstSelectedSections->setCurrentItem(back);
    emit dialog->lstSelectedSections->itemDoubleClicked(back);
    EXPECT_EQ(itemsOf(dialog->lstSelectedSections), (QStringList{"Channels", "Specifications"}));
    EXPECT_EQ(itemsOf(dialog->lstPrintSections).last(), "Two-Tone");

    // ">>" chooses every section in the table's order; "<<" un-chooses all.
    dialog->cmdSelectAll->click();
    // The order chosen by hand is given up here: the list equals the full table and does not add
    // the rest behind the entries already chosen.
    EXPECT_EQ(itemsOf(dialog->lstSelectedSections), OfferedSections());
    EXPECT_EQ(dialog->lstPrintSections->count(), 0);
    dialog->cmdDeSelectAll->click();
    EXPECT_EQ(dialog->lstSelectedSections->count(), 0);
    // Entries put back one by one went to the end of the list; taking all back restores the
    // table's order.
    EXPECT_EQ(itemsOf(dialog->lstPrintSections), OfferedSections());
    EXPECT_FALSE(dialog->cmdDeSelectOne->isEnabled());
    EXPECT_FALSE(dialog->cmdDeSelectAll->isEnabled());

    // Print with nothing chosen says so and stays.
    dialog->cmdInitiatePrint->click();
    EXPECT_EQ(shownTexts(), QStringList{"Please select sections to be printed."});
    EXPECT_EQ(surface, nullptr);
    // The dialog must still exist, since the test goes on using it.
    ASSERT_TRUE(alive);
    sink().Reset();

    // The chosen order is the printed order; Print closes the dialog.
    pick(dialog->lstPrintSections, "Channels", dialog->cmdSelectOne);
    pick(dialog->lstPrintSections, "Specifications", dialog->cmdSelectOne);
    dialog->cmdInitiatePrint->click();
    // The deletion is only queued by the close, and no event loop runs here to carry it out, so it
    // is done by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
    ASSERT_NE(surface, nullptr);
    const QStringList printed = surface->Texts(1);
    // The blank lines at the top are dropped in printing, so the title of the first chosen section
    // is text 0.
    const qsizetype channels = printed.indexOf("Channels");
    const qsizetype specifications = printed.indexOf("Specifications");
    EXPECT_EQ(channels, 0);
    EXPECT_GT(specifications, channels);
    // One title means that the section was written once, although it was chosen, put back and
    // chosen again.
    EXPECT_EQ(printed.count("Channels"), 1);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();

    // Cancel empties the chosen list; the next dialog starts empty.
    auto* again = new frmPrint;
    // The guard is pointed at the new dialog, so that the check after Cancel speaks for this one.
    alive = again;
    again->show();
    pick(again->lstPrintSections, "DTMF", again->cmdSelectOne);
    again->cmdClose->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
    // A choice left in a dialog must not be carried over to the next one.
    auto next = std::make_unique<frmPrint>();
    EXPECT_EQ(next->lstSelectedSections->count(), 0);
}

TEST_F(Report, TheAssemblyGoesOnPastAnUnknownEntryAndAFailingSection)
{
    Set("txtTransmitTimerDuration", "60");
    // The section written alone serves as the pattern for its place in the assembled file.
    const QStringList transmitter = Write(PrintTransmitterSetup);
    Sql("DELETE FROM DTMFTable");
    // A preset without its number makes the DTMF section fail part-way, after its options have
    // been written.
    Sql("INSERT INTO DTMFTable (DTMF_ID, DTMFPreset) VALUES (NULL, '123')");
    // An unknown name comes first, a section that fails second and a good one last, so that the
    // last shows whether the assembly went on.
    CreatePrintData({"Bogus", "DTMF", "Transmitter Setup"});
    ASSERT_EQ(sink().shown.size(), 2u);
    EXPECT_EQ(shownTexts()[0], "Not a valid form Bogus");
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Error);
    EXPECT_EQ(shownTexts()[1], "Error: 94 Invalid use of Null [PrintDTMF]");
    const QStringList file = app::ReadPrintFile(app::PrintFilePath());
    EXPECT_EQ(file.first(), "");
    // The unknown name left no trace in the file: the first records are already the opening of the
    // DTMF section, with the title as record 2.
    EXPECT_EQ(file[2], "DTMF");
    // The good section stands whole at the end, although the one before it was left without its
    // closing rule.
    EXPECT_EQ(file.mid(file.size() - transmitter.size()), transmitter);

    // The two names only a page prints are known to the assembly.
    sink().Reset();
    Sql("DELETE FROM AlphaSymbolsTable");
    Sql("INSERT INTO AlphaSymbolsTable (AlphaName, AlphaNewChannel, AlphaNewStatus, AlphaNumber) VALUES ('A', '1', '2', '3')");
    Set("txtSwitchToChannel", "3");
    g_SelcallEnabled = true;
    // Each call starts a fresh print file and returns its records, so the sum is what one file
    // with both sections must hold.
    const QStringList pageOnly = Write(PrintAlphaSymbols) + Write(PrintSelcallEmergencySetup);
    // A check on the pattern itself: were both sections empty, the comparison below would hold
    // without showing anything.
    ASSERT_TRUE(pageOnly.contains(F("Switch to Channel", "3")));
    CreatePrintData({"Alpha Symbols", "Selcall Emergency Setup"});
    EXPECT_EQ(app::ReadPrintFile(app::PrintFilePath()), pageOnly);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();

    // A failure that leaves a section: reported once with the section's
    // name, and the next section is still written.
    sink().Reset();
    // A table passed in takes the place of the program's own. Its first entry raises an error that
    // no writer catches, so the assembly has to catch it and name the section from the table.
    const std::vector<ReportSection> table{
        {"Boom", [] { plat::Raise(plat::ErrNo::DeviceIoError, QStringLiteral("The disk went away")); },
         ReportSection::Offer::Always},
        {"Transmitter Setup", PrintTransmitterSetup, ReportSection::Offer::Always}};
    CreatePrintData({"Boom", "Transmitter Setup"}, table);
    EXPECT_EQ(shownTexts(), QStringList{"Error: 57 The disk went away [Boom]"});
    // The failed section wrote nothing, so the file equals the good section alone.
    EXPECT_EQ(app::ReadPrintFile(app::PrintFilePath()), transmitter);

    // A print file that cannot be made is the assembly's own failure.
    sink().Reset();
    const QString path = app::PrintFilePath();
    QFile::remove(path);
    // A folder with the file's name makes opening it for writing fail whatever the rights of the
    // user are.
    ASSERT_TRUE(QDir().mkpath(path));
    CreatePrintData({"Transmitter Setup"});
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[CreatePrintData]")) << shownTexts()[0].toStdString();
    // The folder must go, or the print file could not be made in later tests.
    QDir(path).removeRecursively();
}

TEST_F(Report, TheWholeDefaultReportAsAPdfHoldsEverySectionInOrder)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (poppler-utils) is not installed; scripts/deps.sh installs it";
    UseDefaultRadio();
    DeleteTempTables();
    ASSERT_TRUE(MapFileToData(QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p")));
    // Switched on after the load, so that the dialog offers the selcall sections as well.
    g_SelcallEnabled = true;
    g_ScanGroupsRead = false;
    // A row in each table the default data leaves empty, so that every
    // section has its title.
    const char* fill[][2] = {
        {"ChannelTable", "INSERT INTO ChannelTable (ChanID, ChanName, RxFreq, TxFreq, CTCSS_DCS_Rx, CTCSS_DCS_Tx, "
                         "TxDeviation, TxPowerLevel, Squelch, Network_ID, SecureMode) VALUES (1, 'CH1', '450.12500', "
                         "'450.12500', 'NONE', 'NONE', 3, 3, 0, 1, 0)"},
        {"ChanSigPresetsTable", "INSERT INTO ChanSigPresetsTable (PresetLabel, RxSignal, TxSignal) VALUES ('P', '1', '2')"},
        {"BirdieChannelTable", "INSERT INTO BirdieChannelTable (BirdieChannelID) VALUES (1)"},
        {"AlphaSymbolsTable", "INSERT INTO AlphaSymbolsTable (AlphaName, AlphaNewChannel, AlphaNewStatus, AlphaNumber) "
                              "VALUES ('A', '1', '2', '3')"},
        {"MDC1200Table", "INSERT INTO MDC1200Table (MDC1200ID, RadioID, LeadInDelay, LeadOutDelay) VALUES (1, '1', 0, 0)"},
        {"MDC1200_ANITable", "INSERT INTO MDC1200_ANITable (MDC1200ID, Label) VALUES ('1', 'L')"},
        {"GStarTable", "INSERT INTO GStarTable (GStarID, ANIID, LeadInDelay, LeadOutDelay) VALUES (1, 1, 0, 0)"},
        {"TwoToneTable", "INSERT INTO TwoToneTable VALUES (1, 1, 0, '1', '2', '3', '4', '0', '0', '0', '0', 1, 2, 3, 4, 5, "
                         "6, 7, 8, 1, 0, 1)"},
        {"NetworkTable", "INSERT INTO NetworkTable (NetworkID) VALUES (1)"},
    };
    // A row is added only where the loaded data has none, so the default data is left as it is.
    for (const auto& f : fill)
        if (g_DB->OpenRecordset(QString("SELECT COUNT(*) AS n FROM %1").arg(f[0]), plat::dao::Snapshot)
                ->Field("n")
                .toInt() == 0)
            Sql(f[1]);
    app::SetReportSurfaceFactory(nullptr); // the printer's surface, printing into the PDF file
    auto* dialog = new frmPrint;
    dialog->show();
    dialog->cmdSelectAll->click();
    const QStringList chosen = itemsOf(dialog->lstSelectedSections);
    // 27 is the full offer, so no section can be missing from the check below because it was not
    // offered.
    ASSERT_EQ(chosen.size(), 27);
    dialog->cmdInitiatePrint->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    ASSERT_TRUE(QFile::exists(pdf));

    QProcess p;
    p.start(pdftotext, {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    QStringList lines;
    // Titles are compared as whole lines, so the margin is trimmed and a title inside a longer
    // line does not count.
    for (const QString& l : text.split('\n'))
        lines << l.trimmed();
    EXPECT_TRUE(lines.contains("Page 2"));
    // Each chosen section's title, after the one before it.
    const QMap<QString, QString> titles{{"MDC1200 Decode", "MDC1200 ANI"},
                                        {"Selcall User Tone Set", "Custom Tone Set"},
                                        {"Network and Emergency", "Network"}};
    qsizetype at = -1;
    for (const QString& section : chosen) {
        // Three names in the dialog differ from the title the section prints; the others are their
        // own title.
        const QString title = titles.value(section, section);
        // The search starts behind the last title found, so a section printed too early counts as
        // missing.
        const qsizetype found = lines.indexOf(title, at + 1);
        EXPECT_GT(found, at) << title.toStdString();
        // The position moves only on a hit. A missing title is reported once and the later ones
        // are still looked for from the last good place.
        if (found > at)
            at = found;
    }
}

// The default data file's whole report, read through the data-file reader:
// its print file is the golden report (the PIN marker printed as NONE), and
// on paper its four pages hold every record, each page with its footer.
TEST_F(Report, TheWholeDefaultReportIsTheGoldenReportOnFourPages)
{
    UseDefaultRadio();
    DeleteTempTables();
    ASSERT_TRUE(MapFileToData(QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p")));
    // With the flag off the scan group section leaves out the background scan.
    g_ScanGroupsRead = false;
    auto* dialog = new frmPrint;
    dialog->show();
    dialog->cmdSelectAll->click();
    dialog->cmdInitiatePrint->click();
    // The first print goes to the fixture's recording surface; what counts here is the print file
    // it leaves, which is compared with the golden text.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    QFile golden(QStringLiteral(MAVEK_GOLDEN_DIR "/DefaultReport.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList expected = QString::fromUtf8(golden.readAll()).split('\n');
    // Splitting at the line ends leaves an empty piece behind the last one, which is no record.
    expected.removeLast(); // the file's last line end
    const QStringList records = app::ReadPrintFile(app::PrintFilePath());
    EXPECT_EQ(records, expected);
    EXPECT_TRUE(records.contains(F("User Security PIN", "NONE")));

    app::SetReportSurfaceFactory(nullptr); // the printer's surface, printing into the PDF file
    // The same print file is printed a second time, now into the PDF file, so the records and the
    // pages checked belong together.
    GoPrint();
    ASSERT_TRUE(QFile::exists(pdf));
    const std::vector<QStringList> pages = kvtest::PdfPages(pdf);
    EXPECT_EQ(pages.size(), 4u);
    // The number is fixed so that the comparison with the pages cannot pass with an empty or
    // shortened list.
    EXPECT_EQ(kvtest::PrintedRecords().size(), 205);
    kvtest::ExpectEveryRecordAndAFooterOnEveryPage(pages, kvtest::PrintedRecords());
}

// The whole report of the default data file, of the golden one (every
// table at its largest) and of the default data with rows in every table it
// leaves empty (every table of every section filled: the DTMF presets, the
// MDC1200 and G-Star systems among them) keeps the report's paging rules on
// A4 and Letter upright and across: whole, and each section of the default
// data's reports wherever on a page it stands (the golden report's sections
// are of the shapes of the filled one, their tables longer).
TEST_F(Report, TheWholeReportAndEachSectionAtEveryPlaceOfAPageKeepThePagingRules)
{
    // The first flag asks for the sections one by one at each place of a page, the second for rows
    // in the empty tables. The default file is run with and without those rows.
    const struct {
        const char* file;
        bool everyPlace;
        bool everyTableFilled;
    } reports[] = {{MAVEK_PROGRAM_DIR "/Default.v47p", true, false},
                   {MAVEK_GOLDEN_DIR "/Golden0104.v47p", false, false},
                   {MAVEK_PROGRAM_DIR "/Default.v47p", true, true}};
    for (const auto& [file, everyPlace, everyTableFilled] : reports) {
        SCOPED_TRACE(testing::Message() << file << (everyTableFilled ? ", every table filled" : ""));
        // Each report starts from cleared tables, so that no rows of the report before are carried
        // over.
        UseDefaultRadio();
        DeleteTempTables();
        ASSERT_TRUE(MapFileToData(QString::fromUtf8(file)));
        if (everyTableFilled) {
            // The result names the tables that were filled. The DTMF presets are empty in the
            // default data, so their absence from it would mean that nothing was done.
            EXPECT_TRUE(kvtest::FillEveryEmptyTable(*g_DB, 3).contains(QStringLiteral("DTMFTable")));
        }
        g_ScanGroupsRead = false;
        auto* dialog = new frmPrint;
        dialog->show();
        dialog->cmdSelectAll->click();
        dialog->cmdInitiatePrint->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
        const QStringList records = app::ReadPrintFile(app::PrintFilePath());
        const std::vector<QStringList> sections = kvtest::ReportSections(records);
        // A plain guard: if the records were not split into sections, the loop over them would
        // check next to nothing.
        EXPECT_GT(sections.size(), 10u);
        const kvtest::ReportRendering measured = kvtest::MeasuredRendering();
        // The faults are gathered over all papers and sections and shown together, so that one run
        // tells where the rules fail.
        QStringList faults;
        for (const kvtest::PaperSetting& paper : kvtest::FourPaperSettings()) {
            // A copy is taken for each paper, so the drawing starts on an unused surface of that
            // size.
            kvtest::RecordingSurface s = paper.surface;
            measured.render(records, s, measured.footer);
            for (const QString& fault : kvtest::PagingFaults(records, s, measured.footer))
                faults << QString::fromLatin1(paper.name) + ", the whole report: " + fault;
        }
        // For the golden report the list is empty and the loop does nothing; its sections are
        // covered by the whole report above.
        for (const QStringList& section : kvtest::DistinctShapes(everyPlace ? sections : std::vector<QStringList>{}))
            for (const QString& fault : kvtest::FaultsAtEveryPosition(section, measured))
                faults << section.mid(0, 3).join(' ').simplified() + ": " + fault;
        EXPECT_TRUE(faults.isEmpty()) << kvtest::FirstFaults(faults);
    }
}

// A report printed on paper ends no page with rules alone and no page with
// a table's captions whose rows stand on the next: the sections chosen in
// the dialog (in the order picked; all of them by ">>") from the default
// data, on A4 and Letter, upright and across, every record of the print file
// on a page of the PDF.
TEST_F(Report, NoPageHoldsOnlyRulesNorEndsWithATablesCaptions)
{
    using kvtest::PdfPages;
    // Two kinds of report on both papers, upright and across. The four sections are a short report
    // whose page break falls at another place than in the whole one.
    const struct {
        const char* name;
        QStringList sections; // empty: every section
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
    } cases[] = {
        {"four sections on A4",
         {"Specifications", "Subaudible Signalling", "Transmitter Setup", "Channel Selection"},
         QPageSize::A4,
         QPageLayout::Portrait},
        {"the whole report on Letter", {}, QPageSize::Letter, QPageLayout::Portrait},
        {"the whole report on Letter across", {}, QPageSize::Letter, QPageLayout::Landscape},
        {"the whole report on A4", {}, QPageSize::A4, QPageLayout::Portrait},
        {"four sections on Letter", {"Specifications", "Subaudible Signalling", "Transmitter Setup", "Channel Selection"}, QPageSize::Letter, QPageLayout::Portrait},
        {"four sections on Letter across", {"Specifications", "Subaudible Signalling", "Transmitter Setup", "Channel Selection"}, QPageSize::Letter, QPageLayout::Landscape},
        {"the whole report on A4 across", {}, QPageSize::A4, QPageLayout::Landscape},
    };
    UseDefaultRadio();
    DeleteTempTables();
    ASSERT_TRUE(MapFileToData(QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p")));
    g_ScanGroupsRead = false;
    app::SetReportSurfaceFactory(nullptr); // the printer's surface, printing into the PDF file
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file of the case before must go, or its pages could pass for the ones of this case.
        QFile::remove(pdf);
        // The choice carries the file as well as the paper, so the printer has its destination and
        // does not ask.
        app::PrinterObject::Choice paper;
        paper.file = pdf;
        paper.pageSize = QPageSize(c.paper);
        paper.orientation = c.orientation;
        app::Printer().KeepChoice(paper); // what the printer settings confirmed
        auto* dialog = new frmPrint;
        dialog->show();
        if (c.sections.isEmpty())
            dialog->cmdSelectAll->click();
        // An empty list leaves this loop without effect, so exactly one of the two ways of
        // choosing is used.
        for (const QString& section : c.sections)
            pick(dialog->lstPrintSections, section, dialog->cmdSelectOne);
        dialog->cmdInitiatePrint->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
        ASSERT_TRUE(QFile::exists(pdf));
        const std::vector<QStringList> pages = PdfPages(pdf);
        // The rules concern page breaks, so a report on a single page would prove nothing.
        EXPECT_GT(pages.size(), 1u);
        kvtest::ExpectEveryRecordAndAFooterOnEveryPage(pages, kvtest::PrintedRecords());
        kvtest::ExpectNoPageOfRulesAloneAndCaptionsWithTheirRows(pages, app::ReadPrintFile(app::PrintFilePath()));
        // The same on a printer's printable area (a quarter inch from each
        // edge).
        const QSizeF inches = QPageSize(c.paper).size(QPageSize::Inch);
        const bool across = c.orientation == QPageLayout::Landscape;
        // The surface is measured in 1440 units to the inch, and width and height change places
        // for paper laid across. Letter upright is 8.5 by 11 inches, so 12240 by 15840, and across
        // 15840 by 12240.
        kvtest::RecordingSurface printer = kvtest::RecordingSurface::Paper(
            qRound((across ? inches.height() : inches.width()) * 1440), qRound((across ? inches.width() : inches.height()) * 1440));
        // The print file left by the dialog is drawn again without the printer, so the records are
        // those of the PDF and only the area differs.
        app::RenderReport(app::ReadPrintFile(app::PrintFilePath()), printer,
                          [](int page) { return QStringLiteral("Page %1").arg(page); });
        kvtest::ExpectNoPageOfRulesAloneAndCaptionsWithTheirRows(kvtest::PagesOf(printer),
                                                                 app::ReadPrintFile(app::PrintFilePath()));
    }
}

// --- A page's Ctrl+P ---------------------------------------------------------------

TEST_F(Report, CtrlPPrintsThePagesSection)
{
    // The channel pages name their sections whether built or not.
    for (const char* window : {"frmChannels", "frmChannelSelection", "frmChannelSignallingPresets", "frmBirdieChannels",
                               "frmSubSigSet", "frmTwoTone", "frmAlphaSymbols", "frmUserDefinedMenu"})
        EXPECT_NE(SectionsOfPage(app::Descriptor(window).page), nullptr) << window;
    // A page's entry is a list of writers; this page has just the one.
    EXPECT_EQ(*SectionsOfPage(app::Descriptor("frmChannels").page), std::vector<void (*)()>{PrintChannels});
    // Every row names a page of the program.
    for (const PageSections& p : PageSectionTable())
        EXPECT_NE(app::ProgramPages().PageByNumber(p.page), nullptr) << p.page;

    Sql("DELETE FROM BirdieChannelTable");
    Sql("INSERT INTO BirdieChannelTable (BirdieChannelID) VALUES (3), (5)");
    g_IdentArray.fill(0);
    // The two ids are marked as channels in use, to match the rows just stored, before the page is
    // opened.
    for (int id : {3, 5})
        g_IdentArray[static_cast<size_t>(id)] = 1;
    app::ConfigPage* page = Open<app::ConfigPage>("frmBirdieChannels");
    ASSERT_NE(page, nullptr);
    Key(Qt::Key_P, Qt::ControlModifier, page);
    ASSERT_NE(surface, nullptr);
    // The title and the grid's caption are the same words here, so the text appears twice: once
    // over the "=" rule and once under the grid's rule.
    EXPECT_EQ(surface->Texts(1), (QStringList{"Birdie Channels", "===============", "", kRule, "Birdie Channels", "",
                                              "3    ", "5    ", kRule, "", kStars, "Page 1"}));
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
}

TEST_F(Report, CtrlPOnAPageWithoutASectionSaysSo)
{
    // Every page of the program has its section now.
    for (const app::PageInfo& info : app::ProgramPages().PageTable())
        EXPECT_NE(SectionsOfPage(info.page), nullptr) << info.window;
    // A number in no row of the page table.
    PrintPage(99);
    // The message takes the place of the print; no surface may have been asked for.
    EXPECT_EQ(surface, nullptr);
    EXPECT_EQ(shownTexts(), QStringList{"The configuration report is not available: this page cannot be printed."});
}

TEST_F(Report, CtrlPOnTheDtmfPagePrintsItsSection)
{
    // Without presets the section ends with the options, their rule and the stars, which the check
    // of the last three texts relies on.
    Sql("DELETE FROM DTMFTable");
    app::ConfigPage* page = Open<app::ConfigPage>("frmDTMF");
    ASSERT_NE(page, nullptr);
    Key(Qt::Key_P, Qt::ControlModifier, page);
    ASSERT_NE(surface, nullptr);
    const QStringList printed = surface->Texts(1);
    // Guards the look at the first text and at the last three, which would say little about a
    // nearly empty page.
    ASSERT_GE(printed.size(), 2);
    EXPECT_EQ(printed.first(), "DTMF");
    EXPECT_EQ(printed.mid(printed.size() - 3), (QStringList{kRule, kStars, "Page 1"}));
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
}

TEST_F(Report, CtrlPPrintsAlsoAnInvalidPage)
{
    app::ConfigPage* page = Open<app::ConfigPage>("frmTransmitterSetup");
    ASSERT_NE(page, nullptr);
    auto* timer = Control<QLineEdit>(page, "txtTransmitTimerDuration");
    ASSERT_NE(timer, nullptr);
    // 251 is refused by the page's validation, which shows one message when the key is pressed;
    // the print must go on regardless.
    TypeOver(timer, "251");
    Key(Qt::Key_P, Qt::ControlModifier, timer);
    // The validation's message, then the section as stored.
    ASSERT_EQ(shownTexts().size(), 1);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->Texts(1).first(), "Transmitter Setup");
    EXPECT_EQ(surface->Texts(1).last(), "Page 1");
    EXPECT_EQ(surface->events, QStringList{"EndDoc"});

    // A print file that cannot be made: reported, nothing printed.
    sink().Reset();
    // The pointer still names the surface of the print above and is cleared so that a new one
    // would show.
    surface = nullptr;
    const QString path = app::PrintFilePath();
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path)); // a folder in its place
    // A valid value this time, so the only message can be the one about the print file.
    TypeOver(timer, "60");
    Key(Qt::Key_P, Qt::ControlModifier, timer);
    EXPECT_EQ(surface, nullptr);
    ASSERT_EQ(shownTexts().size(), 1);
    // The failure carries the name of the page's own print routine, where the dialog's way reports
    // CreatePrintData.
    EXPECT_TRUE(shownTexts()[0].endsWith("[PrintCurrentForm]")) << shownTexts()[0].toStdString();
    // The folder is removed so that later tests can make the print file in its place.
    QDir(path).removeRecursively();
}

} // namespace
