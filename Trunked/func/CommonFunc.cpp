// The common failure reporter, the read-correction log and the hexadecimal
// conversion.
#include "func/CommonFunc.h"

#include "Globals.h"
#include "common/ErrorReport.h"
#include "nls/NLS.h"
#include "platform/Numbers.h"

#include <array>

namespace ralun {

namespace {

constexpr int kCritical = 16;

// The failures a user can cure, in the program's words.
constexpr std::array<app::ErrorWording, 5> kWordedErrors{{
    {plat::ErrNo::DeviceUnavailable, "Can not access file - no disk in drive."},
    {plat::ErrNo::PermissionDenied, "Can not access file - disk is read only."},
    {plat::ErrNo::PathFileAccessError, "Can not access file - file is read only."},
    {plat::ErrNo::CommInvalidPort,
     "A communication port has been selected that does not exist on the PC, please select another port from menu "
     "File->Preferences."},
    {plat::ErrNo::CommPortAlreadyOpen,
     "Communication port %0:s already in use, please select another port from menu File->Preferences."},
}};

const QString kLineEnd = QStringLiteral("\r\n");

} // namespace

namespace {
// The reference is bound at compile time, which constinit enforces, so a failure counted while
// other static objects are still being built already reaches the counter.
constinit uint64_t& g_reportedFailures = g_Globals.reportedFailures;
} // namespace

// A running total that nothing here resets: a caller keeps the count from before a step and
// compares it afterwards.
uint64_t ReportedFailures() { return g_reportedFailures; }

void DisplayError(const QString& location)
{
    // Counted before the text is made, so a failure that shows no box still raises the total.
    ++g_reportedFailures;
    WriteGatheredValues();
    const QString message = app::ErrorReportText(
        plat::Err(), location, kWordedErrors,
        [](const QString& text, const QStringList& values) { return NLSFmt(text, values); }, g_CommPort);
    if (!message.isEmpty())
        NLSMsgBox(message, kCritical);
}

void ValidateError(const QString& fieldName, const QString& foundValue, const QString& storedValue)
{
    // Stands outside the trap below, so a refused gathered value fails in the caller and is not
    // reported under this procedure's name.
    WriteGatheredValues();
    TrappedVoid(QStringLiteral("Common Functions - ValidateError"), [&] {
        const QString entry = NLSFmt(QStringLiteral("The Field: %0:s has invalid data: %1:s It was set to: %2:s"),
                                     QStringList{fieldName, foundValue, storedValue});
        // The line end goes before the entry, so a log that was empty begins with a blank line.
        g_ErrorLog += kLineEnd + entry;
        g_ErrorLogged = true;
    });
}

void LogError(const QString& text)
{
    // The text is appended as given, with no translation and no call to WriteGatheredValues.
    TrappedVoid(QStringLiteral("Common Functions - LogError"), [&] {
        g_ErrorLog += kLineEnd + text;
        g_ErrorLogged = true;
    });
}

int32_t ConHexNumToLng(const QString& hex)
{
    int64_t sum = 0;
    int64_t weight = 1;
    // Goes from the last character to the first while the weight grows by 16: "1F" gives 15 * 1 +
    // 1 * 16 = 31. An empty text skips the loop and gives 0.
    for (qsizetype i = hex.size() - 1; i >= 0; --i) {
        const char16_t c = hex[i].unicode();
        int digit = 0;
        if (c >= u'0' && c <= u'9') {
            digit = c - u'0';
        } else if (c >= u'A' && c <= u'F') {
            // 'A' is 65, so 65 - 55 = 10, and 'F' gives 15. Lower-case letters fall to the branch
            // below.
            digit = c - 55;
        } else {
            const plat::ErrObject& e = plat::Err();
            QString title = QStringLiteral("ConHexNumToLng");
            QString prompt = NLSFmt(QStringLiteral("Error Number: %0:s, %1:s"),
                                    QStringList{QString::number(e.Number), e.Description});
            NLSMsgBox(prompt, kCritical, title);
            return 0;
        }
        sum += digit * weight;
        // Tested after each digit: "7FFFFFFF" is the largest value taken, and "80000000" raises
        // the overflow. There is no trap here, so the caller must handle it.
        if (sum > INT32_MAX)
            plat::Raise(plat::ErrNo::Overflow);
        // The weight moves on only while a character is left. Leading zeros count towards its
        // limit: sixteen zeros give 0, a seventeenth raises the overflow.
        if (i > 0) {
            if (weight > (INT64_MAX >> 4))
                plat::Raise(plat::ErrNo::Overflow);
            weight <<= 4;
        }
    }
    return static_cast<int32_t>(sum);
}

QVariant Incr(QVariant& number, const QVariant& increment)
{
    return Trapped<QVariant>(QStringLiteral("Common Functions - Incr"), QVariant(0), [&] {
        // Texts of digits count as numbers, as in the original arithmetic.
        const auto value = [](const QVariant& v) {
            if (v.typeId() == QMetaType::QString)
                return plat::TextToNumber(v.toString());
            if (!v.isValid() || !v.canConvert<double>())
                plat::Raise(plat::ErrNo::TypeMismatch);
            return v.toDouble();
        };
        // Both operands are read before the number is assigned, so a mismatch in either leaves the
        // caller's number as it was.
        const double a = value(number);
        const double b = value(increment);
        // The sum stays an integer only if neither operand is typed as a double and neither has a
        // fraction: "4" and 1 give the integer 5, 4.0 and 1 the double 5, "1.5" and 1 give 2.5.
        const bool whole = number.typeId() != QMetaType::Double && increment.typeId() != QMetaType::Double &&
                           a == static_cast<double>(static_cast<int64_t>(a)) &&
                           b == static_cast<double>(static_cast<int64_t>(b));
        number = whole ? QVariant(static_cast<qlonglong>(a) + static_cast<qlonglong>(b)) : QVariant(a + b);
        return number;
    });
}

} // namespace ralun
