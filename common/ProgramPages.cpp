// The program's page dispatch as free procedures: they reach the one
// dispatcher of the program this process runs.
#include "common/PageDispatch.h"

#include "platform/Error.h"

namespace app {

PageDispatcher& ProgramPages()
{
    static PageDispatcher dispatcher{PageProgram{}};
    return dispatcher;
}

PageForm::PageForm(int32_t pageNumber, QWidget* parent)
    : PageForm(ProgramPages(), pageNumber, parent)
{
}

const std::vector<PageInfo>& PageTable() { return ProgramPages().PageTable(); }
const PageInfo* PageByNumber(int32_t page) { return ProgramPages().PageByNumber(page); }
const PageInfo* PageByKey(const QString& key) { return ProgramPages().PageByKey(key); }
void RegisterBuiltinPage(int32_t page, PageFactory factory) { ProgramPages().RegisterBuiltinPage(page, std::move(factory)); }
void RegisterPage(int32_t page, PageFactory factory) { ProgramPages().RegisterPage(page, std::move(factory)); }
void WithholdPage(int32_t page) { ProgramPages().WithholdPage(page); }
void UnregisterPage(int32_t page) { ProgramPages().UnregisterPage(page); }
bool IsPageRegistered(int32_t page) { return ProgramPages().IsPageRegistered(page); }
PageForm* PageWindow(int32_t page) { return ProgramPages().PageWindow(page); }
PageForm* ExistingPageWindow(int32_t page) { return ProgramPages().ExistingPageWindow(page); }
const PageInfo& Descriptor(int32_t page)
{
    const PageInfo* info = ProgramPages().PageByNumber(page);
    if (!info)
        plat::Raise(plat::ErrNo::SubscriptOutOfRange, QStringLiteral("No page numbered %1").arg(page));
    return *info;
}

const PageInfo& Descriptor(const QString& window)
{
    const PageInfo* info = ProgramPages().PageByWindow(window);
    if (!info)
        plat::Raise(plat::ErrNo::SubscriptOutOfRange, QStringLiteral("No page window named ") + window);
    return *info;
}

const PageInfo& Descriptor(const QMetaObject& pageClass)
{
    QString name = QString::fromLatin1(pageClass.className());
    name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
    return Descriptor(name);
}

namespace {
const char* g_windowBeingMade = nullptr;
} // namespace

const char* PageWindowBeingMade()
{
    if (!g_windowBeingMade)
        plat::Raise(plat::ErrNo::SubscriptOutOfRange, QStringLiteral("No page window is being made"));
    return g_windowBeingMade;
}

MakingPageWindow::MakingPageWindow(const char* window)
    : m_outer(g_windowBeingMade)
{
    g_windowBeingMade = window;
}

MakingPageWindow::~MakingPageWindow() { g_windowBeingMade = m_outer; }

void CloseCurrentForm() { ProgramPages().CloseCurrentForm(); }
void ValidateCurrentForm() { ProgramPages().ValidateCurrentForm(); }
void RevertCurrentForm() { ProgramPages().RevertCurrentForm(); }
void RevertAndCloseCurrentForm() { ProgramPages().RevertAndCloseCurrentForm(); }

} // namespace app
