#pragma once
// File-type filters of the open and save dialogs. Callers write a filter as
// description and pattern pairs, all separated by "|":
//   "KV4700 Conv Files(*.v47p)|*.v47p|All Files (*.*)|*.*"
// The dialog functions turn it into the NUL-separated filter string (every
// "|" and every ":" becomes a NUL, and two NULs end it), and after a
// confirmed dialog hand back the chosen pair, its NUL included.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>

namespace Extensions {

// The NUL-separated filter string of a "|"-separated filter.
QString MakeFilterString(const QString& filter);

// The description and pattern pairs of a filter string, up to the first
// empty description; a description without a pattern ends the list.
QList<std::pair<QString, QString>> FilterPairs(const QString& filterString);

// The name filters of the toolkit's file dialog for the pairs of a filter
// string: "description (pattern pattern)", "*.*" standing for every file.
QStringList QtNameFilters(const QList<std::pair<QString, QString>>& pairs);
// The same for a "|"-separated filter, as both dialog paths of a program
// take it.
QStringList QtNameFiltersOf(const QString& filter);

// The i-th pair (1-based) of a filter string, "description NUL pattern".
// Empty for an index of 0 or below or beyond the pairs; one past the last
// pair gives the single NUL that ends the list.
QString FilterLookup(const QString& filterString, int32_t i);

} // namespace Extensions
