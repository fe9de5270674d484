#pragma once
// The language choice of a program's dictionary: a modal list of its
// user-interface languages (indexes 1 to LanguageCount() - 1) with OK and
// Cancel, the current one selected.

#include <cstdint>

class QWidget;

namespace plat {
class Dictionary;
}

namespace app {

// True when the user chose a language with OK; index then holds it (it is
// the one selected at the start). Cancel leaves index and returns False.
bool ChooseLanguage(const plat::Dictionary& dictionary, int16_t& index, QWidget* parent = nullptr);

} // namespace app
