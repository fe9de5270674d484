#pragma once
// The radio's numbered test commands as the diagnostics console offers them:
// one declared table of rows (description, command number, parameter kind,
// condition) and the parameter kinds with their captions, ranges, messages
// and command forms. The console's table is built from it at each set-up,
// for the attached radio and the program's mode.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace vesko {

// A parameter kind: the caption of the parameter label and its hint, the
// accepted range (bounds included; unchecked without one), the message of a
// value outside it (%0:s the lower, %1:s the upper bound) and whether the
// command line puts a blank between number and parameter.
struct ParameterKind {
    int16_t kind;
    const char* name;    // empty: the kind takes no parameter
    const char* hint;
    bool checked;
    double lower;
    double upper;
    const char* message;
    bool blank;
};

// The kind's row (0 to 5, 7 to 10); null for any other number.
const ParameterKind* FindParameterKind(int16_t kind);
// The hint as the label shows it ("Format" translated for kind 1).
QString ParameterHint(const ParameterKind& kind);

// When a row is offered: always; only for G-Star capable radios; only in
// factory mode.
enum class RowCondition { Always, GStar, FactoryMode };

struct TestCommandRow {
    const char* number;      // "*" or decimal digits
    const char* description; // English, before translation
    int16_t kind;
    RowCondition condition;
};

// All rows, in the order of the description list.
const std::vector<TestCommandRow>& TestCommandRows();

// The G-Star rows are offered when the firmware version compares as text at
// least "0101" and the radio is not trunked (product type 2).
bool GStarCommandsOffered(const QString& firmwareVersion, int32_t productType);

// One row of the console's table: the translated description, the number
// and the kind.
struct TestCommand {
    QString description;
    QString number;
    int16_t kind = 0;
};

// The rows offered for the radio and the mode, in order.
std::vector<TestCommand> BuildCommandTable(const QString& firmwareVersion, int32_t productType, bool factoryMode);

// The first row whose description / number equals the text exactly; none
// when no row does.
std::optional<int> FindCommandByDescription(const std::vector<TestCommand>& table, const QString& description);
std::optional<int> FindCommandByNumber(const std::vector<TestCommand>& table, const QString& number);

// The command line of a row: the number alone (kind 0), the number followed
// directly by the parameter (kind 2), else number, a blank and parameter.
QString CommandLine(const TestCommand& command, const QString& parameter);

// The parameter check of a kind: an unchecked kind passes, and so does an
// empty text unless it is to be sent; otherwise the text must be a whole
// number in decimal digits within the range (the radio takes no fraction,
// sign or exponent). On a refusal the message (the kind's, with the bounds)
// is returned in message.
enum class ParameterUse { Typed, Sent };
bool ParameterAccepted(int16_t kind, const QString& text, QString* message = nullptr,
                       ParameterUse use = ParameterUse::Typed);

} // namespace vesko
