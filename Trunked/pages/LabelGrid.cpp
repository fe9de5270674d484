// The labelled grids of the preset calls and status labels pages.
#include "pages/LabelGrid.h"

#include "Globals.h"
#include "func/ValueMaps.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "nls/NLS.h"
#include "validation/Validators.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QScopeGuard>

#include <algorithm>

namespace ralun {

LabelGridPage::LabelGridPage(app::ArrayGridTraits traits)
    : ArrayGridPage(std::move(traits))
{
}

bool LabelGridPage::Refuse(const QString& oldText) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(Grid()->Editor()))
        edit->setText(oldText);
    return false;
}

bool LabelGridPage::IdentElsewhere(int row, int number) const
{
    for (int r = 1; r <= Model()->LastRow(); ++r) {
        bool ok = false;
        if (r != row && Model()->Cell(r, cId).trimmed().toInt(&ok) == number && ok)
            return true;
    }
    return false;
}

bool LabelGridPage::LabelElsewhere(int row, const QString& label) const
{
    for (int r = 1; r <= Model()->LastRow(); ++r)
        if (r != row && Model()->Cell(r, cLabel) == label)
            return true;
    return false;
}

bool LabelGridPage::LabelsUnique(const std::function<bool(int row)>& rowCheck) const
{
    for (int r = 1; r <= Model()->LastRow(); ++r) {
        if (rowCheck && !rowCheck(r)) {
            Grid()->setFocus();
            return false;
        }
        const int later = Model()->Find(r + 1, cLabel, Model()->Cell(r, cLabel));
        if (later > 0) {
            NLSMsgBox(NLSFmt(QStringLiteral("The Label text must be unique. The labels on rows %0:s and %1:s are the "
                                            "same"),
                             QStringList{QString::number(r), QString::number(later)}),
                      64);
            Grid()->setFocus();
            return false;
        }
    }
    return true;
}

// --- The clipboard ----------------------------------------------------------------------

namespace {

constexpr int kLabelLength = 8;

// The hourglass until the scope ends, however it ends.
auto waitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return qScopeGuard([] { QApplication::restoreOverrideCursor(); });
}

int identOf(const QStringList& row)
{
    bool ok = false;
    const int n = row.value(0).trimmed().toInt(&ok);
    return ok ? n : -1;
}

} // namespace

void LabelGridPage::BindClipboard(LabelClipboard settings)
{
    m_clipboard = std::move(settings);
    app::KitGrid& grid = *Grid();
    grid.SetCurrentRowJoinsSelection(true);
    using C = app::KitGrid::Clipboard;
    grid.SetClipboardHandler(C::Copy, [this] { CopyRows(); },
                             [this] { return !Grid()->SelectedRowsInOrder().empty(); });
    grid.SetClipboardHandler(C::Paste, [this] { PasteRows(); }, [] {
        QStringList lines;
        return GetGridClipboard(lines) >= 2;
    });
    grid.SetClipboardHandler(C::SelectAll, [this] { SelectAllRows(); });
}

QStringList LabelGridPage::captions() const
{
    QStringList out;
    for (int c = 0; c < Model()->columnCount(); ++c)
        out << Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return out;
}

void LabelGridPage::CopyRows()
{
    app::Trapped(m_clipboard.copyText, [this] {
        const auto wait = waitCursor();
        QClipboard* clipboard = QApplication::clipboard();
        clipboard->clear();
        const std::vector<int> rows = Grid()->SelectedRowsInOrder();
        if (rows.empty())
            return;
        QString text = captions().join(QLatin1Char('\t'));
        for (const int r : rows) {
            Grid()->selectionModel()->setCurrentIndex(Model()->index(r, std::max(Grid()->CurrentColumn(), 0)),
                                                      QItemSelectionModel::NoUpdate);
            QStringList cells;
            for (int c = 0; c < Model()->columnCount(); ++c)
                cells << Model()->Cell(r + 1, c).trimmed();
            text += QStringLiteral("\r\n") + cells.join(QLatin1Char('\t'));
        }
        clipboard->setText(text);
    });
}

void LabelGridPage::SelectAllRows()
{
    app::Trapped(m_clipboard.selectAllText, [this] {
        if (Grid()->IsEditing() && !Grid()->EndEdit())
            Grid()->CancelEdit();
        const auto wait = waitCursor();
        Grid()->SelectAllRows();
    });
}

unsigned LabelGridPage::CheckRow(QStringList& f) const
{
    if (f.size() != Model()->columnCount())
        return kNotRowData;
    if (f[cId].size() == 2 && f[cId].startsWith(QLatin1Char('0')))
        f[cId] = f[cId].mid(1);
    bool number = false;
    const int id = f[cId].toInt(&number);
    if (!number) // the whole clipboard is refused
        plat::Raise(plat::ErrNo::TypeMismatch, plat::StandardDescription(plat::ErrNo::TypeMismatch));
    unsigned flags = 0;
    if (!ValidateNumericRange(f[cId], m_clipboard.firstIdent, m_clipboard.lastIdent(), 0, true))
        flags |= m_clipboard.invalidIdent;
    else if (IdentElsewhere(0, id))
        flags |= kIdentInUse;
    // The label as a cell takes it: the display's characters, at most eight.
    if (!ValidateCharacters(f[cLabel], DisplayCharacterSet(), true, false) || f[cLabel].size() > kLabelLength)
        flags |= m_clipboard.invalidLabel;
    else if (LabelElsewhere(0, f[cLabel]))
        flags |= kLabelInUse;
    return flags | CheckOtherFields(f);
}

unsigned LabelGridPage::ReadClipboard(QStringList& rows, std::vector<unsigned>& flags) const
{
    rows.clear();
    flags.clear();
    return app::Trap<unsigned>([&]() -> unsigned {
        QStringList lines;
        if (GetGridClipboard(lines) < 2 || lines.front().split(QLatin1Char('\t')) != captions())
            return kNotRowData;
        unsigned all = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            QStringList fields = lines[i].split(QLatin1Char('\t'));
            if (fields.size() < 2)
                return kNotRowData;
            fields[cLabel] = fields[cLabel].toUpper();
            const unsigned found = CheckRow(fields);
            rows << fields.join(QLatin1Char('\t'));
            flags.push_back(found);
            all |= found;
        }
        return all;
    }, g_DebugMode, [&]() -> unsigned {
        rows.clear();
        flags.clear();
        return kNotRowData;
    });
}

std::vector<QStringList> LabelGridPage::WrittenRows(int count, bool overwrite, const QStringList& rows,
                                                    const std::vector<unsigned>& flags, int& written) const
{
    std::vector<QStringList> grid;
    for (int r = 1; r <= Model()->LastRow(); ++r) {
        QStringList cells;
        for (int c = 0; c < Model()->columnCount(); ++c)
            cells << Model()->Cell(r, c);
        grid.push_back(cells);
    }
    const auto rowWithIdent = [&grid](int id) {
        for (size_t g = 0; g < grid.size(); ++g)
            if (identOf(grid[g]) == id)
                return static_cast<int>(g);
        return -1;
    };
    const auto rowWithLabel = [&grid](const QString& label) {
        for (size_t g = 0; g < grid.size(); ++g)
            if (grid[g].value(cLabel) == label)
                return static_cast<int>(g);
        return -1;
    };
    const QString stem = NLSFmt(m_clipboard.stem).trimmed();
    const auto renumbered = [&](unsigned f) {
        return (f & m_clipboard.invalidIdent) || ((f & kIdentInUse) && !overwrite);
    };
    const int lastIdent = m_clipboard.lastIdent();
    written = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned f = flags[static_cast<size_t>(i)];
        QStringList fields = rows[i].split(QLatin1Char('\t'));
        int id = identOf(fields);
        if (renumbered(f)) {
            id = m_clipboard.fallbackIdent;
            for (int n = std::max(m_clipboard.firstIdent, 1); n <= lastIdent; ++n)
                if (rowWithIdent(n) < 0) {
                    id = n;
                    break;
                }
            // A later row of the paste that carries this id keeps it, unless
            // it is renumbered itself.
            for (int j = i + 1; j < count && id >= 0; ++j) {
                if (identOf(rows[j].split(QLatin1Char('\t'))) != id)
                    continue;
                if (renumbered(flags[static_cast<size_t>(j)]) || (flags[static_cast<size_t>(j)] & kIdentInUse))
                    break;
                ++id;
                j = i;
            }
        }
        // An id outside the range, or a row more than the grid may hold,
        // ends the writing.
        const int place = rowWithIdent(id);
        if (id < m_clipboard.firstIdent || id > lastIdent ||
            (place < 0 && static_cast<int>(grid.size()) >= MaxRows()))
            break;
        fields[cId] = QString::number(id);
        QString label = fields[cLabel].trimmed();
        if (f & m_clipboard.invalidLabel)
            label = stem + QString::number(grid.size());
        const int holder = rowWithLabel(label);
        if (holder >= 0 && identOf(grid[static_cast<size_t>(holder)]) != id)
            label = stem + QString::number(id);
        fields[cLabel] = label;
        RepairFields(fields, f);
        for (qsizetype c = 1; c < fields.size(); ++c)
            fields[c] = fields[c].trimmed();
        if (place >= 0)
            grid[static_cast<size_t>(place)] = fields;
        else
            grid.push_back(fields);
        ++written;
    }
    return grid;
}

void LabelGridPage::PasteRows()
{
    const LabelClipboard& t = m_clipboard;
    app::Trap<void>([&] {
        if (Grid()->IsEditing() && !Grid()->EndEdit())
            Grid()->CancelEdit();
        const auto wait = waitCursor();
        QStringList rows;
        std::vector<unsigned> flags;
        const unsigned all = ReadClipboard(rows, flags);
        if (all & kNotRowData) {
            NLSMsgBox(NLSFmt(t.notValid), 48);
            return;
        }
        bool overwrite = false;
        const bool ids = all & kIdentInUse;
        const bool labels = all & kLabelInUse;
        if (ids || labels) {
            const int answer =
                NLSMsgBox(NLSFmt(ids && labels ? t.identsAndLabelsInUse : ids ? t.identsInUse : t.labelsInUse), 35);
            if (answer == plat::Answer::Cancel)
                return;
            overwrite = answer == plat::Answer::Yes;
        }
        int count = static_cast<int>(rows.size());
        const int replaced =
            overwrite ? static_cast<int>(std::count_if(flags.begin(), flags.end(), [](unsigned f) { return f & kIdentInUse; }))
                      : 0;
        const int maximum = MaxRows();
        const int have = Model()->LastRow();
        bool cut = false;
        if (have + count - replaced > maximum) {
            count = maximum - have + replaced;
            cut = true;
        }
        // The rows that fit with the ids they will carry.
        int written = 0;
        if (count >= 1) {
            WrittenRows(count, overwrite, rows, flags, written);
            cut = cut || written < count;
            count = written;
        }
        const QStringList most{QString::number(maximum)};
        if (count < 1) {
            NLSMsgBox(NLSFmt(t.noneFits, most), 64);
            return;
        }
        if (cut)
            NLSMsgBox(NLSFmt(t.someFit, most), 64);
        if ((all & ~static_cast<unsigned>(kIdentInUse | kLabelInUse)) != 0 &&
            NLSMsgBox(NLSFmt(t.invalidData), 65) == plat::Answer::Cancel)
            return;
        const int go = NLSMsgBox(NLSFmt(t.ready, QStringList{QString::number(count)}), 36);
        QApplication::processEvents();
        if (go != plat::Answer::Yes)
            return;
        const std::vector<QStringList> grid = WrittenRows(count, overwrite, rows, flags, written);
        Model()->Resize(static_cast<int>(grid.size()));
        for (size_t r = 0; r < grid.size(); ++r)
            for (int c = 0; c < Model()->columnCount(); ++c)
                Model()->SetCell(static_cast<int>(r) + 1, c, grid[r].value(c));
        Grid()->MoveLast();
    }, g_DebugMode, [&] { NLSMsgBox(NLSFmt(t.failure), 48); });
}

int16_t LabelKey(int16_t key)
{
    if (key >= 'a' && key <= 'z')
        return static_cast<int16_t>(key - 'a' + 'A');
    if (key == '\\' || key == '~')
        return 0;
    return key;
}

} // namespace ralun
