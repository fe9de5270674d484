#pragma once
// The items of one radio image, in insertion order, each under a text key
// (the item number as decimal text). Failures show the collection's own
// plain messages and leave it unchanged.

#include "common/clsItem.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

namespace app {

using ItemPtr = std::shared_ptr<clsItem>;

class colDBItems {
public:
    // A position is a 1-based index (number) or a key (text); an invalid
    // QVariant (the default) means "not given".
    void Add(const ItemPtr& objItem, const QString& strKey, const QVariant& varBefore = {},
             const QVariant& varAfter = {});
    long Count() const { return static_cast<long>(m_items.size()); }
    bool Exists(const QString& strKey) const;
    // The item under the key, or null (no message) when there is none.
    ItemPtr Item(const QString& strKey) const;
    void Remove(const QString& strKey);
    void RemoveAll() { m_items.clear(); }

    // Walks the items in insertion order.
    using Entry = std::pair<QString, ItemPtr>;
    std::vector<Entry>::const_iterator begin() const { return m_items.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_items.end(); }

private:
    // Index of a position (0-based), or -1 when it names nothing.
    long positionOf(const QVariant& position) const;
    long indexOfKey(const QString& key) const;

    std::vector<Entry> m_items;
};

} // namespace app
