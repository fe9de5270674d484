#pragma once
// The calibration pages as the page tree and the page dispatch know them: the
// tree's nodes with their keys, page numbers and page windows, the page
// window of this program, and the four operations that bring the open page
// into a defined state, over the suite's page dispatcher.

#include "common/PageDispatch.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace vesko {

using app::PageInfo;

// The program's page dispatcher: pages 2 to 19 (page 2 only ever closed);
// no page open (1) and the numbers in no row do nothing; keys compare
// exactly.
app::PageDispatcher& Pages();

// A calibration page window: it places itself beside the page tree when it
// loads and takes the size its controls need once they are filled.
class PageForm : public app::PageForm {
    Q_OBJECT
public:
    explicit PageForm(int32_t pageNumber, QWidget* parent = nullptr)
        : app::PageForm(Pages(), pageNumber, parent)
    {
    }
    void Load() override;
    // Sizes the page's window to the controls it shows now, or to the size
    // the user last gave this page's window (kept in the program's settings
    // as <window>Width and <window>Height, in twips, beside the frame's
    // MainWidth and MainHeight). A size the user gives the window is kept
    // when it closes.
    void FitToControls();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keepUserSize(QWidget* window) const;
    QSize m_fitted;
    bool m_watching = false;
};

// One node of the page tree.
struct PageNode {
    int32_t page;
    bool translated;  // the caption goes through NLSFmt
    bool factoryOnly; // shown only in factory and internal mode
};

// The 18 nodes in tree order; their captions, keys and windows are the page
// table's rows of their page numbers.
const std::vector<PageNode>& PageNodes();
const PageInfo* PageByNumber(int32_t page);
const PageInfo* PageByKey(const QString& key);

// How a page window of this program is made.
using PageFactory = std::function<PageForm*()>;
// The program's own window of a page (each page registers itself with
// KV_PAGE, common/PageDispatch.h); RegisterPage puts another in its place until UnregisterPage,
// WithholdPage makes the program lack the page until UnregisterPage.
void RegisterBuiltinPage(int32_t page, PageFactory factory);
void RegisterPage(int32_t page, PageFactory factory);
void WithholdPage(int32_t page);
void UnregisterPage(int32_t page);
bool IsPageRegistered(int32_t page);
PageForm* PageWindow(int32_t page);
PageForm* ExistingPageWindow(int32_t page);

// The dispatchers; they trap nothing. The caller reads g_FormValid after.
void CloseCurrentForm();
void ValidateCurrentForm();
void RevertCurrentForm();
void RevertAndCloseCurrentForm();

} // namespace vesko
