#pragma once
// Page dispatch of the conventional program: its page table and the page
// windows over the suite's page dispatcher.

#include "common/PageDispatch.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace mavek {

using app::GetFileExtension;
using app::PageInfo;

// The program's page dispatcher: pages 2 to 14 and 16 to 31; no page open
// (1) and the numbers in no row do nothing; keys compare exactly.
app::PageDispatcher& Pages();

// A configuration page window of this program.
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

// The pages 2 to 14 and 16 to 31 in page-number order.
const std::vector<PageInfo>& PageTable();
// The row of a page number or of a tree key (exact, case-sensitive); null
// for a number or key that is in no row.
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

} // namespace mavek
