/*
 * Keeps the items in one vector and finds a key by scanning it, so an insertion or removal in the
 * middle leaves no index to update. Add turns the neighbour it is given into a vector index
 * through positionOf. Add and Remove finish their checks before they touch the vector, so a
 * refusal has nothing to undo.
 */
#include "colDBItems.h"

#include "platform/MessageSink.h"

namespace app {

namespace {
void critical(const char* text) { plat::MsgBox(QString::fromLatin1(text), 16); }
} // namespace

long colDBItems::indexOfKey(const QString& key) const
{
    // An item stored with an empty key matches no lookup, so several can coexist; only a number
    // can name one as a position.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (!m_items[i].first.isEmpty() && m_items[i].first.compare(key, Qt::CaseInsensitive) == 0)
            return static_cast<long>(i);
    return -1;
}

long colDBItems::positionOf(const QVariant& position) const
{
    // The type decides: the text "2" is looked up as a key, the number 2 means the second item.
    if (position.typeId() == QMetaType::QString)
        return indexOfKey(position.toString());
    bool ok = false;
    const long n = position.toLongLong(&ok);
    if (!ok || n < 1 || n > Count())
        return -1;
    return n - 1;
}

void colDBItems::Add(const ItemPtr& objItem, const QString& strKey, const QVariant& varBefore, const QVariant& varAfter)
{
    const bool before = varBefore.isValid();
    const bool after = varAfter.isValid();
    if ((before && after) || (!strKey.isEmpty() && indexOfKey(strKey) >= 0)) {
        critical("An error occurred in colDBItems.Add.");
        return;
    }
    if (!before && !after) {
        m_items.emplace_back(strKey, objItem);
        return;
    }
    const long at = positionOf(before ? varBefore : varAfter);
    if (at < 0) {
        critical("An error occurred in colDBItems.Add.");
        return;
    }
    // After position 2, at is 1 and the new item goes in at index 2.
    m_items.insert(m_items.begin() + (before ? at : at + 1), Entry(strKey, objItem));
}

bool colDBItems::Exists(const QString& strKey) const { return indexOfKey(strKey) >= 0; }

ItemPtr colDBItems::Item(const QString& strKey) const
{
    const long i = indexOfKey(strKey);
    return i < 0 ? nullptr : m_items[static_cast<size_t>(i)].second;
}

void colDBItems::Remove(const QString& strKey)
{
    const long i = indexOfKey(strKey);
    if (i < 0) {
        critical("An error occurred in colDBItems.Remove.");
        return;
    }
    m_items.erase(m_items.begin() + i);
}

} // namespace app
