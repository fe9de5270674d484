#include "common/KeySettings.h"

#include "common/FieldKit.h"

#include <QComboBox>
#include <QTabWidget>

#include <algorithm>

namespace app {

void ShowKeyActionsWhole(const ProgrammableKeys& keys)
{
    for (const ProgrammableKey& key : keys)
        if (key.combo)
            key.combo->setSizePolicy(QSizePolicy::Minimum, key.combo->sizePolicy().verticalPolicy());
}

bool KeyHolds(const ProgrammableKeys& keys, const QString& action)
{
    return std::any_of(keys.begin(), keys.end(),
                       [&](const ProgrammableKey& key) { return key.combo->currentText() == action; });
}

bool ShortMenusFollowKeys(const ProgrammableKeys& keys, const ShortMenuLists& menus, bool withLabels)
{
    const bool held = KeyHolds(keys, Tr(QStringLiteral("Short Menu Key")));
    for (QComboBox* combo : menus) {
        if (!held)
            combo->setCurrentIndex(std::max(combo->findText(Tr(QStringLiteral("NONE"))), 0));
        if (withLabels)
            EnableControls({combo}, held);
        else
            combo->setEnabled(held);
    }
    return held;
}

bool ShortMenuKeyHasMenu(const ProgrammableKeys& keys, const ShortMenuLists& menus)
{
    const QString none = Tr(QStringLiteral("NONE"));
    if (!KeyHolds(keys, Tr(QStringLiteral("Short Menu Key"))) ||
        std::any_of(menus.begin(), menus.end(), [&](const QComboBox* c) { return c->currentText() != none; }))
        return true;
    MsgBox(QStringLiteral("Action 'Short Menu Key' is not valid as no Short Menu item has been selected."), 64);
    return false;
}

void SetKeyTabStops(const TabStops& stops, const QTabWidget* tabs)
{
    Trapped(QStringLiteral("Key Settings Form - SetTabActions"), [&] { SetTabStops(stops, tabs->currentIndex()); });
}

} // namespace app
