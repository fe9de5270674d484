// The page keys of the signalling pages under the page harness, pressed as
// the user does: F1 shows the page's help topic, and on the DTMF page the
// topic of the grid's column while the grid (or its cell editor) has the
// focus.
#include "PageHarness.h"

#include "common/ArrayGridPage.h"
#include "func/HelpLocale.h"
#include "platform/Dao.h"
#include "platform/HelpViewer.h"

#include <QLineEdit>
#include <QTabWidget>

#include <functional>

using namespace mavek;

namespace {

// Opens each page on known rows, so a grid has a row 0 to stand on. Help windows are closed before
// and after each test because the test counts the open ones.
class PageKeys : public mavektest::PageHarness {
protected:
    void SetUp() override
    {
        // Comes first, since the statements below already need g_DB.
        PageHarness::SetUp();
        plat::help::CloseAllHelpWindows();
        SetHelpFile();
        g_DB->Execute("DELETE FROM NetworkTable");
        g_DB->Execute("DELETE FROM MDC1200Table");
        g_DB->Execute("DELETE FROM GStarTable");
        g_DB->Execute("DELETE FROM DTMFTable");
        g_DB->Execute("DELETE FROM MDC1200_ANITable");
        g_DB->Execute("INSERT INTO MDC1200Table (MDC1200ID, RadioID, LeadInDelay, LeadOutDelay) VALUES (1, '0001', 500, 0)");
        g_DB->Execute("INSERT INTO GStarTable (GStarID, ANIID, LeadInDelay, LeadOutDelay) VALUES (1, '1', 500, 0)");
        g_DB->Execute("INSERT INTO DTMFTable (DTMF_ID, DTMFPreset) VALUES (1, '11')");
        g_DB->Execute("INSERT INTO MDC1200_ANITable (MDC1200ID, Label) VALUES ('0001', 'UNIT')");
    }
    void TearDown() override
    {
        plat::help::CloseAllHelpWindows();
        PageHarness::TearDown();
    }
    // The grid shown, its cell current and focused (the editor open when
    // asked).
    static std::function<void(app::ConfigPage*)> inGrid(int column, bool editing)
    {
        return [=](app::ConfigPage* page) {
            auto* p = dynamic_cast<app::ArrayGridPage*>(page);
            ASSERT_NE(p, nullptr);
            // A page without a DTMFTab control skips this step; on the DTMF page the grid's tab
            // has to be brought to the front before the grid can take the focus.
            if (auto* tabs = Control<QTabWidget>(p, "DTMFTab"))
                tabs->setCurrentIndex(1);
            Focus(p->Grid());
            p->Grid()->SetCurrent(0, column);
            if (editing) {
                p->Grid()->StartEdit();
                ASSERT_NE(p->Grid()->Editor(), nullptr);
                // The focus moves on to the cell editor, so F1 is pressed there and not on the
                // grid itself.
                Focus(p->Grid()->Editor());
            }
        };
    }
    static std::function<void(app::ConfigPage*)> inField(const char* name)
    {
        // Only the pointer to the name is copied, so the name must outlive the returned function;
        // the string literals in the table do.
        return [=](app::ConfigPage* p) {
            auto* e = Control<QLineEdit>(p, name);
            ASSERT_NE(e, nullptr);
            Focus(e);
        };
    }
};

TEST_F(PageKeys, F1ShowsThePagesHelpTopicOrTheGridColumns)
{
    // On frmDTMF the topic follows the grid column, 103029 for column 0 and 103030 for column 1,
    // whether or not the cell is being edited; a field outside the grid gives 103000. The other
    // pages give one topic wherever the focus is: both columns of frmMDC1200Decode give 428000.
    const struct {
        const char* window;
        const char* where;
        std::function<void(app::ConfigPage*)> focus;
        uint32_t topic;
    } cases[] = {
        {"frmMDC1200", "lead-in delay", inField("txtLeadInDelay"), 423000},
        {"frmMDC1200", "radio ID", inField("txtRadioID"), 423000},
        {"frmGStar", "ANI ID", inField("txtANIID"), 424000},
        {"frmDTMF", "a timing field", inField("txtTransmitKeyUpDelay"), 103000},
        {"frmDTMF", "the identifier column", inGrid(0, false), 103029},
        {"frmDTMF", "the call string column", inGrid(1, false), 103030},
        {"frmDTMF", "a call string being edited", inGrid(1, true), 103030},
        {"frmMDC1200Decode", "the identifier column", inGrid(0, false), 428000},
        {"frmMDC1200Decode", "a label being edited", inGrid(1, true), 428000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + ", " + c.where);
        auto* p = Open<app::ConfigPage>(c.window);
        ASSERT_NE(p, nullptr);
        c.focus(p);
        // An ASSERT failing inside the focus function leaves only that function, so the focus is
        // checked again here before the key is pressed.
        ASSERT_TRUE(p->isAncestorOf(QApplication::focusWidget()));
        Key(Qt::Key_F1);
        ASSERT_EQ(plat::help::OpenHelpWindows().size(), 1);
        EXPECT_EQ(plat::help::OpenHelpWindows()[0]->CurrentAnchor(), plat::help::ContextAnchor(c.topic));
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
        // Leaves no window open, so the count of 1 holds for the next row too.
        plat::help::CloseAllHelpWindows();
        // Closes the page without saving, so the rows set up at the start stay as they were for
        // the next case.
        RevertAndCloseCurrentForm();
        ASSERT_EQ(g_CurrentPage, 1);
    }
}

} // namespace
