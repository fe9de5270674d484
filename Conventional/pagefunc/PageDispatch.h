#pragma once
// Page dispatch: the configuration pages, the table of page numbers, page
// windows and tree keys, and the four operations that bring the open page
// into a defined state without knowing which page it is.

#include "common/Application.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

namespace mavek {

// A configuration page window. Each page window exists once: it is created
// when it is first used, loaded before it shows, and goes when it unloads or
// fails to load (a later use creates it again).
class PageForm : public QWidget, public app::LoadableForm {
    Q_OBJECT
public:
    explicit PageForm(int32_t pageNumber, QWidget* parent = nullptr);
    ~PageForm() override;

    int32_t PageNumber() const { return m_pageNumber; }
    bool IsLoaded() const { return m_loaded; }
    // The node of the page tree that opened the page (g_CurrentNodeIndex at
    // the page's load).
    int16_t NodeIndex() const { return m_NodeIndex; }

    // Loads the window once until it unloads: g_CurrentPage := the page's
    // number, m_NodeIndex := g_CurrentNodeIndex, then the page's Form_Load.
    // A Form_Load that fails puts g_CurrentPage back, the window goes, and
    // the failure goes on to the caller.
    void Load() override;
    // The page's Form_Unload, g_CurrentPage := 1; the window goes.
    void Unload();

    // The three page operations.
    virtual void CloseForm() = 0;
    virtual void ValidateForm() = 0;
    virtual void RevertForm() = 0;

protected:
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    // Sets the image of the page's own tree node (1 saved, 2 not saved).
    void SetNodeImage(int image) const;
    void showEvent(QShowEvent* event) override;

    int16_t m_NodeIndex = 0;

private:
    // The window leaves the program: hidden, dropped from its page's slot
    // and deleted later.
    void Discard();

    int32_t m_pageNumber;
    bool m_loaded = false;
};

// One row of the page table.
struct PageInfo {
    int32_t page;
    const char* window;  // the page window's name
    const char* caption; // the caption of its tree node (English)
    const char* key;     // the key of its tree node; empty: no node
};

// The pages 2 to 14 and 16 to 31 in page-number order.
const std::vector<PageInfo>& PageTable();
// The row of a page number or of a tree key (exact, case-sensitive); null
// for a number or key that is in no row.
const PageInfo* PageByNumber(int32_t page);
const PageInfo* PageByKey(const QString& key);

// The page windows: each page of the program registers how its window is
// made (RegisterBuiltinPage, at start-up). RegisterPage puts another window
// in its place (a window of the page that exists unloads and goes) until
// UnregisterPage gives the program's own back. A number
// whose page has not registered has no window.
using PageFactory = std::function<PageForm*()>;
void RegisterBuiltinPage(int32_t page, PageFactory factory);
void RegisterPage(int32_t page, PageFactory factory);
void UnregisterPage(int32_t page);
bool IsPageRegistered(int32_t page);
// The page's window instance, created when it does not exist yet (placed
// in the frame window when there is one); null for a number without one.
PageForm* PageWindow(int32_t page);
// The instance when it exists, without creating one.
PageForm* ExistingPageWindow(int32_t page);

// The dispatchers; they trap nothing. The caller reads g_FormValid after.
void CloseCurrentForm();
void ValidateCurrentForm();
void RevertCurrentForm();
void RevertAndCloseCurrentForm();

// The part of the path from its last "." on, the dot included; empty when
// the path has no ".".
QString GetFileExtension(const QString& path);

} // namespace mavek
