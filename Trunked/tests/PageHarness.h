#pragma once
// The trunked page-test harness: one configuration page over a working
// TRK.xdb set up as at start (network 1 holding the default data), without
// the frame window and the page tree. A test opens the page by its window
// name, drives it as the user does (testing/PageDriver.h) and through the
// page dispatch, and reads the messages shown, the network rows, the node
// images and the per-network ticks and the all-fields-valid flag.
#include "RalunTestSupport.h"

#include "Globals.h"
#include "common/ConfigPage.h"
#include "common/FieldKit.h"
#include "common/PageDispatch.h"
#include "file/Networks.h"
#include "func/RadioMenu.h"
#include "platform/Dao.h"
#include "testing/PageDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace raluntest {

class PageHarness : public RalunTest, protected kvtest::PageDriver {
protected:
    void SetUp() override
    {
        RalunTest::SetUp();
        using namespace ralun;
        g_RadioModel = 19;
        g_AccessLevel = 2;
        g_FactoryMode = false;
        freshWorkingCopy();
        InitialiseSystems();
        ASSERT_FALSE(g_ShuttingDown) << shownTexts().join('\n').toStdString();
        SetDefaultMenu(); // the factory menu, as the start sets it
        g_CurrentPage = 1;
        g_CurrentNodeIndex = 7;
        g_FormValid = true;
        g_PageTicks = {};
        // The node images are recorded; the page goes in no frame.
        saved = app::ProgramPages().Program();
        app::PageProgram p = saved;
        p.placeInFrame = nullptr;
        p.setNodeImage = [this](int16_t node, int image) { images.push_back({node, image}); };
        app::ProgramPages().SetProgram(std::move(p));
        sink().Reset();
    }
    void TearDown() override
    {
        using namespace ralun;
        if (app::PageForm* page = app::ExistingPageWindow(g_CurrentPage))
            if (page->IsLoaded())
                page->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::ProgramPages().SetProgram(saved);
        g_PageTicks = {};
        g_AccessLevel = 0;
        g_FactoryMode = false;
        g_RadioModel = 0;
        RalunTest::TearDown();
    }

    // The captions of the columns a grid page's grid shows.
    static QStringList ShownCaptions(app::GridPage* p)
    {
        QStringList out;
        for (int c = 0; c < p->Model()->columnCount(); ++c)
            if (!p->Grid()->isColumnHidden(c))
                out << p->Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return out;
    }

    // Networks 1 to n, the given one current.
    static void UseNetworks(int16_t count, int16_t current)
    {
        while (ralun::g_NetworkCount < count)
            ralun::AddSystem(QStringLiteral("<DONT MAP DATA>"));
        ralun::SwitchToSystem(current);
    }

    // Sets a field's text as typed over (no key filter) and leaves it by a
    // real focus move to another control; the check on leaving runs.
    static void Enter(QWidget* field, const QString& text, QWidget* next)
    {
        Focus(field);
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->setText(text);
        Focus(next);
    }

    // A column of the network's row (1 the first), as text.
    static QString Stored(const char* column, int network = 1)
    {
        auto rs = ralun::g_DB->OpenRecordset(
            QStringLiteral("SELECT [%1] FROM NonGridData ORDER BY rowid").arg(QString::fromLatin1(column)),
            plat::dao::Snapshot);
        rs->Move(network - 1);
        return rs->Eof() ? QStringLiteral("<no row>") : rs->Field(0).toString();
    }
    static void Store(const char* column, const QVariant& value, int network = 1)
    {
        ralun::g_DB->Execute(
            QStringLiteral("UPDATE NonGridData SET [%1] = ? WHERE Network = ?").arg(QString::fromLatin1(column)),
            {value, network});
        ralun::g_rsNonGridData->Requery();
        ralun::SwitchToSystem(ralun::g_CurrentNetwork);
    }
    // The rows of a table, each its columns joined with "|", in row order.
    static QStringList Rows(const QString& table, const QStringList& columns)
    {
        return TableRows(*ralun::g_DB, table, columns);
    }
    // The images set on the page's node, in order.
    std::vector<int> Images() const
    {
        std::vector<int> out;
        for (const auto& i : images)
            out.push_back(i.second);
        return out;
    }
    // The ticks of the page on networks 1 to 4.
    static std::vector<int> Ticks(int32_t page)
    {
        std::vector<int> out;
        for (size_t n = 1; n <= 4; ++n)
            out.push_back(ralun::g_PageTicks[n][static_cast<size_t>(page)]);
        return out;
    }

    // Records the hints the fields of the pages opened from now on show, each
    // as "minimum-maximum/step", until the guard goes (the program's hooks
    // back).
    [[nodiscard]] static auto RecordHints(QStringList& hints)
    {
        const app::PageHooks saved = app::Hooks();
        app::PageHooks recording = saved;
        recording.fieldServices = [&hints, base = saved.fieldServices] {
            app::FieldServices s = base();
            s.showHint = [&hints](const app::FieldHint* hint) {
                if (hint)
                    hints << hint->minimum + "-" + hint->maximum + "/" + hint->step;
            };
            return s;
        };
        app::SetPageHooks(recording);
        return qScopeGuard([saved] { app::SetPageHooks(saved); });
    }

    std::vector<std::pair<int16_t, int>> images;
    app::PageProgram saved;
};

} // namespace raluntest
