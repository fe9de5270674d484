#pragma once
// The page-test harness: one configuration page with a working database and
// its services, without the frame window and the page tree. A test opens
// the page by its window name, drives real focus moves and key presses and
// the page dispatch (close, validate, revert, revert-and-close), and reads
// the messages shown in order, the stored keys and rows, the ticks and the
// all-fields-valid flag.
#include "test_workingdb.h"

#include "Globals.h"
#include "common/ArrayGridPage.h"
#include "common/GridKit.h"
#include "func/IdentPools.h"
#include "pagefunc/PageDispatch.h"
#include "pages/ConfigPage.h"
#include "common/Printer.h"
#include "common/ReportRenderer.h"
#include "testing/PageDriver.h"
#include "testing/PrintCapture.h"
#include "testing/TestEnv.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <memory>
#include <vector>

namespace mavektest {

using kvtest::PressKey;

class PageHarness : public WorkingDbTest, protected kvtest::PageDriver {
protected:
    void SetUp() override
    {
        WorkingDbTest::SetUp();
        UseDefaultRadio();
        using namespace mavek;
        g_CurrentPage = 1;
        g_CurrentNodeIndex = 7;
        g_FormValid = true;
        g_GridInvalid = false;
        g_RevertAndClose = false;
        // The tree's ticks are recorded; the page goes in no frame.
        saved = app::ProgramPages().Program();
        app::PageProgram p = saved;
        p.placeInFrame = nullptr;
        p.setNodeImage = [this](int16_t node, int image) { ticks.push_back({node, image}); };
        app::ProgramPages().SetProgram(std::move(p));
        sink().Reset();
    }
    void TearDown() override
    {
        if (app::PageForm* page = mavek::ExistingPageWindow(mavek::g_CurrentPage)) {
            mavek::g_RevertAndClose = false;
            if (page->IsLoaded())
                page->Unload();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::ProgramPages().SetProgram(saved);
        WorkingDbTest::TearDown();
    }

    // The rows of a table, each its columns joined with "|", in row order.
    static QStringList Rows(const QString& table, const QStringList& columns)
    {
        return TableRows(*mavek::g_DB, table, columns);
    }
    // The channel and scan-group record sets read again and the ident pool
    // marked from the tables (after a test wrote them).
    static void Repool()
    {
        mavek::g_rsChannel->Requery();
        mavek::g_rsScanGroup->Requery();
        mavek::g_IdentArray.fill(0);
        mavek::InitIdentArray();
    }
    // A cell of an array-grid page typed into as the user does: whether it
    // takes the keys, the message it shows (its start; empty: none) and the
    // row's cells after. A refused cell sets the grid-invalid flag and keeps
    // its editor, which the case then cancels.
    struct CellCase {
        int row;
        int column;
        const char* keys;
        bool taken;
        const char* message;
        const char* rowAfter;
    };
    void CheckCells(app::ArrayGridPage* p, std::initializer_list<CellCase> cases)
    {
        for (const CellCase& c : cases) {
            SCOPED_TRACE(c.keys);
            sink().Reset();
            EXPECT_EQ(TypeIntoCell(p->Grid(), c.row, c.column, QString::fromLatin1(c.keys)), c.taken);
            const QString message = QString::fromLatin1(c.message);
            const QStringList shown = shownTexts();
            if (message.isEmpty())
                EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
            else
                EXPECT_TRUE(shown.size() == 1 && shown.first().startsWith(message)) << shown.join('\n').toStdString();
            if (!c.taken) {
                EXPECT_TRUE(mavek::g_GridInvalid);
                EXPECT_FALSE(mavek::g_FormValid);
                p->Grid()->CancelEdit();
            }
            EXPECT_EQ(p->RowTexts().value(c.row), QString::fromLatin1(c.rowAfter));
        }
    }

    // The images set on the page's node, in order.
    std::vector<int> Ticks() const
    {
        std::vector<int> images;
        for (const auto& t : ticks)
            images.push_back(t.second);
        return images;
    }

    std::vector<std::pair<int16_t, int>> ticks;
    app::PageProgram saved;
};

// What Ctrl+P prints, while it lives.
using kvtest::PrintCapture;

} // namespace mavektest
