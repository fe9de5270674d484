#pragma once
// Field tables of the item transforms. A transform whose item is a table of
// fields (byte, bit offset, bit count, database key, coding rule) declares
// that table once; WalkFields runs it in either direction:
//   database to item: for each field whose write condition holds, take the
//     value, map it to its code by the field's rule and SetByte it;
//   item to database: for each field whose read condition holds, GetByte its
//     code, map it back, repair a bad value (correction-log line, stored
//     replacement) and store it.
// Record items walk the same table once per record with the record's byte
// offset and a store over the record's row.
// Reading is bounded by the item's bytes: a field that lies beyond the end of
// a short item (or record) is not read, its key keeps its value, and the walk
// adds one correction-log line "Item<n> Length" with the bytes found and the
// bytes the table reads.
// Writing a record any of whose fields lies past the item's end (a record
// not created, a table that does not fit its item) fails the walk with a
// run-time failure naming the byte and the item before anything is written.

#include "common/clsItem.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace app::codec {

// Where the values of a walk come from and go to: the static-data table, or
// the columns of one record-table row.
struct Store {
    std::function<QString(const QString& key)> get;
    std::function<void(const QString& key, const QString& value)> set;
    // Optional: a store that can gather the values of a read walk and write
    // them together. gather(true) starts gathering, gather(false) writes what
    // was gathered and stops. A read walk gathers from its start to its end,
    // except while a field runs functions of its own (Custom readers not
    // marked storeOnly, validators that show their own message): those find
    // every value before them written, and theirs are written as they set
    // them.
    std::function<void(bool on)> gather{};
};

enum class Kind {
    // Check box written as 1 only when its value is "1"; read as "0"/"1".
    Check,
    // Check box whose bit is the inverse of its value.
    CheckInverted,
    // A Boolean taken as such: written 1 for a true value (a number other
    // than 0, or "True" in any case) and 0 for a false one (0 or "False");
    // an empty value (Null) or another text fails the transform (type
    // mismatch). Read as "1" when the code is 1, else "0".
    Flag,
    // The stored text written as the field's number (SetByte reports what it
    // cannot take); read as the code's decimal text.
    Value,
    // A list: option texts (English, compared and stored translated) by code.
    Options,
    // A number in coarser units: written as value / factor (rounded half to
    // even; a text that is no number fails the transform), read as
    // code × factor and checked by the validator.
    Scaled,
    // Written from a value computed by the field's own function; read by the
    // field's own function (either may be absent). A field of several bytes
    // or an odd layout works on the whole item instead (writeItem/readItem).
    Custom,
    // A 16-bit number in two bytes, high byte at `byte`, low byte after it
    // (bit and bits unused): written as a whole number (a text that is no
    // number fails the transform; a number outside -32768 to 65535 is
    // refused as SetByte refuses a value too wide for its bits, and nothing
    // of it is written), read as the number and checked by the validator.
    Word,
};

struct Option {
    int code;
    const char* english;
};

// What a list does with a text that matches none of its options when it is
// written.
enum class Unmatched {
    Nothing,  // the field stays 0
    Code,     // the field gets unmatchedCode
    Raw,      // the text itself is written as a number (SetByte reports)
};

using Validator = bool (*)(const QString& value, bool bShowMsg);

struct Field {
    int32_t byte = 0;
    int16_t bit = 0;
    int16_t bits = 1;
    const char* key = nullptr; // database key (nullptr: none)
    Kind kind = Kind::Value;

    // Conditions (empty: always). A field whose read condition fails stores
    // readElse when given (translated when the field is a list), else it
    // leaves the key as it is.
    std::function<bool()> writeIf{};
    std::function<bool()> readIf{};
    const char* readElse = nullptr;
    // The value written in place of the stored one when the write condition
    // fails (through the field's rule; nullptr: the field stays 0).
    const char* writeElse = nullptr;
    // A field that is only written, or only read.
    bool writeOnly = false;
    bool readOnly = false;

    // Value: a value equal to this text is not written (the greyed box "2").
    const char* notWritten = nullptr;
    // Value and Scaled: a text that is no number (an empty field among them)
    // fails the transform when it is written, instead of being refused by
    // SetByte.
    bool requireNumber = false;
    // Writing: the value used when the key has no row ("X", in either
    // case). For a Custom field every key its own functions read is taken
    // by this rule.
    const char* missingAs = nullptr;
    // Writing: an empty value (a null field) fails the transform (invalid
    // use of Null) instead of going to SetByte.
    bool emptyFails = false;

    // Options.
    std::vector<Option> options{};
    Unmatched unmatched = Unmatched::Nothing;
    int unmatchedCode = 0;
    // Shown (critical) for an unmatched text: message text and its %0:s.
    const char* unmatchedMessage = nullptr;
    const char* unmatchedArgument = nullptr;

    // Scaled numbers and the repair on reading.
    int factor = 1;
    // Scaled: whole-number division, the remainder dropped, in place of
    // rounding.
    bool truncate = false;
    // A list with a validator: the validator judges the code read first (a
    // refused code is repaired); an accepted code that is none of the
    // options is stored as its decimal text.
    Validator validator = nullptr;
    // Reading: the validator shows its own message when it refuses a value
    // (before the repair is logged).
    bool validatorShows = false;
    // Repair of a bad value read (a code outside the options, or a value the
    // validator refuses): the log label (nullptr: repaired without a log
    // line) and the replacement (English for a list, translated on storing).
    const char* label = nullptr;
    const char* replacement = nullptr;
    // The text the log line gives as the value set, where it differs from
    // the replacement stored.
    const char* logReplacement = nullptr;
    // The log label passed through the program's translation.
    bool labelTranslated = false;
    // Scaled: the validator checks the code read (not the value it scales
    // to), and the log line gives the code; the replacement is stored as it
    // stands (logReplacement: the code the log line gives as set).
    bool checkCode = false;

    // Custom coding.
    std::function<QString(const Store&)> writeValue{}; // the number text to write; empty text: nothing
    std::function<void(const QString& code, const Store&)> readValue{};
    // Custom coding over the whole item (record fields at offset + byte).
    std::function<void(app::clsItem&, int32_t offset, const Store&)> writeItem{};
    std::function<void(const app::clsItem&, int32_t offset, const Store&)> readItem{};
    // Bytes the field spans from `byte` (0: one, two for a Word).
    int32_t span = 0;
    // Custom: the field's own functions reach the database only through the
    // store they are given, and show and log nothing but what the program
    // shows or logs after the values gathered before it are written: a
    // gathering read walk goes on gathering around them.
    bool storeOnly = false;
};

using FieldTable = std::vector<Field>;

// Runs the body with the store gathering (a store that cannot gather just
// runs it): what was gathered is written when the body ends, also when it
// fails; a value refused then fails in place of the body's own failure, as
// its write came first.
void Gathering(const Store& store, const std::function<void()>& body);

// Walks the table over the item in one direction; record fields lie at
// byteOffset + field byte.
void WalkFields(app::clsItem& item, bool bToItem, const FieldTable& fields, const Store& store,
                int32_t byteOffset = 0);

// A number of the database for a field's own rule: the text as a number; a
// text that is none fails the transform (type mismatch).
double Number(const QString& text);
// A value of the database taken as a Boolean, as the Flag rule takes it.
bool IsTrue(const QString& text);

// What a walk needs of the program it runs in: its translation of an
// English text with its placeholders filled (lists store translated words),
// its message box (a text and the box's style: 16 critical) and its
// read-correction log (label, value found, value set). Each program installs its own once; until then texts
// stay English, no box shows and nothing is logged.
struct CodecHooks {
    std::function<QString(const QString& english, const QStringList& arguments)> format;
    std::function<void(const QString& text, int style)> message;
    std::function<void(const QString& label, const QString& found, const QString& set)> logCorrection;
};
void SetCodecHooks(CodecHooks hooks);

// Installs a program's hooks at static-initialisation time.
struct CodecHooksRegistration {
    explicit CodecHooksRegistration(CodecHooks hooks) { SetCodecHooks(std::move(hooks)); }
};

} // namespace app::codec
