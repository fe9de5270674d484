#pragma once
// Page windows for the trunked program's tests: each counts the page
// operations it is asked for, can hold an invalid field, can show a message
// while it reverts, and ticks its tree node when it saves.
#include "Globals.h"
#include "common/PageDispatch.h"
#include "platform/Error.h"
#include "nls/NLS.h"

#include <QCoreApplication>

#include <initializer_list>
#include <vector>

namespace raluntest {

class ProbePage : public app::PageForm {
public:
    explicit ProbePage(int32_t page) : PageForm(page) {}
    bool invalid = false;      // a field holds an invalid value
    bool revertShouts = false; // the reload shows a message
    bool fails = false;        // every operation fails with a run-time error
    int closes = 0;
    int validates = 0;
    int reverts = 0;

    void CloseForm() override
    {
        ++closes;
        save();
        if (ralun::g_FormValid)
            Unload();
    }
    void ValidateForm() override
    {
        ++validates;
        save();
    }
    void RevertForm() override
    {
        ++reverts;
        if (fails)
            plat::Raise(plat::ErrNo::Overflow);
        if (revertShouts)
            ralun::NLSMsgBox(QStringLiteral("The reloaded value is out of range."), 0);
        invalid = false;
        SetNodeImage(2);
        ralun::g_FormValid = true;
    }

private:
    void save()
    {
        if (fails)
            plat::Raise(plat::ErrNo::Overflow);
        ralun::g_FormValid = !invalid;
        if (invalid)
            ralun::NLSMsgBox(QStringLiteral("The field is invalid."), 0);
        else
            SetNodeImage(1);
    }
};

// Puts probe windows in the place of the given pages for a scope.
class ProbePages {
public:
    ProbePages(std::initializer_list<int32_t> pages) : m_pages(pages)
    {
        for (int32_t p : m_pages)
            app::RegisterPage(p, [p] { return new ProbePage(p); });
    }
    ~ProbePages()
    {
        for (int32_t p : m_pages)
            app::UnregisterPage(p);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ProbePages(const ProbePages&) = delete;
    ProbePages& operator=(const ProbePages&) = delete;
    // The page's window when it exists.
    static ProbePage* Page(int32_t page) { return static_cast<ProbePage*>(app::ExistingPageWindow(page)); }
    // Opens the page as the page tree does.
    static ProbePage* Open(int32_t page)
    {
        auto* w = static_cast<ProbePage*>(app::PageWindow(page));
        w->Load();
        return w;
    }

private:
    std::vector<int32_t> m_pages;
};

} // namespace raluntest
