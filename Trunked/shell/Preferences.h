#pragma once
// The Options dialog frmPreferences of the trunked program: the suite's
// Options dialog (common/Preferences.h) over this program's serial control.
// The busy configured port is listed and selected ("COM3: (unavailable)")
// and refused by OK; OK stores the port, the changed web addresses and the
// interface language (UILanguage, the dictionary's language index). The
// language button asks, lets the user choose and, when a language was
// chosen, switches to it and reloads the default data as File New does;
// a cancelled choice changes nothing.

#include "common/Preferences.h"

#include <cstdint>

namespace ralun {

class frmPreferences : public app::frmPreferences {
    Q_OBJECT
public:
    explicit frmPreferences(QWidget* parent = nullptr);

    // The language the dialog stores on OK.
    int16_t LanguageIndex() const { return m_languageIndex; }
    void SetLanguageIndex(int16_t index) { m_languageIndex = index; }

private:
    int16_t m_languageIndex = 1;
};

// The Options command's dialog: shown modally with no owner.
void ShowPreferences();

} // namespace ralun
