#pragma once
// The radio's keys and user menu between the pages' texts (in the interface
// language) and the radio items' codes and menu offsets; resets of the menu
// table, feature tests and the two-line display form of a menu label.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace ralun {

int16_t ReturnFuncKeyValue(const QString& functionName);
QString ReturnFuncKeyString(int16_t code);
int16_t ReturnLongPressFuncNumber(const QString& text);
QString ReturnLongPressFuncString(int16_t code);

int16_t ReturnMenuValue(const QString& label, bool showMessage);
QString ReturnMenuString(int16_t offset);
// Every entry's label back to its default in the radio-message language
// (no trap of its own).
void ResetMenuLabels();
// The entries a radio or a file brought that the factory menu lacks are
// dropped (no trap of its own); the statement that drops them.
void RemoveKeptMenuEntries();
QString KeptMenuEntriesRemoval();
// The statements that give the menu table the shipped menu's structure:
// the kept entries dropped, every entry in its factory menu and place (what
// a file's or a radio's menu rearranged), a lost entry back. Labels and
// ticks are left to the caller.
QStringList FactoryMenuStructure();
// The factory menu: its structure, default labels and ticks.
void SetDefaultMenu();
// The factory structure with every entry unticked (before a radio's or a
// data file's menu is read).
void ClearMenuTicks();
// Ticks the menu function of that label and the sub-menu entries that lead
// to it from the top menu (a page's save switches it on; nothing switches it
// off); the label is a bound value, matched exactly.
void TickMenuFunction(const QString& functionLabel);

bool IsKeyFunctionAssigned(const QString& functionName);
bool CheckMenuFunctionIsEnabled(const QString& functionLabel);
bool CheckFormOptionIsEnabled(const QString& fieldName);
bool CheckCallFormOptionIsEnabled(const QString& fieldName, int network);

// The label in the radio's display form (8 characters, then the rest); the
// caller's label becomes its trimmed form.
QString SplitMenuLabel(QString& label, int maxLength);
QString FormatMenuLabel(const QString& displayText);

} // namespace ralun
