#pragma once
// The rules of the specification page that reach beyond its fields: the
// product code's digits and label, the partition frequency's display form,
// the model's limits and its repairs of the networks, and the frequencies a
// band change zeroes.

#include <QString>

#include <cstdint>

namespace ralun {

// Sets the characters of the product code from position (1 the first) to
// the digits given; characters beyond the code's end are not added.
void SetProductCodeDigits(QString& productCode, int position, const QString& digits);
// The product code label: with a valid code "KV" and the model's name;
// otherwise the family prefix, "-", the band letter ("I" for the band H6)
// and the code from its bandwidth digit on ("KVCH52x20" gives KVC-H2x20).
QString ProductCodeLabel(const QString& productCode, bool valid, int32_t model);
// The partition frequency with at least five decimals after the separator
// (430 gives 430.00000, 430.1 gives 430.10000; more decimals stay).
QString FormatBarFrequency(QString text, const QString& decimalSymbol);
// The preset calls of a model: 100 on the KV4735 and KV4740, else 20.
int32_t MaxPresetCallsOf(int32_t model);
// The message of a model that allows fewer networks than are defined.
QString NetworkLimitMessage(int networks, const QString& modelName, int limit);
// The model's repairs of the data: on the KV4730 the current network's
// keypad-lock groups, site select, channel display, callback, night
// backlighting cleared and call queuing "Last"; on every model a first
// group marked "Dynamic" becomes "Permanent" on every network. The group
// table's record set is opened again on the current network.
void ApplyModelFeatureSet(int32_t model);
// After a band change: every trunked channel block frequency of every
// network 0, every conventional channel frequency that the new band does
// not take 0; the record sets of the two tables opened again on the
// current network.
void ZeroFrequenciesOutsideBand();

} // namespace ralun
