// Every declared numeric field of every page, swept through the keys in the
// program's frame on the shipped default data: its bounds typed and one step
// beyond them, a letter, each left by Tab; then the data saved with every
// field at its maximum, opened again and every field shown as it was left.
#include "test_pages_support.h"

#include "file/FileIO.h"
#include "extensions/tests/DialogDriver.h"
#include "testing/FieldSweep.h"

#include <QAction>
#include <QFile>

using namespace mavek;

namespace {

class FieldSweep : public mavektest::Pages {};

TEST_F(FieldSweep, EveryNumericFieldTakesItsBoundsRefusesBeyondThemAndKeepsItsMaximumThroughTheFile)
{
    g_SelcallEnabled = true;
    g_NetworkEmergencyEnabled = true;
    ASSERT_NE(withDefaultData(tree), nullptr);
    kvtest::FieldSweep sweep{
        // A text that is no whole number is refused without a word.
        .verdict = kvtest::RangeVerdict({}),
        // Fields that only a pick from another list, or another mode or
        // model, makes typeable.
        .exceptions = {{"txtInvalidConformationDelay", "shown in factory mode only"},
                       {"txtRxCycling", "typeable once a selcall emergency sequence is typed"},
                       {"txtTxCycling", "typeable once a selcall emergency sequence is typed"},
                       {"txtMDInactivityTimer", "greyed unless the model has the man-down board; the shipped one has not"},
                       {"txtMovementInactivityTimer", "greyed unless the model has the man-down board; the shipped one has not"},
                       {"txtANISuppressionTimer", "typeable once a network's signalling that sends ANI is picked"},
                       {"txtNumCallOuts", "typeable once an emergency signalling and the Fixed call-out are picked"},
                       {"txtEmergencyInterval", "typeable once an emergency signalling and a call-out are picked"}},
        .enabledBy = {{"txtDataLeadInDelay", "chkDataOptions"},     {"txtSDMWaitForAck", "chkSDMOption"},
                      {"txtSDMAutoAckDelay", "chkSDMOption"},       {"txtMDInactivityTimer", "chkManDown"},
                      {"txtMovementInactivityTimer", "chkNoMovement"}, {"txtGapPeriod", "chkSelcallEnabled"},
                      {"txtNumCycles", "chkEmergencyEnabled"},      {"txtDeactivationTimer", "chkToneBlanking"}},
    };
    std::vector<std::pair<const PageInfo*, std::map<QString, QString>>> left;
    for (const PageInfo& info : PageTable()) {
        if (!*info.key || tree->NodeIndexOfKey(QString::fromLatin1(info.key)) <= 0)
            continue;
        CloseCurrentForm();
        ASSERT_TRUE(g_FormValid) << "the page before " << info.window << " did not close";
        auto* page = open(QString::fromLatin1(info.key), info.page);
        if (!page || !page->HasFields())
            continue;
        sweep.leftAt.clear();
        sweep.Sweep(page, page->Fields().Declaration(), info.window);
        if (!sweep.leftAt.empty())
            left.emplace_back(&info, sweep.leftAt);
    }
    CloseCurrentForm();
    ASSERT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_GE(sweep.swept.size(), 40) << sweep.swept.join(' ').toStdString();
    EXPECT_EQ(sweep.unreachable, QStringList{});

    // Through the file: saved, the defaults loaded, the file opened again.
    // File > Save (a name typed into its dialog), File > New, File > Open.
    const QString path = kvtest::FreshDir(QStringLiteral("sweep")) + QStringLiteral("/swept.v47p");
    sink().Reset();
    {
        exttest::DialogScript script({exttest::ChooseFile(path)});
        frame->mnuSave->trigger();
        ASSERT_TRUE(script.Finished()) << shownTexts().join('\n').toStdString();
    }
    ASSERT_TRUE(QFile::exists(path)) << shownTexts().join('\n').toStdString();
    frame->findChild<QAction*>(QStringLiteral("mnuNew"))->trigger();
    runOpenDefaultForm();
    sink().Reset();
    {
        exttest::DialogScript script({exttest::ChooseFile(path)});
        frame->mnuOpen->trigger();
        ASSERT_TRUE(script.Finished());
    }
    runOpenDefaultForm();
    EXPECT_EQ(shownTexts(), QStringList{});
    EXPECT_EQ(g_CurrentFilePath, path);
    for (const auto& [info, fields] : left) {
        CloseCurrentForm();
        auto* page = open(QString::fromLatin1(info->key), info->page);
        ASSERT_NE(page, nullptr) << info->window;
        for (const auto& [control, text] : fields) {
            auto* edit = page->findChild<QLineEdit*>(control);
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->text(), text) << info->window << " " << control.toStdString();
        }
    }
    CloseCurrentForm();
}

} // namespace
