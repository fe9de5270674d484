#pragma once
// The transforms of the general settings items 5 to 17 and 20 (contract:
// transforms/Transforms.h; each is registered under its item number).

#include "common/clsItem.h"
#include "transforms/FieldCodec.h"

#include <QString>

#include <cstdint>

namespace mavek {

bool TransformItem5(app::clsItem& item, bool bToItem);  // general options
bool TransformItem6(app::clsItem& item, bool bToItem);  // selcall features
bool TransformItem7(app::clsItem& item, bool bToItem);  // user-selectable parameters
bool TransformItem9(app::clsItem& item, bool bToItem);  // default mode, channel selector
bool TransformItem10(app::clsItem& item, bool bToItem); // keypad lock
bool TransformItem11(app::clsItem& item, bool bToItem); // volume limits, scrambler, enhanced audio
bool TransformItem12(app::clsItem& item, bool bToItem); // timers
bool TransformItem13(app::clsItem& item, bool bToItem); // function-key actions
bool TransformItem14(app::clsItem& item, bool bToItem); // data parameters
bool TransformItem16(app::clsItem& item, bool bToItem); // tones to activate, deactivation timer
bool TransformItem17(app::clsItem& item, bool bToItem); // option board and related switches
bool TransformItem20(app::clsItem& item, bool bToItem); // power-up messages

// Item 13: the action code to write, "0" when the data's database version or
// the model does not know the action (key3: the model has function key 3).
QString CheckFunctionKeyActionVersion(const QString& actionCode, bool key3);
// Item 13: the action code to store for a code read; an action the version
// or the table does not know is repaired with a log line.
int16_t CheckTopKeyLongPress(int16_t actionCode);

// Item 5, byte 4 bit 1: the receive DCS polarity, whose bit has the
// opposite sense in band A4 (one field for each band kind; any text but
// "Normal" counts as inverted).
codec::Field RxDCSPolarity(bool inBandA4);
// Item 6, byte 0 bit 0: selcall enabled, written as stored; reading sets
// g_SelcallEnabled too.
codec::Field SelcallEnabledFlag();

// Item 6: leading ANI, bits 1 and 4 of its byte as one field of four bits
// (bits 2 and 3 between them are fields of their own): the code to write
// ("Enabled" 9, "Suppress on Busy" 1, "Disabled" nothing; another text shows
// "Invalid data. [Item6 To File]" and writes nothing), and the text stored
// for a code read (bit 4 "Enabled", else bit 1 "Suppress on Busy", else
// "Disabled").
QString LeadingANICode(const codec::Store& s);
void StoreLeadingANI(const QString& code, const codec::Store& s);

// Item 14: the fields of the data parameters (the layout of the earlier
// application's files too, which gate some of them by their version).
const codec::FieldTable& DataParameterFields();

// Item 20: the count of message characters (24, or 0 when both power-up
// messages are empty) and the two messages of 12 characters, padded with
// blanks on the right. For the earlier family's files (earlierFamily) the
// export names that family in place of "DOLV KV4700" and the import turns
// its name back; a refused first line becomes "DOLV" there, "DOLV KV4700"
// in the program's own data.
void WritePowerUpMessages(app::clsItem& item, int32_t offset, const codec::Store& s, bool earlierFamily);
void ReadPowerUpMessages(const app::clsItem& item, int32_t offset, const codec::Store& s, bool earlierFamily);

} // namespace mavek
