#pragma once
// What the rule groups of the final programming check share: the page a
// group's fields are on, the ways a failing rule reports, and the reading of
// the current network's values as the rules take them.

#include "Globals.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>

namespace plat::dao {
class Recordset;
}

namespace ralun::fpv {

// The pages that hold the checked fields.
enum Page : int32_t {
    kGeneralSettingsPage = 3,
    kTrunkedChannelsPage = 4,
    kHuntingPage = 7,
    kFleetIdentityPage = 9,
    kConventionalChannelsPage = 11,
    kRadioUnitIdPage = 13,
    kAcquisitionPage = 15,
    kPresetCallsPage = 16,
    kCallOptionsPage = 18,
    kKeySettingsPage = 20,
    kRadioMenuPage = 22,
};

// The run of one check: its result, False once a rule has failed (a rule
// that goes on sets it and the check continues).
struct Run {
    bool result = true;
};

// The group's fields are on this page (g_CurrentPage).
void AtPage(int32_t page);
// Opens the page modeless and without an owner; a page the program does not
// have opens nothing.
void OpenPage(int32_t page);
// The English message translated and filled, in an information box.
void Show(const char* english, const QStringList& args = {});
void ShowText(const QString& text);
// A failing rule that stops the check: the page opened, then the message;
// False for the caller to return.
bool Refuse(int32_t page, const char* english, const QStringList& args = {});
// The same with the message shown before the page opens.
bool RefuseMessageFirst(int32_t page, const char* english, const QStringList& args = {});

// The English word translated.
QString Word(const char* english);

// Values as the rules read them. A null value read as text, integer or long
// is a failure (94); a text that is no number, read as a number, is 13.
QVariant Value(const plat::dao::Recordset& rs, const char* field);
QString Text(const plat::dao::Recordset& rs, const char* field);
// As Text, a null value giving the empty text.
QString TextOrEmpty(const plat::dao::Recordset& rs, const char* field);
int16_t Int(const plat::dao::Recordset& rs, const char* field);
int32_t Long(const plat::dao::Recordset& rs, const char* field);
// "Is not 0": a null value compares neither equal nor unequal (False); a
// text that is no number cannot be compared (13).
bool NotZero(const QVariant& value);
// A flag of the row: null or empty is off; "True"/"False" or a number.
bool Flag(const plat::dao::Recordset& rs, const char* field);
// The current network's row and its tables (raising 91 when not open).
plat::dao::Recordset& NetworkRow();
plat::dao::Recordset& Table(const Recordset& rs);

// The rule groups, in the order a network's pass runs them; each returns
// False when a rule stopped the check (reported already).
bool NumberingRules(Run& run);
bool FleetStructureRules(Run& run);
bool ChannelAndTableRules(Run& run);
bool KeyAndOptionRules(Run& run, int16_t network);
bool PresetAndQelRules(Run& run);
// After the last network's pass.
bool MenuRules(Run& run);

} // namespace ralun::fpv
