// The function-key action names and the audible indicator names.
#include "validation/FunctionKeyNames.h"

#include "Globals.h"
#include "nls/NLS.h"

namespace mavek {

namespace {

// English names by action code 0 to 35; null for the codes of no action
// (2, 11, 12 and 25), whose entries are never touched.
const char* const kFunctionKeyActions[36] = {
    "None",                    // 0
    "Audible Indicators",      // 1
    nullptr,                   // 2
    "Economy Mode Control",    // 3
    "One Touch",               // 4
    "Channel's DTMF Preset",   // 5
    "Preset Call (No. One)",   // 6
    "Preset Call (No. Two)",   // 7
    "Emergency",               // 8
    "Nuisance Delete",         // 9
    "Repeater Talk Around",    // 10
    nullptr,                   // 11
    nullptr,                   // 12
    "Low Power",               // 13
    "Keypad Lock",             // 14
    "Toggle Monitor",          // 15
    "Squelch Override",        // 16
    "Backlighting On/Off",     // 17
    "Night Use",               // 18
    "Repeater Access Tone",    // 19
    "Disable Monitor",         // 20
    "Contrast",                // 21
    "Fixed Selcall Sequence",  // 22
    "Program Background Scan", // 23
    "Toggle Background Scan",  // 24
    nullptr,                   // 25
    "Lone Worker",             // 26
    "Scrambler",               // 27
    "Short Menu Key",          // 28
    "Ignore Two-Tone",         // 29
    "Encryption",              // 30
    "Select Encryption Code",  // 31
    "Channel Selection 1",     // 32
    "Channel Selection 2",     // 33
    "Channel Selection 3",     // 34
    "Channel Selection 4",     // 35
};

// English names by tone id 1 to 38 (index 0 unused); id 16 has none.
const char* const kAudibleIndicatorNames[39] = {
    nullptr,
    "Emergency Activated",        // 1
    "Battery Flat",               // 2
    "Invalid Selection",          // 3
    "Invalid Keypress",           // 4
    "Out of Lock",                // 5
    "End of List",                // 6
    "Valid Selection",            // 7
    "Valid Keypress",             // 8
    "Lone Worker Warning",        // 9
    "Lone Worker Activated",      // 10
    "Lone Worker Cancelled",      // 11
    "Tx Timeout",                 // 12
    "Low Battery Alert",          // 13
    "High Temperature Warning",   // 14
    "Impending Tx Timeout",       // 15
    nullptr,                      // 16
    "Radio Stunned",              // 17
    "Power Up",                   // 18
    "Priority Call",              // 19
    "Std Call Rx Decode 1",       // 20
    "Std Call Rx Decode 2",       // 21
    "Group Call Received",        // 22
    "T99 Ind Call Rx",            // 23
    "T99 Group Call Rx",          // 24
    "T99 All Call Rx",            // 25
    "Deferred Call",              // 26
    "Proceed to Talk",            // 27
    "Remote Monitor Reset",       // 28
    "Squelch Override Activated", // 29
    "Monitor Activated",          // 30
    "Monitor Cancelled",          // 31
    "Channel Freed",              // 32
    "Last Captured Channel",      // 33
    "SDM Received",               // 34
    "Acknowledgement",            // 35
    "Call Diverted",              // 36
    "Auto Acknowledge",           // 37
    "MDC1200 Emergency Call",     // 38
};

// N is deduced from both arguments, so a name table and its English list of different lengths do
// not compile. That keeps the index equal to the code or tone id on both sides.
template <size_t N>
void load(std::array<QString, N>& names, const char* const (&english)[N])
{
    // A null entry is skipped without closing the gap: code 3 stays at index 3 although code 2 has
    // no name. The skipped target keeps whatever it held, and loading again overwrites the others
    // with the current translation.
    for (size_t i = 0; i < N; ++i)
        if (english[i])
            names[i] = NLSFmt(QString::fromUtf8(english[i]));
}

} // namespace

// Has to run before IsFunctionKeyActionDefined can give a useful answer, because that test reads
// the loaded table and not the English list.
void LoadFunctionKeyActions() { load(g_FunctionKeyActions, kFunctionKeyActions); }

// Tone ids index the table directly, which is why it has 39 places for ids up to 38; places 0 and
// 16 are left untouched.
void LoadAudibleIndicatorNames() { load(g_AudibleIndicatorNames, kAudibleIndicatorNames); }

// Code 0 counts as defined, because "None" is a name like the others; a caller that wants a real
// action has to exclude 0 itself.
bool IsFunctionKeyActionDefined(int16_t code)
{
    // The range tests must come before the lookup: cast to size_t, -1 would become a huge index.
    // With the table loaded, 36 fails the upper bound, 2 is in range but has an empty name, and 26
    // passes.
    return code >= 0 && code < static_cast<int16_t>(g_FunctionKeyActions.size()) &&
           !g_FunctionKeyActions[static_cast<size_t>(code)].isEmpty();
}

} // namespace mavek
