// The configuration page contract: load, save, revert and close as template
// methods over the declared fields and the page's hooks.
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "common/Application.h"
#include "data/DataFunc.h"
#include "pagefunc/BusyState.h"
#include "pagefunc/CommonFunc.h"
#include "pagefunc/HelpLocale.h"
#include "platform/Dao.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "shell/NLS.h"

#include <QApplication>
#include <QKeyEvent>

namespace mavek {

template <class Step>
bool ConfigPage::Trapped(const QString& location, Step&& step)
{
    try {
        step();
        return true;
    } catch (...) {
        if (g_DebugMode)
            throw;
        plat::Err().Capture();
        DisplayError(location);
        return false;
    }
}

namespace {

app::FieldServices fieldServices()
{
    app::FieldServices s;
    s.read = [](const QString& key) { return GetStaticData(key); };
    s.write = [](const QString& key, const QString& value) { SetStaticData(key, value); };
    s.translate = [](const QString& text) { return NLSFmt(text); };
    s.showHint = [](const app::FieldHint* hint) {
        if (hint)
            UpdateStatusBar(hint->minimum, hint->maximum, hint->step, {});
        else
            UpdateStatusBar();
    };
    s.focused = [](const QString&, const QString& text) { g_OldText = text; };
    s.repaired = [](const QString& control, const QString& stored, const QString& used) {
        app::AppWriteLog({QStringLiteral("%1: the stored value \"%2\" is not one of its values; loaded as \"%3\".")
                              .arg(control, stored, used)});
    };
    return s;
}

} // namespace

ConfigPage::ConfigPage(PageTraits traits, QWidget* parent)
    : PageForm(traits.page, parent)
    , m_traits(std::move(traits))
{
}

ConfigPage::~ConfigPage()
{
    if (m_filtering)
        qApp->removeEventFilter(this);
}

void ConfigPage::BindFields(app::PageFields declaration)
{
    m_fields = std::make_unique<app::FieldBinder>(this, std::move(declaration), fieldServices());
}

// --- Load and unload ---------------------------------------------------------

void ConfigPage::Form_Load()
{
    Trapped(m_traits.loadText, [this] {
        if (g_Translator)
            g_Translator->TranslateWindow(this);
        if (m_traits.clearsFormValid)
            g_FormValid = false;
        PositionForm(this);
        quietly([this] {
            FillLists();
            LoadValues();
            SetFeatureSet();
        });
    });
    if (!m_filtering) {
        qApp->installEventFilter(this);
        m_filtering = true;
    }
}

void ConfigPage::Form_Unload()
{
    if (m_filtering) {
        qApp->removeEventFilter(this);
        m_filtering = false;
    }
}

void ConfigPage::LoadValues()
{
    if (m_fields)
        m_fields->LoadAll();
}

void ConfigPage::WriteValues()
{
    if (m_fields)
        m_fields->SaveAll();
}

// --- Save, validate, revert, close -----------------------------------------------

void ConfigPage::SaveDataBody()
{
    g_FormValid = true;
    if (m_fields && !m_fields->CheckAll(m_traits.stopAtFirstFailure))
        g_FormValid = false;
    if (!g_FormValid)
        return;
    if (!SaveRules()) {
        g_FormValid = false;
        return;
    }
    WriteValues();
    if (TicksOnSave())
        SetNodeImage(1);
}

void ConfigPage::SaveData()
{
    if (!Trapped(m_traits.saveText, [this] { SaveDataBody(); }))
        g_FormValid = false;
}

void ConfigPage::ValidateForm()
{
    setCursor(Qt::WaitCursor);
    DisableMenuTreeViewToolBar();
    SaveData();
    EnableMenuTreeViewToolBar();
    unsetCursor();
}

void ConfigPage::CloseForm()
{
    const bool shortCut = m_traits.close == CloseKind::AwareOfRevertAndClose && g_RevertAndClose;
    setCursor(Qt::WaitCursor);
    DisableMenuTreeViewToolBar();
    if (!shortCut)
        SaveData();
    EnableMenuTreeViewToolBar();
    if (g_FormValid || shortCut) {
        if (m_traits.close != CloseKind::Plain)
            BeforeUnload();
        if (shortCut)
            g_FormValid = true;
        Unload();
    } else {
        unsetCursor();
    }
}

void ConfigPage::RevertBody()
{
    quietly([this] {
        RevertValues();
        SetFeatureSet();
    });
}

void ConfigPage::quietly(const std::function<void()>& step)
{
    if (m_fields)
        m_fields->Quietly(step);
    else
        step();
}

void ConfigPage::RevertForm()
{
    const bool done = Trapped(m_traits.revertText, [this] {
        try {
            setCursor(Qt::WaitCursor);
            DisableMenuTreeViewToolBar();
            g_FormValid = false;
            RevertBody();
            SetNodeImage(2);
            g_FormValid = true;
            EnableMenuTreeViewToolBar();
            unsetCursor();
        } catch (...) {
            // The report shows also during the frame's revert.
            EnableMenuTreeViewToolBar();
            unsetCursor();
            g_SuppressMessages = false;
            g_FormValid = false;
            throw;
        }
    });
    if (!done)
        g_FormValid = false;
}

// --- Keys and printing ---------------------------------------------------------

bool ConfigPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && IsLoaded()) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && (w == this || isAncestorOf(w))) {
            auto* key = static_cast<QKeyEvent*>(event);
            bool taken = false;
            AtBoundary(QStringLiteral("Form_KeyDown"), [&] { taken = Form_KeyDown(key->key(), key->modifiers()); });
            if (taken)
                return true;
        }
    }
    return PageForm::eventFilter(watched, event);
}

bool ConfigPage::Form_KeyDown(int key, Qt::KeyboardModifiers shift)
{
    const Qt::KeyboardModifiers mods = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_F1 && mods == Qt::NoModifier) {
        ShowContextHelp(this, HelpId(), kHelpTopic);
        return true;
    }
    if (key == Qt::Key_P && mods == Qt::ControlModifier) {
        PrintCurrentForm();
        return true;
    }
    if (m_traits.addDelete && mods == Qt::NoModifier && (key == Qt::Key_F2 || key == Qt::Key_F3)) {
        if (key == Qt::Key_F2)
            cmdAdd_Click();
        else
            cmdDelete_Click();
        return true;
    }
    return false;
}

void ConfigPage::PrintCurrentForm()
{
    Trapped(QStringLiteral("PrintCurrentForm"), [] {
        ValidateCurrentForm();
        UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Printing Form...")));
        // The configuration report is not part of this program yet: nothing
        // can be printed, and the user is told so.
        NLSMsgBox(NLSFmt(QStringLiteral("The configuration report is not available: this page cannot be printed.")), 64);
        UpdateStatusBar();
    });
}

// --- Grid pages ------------------------------------------------------------------

GridPage::GridPage(PageTraits traits, GridTraits grid, QWidget* parent)
    : ConfigPage(std::move(traits), parent)
    , m_gridTraits(std::move(grid))
{
}

void GridPage::BindGrid(app::KitGrid* grid)
{
    m_grid = grid;
    m_model = std::make_unique<app::TableGridModel>([]() -> plat::dao::Database& {
        if (!g_DB)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet, plat::StandardDescription(plat::ErrNo::ObjectVariableNotSet));
        return *g_DB;
    }, m_gridTraits.table, m_gridTraits.columns);
    m_grid->SetGridModel(m_model.get());
    m_grid->SetCellCheck([this](int row, int column, const QString& oldText, const QString& text) {
        g_FormValid = true;
        if (text == oldText)
            return true;
        if (CheckCell(row, column, oldText, text))
            return true;
        g_FormValid = false;
        g_GridInvalid = true;
        return false;
    });
    m_grid->SetCheckFailure([this](std::exception_ptr e) {
        // A check that did not finish refuses the cell.
        g_FormValid = false;
        g_GridInvalid = true;
        plat::Err().Capture(e);
        DisplayError(m_gridTraits.gridName + QStringLiteral("_BeforeColUpdate "));
    });
}

void GridPage::LoadValues()
{
    for (size_t c = 0; c < m_gridTraits.columns.size(); ++c)
        m_model->SetCaption(static_cast<int>(c), NLSFmt(m_gridTraits.columns[c].caption));
    m_model->Reload();
    m_model->TakeSnapshot();
}

void GridPage::SaveDataBody()
{
    if (m_grid->IsEditing()) {
        g_GridInvalid = false;
        if (!m_grid->EndEdit() || g_GridInvalid) {
            g_FormValid = false;
            return;
        }
    }
    g_FormValid = false;
    if (!RowRules()) {
        m_grid->setFocus();
        return;
    }
    ReopenShared();
    m_model->TakeSnapshot();
    SetNodeImage(1);
    g_FormValid = true;
}

void GridPage::RevertBody()
{
    m_grid->CancelEdit();
    m_model->Revert();
    ReopenShared();
    if (m_model->rowCount() > 0) {
        m_grid->MoveFirst();
        m_grid->setFocus();
    }
}

void GridPage::BeforeUnload() { m_model->ReleaseSnapshot(); }

int32_t GridPage::HelpId() const
{
    if (m_grid && m_grid->hasFocus() && m_grid->CurrentHelpId() > 0)
        return m_grid->CurrentHelpId();
    return Traits().helpId;
}

void GridPage::cmdAdd_Click()
{
    Trapped(QStringLiteral("cmdAdd_Click"), [this] {
        const int maximum = MaxRows();
        if (m_model->rowCount() >= maximum) {
            NLSMsgBox(NLSFmt(m_gridTraits.maxMessage, QStringList{QString::number(maximum)}), 64);
        } else {
            m_grid->CancelEdit();
            m_model->AddRow(NewRow());
        }
        m_grid->MoveLast();
        m_grid->setFocus();
    });
}

void GridPage::cmdDelete_Click()
{
    Trapped(QStringLiteral("cmdDelete_Click"), [this] {
        if (m_model->rowCount() > 0) {
            m_grid->CancelEdit();
            const int row = std::max(m_grid->CurrentRow(), 0);
            m_model->DeleteRow(row);
            m_grid->SetCurrent(std::min(row, m_model->rowCount() - 1), std::max(m_grid->CurrentColumn(), 0));
        }
        m_grid->setFocus();
    });
}

} // namespace mavek
