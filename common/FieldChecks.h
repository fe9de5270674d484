#pragma once
// The range and character checks of the programs' fields. Each program
// passes its own rules: whether a number with a fraction is checked or
// refused, whether a text that is no number gets the range message, a text
// accepted whatever its characters, how a message is shown and the decimal
// symbol the bounds are shown with.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace app {

// While one lives (File > Print checking the open page), a field showing
// "X", the text of an item its data file lacks, fails the range check with
// the range message, so that the user learns why the page is refused.
struct MissingItemsSayWhy {
    MissingItemsSayWhy();
    ~MissingItemsSayWhy();
    MissingItemsSayWhy(const MissingItemsSayWhy&) = delete;
    MissingItemsSayWhy& operator=(const MissingItemsSayWhy&) = delete;
};

struct FieldCheckRules {
    // True: a number with a fraction is checked like any other; false: it
    // fails without a message.
    bool fractionPasses = false;
    // True: a text that is no number fails with the range message; false:
    // without a message.
    bool nonNumberShowsRangeMessage = false;
    // True: an empty text fails the character check with its message;
    // false: without a message.
    bool emptyTextShowsMessage = false;
    // True: a text that is no number (the empty text among them) is a type
    // mismatch failure (plat::VbError 13) for the caller's trap, and no
    // message; overrides nonNumberShowsRangeMessage.
    bool nonNumberRaises = false;
    // True: with the minimum equal to the maximum, any other value fails
    // with "The only valid entry is: %0:s"; false: with the range message.
    bool equalBoundsOnlyEntry = false;
    // True: the character check compares case-sensitively.
    bool caseSensitive = false;
    // A text that the character check accepts as it is; empty: none.
    std::function<bool(const QString& value)> accepted;
    // Shows an information message made of the text with its placeholders
    // ("%0:s" ...) filled by the values.
    std::function<void(const QString& english, const QStringList& values)> inform;
    // The decimal symbol of the bounds in the range message.
    QString decimalSymbol = QStringLiteral(".");
};

// The field's text as a number, read in the user's locale first and in the
// plain form second; false for a text that is empty or no finite number.
bool ReadFieldNumber(const QString& text, double& number);

// True for a number from minimum to maximum (both included) and, for a
// multiple other than 0, whose nearest whole number (halves to even) is a
// multiple of it. Messages when bShowMsg is set.
bool CheckNumericRange(const QString& value, double minimum, double maximum, int16_t multiple, bool bShowMsg,
                       const FieldCheckRules& rules);
// True for a text whose every character is one of the valid characters
// (case ignored unless the rules say otherwise); an empty text fails.
bool CheckCharacters(const QString& value, const QString& validCharacters, bool bShowMsg,
                     const FieldCheckRules& rules);
// A bound or multiple as the messages show it: whole numbers without a
// fraction, others with up to 15 significant digits and the decimal symbol.
QString BoundText(double number, const QString& decimalSymbol = QStringLiteral("."));

} // namespace app
