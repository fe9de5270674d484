// The program's page dispatch as free procedures: they reach the one
// dispatcher of the program this process runs.
#include "common/PageDispatch.h"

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
void UnregisterPage(int32_t page) { ProgramPages().UnregisterPage(page); }
bool IsPageRegistered(int32_t page) { return ProgramPages().IsPageRegistered(page); }
PageForm* PageWindow(int32_t page) { return ProgramPages().PageWindow(page); }
PageForm* ExistingPageWindow(int32_t page) { return ProgramPages().ExistingPageWindow(page); }
void CloseCurrentForm() { ProgramPages().CloseCurrentForm(); }
void ValidateCurrentForm() { ProgramPages().ValidateCurrentForm(); }
void RevertCurrentForm() { ProgramPages().RevertCurrentForm(); }
void RevertAndCloseCurrentForm() { ProgramPages().RevertAndCloseCurrentForm(); }

} // namespace app
