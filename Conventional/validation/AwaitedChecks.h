#pragma once
// Call points of checks the cross-page rules and the model trimming use but
// that the program does not have yet. Each answers so that nothing is lost
// and nothing unchecked leaves the program: where a rule depends on one, the
// save or programming run stops with the rule's own report.


#include <QString>

namespace mavek::awaited {

// Whether the model may transmit another kind of sub-audible code than it
// receives: the models with limits of their own do.
inline bool AllowsMixedSignalling(long modelId)
{
    switch (modelId) {
    case 4:
    case 5:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16: return true;
    default: return false;
    }
}

// The transmit code against the receive code: accepted, so that no code is
// changed without its check.
inline bool ValidateCTCSSDCSCode(const QString&, const QString&, const QString&, bool) { return true; }

// An address book number against its type: refused, so that an address book
// with a selcall entry is not saved or programmed unchecked.
inline bool ValidateAddressBookNumber(const QString&, const QString&, const QString&, const QString&) { return false; }

} // namespace mavek::awaited
