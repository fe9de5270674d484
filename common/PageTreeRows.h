#pragma once
// The rows of a page tree, one shape for the programs: a page's node names
// the page by its number only (its caption and key are its descriptor's,
// PageInfo), a heading has a caption and key of its own; each row names its
// parent heading and the program's condition under which it is shown. A
// program lists its rows in the order the tree adds them.

#include "common/PageDispatch.h"
#include "platform/Error.h"

#include <QString>

#include <cstdint>
#include <utility>

namespace app {

template <class Condition>
struct TreeRow {
    int32_t page;        // 0: a heading
    const char* caption; // headings only (English)
    const char* key;     // headings only
    const char* parent;  // the heading's key; empty: a root node
    Condition condition;
};

// The English caption and the key of a row's node: a heading's own, a page's
// from its descriptor (raises for a page number in no row of the table).
template <class Condition>
std::pair<QString, QString> TreeCaptionAndKey(const TreeRow<Condition>& row)
{
    if (row.page == 0)
        return {QString::fromLatin1(row.caption), QString::fromLatin1(row.key)};
    const PageInfo* info = PageByNumber(row.page);
    if (!info)
        plat::Raise(plat::ErrNo::SubscriptOutOfRange, plat::StandardDescription(plat::ErrNo::SubscriptOutOfRange));
    return {QString::fromLatin1(info->caption), QString::fromLatin1(info->key)};
}

// Whether a key is a heading's among the rows.
template <class Condition, std::size_t N>
bool IsHeadingKey(const TreeRow<Condition> (&rows)[N], const QString& key)
{
    for (const TreeRow<Condition>& row : rows)
        if (row.page == 0 && key == QLatin1String(row.key))
            return true;
    return false;
}

} // namespace app
