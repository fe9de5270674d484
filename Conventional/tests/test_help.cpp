// Context help and the help files, the decimal symbol, the version text, the
// language names and the accepted data versions.
#include "test_frame_support.h"

#include "data/UserMenu.h"
#include "func/HelpLocale.h"
#include "platform/HelpViewer.h"

#include <QLocale>

using namespace mavek;

namespace {

const QString kNoHelp = "Unable to display help. There is no help associated with this application.";

// Every help context number that the program's windows show.
const uint32_t kContextIds[] = {
    0,      100003, 100004, 100055, 101000, 102000, 103000, 103001, 103002, 103003, 103004, 103005, 103006,
    103007, 103008, 103009, 103010, 103011, 103029, 103030, 104000, 105000, 106000, 107000, 107001, 400000,
    401000, 402000, 403000, 403001, 403002, 403003, 403004, 403005, 404000, 405000, 406000, 406020, 406021,
    406022, 406023, 406024, 406026, 407000, 407001, 407002, 408000, 409000, 410000, 411000, 412000, 413000,
    421000, 421001, 421002, 422000, 423000, 424000, 425000, 426000, 427000, 428000};

// Languages are chosen by their place in the list, counted from 1: SetLanguage(2) selects French
// and SetLanguage(5) Italian. The dictionary has translated texts for French only, so under the
// other languages a name comes back as its source text.
class Help : public mavektest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The path is a global that outlives a test; emptied here, it can only hold what the
        // running test puts there.
        g_HelpFilePath.clear();
        dictionary.LoadFromData(R"({"format": "kv4700-dictionary/1", "source": "English",
            "languages": [{"name": "English", "code": "en"}, {"name": "French", "code": "fr"},
                          {"name": "Spanish", "code": "es"}, {"name": "Chinese, Simplified", "code": "zh_CN"},
                          {"name": "Italian", "code": "it"}],
            "texts": {"Italian": {"fr": "Italien"}, "French": {"fr": "Fran\u00e7ais"}}})");
        g_Translator = &dictionary;
    }
    void TearDown() override
    {
        plat::help::CloseAllHelpWindows();
        g_HelpType = 0;
        g_QELImport = false;
        // The pointer refers to a member of this fixture object, which is destroyed after the
        // test, so it must not outlive it.
        g_Translator = nullptr;
        FrameTest::TearDown();
    }
    plat::Dictionary dictionary;
};

TEST_F(Help, HelpFileOfTheInterfaceLanguage)
{
    // Italian, number 5, has no help file of its own and takes the English one.
    const struct {
        int language;
        const char* file;
    } cases[] = {{1, "kv4mv_en.chm"}, {2, "kv4mv_fr.chm"}, {3, "kv4mv_sp.chm"}, {4, "kv4mv_sc.chm"}, {5, "kv4mv_en.chm"}};
    for (const auto& c : cases) {
        dictionary.SetLanguage(c.language);
        // Set back to 0 on each pass, so that the 2 expected below must come from this call and
        // not from the language before.
        g_HelpType = 0;
        SetHelpFile();
        EXPECT_EQ(g_HelpType, 2) << c.file;
        EXPECT_EQ(g_HelpFilePath, programFolder + "/" + c.file);
    }
    // A missing help file leaves the program without help; the path stays.
    ASSERT_TRUE(QFile::remove(programFolder + "/kv4mv_fr.chm"));
    dictionary.SetLanguage(2);
    SetHelpFile();
    EXPECT_EQ(g_HelpType, 0);
    // The path is the English one because the last case of the loop, Italian, set it; the failed
    // French look-up changes the type only.
    EXPECT_EQ(g_HelpFilePath, programFolder + "/kv4mv_en.chm");
    // With type 0 the command makes no difference: topic, search and contents each give the one
    // information message and open no window.
    for (int command : {kHelpTopic, kHelpSearch, kHelpContents}) {
        sink().Reset();
        ShowContextHelp(nullptr, 101000, command);
        EXPECT_EQ(shownTexts(), QStringList{kNoHelp}) << command;
        EXPECT_EQ(sink().shown[0].type, plat::DialogType::Information);
    }
    EXPECT_TRUE(plat::help::OpenHelpWindows().isEmpty());
}

TEST_F(Help, ContextHelpOpensTheTopicSearchAndContents)
{
    dictionary.SetLanguage(1);
    SetHelpFile();
    ASSERT_EQ(g_HelpType, 2);
    QWidget page;
    ShowContextHelp(&page, 404000, kHelpTopic);
    ASSERT_EQ(plat::help::OpenHelpWindows().size(), 1);
    // This pointer is kept over the later calls on purpose: they must move the window that is
    // already open, not replace it or add a second one.
    plat::help::HelpWindow* w = plat::help::OpenHelpWindows()[0];
    EXPECT_EQ(w->CurrentAnchor(), "context-404000");
    EXPECT_EQ(w->File(), g_HelpFilePath);
    // The context number is 0 here, so the anchor reached depends on the command alone.
    ShowContextHelp(&page, 0, kHelpContents);
    EXPECT_EQ(w->CurrentAnchor(), plat::help::kContentsAnchor);
    ShowContextHelp(&page, 0, kHelpSearch);
    EXPECT_EQ(plat::help::OpenHelpWindows().size(), 1);
    ShowContextHelp(&page, 0, 7); // no such command
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(Help, EveryShippedHelpFileHasATopicForEveryContextNumber)
{
    // The strings 601 to 604 are the file names of the help files, relative to the program folder.
    for (int id : {601, 602, 603, 604}) {
        const QString file = programFolder + "/" + app::AppGetString(id);
        plat::help::HelpWindow* w = plat::help::HtmlHelp(nullptr, file, plat::help::HH_DISPLAY_TOC, 0);
        // A fatal check, because the pointer is used straight after it. The anchor checks are not
        // fatal, so one run lists each missing topic together with its file.
        ASSERT_NE(w, nullptr) << file.toStdString();
        EXPECT_TRUE(w->HasAnchor(plat::help::kContentsAnchor));
        for (uint32_t context : kContextIds)
            EXPECT_TRUE(w->HasAnchor(plat::help::ContextAnchor(context))) << file.toStdString() << " " << context;
        plat::help::CloseAllHelpWindows();
    }
}

TEST_F(Help, DecimalSymbolAndVersion)
{
    // A default-constructed QLocale takes the current default. That default is shared by the whole
    // process, so it is put back after the loop; the checks in between are not fatal and cannot
    // skip this.
    const QLocale saved;
    const struct {
        QLocale locale;
        const char* symbol;
    } cases[] = {{QLocale(QLocale::German, QLocale::Germany), ","}, {QLocale(QLocale::English, QLocale::UnitedKingdom), "."}};
    for (const auto& c : cases) {
        QLocale::setDefault(c.locale);
        SetDecimalSymbol();
        EXPECT_EQ(g_DecimalSymbol, c.symbol);
    }
    QLocale::setDefault(saved);
    g_AppVersion.clear();
    SetAppVersion();
    EXPECT_EQ(g_AppVersion, app::AppGetVersionString());
    EXPECT_TRUE(g_AppVersion.startsWith("v"));
}

TEST_F(Help, LanguageNames)
{
    // The radio-message language as the combo box stores it (translated).
    loadFrame();
    // Assigned again after loadFrame, so that the names below are looked up in the small
    // dictionary of this fixture whatever the loading did to the pointer.
    g_Translator = &dictionary;
    dictionary.SetLanguage(2);
    const struct {
        const char* stored;
        const char* english;
    } stored[] = {{"Italien", "Italian"}, {"ITALIEN", "Italian"}, {"Fran\u00e7ais", "French"},
                  {"Italian", "English"}, {"", "English"},       {"Klingon", "English"}};
    // The stored text is matched against the French names without regard to case. "Italian" is no
    // French name, so it falls back to "English", as do an empty and an unknown text.
    for (const auto& s : stored) {
        SetStaticData("cboRadioMessageLanguage", QString::fromUtf8(s.stored));
        EXPECT_EQ(ConvertMessageLangToEnglish(), s.english) << s.stored;
    }
    // The name is given in the interface language itself: French has a text for "French", Spanish
    // and Italian have none and keep the English word. Chinese, number 4, gives "English".
    const struct {
        int language;
        const char* name;
    } app[] = {{1, "English"}, {2, "Fran\u00e7ais"}, {3, "Spanish"}, {4, "English"}, {5, "Italian"}};
    for (const auto& a : app) {
        dictionary.SetLanguage(a.language);
        EXPECT_EQ(ConvertAppLang(), QString::fromUtf8(a.name)) << a.language;
    }
    g_Translator = nullptr;
}

TEST_F(Help, AcceptedDataVersionsAndModelNumbers)
{
    const struct {
        bool qel;
        const char* version;
        bool accepted;
    } cases[] = {{false, "0104", true}, {false, "0105", false}, {false, "104", false}, {false, "0307", true},
                 {false, "0010", true}, {false, "0300", false}, {true, "0300", true},  {true, "0307", true},
                 {true, "0308", false}, {true, "104", true}};
    // The import flag changes the verdict on some versions: "0300" and "104" are refused without
    // it and accepted with it, while "0307" passes either way.
    for (const auto& c : cases) {
        g_QELImport = c.qel;
        EXPECT_EQ(ValidateDatabaseVersion(c.version), c.accepted) << c.version << " " << c.qel;
    }
    // A refused version only returns false; telling the user is left to the caller. Text that is
    // no number, as below, does show a message.
    EXPECT_TRUE(sink().shown.empty());
    g_QELImport = true;
    EXPECT_FALSE(ValidateDatabaseVersion("abcd"));
    EXPECT_EQ(shownTexts(), QStringList{"Error: 13 Type mismatch [CommonFunc ValidateDatabaseVersion]"});
    g_QELImport = false;

    // These codes are the values g_RadioModel holds, 14 for a 4710 for instance; 0 means that the
    // name is not known.
    EXPECT_EQ(GetRadioModelCodeNumber("4720"), 16);
    EXPECT_EQ(GetRadioModelCodeNumber("4710"), 14);
    EXPECT_EQ(GetRadioModelCodeNumber("no such model"), 0);
}

} // namespace
