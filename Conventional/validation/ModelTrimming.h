#pragma once
// Bringing the configuration within the limits of a newly chosen radio
// model: the specification page calls these once the change of model is
// accepted and g_RadioModel is the new model, in the order they are declared.
// Each takes the model's name as the page shows it ("4710"), tells the user
// what it removes or changes, and works on the shared record sets. Each
// table is trimmed in one transaction: a failure leaves it as it was and goes
// on to the caller.

#include <QString>

#include <cstdint>

namespace mavek {

// What a model holds. A model without a row of its own holds one address
// book entry, no status labels and no mixed signalling; its channel limit
// is the one channels are added against.
struct ModelLimits {
    int32_t channels = 0;    // channels, and birdie channels; 0: not trimmed
    int32_t addressBook = 1; // address book entries
    // Fields of the remaining address book entry set back to their defaults.
    bool resetsName = false;
    bool resetsNewChannel = false;
    bool resetsNewStatus = false;
    int32_t statusLabels = 0;
};
ModelLimits LimitsOfModel(long modelId);

// Removes the channels (their idents released) and birdie channels beyond
// the model's channel limit, from the end of the tables.
void RemoveExcessChannels(const QString& modelName);
// Removes the address book entries beyond the model's limit and, on the
// models with a single fixed entry, sets the remaining entry's fields back.
void RemoveExcessAddressBookEntries(const QString& modelName);
// Removes the status labels beyond the model's limit.
void RemoveExcessStatusLabels(const QString& modelName);
// On a model that cannot transmit another kind of sub-audible code than it
// receives, gives every channel and channel signalling preset that does so
// its receive code on transmit.
void ForceTxSignallingToRxType(const QString& modelName);

} // namespace mavek
