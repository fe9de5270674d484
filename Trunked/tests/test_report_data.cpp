// The status labels, short data messages, data protocol, DTMF and
// diagnostics sections of the trunked report: golden records per network,
// the tables that are left out when empty, the truth values and units,
// the titles that stay English, failures reported with the lines before
// them kept, and each page's Ctrl+P printing its section.
#include "PageHarness.h"
#include "RalunTestSupport.h"
#include "ReportTestSupport.h"

#include "common/PrintFile.h"
#include "data/DataFunc.h"
#include "file/Networks.h"
#include "platform/Dao.h"
#include "platform/Dictionary.h"
#include "report/Report.h"
#include "testing/PrintCapture.h"

#include <functional>

using namespace ralun;
using raluntest::F, raluntest::Opening, raluntest::Write;

namespace {

// A table of these sections: 53 "_", the markers, the header, a blank, the
// rows, and a blank after the closing rule.
QStringList Grid(const QString& header, const QStringList& rows)
{
    return QStringList{QString(53, '_'), app::kGridStart, header, ""} + rows +
           QStringList{app::kGridStop, QString(53, '_'), ""};
}
// A row of the two tables: 11 and 10 wide.
QString Entry(const QString& first, const QString& second) { return raluntest::Cells({{first, 11}, {second, 10}}); }

class DataSections : public raluntest::SystemsTest {
protected:
    void SetUp() override
    {
        SystemsTest::SetUp();
        g_FormValid = true; // the network switch re-points the tables
        AddSystem("<DONT MAP DATA>");
        SwitchToSystem(1);
        for (const char* base : {"StatusLabelTable", "SDMTable"})
            for (int n = 1; n <= 2; ++n)
                Sql("DELETE FROM " + GridTableName(n, base));
        sink().Reset();
    }
    void TearDown() override
    {
        g_FormValid = false;
        g_DebugMode = false;
        g_Translator = nullptr;
        SystemsTest::TearDown();
    }
    static void Sql(const QString& sql, const QVariantList& params = {}) { g_DB->Execute(sql, params); }
    static void Set(int network, const QString& assignments)
    {
        Sql("UPDATE NonGridData SET " + assignments + " WHERE Network = " + QString::number(network));
    }
    // Both networks' values for the four row sections.
    static void StoreRows()
    {
        Set(1, "TGITimer = 5, TGGTimer = 30, MAP27 = -1, VDPRetries = 5, VDPLeaderTonePreambles = 250, "
               "VDPLeadOutTone = 80, VDPSYND = 3, VDPWaitAck = 2000, VDPDCITIMER = 500, VDPAWait = 15, VDPBWait = 1, "
               "ManualDTMFDialling = 1, PTTShiftKey = 0, TransmitKeyUpDelay = 80, MinToneDurationDigit = 50, "
               "MinToneDurationStarHash = 1020, MinIntertoneGap = 10, InterdigitTXHoldTime = 1000, "
               "UponError = 'Indicate Error', SoftError = -1, PseudoAirInterface = 0");
        Set(2, "TGITimer = 0, TGGTimer = 255, MAP27 = 0, VDPRetries = 16, VDPLeaderTonePreambles = 0, "
               "VDPLeadOutTone = 20, VDPSYND = 0, VDPWaitAck = 100, VDPDCITIMER = 100, VDPAWait = 1, VDPBWait = 10, "
               "ManualDTMFDialling = 0, PTTShiftKey = 'True', TransmitKeyUpDelay = '', MinToneDurationDigit = 1020, "
               "MinToneDurationStarHash = 50, MinIntertoneGap = 500, InterdigitTXHoldTime = 10, "
               "UponError = 'Reset Radio', SoftError = 'False', PseudoAirInterface = 1");
    }
};

// Golden records of the five sections for two networks, each written while
// the other network is current: the writer leaves its own current.
TEST_F(DataSections, EachSectionAsThePrintFileHoldsItPerNetwork)
{
    StoreRows();
    // Keys out of order: the rows print as the table delivers them, the
    // presets numbered from 1.
    Sql("INSERT INTO System1StatusLabelTable (ID, StatusID, Label) VALUES (1, 3, 'ON SITE'), (2, 12, 'LONGLABEL12'), "
        "(3, 1, '')");
    Sql("INSERT INTO System2SDMTable (ID, Preset) VALUES (9, 'CALL ME'), (2, 'AT BASE'), (5, '0123456789ABC')");

    // The data protocol and DTMF lines with their values.
    const auto lines = [](const QStringList& labels, const QStringList& values) {
        QStringList out;
        for (qsizetype i = 0; i < values.size(); ++i)
            out << F(labels[i], values[i]);
        return out;
    };
    const auto vdp = [&](const QStringList& values) {
        return lines({"MAP27 Enabled", "VDP Number of Retries", "VDP Number Leader Tone Preambles",
                      "VDP VDPLeadOutTone", "VDP SYND Sequence", "VDP Wait Ackowledgement", "VDP DCI Timer",
                      "VDP A Wait", "VDP B Wait"},
                     values);
    };
    const auto dtmf = [&](const QStringList& values) {
        return lines({"Manual DTMF Dialling", "PTT as Shift Key", "Transmit Key Up Delay",
                      "Minimum Tone Duration (0-9, A-D)", "Minimum Tone Duration (*,#)", "Minimum Intertone Gap",
                      "InterDigit Tx Hold Time"},
                     values);
    };
    const QStringList vdp1 = vdp({"Enabled", "5", "250", "80", "3", "2000", "500", "15", "1"});
    const QStringList vdp2 = vdp({"Disabled", "16", "0", "20", "0", "100", "100", "1", "10"});
    raluntest::ExpectSections({
        {"status labels", PrintStatusLabels, 1,
         Opening("Status Labels For Network 1", 27) +
             Grid("Status ID  Label", {Entry("3", "ON SITE"), Entry("12", "LONGLABEL12"), Entry("1", "")})},
        {"status labels, none", PrintStatusLabels, 2, Opening("Status Labels For Network 2", 27)},
        {"short data messages, none", PrintShortDataMessages, 1,
         Opening("Short Data Messages For Network 1", 33) +
             QStringList{F("TGI Timer", "5"), F("TGG Timer", "30"), ""}},
        {"short data messages", PrintShortDataMessages, 2,
         Opening("Short Data Messages For Network 2", 33) + QStringList{F("TGI Timer", "0"), F("TGG Timer", "255"), ""} +
             Grid("Preset ID  Short Data Message Preset",
                  {Entry("1", "CALL ME"), Entry("2", "AT BASE"), Entry("3", "0123456789ABC")})},
        {"data protocol", PrintDolvDataProtocol, 1, Opening("Dolv Data Protocol For Network 1", 25) + vdp1},
        {"data protocol 2", PrintDolvDataProtocol, 2, Opening("Dolv Data Protocol For Network 2", 25) + vdp2},
        {"DTMF", PrintDTMFParameters, 1,
         Opening("DTMF Parameters For Network 1", 32) +
             dtmf({"Enabled", "Disabled", "80 ms", "50 ms", "1020 ms", "10 ms", "1000 ms"})},
        {"DTMF, an empty timing", PrintDTMFParameters, 2,
         Opening("DTMF Parameters For Network 2", 32) +
             dtmf({"Disabled", "Enabled", " ms", "1020 ms", "50 ms", "500 ms", "10 ms"})},
        {"diagnostics", PrintDiagnostics, 1,
         Opening("Diagnostics For Network 1", 25) +
             QStringList{F("Upon Error Event", "Indicate Error"), F("Soft Error Reporting", "Enabled"),
                         F("Psuedo Air Interface", "Disabled")}},
        {"diagnostics 2", PrintDiagnostics, 2,
         Opening("Diagnostics For Network 2", 25) +
             QStringList{F("Upon Error Event", "Reset Radio"), F("Soft Error Reporting", "Disabled"),
                         F("Psuedo Air Interface", "Enabled")}},
    }, [this] { return shownTexts(); });
}

// Under another interface language the labels, units, truth values and the
// other titles are translated; the data protocol and diagnostics titles and
// the status-label header stay English.
TEST_F(DataSections, TheEnglishTitlesAndHeaderUnderAnotherLanguage)
{
    StoreRows();
    Sql("INSERT INTO System1StatusLabelTable (ID, StatusID, Label) VALUES (1, 3, 'ON SITE')");
    Sql("INSERT INTO System1SDMTable (ID, Preset) VALUES (1, 'AT BASE')");
    plat::Dictionary french;
    ASSERT_TRUE(french.LoadFromData(R"({"format": "kv4700-dictionary/1", "source": "English",
        "languages": [{"name": "English", "code": "en"}, {"name": "French", "code": "fr"}],
        "texts": {"Status Labels For Network %0:s": {"fr": "Etats du reseau %0:s"},
                  "Short Data Messages For Network %0:s": {"fr": "Messages courts du reseau %0:s"},
                  "DTMF Parameters For Network %0:s": {"fr": "DTMF du reseau %0:s"},
                  "Dolv Data Protocol For Network ": {"fr": "Protocole du reseau "},
                  "Diagnostics For Network ": {"fr": "Diagnostic du reseau "},
                  "Status ID  Label": {"fr": "Etat  Nom"},
                  "Preset ID": {"fr": "No"}, "Short Data Message Preset": {"fr": "Message"},
                  "TGI Timer": {"fr": "Minuterie TGI"}, "MAP27 Enabled": {"fr": "MAP27 actif"},
                  "Transmit Key Up Delay": {"fr": "Delai d'emission"}, "ms": {"fr": "msec"},
                  "Upon Error Event": {"fr": "En cas d'erreur"},
                  "Enabled": {"fr": "Active"}, "Disabled": {"fr": "Desactive"}}})"));
    ASSERT_TRUE(french.SetLanguage(2));
    g_Translator = &french;

    const QStringList labels = Write([] { PrintStatusLabels(1); });
    EXPECT_EQ(labels, Opening("Etats du reseau 1", 27) + Grid("Status ID  Label", {Entry("3", "ON SITE")}));
    const QStringList sdm = Write([] { PrintShortDataMessages(1); });
    EXPECT_EQ(sdm, (Opening("Messages courts du reseau 1", 33) +
                    QStringList{F("Minuterie TGI", "5"), F("TGG Timer", "30"), ""} +
                    Grid("No  Message", {Entry("1", "AT BASE")})));
    const QStringList vdp = Write([] { PrintDolvDataProtocol(1); });
    EXPECT_EQ(vdp.mid(0, 6), Opening("Dolv Data Protocol For Network 1", 25) + QStringList{F("MAP27 actif", "Active")});
    const QStringList dtmf = Write([] { PrintDTMFParameters(1); });
    EXPECT_EQ(dtmf.mid(0, 8), (Opening("DTMF du reseau 1", 32) +
                               QStringList{F("Manual DTMF Dialling", "Active"), F("PTT as Shift Key", "Desactive"),
                                           F("Delai d'emission", "80 msec")}));
    const QStringList diagnostics = Write([] { PrintDiagnostics(1); });
    EXPECT_EQ(diagnostics.mid(0, 6),
              Opening("Diagnostics For Network 1", 25) + QStringList{F("En cas d'erreur", "Indicate Error")});
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
}

// A value that cannot be printed ends its section with its location text;
// the lines before it stay and the next section is written. In a debug run
// only the short data messages section traps its failure.
TEST_F(DataSections, AFailureEndsTheSectionWithItsLocationAndKeepsTheLinesBefore)
{
    StoreRows();
    Sql("INSERT INTO System1StatusLabelTable (ID, StatusID, Label) VALUES (1, 3, 'ON SITE'), (2, NULL, 'LOST')");
    Sql("INSERT INTO System1SDMTable (ID, Preset) VALUES (1, 'AT BASE'), (2, NULL)");
    Set(1, "VDPSYND = NULL, MinIntertoneGap = NULL, PTTShiftKey = 'maybe', SoftError = NULL");
    const struct {
        const char* name;
        void (*writer)(int16_t);
        qsizetype lines; // written before the failure
        QString last;    // the last of them
        QString message;
    } cases[] = {
        {"status labels", PrintStatusLabels, 5 + 5, Entry("3", "ON SITE"), "Error: 94 Invalid use of Null [PrintStatusLabels]"},
        {"short data messages", PrintShortDataMessages, 5 + 3 + 5, Entry("1", "AT BASE"),
         "Error: 94 Invalid use of Null [PrintShortDataMessages]"},
        {"data protocol", PrintDolvDataProtocol, 5 + 4, F("VDP VDPLeadOutTone", "80"),
         "Error: 94 Invalid use of Null [PrintDolvDataProtocol]"},
        {"DTMF", PrintDTMFParameters, 5 + 1, F("Manual DTMF Dialling", "Enabled"),
         "Error: 13 Type mismatch [PrintDTMFParameters]"},
        {"diagnostics", PrintDiagnostics, 5 + 1, F("Upon Error Event", "Indicate Error"),
         "Error: 94 Invalid use of Null [PrintDiagnostics ]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink().Reset();
        // The next section after the failing one is written whole.
        const QStringList records = Write([&] {
            c.writer(1);
            PrintDiagnostics(2);
        });
        ASSERT_EQ(records.size(), c.lines + 5 + 3);
        EXPECT_EQ(records[c.lines - 1], c.last);
        EXPECT_EQ(records[c.lines + 2], "Diagnostics For Network 2");
        EXPECT_EQ(shownTexts(), QStringList{c.message});
    }

    g_DebugMode = true;
    sink().Reset();
    EXPECT_ANY_THROW(Write([] { PrintDiagnostics(1); }));
    EXPECT_ANY_THROW(Write([] { PrintStatusLabels(1); }));
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(Write([] { PrintShortDataMessages(1); }).size(), 5 + 3 + 5);
    EXPECT_EQ(shownTexts(), QStringList{"Error: 94 Invalid use of Null [PrintShortDataMessages]"});
}

// --- Ctrl+P -------------------------------------------------------------------------

class DataPagesPrint : public raluntest::PageHarness {};

// Each page's Ctrl+P checks and stores the page's values, then prints its
// section for the current network and nothing else: what the page shows
// (the diagnostics page's choice for a stored text it does not offer), and
// after a field it refuses (the added network's unset VDP B wait), with the
// page's message, the section all the same.
TEST_F(DataPagesPrint, EachPagePrintsItsSectionForTheCurrentNetwork)
{
    UseNetworks(2, 2);
    g_DB->Execute("INSERT INTO System2StatusLabelTable (ID, StatusID, Label) VALUES (1, 4, 'AT HOME')");
    for (const char* truth : {"ManualDTMFDialling", "PTTShiftKey", "SoftError", "PseudoAirInterface"})
        Store(truth, 0, 2);
    Store("TransmitKeyUpDelay", 120, 2);
    Store("UponError", "Reset Radio", 2);
    const struct {
        const char* window;
        QString title;
        QString line; // a line of the body
        QStringList messages;
    } cases[] = {
        {"frmStatusLabels", "Status Labels For Network 2", Entry("4", "AT HOME"), {}},
        {"frmShortDataMessages", "Short Data Messages For Network 2", F("TGI Timer", Stored("TGITimer", 2)), {}},
        {"frmDolvDataProtocol", "Dolv Data Protocol For Network 2", F("VDP A Wait", Stored("VDPAWait", 2)), {}},
        {"frmDTMF", "DTMF Parameters For Network 2", F("Transmit Key Up Delay", "120 ms"), {}},
        {"frmDiagnostics", "Diagnostics For Network 2", F("Upon Error Event", "Reset"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        kvtest::PrintCapture print;
        app::ConfigPage* page = Open(c.window);
        ASSERT_NE(page, nullptr);
        sink().Reset();
        Key(Qt::Key_P, Qt::ControlModifier, page);
        EXPECT_EQ(shownTexts(), c.messages);
        ASSERT_EQ(print.surfaces.size(), 1u);
        const QStringList printed = print.surfaces[0]->Texts(1);
        ASSERT_GE(printed.size(), 5);
        EXPECT_EQ(printed[2], c.title);
        EXPECT_EQ(printed.count(c.title), 1);
        EXPECT_TRUE(printed.contains(c.line)) << printed.join('|').toStdString();
        EXPECT_EQ(g_CurrentNetwork, 2);
        page->Unload();
    }
}

} // namespace
