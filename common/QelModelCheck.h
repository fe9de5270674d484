#pragma once
// The model check of a QEL file's header text, which both programs make on
// importing the earlier application's files: the text must begin with
// "QEL-", and its seventh character, the earlier model's digit, must name a
// model with a KV4700 equivalent. The text is then rewritten to that
// model's code ("KV" and the model name) in front of the text from its
// tenth character on.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace app {

struct QelModelDigit {
    QChar digit;
    long model; // the KV4700 model id of the equivalent
};

struct QelModelCheck {
    std::vector<QelModelDigit> equivalents;
    // The digit of the earlier model without an equivalent, and its name.
    QChar noEquivalentDigit;
    const char* noEquivalentName;
    // The refusal of every other digit (English).
    const char* otherDigitMessage;
};

// The model id of the equivalent, the text rewritten; 0 after `refuse` had
// the refusal (English text and its arguments), the text unchanged.
long ConvertQelModelText(QString& text, const QelModelCheck& check,
                         const std::function<void(const QString& english, const QStringList& arguments)>& refuse);

} // namespace app
