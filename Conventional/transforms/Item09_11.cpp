// Item 9 (default mode, channel-selector mode), item 10 (keypad-lock
// details) and item 11 (volume limits, scrambler inversion frequency,
// enhanced audio).
#include "Globals.h"
#include "transforms/FieldCodec.h"
#include "transforms/GeneralItems.h"
#include "transforms/Transforms.h"
#include "validation/Validators.h"

namespace mavek {

namespace {

using namespace codec;

// The selcall and DTMF modes exist on the KV4720 only; read on another
// model they are repaired to "Channel".
bool kv4720() { return g_RadioModel == 16; }

// Byte 0 has two rows with opposite read conditions, so one of them applies to each model. Code 2
// reads as "Selcall" on the KV4720; elsewhere it is not among the options and becomes "Channel".
// Writing uses the first row alone, with the full list on every model, since the second is
// read-only.
const FieldTable& item9()
{
    static const FieldTable t = {
        {.byte = 0, .bits = 8, .key = "cboDefaultMode", .kind = Kind::Options, .readIf = kv4720,
         .options = {{0, "NONE"}, {1, "Channel"}, {2, "Selcall"}, {3, "DTMF"}, {4, "Status"}, {5, "Address Book"},
                     {6, "Menu"}},
         .unmatchedMessage = "Invalid default mode. %0:s", .unmatchedArgument = "[Item9 To File]",
         .label = "DefaultMode", .replacement = "Channel"},
        {.byte = 0, .bits = 8, .key = "cboDefaultMode", .kind = Kind::Options, .readIf = [] { return !kv4720(); },
         .readOnly = true,
         .options = {{0, "NONE"}, {1, "Channel"}, {4, "Status"}, {5, "Address Book"}, {6, "Menu"}},
         .label = "DefaultMode", .replacement = "Channel"},
        // Any other text is written as 0; any other code read is "Normal",
        // without a log line.
        {.byte = 1, .bits = 8, .key = "cboChannelSelector", .kind = Kind::Options,
         .options = {{0, "Normal"}, {1, "Disabled"}, {2, "Reassign"}, {3, "Zones - Channel Selection"},
                     {4, "Zones - Zone Selection"}},
         .replacement = "Normal"},
    };
    return t;
}

// Eight plain flags fill byte 0 with no version or model condition. Each row names its own bit, so
// the bit number, not the place in the table, decides where a box is kept.
const FieldTable& item10()
{
    static const FieldTable t = {
        {.byte = 0, .bit = 0, .key = "chkKLDPTT", .kind = Kind::Value},
        {.byte = 0, .bit = 1, .key = "chkKLDExternalPTT", .kind = Kind::Value},
        {.byte = 0, .bit = 2, .key = "chkKLDFunctionKeys", .kind = Kind::Value},
        {.byte = 0, .bit = 3, .key = "chkKLDExternalFunction", .kind = Kind::Value},
        {.byte = 0, .bit = 4, .key = "chkKLDModeKeys", .kind = Kind::Value},
        {.byte = 0, .bit = 5, .key = "chkKLDNumber", .kind = Kind::Value},
        {.byte = 0, .bit = 6, .key = "chkDirectionalControlKeys", .kind = Kind::Value},
        {.byte = 0, .bit = 7, .key = "chkKLDVolKeys", .kind = Kind::Value},
    };
    return t;
}

const FieldTable& item11()
{
    // The frequency needs two bytes: 2850 is 11 * 256 + 34, so byte 1 holds 11 and byte 2 holds
    // 34. The maximum volume came after the minimum and has its own byte 4; at database version
    // 101 or below it is not written, and reading gives 255 instead of taking the byte. Enhanced
    // audio has no such substitute, so at version 102 or below reading leaves the box as it was.
    static const FieldTable t = {
        {.byte = 0, .bits = 8, .key = "txtMinVolLevel", .kind = Kind::Scaled, .missingAs = "0",
         .validator = ValidateVolumeLevel, .label = "Minimum Volume Level", .replacement = "0"},
        // Hz in bytes 1 (high) and 2 (low).
        {.byte = 1, .key = "txtScramblerInvFreq", .kind = Kind::Word, .missingAs = "0",
         .validator = ValidateScramblerFrequency, .label = "Scrambler Inversion Frequency", .replacement = "2850"},
        {.byte = 3, .bit = 2, .key = "chkEnhancedAudio", .kind = Kind::Value, .writeIf = VersionAbove(102),
         .readIf = VersionAbove(102)},
        {.byte = 4, .bits = 8, .key = "txtMaxVolLevel", .kind = Kind::Scaled, .writeIf = VersionAbove(101),
         .readIf = VersionAbove(101), .readElse = "255", .missingAs = "0", .validator = ValidateVolumeLevel,
         .label = "Maximum Volume Level", .replacement = "255"},
    };
    return t;
}

} // namespace

bool TransformItem9(app::clsItem& item, bool bToItem)
{
    // The table is fetched inside the callback, so the first run of this transform also builds it,
    // within RunTransform.
    return RunTransform("Item9 Transformation Function", false,
                        [&] { WalkFields(item, bToItem, item9(), StaticData()); });
}

bool TransformItem10(app::clsItem& item, bool bToItem)
{
    return RunTransform("Item10 Transformation Function", false,
                        [&] { WalkFields(item, bToItem, item10(), StaticData()); });
}

bool TransformItem11(app::clsItem& item, bool bToItem)
{
    // Both directions share the one table, so a changed row alters what is written and what is
    // read together.
    return RunTransform("Item11 Transformation Function", false,
                        [&] { WalkFields(item, bToItem, item11(), StaticData()); });
}

// The number ties each function to its item and has to match the table the function walks.
KV_REGISTER_TRANSFORM(9, TransformItem9);
KV_REGISTER_TRANSFORM(10, TransformItem10);
KV_REGISTER_TRANSFORM(11, TransformItem11);

} // namespace mavek
