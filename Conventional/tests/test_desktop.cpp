// The frame on a desktop as a new user meets it, at its default 800 by 600
// and at 1600 by 1000: where it opens and what it keeps at exit, the page
// tree beside the pages (never scrolled away with them), the windows it
// opens over its middle, the PDF reports' folder and their replacement.
#include "test_desktop_support.h"

#include "common/FrameGeometry.h"
#include "common/GridKit.h"
#include "common/PageTree.h"
#include "common/StaticData.h"
#include "extensions/tests/DialogDriver.h"
#include "report/PrintDialog.h"
#include "platform/MessageSink.h"
#include "platform/Wait.h"
#include "testing/DialogWatch.h"
#include "testing/PageDriver.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QAbstractButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

using namespace mavek;
using exttest::DialogScript;

namespace {

using mavektest::Desktop;
using mavektest::FrameSize;
using mavektest::kFrameSizes;

// At the first start the window's frame (its title bar) is at the screen's
// top left and the window, frame included, 12000 by 9000 twips; exit keeps
// that outer place and size, so the next start opens where this one was.
TEST_F(Desktop, TheFirstStartShowsTheWholeTitleBarAndTheNextOpensWhereItWas)
{
    const double dpi = plat::ScreenLogicalDpi();
    const QRect expected(0, 0, plat::TwipsToPixels(12000, dpi), plat::TwipsToPixels(9000, dpi));
    ASSERT_NE(startFrame(), nullptr);
    QApplication::processEvents();
    ASSERT_NE(frame->frameGeometry().size(), frame->geometry().size()) << "the platform gives the window no frame";
    EXPECT_EQ(frame->frameGeometry(), expected);
    EXPECT_GT(frame->geometry().top(), 0) << "the title bar stands above the window's area";

    sink().Push(plat::Answer::OK);
    frame->close();
    ASSERT_TRUE(ProgramEnded());
    for (const auto& [name, twips] : {std::pair{"MainLeft", 0}, {"MainTop", 0}, {"MainWidth", 12000}, {"MainHeight", 9000}})
        EXPECT_EQ(app::SettingNumber(app::AppGetUserSetting(2, name, -1)), twips) << name;

    // Moved and sized by the user, the frame opens there again.
    frame.reset();
    ResetProgramEnd();
    g_ShuttingDown = false;
    loadFrame();
    activate();
    QApplication::processEvents();
    const QRect moved(plat::TwipsToPixels(1500, dpi), plat::TwipsToPixels(600, dpi), plat::TwipsToPixels(15000, dpi),
                      plat::TwipsToPixels(10500, dpi));
    frame->move(moved.topLeft());
    frame->resize(moved.size() - (frame->frameGeometry().size() - frame->geometry().size()));
    app::SaveFrameGeometry(frame.get());
    app::RestoreFrameGeometry(frame.get());
    QApplication::processEvents();
    EXPECT_EQ(frame->frameGeometry(), moved);
}

// Every page, scrolled to its end in the frame's area and back, leaves the
// tree where it stood and in view; the tree's last node takes Down (and its
// first Up) without moving the pages.
TEST_F(Desktop, TheTreeStaysInPlaceWhileEveryPageScrollsToItsEnd)
{
    g_SelcallEnabled = true;
    g_NetworkEmergencyEnabled = true;
    for (const FrameSize& size : kFrameSizes) {
        SCOPED_TRACE(size.name);
        frmMain* tree = start(size);
        ASSERT_NE(tree, nullptr);
        QMdiArea* area = frame->ClientArea();
        const QPoint place = treePlace(tree);
        int scrolled = 0;
        for (int i = 1; i <= tree->NodeCount(); ++i) {
            const PageInfo* info = PageByKey(tree->NodeKey(i));
            if (!info || !IsPageRegistered(info->page))
                continue;
            SCOPED_TRACE(info->window);
            clickNode(tree, tree->NodeKey(i));
            ASSERT_EQ(g_CurrentPage, info->page) << shownTexts().join('|').toStdString();
            for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
                if (bar->maximum() > 0)
                    ++scrolled;
                bar->triggerAction(QAbstractSlider::SliderToMaximum);
                QApplication::processEvents();
                EXPECT_EQ(treePlace(tree), place);
                EXPECT_TRUE(tree->TreeView1->isVisible());
                bar->triggerAction(QAbstractSlider::SliderToMinimum);
                QApplication::processEvents();
            }
            CloseCurrentForm();
            ASSERT_TRUE(g_FormValid) << shownTexts().join('|').toStdString();
        }
        if (!size.widthTwips) {
            EXPECT_GT(scrolled, 3) << "the tall pages need the area's scroll bar at 800x600";
        }

        // General Options, taller than the area at 800x600: the arrows at the
        // tree's ends move nothing.
        clickNode(tree, QStringLiteral("GenOptions"));
        ASSERT_EQ(g_CurrentPage, 25);
        QScrollBar* bar = area->verticalScrollBar();
        QTreeWidget* view = tree->TreeView1;
        const auto last = [view] {
            QTreeWidgetItem* item = view->topLevelItem(view->topLevelItemCount() - 1);
            while (item && item->childCount() > 0 && item->isExpanded())
                item = item->child(item->childCount() - 1);
            return item;
        };
        kvtest::PressKey(view, Qt::Key_End);
        ASSERT_EQ(view->currentItem(), last());
        const int before = bar->value();
        kvtest::PressKey(view, Qt::Key_Down);
        kvtest::PressKey(view, Qt::Key_PageDown);
        EXPECT_EQ(bar->value(), before);
        EXPECT_EQ(treePlace(tree), place);
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        kvtest::PressKey(view, Qt::Key_Home);
        const int atEnd = bar->value();
        kvtest::PressKey(view, Qt::Key_Up);
        EXPECT_EQ(bar->value(), atEnd);
        EXPECT_EQ(treePlace(tree), place);
        RevertAndCloseCurrentForm();
        closeFrame();
    }
}

// A page opened after a taller page was scrolled to its end stands where it
// stands in an area never scrolled, beside the tree, with no empty band
// above it: the area's scrolling went with the page closed.
TEST_F(Desktop, APageOpenedAfterATallPageWasScrolledStandsAtItsPlace)
{
    for (const FrameSize& size : kFrameSizes) {
        SCOPED_TRACE(size.name);
        frmMain* tree = start(size);
        ASSERT_NE(tree, nullptr);
        QMdiArea* area = frame->ClientArea();
        const auto pagePlace = [this] {
            QWidget* page = ExistingPageWindow(g_CurrentPage);
            return page ? page->mapTo(frame.get(), QPoint()) : QPoint(-1, -1);
        };
        clickNode(tree, QStringLiteral("TxSetup"));
        ASSERT_EQ(g_CurrentPage, 4);
        QApplication::processEvents();
        const QPoint place = pagePlace();

        clickNode(tree, QStringLiteral("Scan"));
        ASSERT_EQ(g_CurrentPage, 11);
        QApplication::processEvents();
        QScrollBar* bar = area->verticalScrollBar();
        if (!size.widthTwips) {
            ASSERT_GT(bar->maximum(), 0) << "the scan groups page is taller than the area at 800x600";
        }
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        QApplication::processEvents();

        clickNode(tree, QStringLiteral("TxSetup"));
        ASSERT_EQ(g_CurrentPage, 4) << shownTexts().join('|').toStdString();
        QApplication::processEvents();
        EXPECT_EQ(pagePlace(), place);
        EXPECT_EQ(bar->value(), 0);
        RevertAndCloseCurrentForm();
        closeFrame();
    }
}

// A refused menu label's box takes the activation and, as under a window
// manager, closes before the frame is active again: once it is, the menu
// tree has the focus (F5 edits the label again), not the page tree, where
// the next letter typed would move the tree's highlight away from the page.
TEST_F(Desktop, TheMenuTreeHasTheFocusAgainAfterARefusedLabel)
{
    class ActivatingBoxes : public plat::ScriptedSink {
    public:
        int Show(const plat::MessageRequest& request) override
        {
            box.show();
            box.activateWindow();
            plat::WaitUntil([this] { return box.isActiveWindow(); }, plat::ScaledMs(2000), true);
            box.hide();
            return ScriptedSink::Show(request);
        }
        QWidget box;
    } boxes;
    frmMain* tree = start(kFrameSizes[0]);
    ASSERT_NE(tree, nullptr);
    clickNode(tree, QStringLiteral("Menu"));
    ASSERT_EQ(g_CurrentPage, 24);
    QWidget* page = ExistingPageWindow(g_CurrentPage);
    ASSERT_NE(page, nullptr);
    auto* code = page->findChild<QLineEdit*>(QStringLiteral("txtPassword"));
    auto* menu = page->findChild<QTreeView*>(QStringLiteral("TreeViewMenu"));
    ASSERT_TRUE(code && menu);
    kvtest::PageDriver::TypeOver(code, app::MenuAccessCode());
    kvtest::PressKey(code, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), menu) << "Enter in the access code box goes to the tree";
    const auto editor = [menu]() -> QLineEdit* {
        auto* edit = menu->viewport()->findChild<QLineEdit*>();
        return edit && edit->isVisible() ? edit : nullptr;
    };
    kvtest::PressKey(menu, Qt::Key_Down);
    kvtest::PressKey(menu, Qt::Key_F5);
    ASSERT_NE(editor(), nullptr);
    const QString label = menu->currentIndex().data().toString();

    plat::MessageSink& before = plat::CurrentMessageSink();
    plat::InstallMessageSink(&boxes);
    editor()->selectAll();
    kvtest::PageDriver::Type(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), editor());
    kvtest::PressKey(editor(), Qt::Key_Return);
    plat::WaitUntil([&] { return !editor(); }, plat::ScaledMs(2000), true);
    plat::InstallMessageSink(&before);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.Texts()[0].startsWith("The menu label can not be more than")) << boxes.Texts()[0].toStdString();
    EXPECT_EQ(menu->currentIndex().data().toString(), label);

    frame->activateWindow();
    ASSERT_TRUE(plat::WaitUntil([this] { return frame->isActiveWindow(); }, plat::ScaledMs(2000), true));
    EXPECT_EQ(QApplication::focusWidget(), menu)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    kvtest::PressKey(menu, Qt::Key_F5);
    EXPECT_NE(editor(), nullptr) << "F5 edits the label again";
    if (editor())
        kvtest::PressKey(editor(), Qt::Key_Escape);
    RevertAndCloseCurrentForm();
}

// A message box with a long text stands over the middle of the frame as
// the box finally stands (it wraps its text in its own show, after it was
// placed), at the first start's size and with the frame moved; so does a
// short one.
TEST_F(Desktop, AMessageBoxStandsOverTheMiddleOfTheFrameWhateverItsText)
{
    const QString longText = QStringLiteral(
        "By selecting a different Band the Channel Tx and Rx Frequencies may become invalid. If you proceed these "
        "will be set to 0.00000. Do you wish to proceed?");
    const struct {
        FrameSize size;
        int left, top; // the frame's stored place, in twips (0: none)
    } cases[] = {{kFrameSizes[0], 0, 0}, {{"moved", 9750, 7500}, 1500, 750}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.size.name);
        if (k.left) {
            app::AppSaveUserSetting(2, "MainLeft", k.left);
            app::AppSaveUserSetting(2, "MainTop", k.top);
        }
        ASSERT_NE(start(k.size), nullptr);
        ASSERT_TRUE(frame->screen()->availableGeometry().contains(frame->frameGeometry()));
        for (const QString& text : {longText, QStringLiteral("Short.")}) {
            SCOPED_TRACE(text.toStdString());
            plat::BoxSink boxes;
            plat::MessageSink& before = plat::CurrentMessageSink();
            plat::InstallMessageSink(&boxes);
            QPoint offset(10000, 10000);
            kvtest::WhenModal<QMessageBox>([&](QMessageBox* box) {
                QApplication::processEvents();
                offset = box->frameGeometry().center() - frame->frameGeometry().center();
                box->button(QMessageBox::No)->click();
            });
            EXPECT_EQ(plat::MsgBox(text, 4 + 32), plat::Answer::No);
            plat::InstallMessageSink(&before);
            EXPECT_LE(std::abs(offset.x()), 10) << offset.x();
            EXPECT_LE(std::abs(offset.y()), 10) << offset.y();
        }
        closeFrame();
    }
}

// The windows the frame opens stand over its middle, wherever the frame is:
// the print selections, and over them the PDF file's save dialog, which
// starts in the folder of the user's data files (not the program folder).
TEST_F(Desktop, PrintSelectionsAndThePdfDialogOpenOverTheFrameInTheUsersDataFolder)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this system has printers";
    const QString folder = kvtest::FreshDir(QStringLiteral("radios"));
    app::AppSaveUserSetting(2, "DataDirectory", folder); // where the user keeps data files
    // A frame moved off the screen's corner, whole on the screen.
    app::AppSaveUserSetting(2, "MainLeft", 1500);
    app::AppSaveUserSetting(2, "MainTop", 750);
    ASSERT_NE(start({"moved", 9750, 7500}), nullptr);
    ASSERT_TRUE(frame->screen()->availableGeometry().contains(frame->frameGeometry()));
    const auto centred = [this](QWidget* w) {
        const QPoint offset = w->frameGeometry().center() - frame->frameGeometry().center();
        return offset.manhattanLength() <= 4;
    };
    frame->mnuPrint->trigger();
    frmPrint* selections = LoadedPrintDialog();
    ASSERT_NE(selections, nullptr);
    EXPECT_TRUE(centred(selections)) << selections->frameGeometry().center().x() << ","
                                     << selections->frameGeometry().center().y();
    selections->cmdSelectAll->click();
    const QString pdf = folder + QStringLiteral("/north.pdf");
    QString title, startedIn;
    bool overFrame = false;
    {
        DialogScript script({exttest::Do([&](QWidget* m) {
            QFileDialog* d = exttest::AsFileDialog(m);
            ASSERT_NE(d, nullptr);
            title = d->windowTitle();
            startedIn = d->directory().absolutePath();
            overFrame = centred(d);
            exttest::TypeFileName(m, pdf);
            exttest::Confirm(m);
        })});
        selections->cmdInitiatePrint->click();
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(title, QStringLiteral("Print to PDF File"));
    EXPECT_EQ(startedIn, QFileInfo(folder).absoluteFilePath());
    EXPECT_TRUE(overFrame);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
}

// Printer Settings' print to a file works as the program's file dialogs:
// the file offered and the folder its "..." opens are the user's data
// folder; a PDF already there, chosen and confirmed with OK, brings no
// question of its own: the report asks once before it replaces the file.
TEST_F(Desktop, APdfChosenInPrinterSettingsStartsInTheDataFolderAndIsAskedAboutOnce)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this system has printers";
    const QString folder = QFileInfo(kvtest::FreshDir(QStringLiteral("radios"))).absoluteFilePath();
    app::AppSaveUserSetting(2, "DataDirectory", folder);
    ASSERT_NE(start(kFrameSizes[0]), nullptr);
    const QString existing = folder + QStringLiteral("/north.pdf");
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    QString offered, browsedIn;
    // Any box of the dialog's own is one question too many: counted, and
    // answered Yes.
    struct BoxesAnswered : QObject {
        BoxesAnswered() { qApp->installEventFilter(this); }
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (auto* box = qobject_cast<QMessageBox*>(watched); box && event->type() == QEvent::Show) {
                ++shown;
                QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Yes); });
            }
            return false;
        }
        int shown = 0;
    } boxes;
    const int& questions = boxes.shown;
    kvtest::WhenModal<QPrintDialog>([&](QPrintDialog* d) {
        auto* name = d->findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* browse = d->findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
        ASSERT_TRUE(name && browse);
        offered = name->text();
        kvtest::WhenModal<QFileDialog>([&](QFileDialog* f) {
            browsedIn = f->directory().absolutePath();
            f->selectFile(existing);
            QMetaObject::invokeMethod(f, "accept");
        });
        browse->click();
        d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    frame->mnuPrintSettings->trigger();
    plat::DelayWithEvents(50);
    EXPECT_EQ(QFileInfo(offered).absolutePath(), folder);
    EXPECT_EQ(browsedIn, folder);
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(app::Printer().OutputFileName(), existing);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();

    sink().Push(plat::Answer::Yes);
    frame->mnuPrint->trigger();
    ASSERT_NE(LoadedPrintDialog(), nullptr);
    LoadedPrintDialog()->cmdSelectAll->click();
    LoadedPrintDialog()->cmdInitiatePrint->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(sink().shown.size(), 1u) << shownTexts().join('|').toStdString();
    EXPECT_EQ(sink().shown[0].text.trimmed(), QStringLiteral("north.pdf already exists.\nDo you want to replace it?"));
    EXPECT_GT(QFileInfo(existing).size(), 3) << "Yes replaces the file";
    EXPECT_EQ(questions, 0);
}

// A PDF file chosen in the printer settings is not replaced without a word
// by the next report: Yes replaces it, No asks a name for this report (in
// the chosen file's folder) and leaves the chosen file as it was.
TEST_F(Desktop, ASecondReportToTheChosenPdfAsksBeforeReplacingIt)
{
    ASSERT_NE(start(kFrameSizes[0]), nullptr);
    const QString folder = kvtest::FreshDir(QStringLiteral("reports"));
    const QString chosen = folder + QStringLiteral("/chosen.pdf");
    app::PrinterObject::Choice choice;
    choice.file = chosen;
    app::Printer().KeepChoice(choice); // what the printer settings confirmed
    const auto printReport = [this] {
        frame->mnuPrint->trigger();
        ASSERT_NE(LoadedPrintDialog(), nullptr);
        LoadedPrintDialog()->cmdSelectAll->click();
        LoadedPrintDialog()->cmdInitiatePrint->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const QString question = QStringLiteral("chosen.pdf already exists.\nDo you want to replace it?");

    printReport(); // the first: nothing to replace
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    ASSERT_TRUE(QFile::exists(chosen));

    QFile::resize(chosen, 10);
    sink().Push(plat::Answer::Yes);
    printReport();
    ASSERT_EQ(sink().shown.size(), 1u) << shownTexts().join('|').toStdString();
    EXPECT_EQ(sink().shown[0].text.trimmed(), question);
    EXPECT_GT(QFileInfo(chosen).size(), 10) << "Yes replaces the file";

    sink().Reset();
    QFile::resize(chosen, 10);
    sink().Push(plat::Answer::No);
    const QString other = folder + QStringLiteral("/second.pdf");
    QString startedIn;
    {
        DialogScript script({exttest::Do([&](QWidget* m) {
            startedIn = exttest::AsFileDialog(m)->directory().absolutePath();
            exttest::TypeFileName(m, other);
            exttest::Confirm(m);
        })});
        printReport();
        EXPECT_TRUE(script.Finished());
    }
    ASSERT_EQ(sink().shown.size(), 1u) << shownTexts().join('|').toStdString();
    EXPECT_EQ(startedIn, QFileInfo(folder).absoluteFilePath());
    EXPECT_EQ(QFileInfo(chosen).size(), 10) << "No leaves the chosen file as it was";
    EXPECT_GT(QFileInfo(other).size(), 10);
    EXPECT_EQ(app::Printer().OutputFileName(), chosen) << "the choice stays for the reports that follow";
}

// A check box whose caption is a label of its own stands beside it, and a
// click on the caption works the box (twice: back as it was), on the page
// as the tree opens it.
TEST_F(Desktop, ACheckBoxCaptionStandsBesideItsBoxAndAClickOnItWorksTheBox)
{
    const struct {
        const char* node;
        const char* box;
        const char* caption;
    } cases[] = {
        {"DTMF", "chkManualDTMFDialling", "lblManualDTMFDialling"},
        {"DTMF", "chkDTMFDiallingType", "lblDTMFDiallingType"},
        {"DTMF", "chkPTTShiftKey", "lblPTTShiftKey"},
        {"GenOptions", "chkGlobalEmergencyIndicator", "lblEmergencyIndicator"},
        {"GenOptions", "chkEnhancedAudio", "lblEnhancedAudio"},
        {"GenOptions", "chkFlatAudio", "lblFlatAudio"},
    };
    frmMain* tree = start(kFrameSizes[0]);
    ASSERT_NE(tree, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        clickNode(tree, QString::fromLatin1(c.node));
        QWidget* page = ExistingPageWindow(g_CurrentPage);
        ASSERT_NE(page, nullptr);
        auto* box = page->findChild<QCheckBox*>(QString::fromLatin1(c.box));
        auto* caption = page->findChild<QLabel*>(QString::fromLatin1(c.caption));
        ASSERT_TRUE(box && caption);
        if (auto* tabs = page->findChild<QTabWidget*>(); tabs && !box->isVisible())
            for (int i = 0; i < tabs->count() && !box->isVisible(); ++i)
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
        ASSERT_TRUE(box->isVisible());
        const QRect boxAt(box->mapTo(page, QPoint()), box->size());
        const QRect captionAt(caption->mapTo(page, QPoint()), caption->size());
        EXPECT_LE(captionAt.left() - boxAt.right(), 16) << "the caption stands apart from its box";
        EXPECT_GE(captionAt.left(), boxAt.left());
        EXPECT_LE(std::abs(captionAt.center().y() - boxAt.center().y()), 4);
        if (!box->isEnabled())
            continue;
        const bool was = box->isChecked();
        QTest::mouseClick(caption, Qt::LeftButton, {}, caption->rect().center());
        EXPECT_NE(box->isChecked(), was);
        QTest::mouseClick(caption, Qt::LeftButton, {}, caption->rect().center());
        EXPECT_EQ(box->isChecked(), was);
        RevertAndCloseCurrentForm();
        ASSERT_TRUE(g_FormValid) << shownTexts().join('|').toStdString();
        sink().Reset();
    }
}

} // namespace
