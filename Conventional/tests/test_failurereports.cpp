// What a failure report names: a page's handler that fails (the working
// database refuses its write) is reported under that handler's own text,
// the text an engineer quotes to support. Each case starts from the shipped
// default data (File New), makes the database refuse one write with a
// trigger, does by hand what runs the handler and reads the one report
// shown.
#include "test_frame_support.h"

#include "common/ConfigPage.h"
#include "common/GridKit.h"
#include "platform/Dao.h"
#include "testing/PageDriver.h"

#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

using namespace mavek;

namespace {

class FailureReports : public mavektest::FrameTest, protected kvtest::PageDriver {
protected:
    // The page of the tree node with this key, opened by a click on it (the
    // open page closed first).
    static app::ConfigPage* openNode(const char* key)
    {
        frmMain* tree = LoadedMainForm();
        for (int i = 1; tree && i <= tree->NodeCount(); ++i)
            if (tree->NodeKey(i) == QLatin1String(key)) {
                tree->SelectNode(i);
                tree->TreeView1_NodeClick(i);
                QApplication::processEvents();
                return dynamic_cast<app::ConfigPage*>(ExistingPageWindow(g_CurrentPage));
            }
        ADD_FAILURE() << "no node " << key;
        return nullptr;
    }
    static app::GridPage* scanGroups() { return dynamic_cast<app::GridPage*>(openNode("Scan")); }
    // A new scan group added by F2 on the groups tab (clicked), the page
    // open.
    static app::GridPage* scanGroupsWithANewGroup()
    {
        app::GridPage* p = scanGroups();
        if (!p)
            return nullptr;
        QTabBar* tabs = Control<QTabWidget>(p, "ScanGroupTab")->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        Key(Qt::Key_F2, Qt::NoModifier, p->Grid());
        EXPECT_EQ(p->Model()->rowCount(), 1);
        return p;
    }
};

struct ReportCase {
    const char* handler;
    // The write the database refuses.
    const char* trigger;
    // Opens the page and runs the handler by hand.
    std::function<void()> act;
    const char* location;
};

TEST_F(FailureReports, AFailingHandlerIsReportedWithItsOwnText)
{
    ASSERT_NE(startFrame(), nullptr);
    runOpenDefaultForm();
    const ReportCase cases[] = {
        {"Scan Groups cell check",
         "BEFORE UPDATE OF ScanGroupID ON ScanGroupTable",
         [] {
             app::GridPage* p = scanGroupsWithANewGroup();
             ASSERT_NE(p, nullptr);
             EXPECT_FALSE(TypeIntoCell(p->Grid(), 0, 0, "40"));
             p->Grid()->CancelEdit();
         },
         "grdScanGroupGrid_BeforeColUpdate"},
        // A click rule without a text of its own, run by the user's click,
        // is reported under its handler's name.
        {"Emergency click rule",
         "BEFORE UPDATE OF EmergencyFlag ON NetworkTable",
         [] {
             // The first network, added by F2 on the networks page, brings
             // the emergency page into the tree.
             app::ConfigPage* networks = openNode("NetworkIdent");
             ASSERT_NE(networks, nullptr);
             Key(Qt::Key_F2, Qt::NoModifier, Control<QWidget>(networks, "cboNetworkSystems"));
             app::ConfigPage* emergency = openNode("NetworkEmergency");
             ASSERT_NE(emergency, nullptr);
             Key(Qt::Key_Space, Qt::NoModifier, Control<QWidget>(emergency, "chkEmergencyEnabled"));
         },
         "chkEmergencyEnabled_Click"},
        {"Scan Groups save",
         "BEFORE UPDATE ON StaticDataTable WHEN NEW.FieldID = 'chkPTTReleaseVoting'",
         [] {
             app::GridPage* p = scanGroups();
             ASSERT_NE(p, nullptr);
             Key(Qt::Key_Space, Qt::NoModifier, Control<QWidget>(p, "chkPTTReleaseVoting"));
             ValidateCurrentForm();
         },
         "Scan Groups - SaveData"},
        {"Scan Groups revert",
         "BEFORE DELETE ON ScanGroupTable",
         [] {
             ASSERT_NE(scanGroupsWithANewGroup(), nullptr);
             RevertCurrentForm();
         },
         "Scan Groups - RevertForm"},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.handler);
        if (auto* fileNew = frame->findChild<QAction*>(QStringLiteral("mnuNew")))
            fileNew->trigger();
        runOpenDefaultForm();
        g_DB->Execute(QStringLiteral("CREATE TRIGGER Refused %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                          .arg(QString::fromLatin1(c.trigger)));
        sink().Reset();
        c.act();
        const QStringList shown = shownTexts();
        g_DB->Execute("DROP TRIGGER Refused");
        RevertCurrentForm();
        ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
        EXPECT_TRUE(shown.first().startsWith("Error: ")) << shown.first().toStdString();
        EXPECT_TRUE(shown.first().endsWith(QStringLiteral(" [%1]").arg(QString::fromLatin1(c.location))))
            << shown.first().toStdString();
    }
}

} // namespace
