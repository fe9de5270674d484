#pragma once
// Setting value maps between the pages' forms (check-box states, texts in
// the interface language) and the radio items' numbers; language names;
// the current model's name; rows of cells from the clipboard.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace ralun {

int16_t ReturnCheckBoxNumber(bool value);
bool ReturnCheckBoxValue(int16_t number);
QString ReturnCheckBoxState(bool value);
int16_t ReturnInvCheckBoxNumber(bool value);
bool ReturnInvCheckBoxValue(int16_t number);
int16_t ReturnBarAccessNumber(const QString& text);
QString ReturnBarAccessValue(int16_t number);
int16_t ReturnTxInhibitNumber(const QString& text);
QString ReturnTXInhibitValue(int16_t number);
int16_t ReturnHuntTypeNumber(const QString& text);
QString ReturnHuntTypeValue(int16_t number);

// The English name of a language index (3 French ... 7 Portuguese, any
// other English).
QString LanguageNameOfIndex(int index);
QString ConvertMessageLangToEnglish();
QString ConvertAppLang();
void SetLanguageDependentUserMenuItems(int16_t languageIndex, bool resetTicks);
QString RadioModelName();

// Fills rows with the clipboard's lines (tabs kept) and returns their number.
int16_t GetGridClipboard(QStringList& rows);

} // namespace ralun
