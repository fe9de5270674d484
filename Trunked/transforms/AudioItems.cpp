// Items 55, 58 and 59.
#include "transforms/AudioItems.h"
#include "transforms/QelKit.h"

#include "common/ToneVolumes.h"
#include "func/CommonFunc.h"
#include "func/LinkState.h"
#include "nls/NLS.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"
#include "validation/Validators.h"

#include <algorithm>

namespace ralun {

namespace {

using namespace app::codec;

// Converts the audible tone levels, the user security PIN and the general options between the
// database and the bytes of an item. The tones fill one record per table row, and reading them
// also works out the radio-wide tone mode from the first byte. The PIN has its own pair of
// helpers, shared by item 58 and by item 56 of QEL files. The options are one FieldTable on the
// CommonData row, whose entries are switched on by the format version of the file.
constexpr int32_t kToneRecord = 3;
constexpr int kIndicators = 42; // the audible indicators, 1 to 42
// Goes together with the limit of 99999 in readPin; a change of one needs a change of the other.
constexpr int kPinDigits = 5;
constexpr int kKV4740 = 19;

// --- Item 55: one record per row of AudibleToneData -------------------------

// A maximum below the minimum is raised to the minimum.
void readMaximum(const app::clsItem& item, int32_t offset, const Store& s)
{
    // The minimum is taken from the same record's bytes and not from the store, so the result does
    // not depend on the order of the fields. A record of 5, 80, 40 is stored with minimum 80 and
    // maximum 80.
    const int minimum = ByteAt(item, offset + 1);
    const int maximum = ByteAt(item, offset + 2);
    s.set(QStringLiteral("MaximumVolume"), QString::number(std::max(minimum, maximum)));
}

const FieldTable& toneFields()
{
    // Byte 2 has two entries because its directions differ: the maximum is written as it stands,
    // but read through readMaximum.
    static const FieldTable t = {
        {.byte = 0, .bits = 8, .key = "ToneID"},
        {.byte = 1, .bits = 8, .key = "MinimumVolume"},
        {.byte = 2, .bits = 8, .key = "MaximumVolume", .writeOnly = true},
        {.byte = 2, .key = "MaximumVolume", .kind = Kind::Custom, .readOnly = true, .readItem = readMaximum},
    };
    return t;
}

void writeTones(app::clsItem& item)
{
    plat::dao::Recordset& rs = RecordsetOf(g_rsAudibleToneData);
    // Stays 0 for an empty table; the cursor is moved only if there are rows. Going to the last
    // row first makes the count complete, as in DAO, and MoveFirst then sets the start for the
    // write loop.
    long rows = 0;
    if (!(rs.Bof() && rs.Eof())) {
        rs.MoveLast();
        rs.MoveFirst();
        rows = rs.RecordCount();
    }
    // One record is created for each row beforehand, because the loop that fills them stops at the
    // item's byte count.
    for (long i = 0; i < rows; ++i)
        item.CreateItem();
    for (int32_t offset = 0; !rs.Eof() && offset < item.ByteCount(); offset += kToneRecord) {
        WalkFields(item, true, toneFields(), RowStore(rs), offset);
        rs.MoveNext();
    }
    // Adds to a running total, so each call counts again: four rows with a record size of 3 add
    // 12.
    g_DynamicBytes += item.intItemRecordSize() * static_cast<int32_t>(rows);
}

void readTones(app::clsItem& item)
{
    const int32_t bytes = item.ByteCount();
    // Data longer than the item allows is rejected whole. The return comes before the first AddNew
    // and before AudIndSelect is set, so neither the rows nor the tone mode change.
    if (bytes > item.intItemSize()) {
        LogError(NLSFmt(QStringLiteral("Corrupt Audio Tones data:- ")) +
                 NLSFmt(QStringLiteral("  Reset the Individual Audio Tone Levels")));
        return;
    }
    // Only whole records are read; a last, incomplete one is passed over,
    // and so is one of no indicator the radio has.
    plat::dao::Recordset& rs = RecordsetOf(g_rsAudibleToneData);
    // With 8 bytes the records at 0 and 3 are read; the next would need bytes 6 to 8 and is left.
    for (int32_t offset = 0; offset + kToneRecord <= bytes; offset += kToneRecord) {
        if (!app::ToneRecordKnown(ByteAt(item, offset), offset == 0, kIndicators, 0, ValidateError))
            continue;
        rs.AddNew();
        WalkFields(item, false, toneFields(), RowStore(rs), offset);
        rs.Update();
    }
    const Store common = CommonStore();
    // The mode is not stored in the item but follows from it: no bytes mean Radio, a first byte of
    // 255 means All, and anything else Individual. The bytes 255, 10, 200 give All with the
    // volumes 10 and 200.
    if (bytes == 0) {
        common.set(QStringLiteral("AudIndSelect"), NLSFmt(QStringLiteral("Radio")));
    } else if (ByteAt(item, 0) != 255) {
        common.set(QStringLiteral("AudIndSelect"), NLSFmt(QStringLiteral("Individual")));
    } else {
        common.set(QStringLiteral("AudIndSelect"), NLSFmt(QStringLiteral("All")));
        if (bytes >= kToneRecord) {
            common.set(QStringLiteral("MinToneVolume"), QString::number(ByteAt(item, 1)));
            common.set(QStringLiteral("MaxToneVolume"), QString::number(ByteAt(item, 2)));
        }
    }
}

// --- Item 58: the user security PIN, one digit a byte, 255 after the last ----

// Only the KV4740 takes a PIN; the earlier application's (QEL) files carry
// it for its models 2 and 8 too.
bool takesPin(bool qel) { return g_RadioModel == kKV4740 || (qel && (g_RadioModel == 2 || g_RadioModel == 8)); }

void writePin(app::clsItem& item, bool qel)
{
    const QString none = NLSFmt(QStringLiteral("NONE"));
    // A model that takes no PIN is treated as if NONE were set, whatever the database holds, and
    // so gets five bytes of 255. The PIN 123 becomes 1, 2, 3, 255, 255.
    const QString pin =
        takesPin(qel) ? RecordsetOf(g_rsCommonData).Field(QStringLiteral("UserSecurityPIN")).toString() : none;
    for (int i = 0; i < kPinDigits; ++i) {
        if (pin != none && i < pin.size())
            item.SetByte(QString(pin[i]), true, i, 0, 8);
        else
            SetNumber(item, 255, i);
    }
}

void readPin(const app::clsItem& item)
{
    // The digits are collected as text, so leading zeros survive: 0, 0, 7, 255 gives 007. The
    // model is not asked here, unlike in writePin.
    const QString none = NLSFmt(QStringLiteral("NONE"));
    QString pin;
    for (int i = 0; i < kPinDigits && i < item.ByteCount(); ++i) {
        const int digit = ByteAt(item, i);
        if (digit == 255)
            break;
        pin += QString::number(digit);
    }
    // No digit before the first 255, or an item without bytes, means that no PIN is set; this is
    // not logged as an error.
    if (pin.isEmpty()) {
        pin = none;
    } else if (!ValidateNumericRange(pin, 0, 99999, 0, false)) {
        ValidateError(NLSFmt(QStringLiteral("User Security PIN")), pin, none);
        pin = none;
    }
    RecordsetOf(g_rsCommonData).Edit();
    RecordsetOf(g_rsCommonData).SetField(QStringLiteral("UserSecurityPIN"), pin);
    RecordsetOf(g_rsCommonData).Update();
}

// --- Item 59: the general options, more of them with each record format -----

std::function<bool()> versionAbove(int version)
{
    // Returns a test and not its result, because the option table is built only once while the
    // version has to be looked up at each walk. The comparison is strict: versionAbove(202) holds
    // from 203 on.
    return [version] { return FormatVersionNumber() > version; };
}

QString encryptionCodesCode(const Store& s)
{
    // The field has four bits and stores the count less one, so counts of 1 to 16 fit as 0 to 15.
    // readEncryptionCodes adds the one back.
    return QString::number(WholeNumberOf(s.get(QStringLiteral("NumEncryptionCodes"))) - 1);
}

void readEncryptionCodes(const QString& code, const Store& s)
{
    s.set(QStringLiteral("NumEncryptionCodes"), QString::number(code.toInt() + 1));
}

// A board the program does not know is shown to the user while the image
// is read, logged and read as no board.
void readBoardOption(const QString& code, const Store& s)
{
    QString board = code;
    // Code 7, for example, is logged as Unknown and stored as 0, while 0 to 2 pass unchanged.
    if (!ValidateNumericRange(code, 0, 2, 0, true)) {
        ValidateError(QStringLiteral("Option Board Selection"), NLSFmt(QStringLiteral("Unknown")),
                      NLSFmt(QStringLiteral("No Board")));
        board = QStringLiteral("0");
    }
    s.set(QStringLiteral("BoardOption"), board);
}

const FieldTable& optionFields()
{
    // Byte 2 is shared by four fields: battery type in bits 0 and 1, flat audio in bit 2, external
    // microphone in bit 3 and the encryption codes in bits 4 to 7. The scrambler frequency is a
    // word at bytes 3 and 4, so the board follows at 5. At version 202 the battery type, the
    // minimum volume and the scrambler frequency are already read, but the other fields of byte 2
    // are not. The battery type is never written from here.
    static const FieldTable t = {
        {.byte = 0, .bits = 8, .key = "RadioMessageLanguage", .kind = Kind::Options,
         .options = {{0, "English"}, {1, "German"}, {2, "French"}, {3, "Spanish"}, {4, "Portuguese"}, {5, "Italian"}},
         .label = "RadioMessageLanguage", .replacement = "English", .logReplacement = "English",
         .labelTranslated = true},
        {.byte = 1, .bits = 8, .key = "MinVolumeLevel", .kind = Kind::Scaled, .writeIf = versionAbove(200),
         .readIf = versionAbove(200), .requireNumber = true, .validator = ValidateMinimumVolume, .label = "Minimum Volume Level",
         .replacement = "0"},
        {.byte = 2, .bit = 0, .bits = 2, .key = "BatteryType", .readIf = versionAbove(200), .readOnly = true},
        {.byte = 2, .bit = 2, .bits = 1, .key = "FlatAudio", .kind = Kind::Flag, .writeIf = versionAbove(202),
         .readIf = versionAbove(202)},
        {.byte = 2, .bit = 3, .bits = 1, .key = "UseExtMic", .kind = Kind::Flag, .writeIf = versionAbove(202),
         .readIf = versionAbove(202)},
        {.byte = 2, .bit = 4, .bits = 4, .key = "NumEncryptionCodes", .kind = Kind::Custom,
         .writeIf = versionAbove(202), .readIf = versionAbove(202), .writeValue = encryptionCodesCode,
         .readValue = readEncryptionCodes},
        {.byte = 3, .key = "ScramblerFrequency", .kind = Kind::Word, .writeIf = versionAbove(201),
         .readIf = versionAbove(201), .validator = ValidateScramblerFrequency, .label = "Scrambler Inversion Frequency",
         .replacement = "2850"},
        {.byte = 5, .bits = 8, .key = "BoardOption", .kind = Kind::Custom, .writeIf = versionAbove(202),
         .readIf = versionAbove(202),
         .writeValue = [](const Store& s) { return QString::number(WholeNumberOf(s.get(QStringLiteral("BoardOption")))); },
         .readValue = readBoardOption},
        {.byte = 6, .bits = 8, .key = "MaxVolumeLevel", .kind = Kind::Scaled, .writeIf = versionAbove(202),
         .readIf = versionAbove(202), .requireNumber = true, .validator = ValidateMaximumVolume, .label = "Maximum Volume Level",
         .replacement = "255"},
        {.byte = 7, .bit = 0, .bits = 1, .key = "EnhancedAudio", .kind = Kind::Flag, .writeIf = versionAbove(203),
         .readIf = versionAbove(203)},
    };
    return t;
}

} // namespace

bool TransformItem55(app::clsItem& item, bool ToItem)
{
    return TrunkedTransformAlwaysTrapped("item55 Transformation Function", [&] {
        if (ToItem)
            writeTones(item);
        else
            readTones(item);
    });
}

bool TransformItem58(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item56 Transformation Function", [&] {
        if (ToItem)
            writePin(item, false);
        else
            readPin(item);
    });
}

// The same byte layout as item 58. The flag only widens the set of models whose PIN is written;
// reading is identical.
bool QELItem56(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("QELItem56 Transformation Function", [&] {
        if (ToItem)
            writePin(item, true);
        else
            readPin(item);
    });
}

bool TransformItem59(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item59 Transformation Function",
                            [&] { WalkFields(item, ToItem, optionFields(), CommonStore()); });
}

KV_REGISTER_TRUNKED_TRANSFORM(55, TransformItem55);
KV_REGISTER_TRUNKED_TRANSFORM(58, TransformItem58);
KV_REGISTER_TRUNKED_TRANSFORM(59, TransformItem59);
// Registered apart from the trunked items, since the PIN has number 56 in QEL files and 58 in the
// others.
KV_REGISTER_QEL_TRANSFORM(56, QELItem56);

} // namespace ralun
