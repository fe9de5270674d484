#pragma once
// The preferences dialog frmPreferences ("Options") of the conventional
// program: the suite's Options dialog (common/Preferences.h) over this
// program's serial control, messages and failure reporter. The language
// button asks, lets the user choose and, when a language was chosen, stores
// it and loads the default data in it; OK leads back to the default page.

#include "common/Preferences.h"

namespace mavek {

class frmPreferences : public app::frmPreferences {
    Q_OBJECT
public:
    explicit frmPreferences(QWidget* parent = nullptr);
};

} // namespace mavek
