#pragma once
// Page dispatch of the trunked program: its page table (pages 2 to 25) and
// the page windows over the suite's page dispatcher.

#include "common/PageDispatch.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace ralun {

using app::PageInfo;

// The program's page dispatcher: pages 2 to 25; with no page open (1) the
// dispatchers declare the open page valid; other numbers do nothing.
app::PageDispatcher& Pages();

// A configuration page window of this program. Its load makes it the open
// and the previous page; its unload leaves it the previous page with no page
// open.
class PageForm : public app::PageForm {
    Q_OBJECT
public:
    explicit PageForm(int32_t pageNumber, QWidget* parent = nullptr)
        : app::PageForm(Pages(), pageNumber, parent)
    {
    }
};

// How a page window of this program is made.
using PageFactory = std::function<PageForm*()>;

// The pages 2 to 25 in page-number order, with their tree keys.
const std::vector<PageInfo>& PageTable();
// The row of a page number or of a tree key (exact); null for a number or
// key in no row (a group heading's key is in none).
const PageInfo* PageByNumber(int32_t page);
const PageInfo* PageByKey(const QString& key);

// The page windows (see app::PageDispatcher).
void RegisterBuiltinPage(int32_t page, PageFactory factory);
void RegisterPage(int32_t page, PageFactory factory);
void UnregisterPage(int32_t page);
bool IsPageRegistered(int32_t page);
PageForm* PageWindow(int32_t page);
PageForm* ExistingPageWindow(int32_t page);

// The dispatchers; they trap nothing. The caller reads g_FormValid after.
void CloseCurrentForm();
void ValidateCurrentForm();
void RevertCurrentForm();
void RevertAndCloseCurrentForm();

} // namespace ralun
