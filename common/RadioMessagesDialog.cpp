// The shared parts of the radio messages dialogs (see RadioMessagesDialog.h).
#include "common/RadioMessagesDialog.h"

#include "common/FieldKit.h"
#include "platform/Dao.h"

#include <QApplication>
#include <QHeaderView>
#include <QScopeGuard>

namespace app {

// Compares translated names, so shownName must translate as it did when the list was filled; the
// first match wins.
int RadioMessageLanguageOf(const QString& shown, const std::function<QString(const QString&)>& shownName)
{
    for (size_t i = 0; i < kRadioMessageLanguages.size(); ++i)
        if (shown == shownName(QString::fromLatin1(kRadioMessageLanguages[i].name)))
            return static_cast<int>(i);
    return -1;
}

GridColumn RadioMessageTextColumn(const QString& caption, const QString& field,
                                  const std::unique_ptr<TableGridModel>& model)
{
    // The lambda refers to the caller's unique_ptr, not to the model itself: the pointer may be
    // filled later, but it must outlive the column and hold a model when a row's limit is asked
    // for.
    return {.caption = caption,
            .field = field,
            .maxLengthOf = [&model](int row) { return model->Field(row, QStringLiteral("RMMaxLength")).toInt(); },
            .filter = UpperKey};
}

KitGrid::CellCheck RadioMessageCellCheck(int textColumns, std::function<bool(const QString&)> displayable)
{
    return [textColumns, displayable = std::move(displayable)](int, int column, const QString&, QString& text) {
        if (column >= textColumns)
            return true;
        // Written through the reference, so the caller's text is in capitals even when displayable
        // then refuses it.
        text = text.toUpper();
        return text.isEmpty() || displayable(text);
    };
}

void CheckRadioMessagesCode(const QString& entry, const QString& code, const std::function<void(bool)>& setLocked,
                            const std::function<void()>& refuse)
{
    if (entry.isEmpty())
        return;
    if (!code.isEmpty() && entry.toUpper() == code.toUpper()) {
        setLocked(false);
        return;
    }
    // A wrong entry also takes back the unlocking that an earlier right one gave.
    refuse();
    setLocked(true);
}

void ShapeRadioMessagesGrid(KitGrid& grid) { grid.horizontalHeader()->setStretchLastSection(true); }

void OpenRadioMessages(TableGridModel& model)
{
    model.Reload();
    model.TakeSnapshot();
}

void RestoreOriginalRadioMessages(plat::dao::Database& db, const QString& idColumn, TableGridModel& model,
                                  KitGrid& grid)
{
    grid.CancelEdit();
    QString columns = idColumn + QStringLiteral(", RMDescription, RMMaxLength, RMLeadingChar, RMTrailingChar");
    // The one list fills both places of %1 below, so values pair up by column name whatever the
    // column order of the two tables; both must have every column named here.
    for (const auto& language : kRadioMessageLanguages)
        columns += QStringLiteral(", ") + QString::fromLatin1(language.field);
    // Without the transaction, an INSERT that fails after the DELETE would leave the table empty.
    InTransaction(db, [&] {
        db.Execute(QStringLiteral("DELETE FROM UserDefinedRadioMessages;"));
        db.Execute(QStringLiteral("INSERT INTO UserDefinedRadioMessages (%1) SELECT %1 FROM "
                                  "UserDefinedRadioMessagesOriginal ORDER BY rowid;")
                       .arg(columns));
    });
    model.Reload();
}

void RevertRadioMessages(TableGridModel& model, KitGrid& grid, const std::function<void()>& reopened)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Puts the cursor back on every way out, also when a call below throws.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    grid.CancelEdit();
    model.Revert();
    reopened();
    // Released last: if Revert or reopened throws, this line is skipped and the copy remains for
    // another Cancel.
    model.ReleaseSnapshot();
}

} // namespace app
