#include "common/FieldCodec.h"

#include "platform/Numbers.h"
#include "platform/Error.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

namespace app::codec {

namespace {

CodecHooks& hooks()
{
    static CodecHooks h;
    return h;
}

QString fill(const char* english, const QStringList& arguments)
{
    const QString text = QString::fromUtf8(english);
    return hooks().format ? hooks().format(text, arguments) : text;
}

QString tr(const char* english) { return fill(english, {}); }

void ValidateError(const QString& label, const QString& found, const QString& set)
{
    if (hooks().logCorrection)
        hooks().logCorrection(label, found, set);
}

// A 16-bit number's high and low bytes as decimal text (a negative number
// as its two's complement).
void splitWord(int32_t n, QString& low, QString& high)
{
    const int32_t rest = static_cast<int32_t>(static_cast<int64_t>(n) - static_cast<int64_t>(n >> 16) * 65536);
    high = QString::number(rest >> 8);
    low = QString::number(rest - (rest >> 8) * 256);
}

void writeCode(app::clsItem& item, const Field& f, int32_t offset, const QString& numberText)
{
    item.SetByte(numberText, true, offset + f.byte, f.bit, f.bits);
}

void writeCode(app::clsItem& item, const Field& f, int32_t offset, int code)
{
    // Writing 0 adds nothing; the field stays as the zero record left it.
    if (code != 0)
        writeCode(item, f, offset, QString::number(code));
}

// The missing-key rule: a key without its row reads "X" (taken in either
// case), which becomes the field's missingAs.
QString orMissing(const Field& f, QString v)
{
    if (f.missingAs && v.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0)
        v = QString::fromUtf8(f.missingAs);
    return v;
}

// The value of a field for writing, with the missing-key rule; the field's
// writeElse when its write condition failed.
QString valueOf(const Field& f, const Store& store, bool conditionFailed)
{
    if (conditionFailed)
        return QString::fromLatin1(f.writeElse);
    return orMissing(f, f.key ? store.get(QString::fromLatin1(f.key)) : QString());
}

double numberOf(const QString& text) { return Number(text); }

// The store as a Custom field's own functions see it: with the missing-key
// rule of the field on every key they read.
Store withMissingRule(const Field& f, const Store& store)
{
    if (!f.missingAs)
        return store;
    return {[&store, &f](const QString& key) { return orMissing(f, store.get(key)); }, store.set};
}

void writeField(app::clsItem& item, const Field& f, const Store& store, int32_t offset, bool conditionFailed)
{
    const QString v = valueOf(f, store, conditionFailed);
    if (f.emptyFails && v.isEmpty())
        plat::Raise(plat::ErrNo::InvalidUseOfNull);
    if (f.requireNumber && (f.kind == Kind::Value || f.kind == Kind::Scaled))
        (void)numberOf(v);
    switch (f.kind) {
    case Kind::Check:
        if (v == QLatin1String("1"))
            writeCode(item, f, offset, 1);
        return;
    case Kind::CheckInverted:
        if (v == QLatin1String("0"))
            writeCode(item, f, offset, 1);
        return;
    case Kind::Flag:
        if (IsTrue(v))
            writeCode(item, f, offset, 1);
        return;
    case Kind::Value:
        if (f.notWritten && v == QLatin1String(f.notWritten))
            return;
        writeCode(item, f, offset, v);
        return;
    case Kind::Options: {
        for (const Option& o : f.options)
            if (v == tr(o.english)) {
                writeCode(item, f, offset, o.code);
                return;
            }
        if (f.unmatchedMessage)
            if (hooks().message)
                hooks().message(fill(f.unmatchedMessage, {QString::fromUtf8(f.unmatchedArgument ? f.unmatchedArgument : "")}),
                                16);
        if (f.unmatched == Unmatched::Code)
            writeCode(item, f, offset, f.unmatchedCode);
        else if (f.unmatched == Unmatched::Raw)
            writeCode(item, f, offset, v);
        return;
    }
    case Kind::Scaled: {
        if (f.factor <= 1) {
            writeCode(item, f, offset, v);
            return;
        }
        const double n = numberOf(v);
        const double q = f.truncate ? std::trunc(std::nearbyint(n) / f.factor) : std::nearbyint(n / f.factor);
        writeCode(item, f, offset, QString::number(static_cast<long long>(q)));
        return;
    }
    case Kind::Custom: {
        const Store s = withMissingRule(f, store);
        if (f.writeItem)
            f.writeItem(item, offset, s);
        if (f.writeValue) {
            const QString code = f.writeValue(s);
            if (!code.isEmpty() && code != QLatin1String("0"))
                writeCode(item, f, offset, code);
        }
        return;
    }
    case Kind::Word: {
        const double whole = std::nearbyint(numberOf(v));
        // Two bytes hold a signed or an unsigned 16-bit number, no more.
        if (whole < -32768 || whole > 65535)
            return app::clsItem::RefuseTooWide();
        const auto n = static_cast<int32_t>(whole);
        QString low, middle;
        splitWord(n, low, middle);
        const int32_t at = offset + f.byte;
        if (middle != QLatin1String("0"))
            item.SetByte(middle, true, at, 0, 8);
        if (low != QLatin1String("0"))
            item.SetByte(low, true, at + 1, 0, 8);
        return;
    }
    }
}

void store(const Field& f, const Store& s, const QString& value)
{
    if (f.key)
        s.set(QString::fromLatin1(f.key), value);
}

// A bad value read: one correction-log line (when the field has a label)
// and the replacement stored.
void repair(const Field& f, const Store& s, const QString& bad, const QString& replacement)
{
    if (f.label)
        ValidateError(f.labelTranslated ? tr(f.label) : QString::fromUtf8(f.label), bad,
                      f.logReplacement ? QString::fromUtf8(f.logReplacement) : replacement);
    store(f, s, replacement);
}

// A number read, checked by the field's validator and repaired.
void storeChecked(const Field& f, const Store& s, const QString& value)
{
    if (f.validator && !f.validator(value, f.validatorShows)) {
        repair(f, s, value, QString::fromUtf8(f.replacement ? f.replacement : ""));
        return;
    }
    store(f, s, value);
}

int32_t spanOf(const Field& f)
{
    if (f.span > 0)
        return f.span;
    return f.kind == Kind::Word ? 2 : 1;
}

void readField(app::clsItem& item, const Field& f, const Store& s, int32_t offset)
{
    if (f.kind == Kind::Word) {
        const int32_t at = offset + f.byte;
        const int high = item.GetByte(true, at, 0, 8).toInt();
        const int low = item.GetByte(true, at + 1, 0, 8).toInt();
        storeChecked(f, s, QString::number(high * 256 + low));
        return;
    }
    if (f.kind == Kind::Custom && f.readItem) {
        f.readItem(item, offset, s);
        return;
    }
    const QString code = item.GetByte(true, offset + f.byte, f.bit, f.bits);
    switch (f.kind) {
    case Kind::Check:
    case Kind::Value:
        store(f, s, code);
        return;
    case Kind::CheckInverted:
        store(f, s, code == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0"));
        return;
    case Kind::Flag:
        store(f, s, code == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"));
        return;
    case Kind::Options: {
        const QString replacement = f.replacement ? tr(f.replacement) : QString();
        if (f.validator && !f.validator(code, f.validatorShows)) {
            repair(f, s, code, replacement);
            return;
        }
        for (const Option& o : f.options)
            if (code == QString::number(o.code)) {
                store(f, s, tr(o.english));
                return;
            }
        if (f.validator)
            store(f, s, code);
        else
            repair(f, s, code, replacement);
        return;
    }
    case Kind::Scaled:
        if (f.checkCode) {
            if (f.validator && !f.validator(code, false))
                repair(f, s, code, QString::fromUtf8(f.replacement ? f.replacement : ""));
            else
                store(f, s, QString::number(code.toLongLong() * f.factor));
            return;
        }
        storeChecked(f, s, QString::number(code.toLongLong() * f.factor));
        return;
    case Kind::Custom:
        if (f.readValue)
            f.readValue(code, s);
        return;
    case Kind::Word:
        return;
    }
}

// The fields a write walk writes: those whose condition holds, or which
// have a fixed value for a failed one (true: written with that value).
std::vector<std::pair<const Field*, bool>> fieldsToWrite(const FieldTable& fields)
{
    std::vector<std::pair<const Field*, bool>> out;
    for (const Field& f : fields) {
        if (f.readOnly)
            continue;
        const bool failed = f.writeIf && !f.writeIf();
        if (failed && !f.writeElse)
            continue;
        out.emplace_back(&f, failed);
    }
    return out;
}

} // namespace

void Gathering(const Store& store, const std::function<void()>& body)
{
    if (!store.gather) {
        body();
        return;
    }
    std::exception_ptr failure;
    store.gather(true);
    try {
        body();
    } catch (...) {
        failure = std::current_exception();
    }
    // A value refused before the failure fails first, as it would have when
    // it was written.
    store.gather(false);
    if (failure)
        std::rethrow_exception(failure);
}

void WalkFields(app::clsItem& item, bool bToItem, const FieldTable& fields, const Store& store, int32_t byteOffset)
{
    const int32_t bytes = item.ByteCount();
    if (bToItem) {
        // Every field must lie inside the item before any is written, so a
        // record past the item's end leaves the item as it was.
        const auto written = fieldsToWrite(fields);
        for (const auto& [f, failed] : written) {
            const int64_t at = int64_t{byteOffset} + f->byte;
            if (at < 0 || at + spanOf(*f) > bytes)
                plat::Raise(plat::ErrNo::SubscriptOutOfRange,
                            QStringLiteral("Byte %1 lies past the end of item %2 (%3 bytes)")
                                .arg(at + spanOf(*f) - 1)
                                .arg(item.intItemNumber())
                                .arg(bytes));
        }
        for (const auto& [f, failed] : written)
            writeField(item, *f, store, byteOffset, failed);
        return;
    }
    int64_t wanted = 0; // end of the furthest field beyond a short item
    const auto ownFunctions = [](const Field& f) {
        return f.validatorShows || ((f.readItem || f.readValue) && !f.storeOnly);
    };
    const auto walk = [&] {
        for (const Field& f : fields) {
            if (f.writeOnly)
                continue;
            if (f.readIf && !f.readIf()) {
                if (f.readElse)
                    codec::store(f, store, f.kind == Kind::Options ? tr(f.readElse) : QString::fromUtf8(f.readElse));
                continue;
            }
            const int64_t end = int64_t{byteOffset} + f.byte + spanOf(f);
            if (end > bytes) {
                wanted = std::max(wanted, end);
                continue;
            }
            if (store.gather && ownFunctions(f)) {
                store.gather(false);
                readField(item, f, store, byteOffset);
                store.gather(true);
            } else {
                readField(item, f, store, byteOffset);
            }
        }
    };
    Gathering(store, walk);
    if (wanted > 0)
        ValidateError(QStringLiteral("Item%1 Length").arg(item.intItemNumber()),
                      QString::number(std::max<int64_t>(0, int64_t{bytes} - byteOffset)),
                      QString::number(wanted - byteOffset));
}

double Number(const QString& text) { return plat::TextToNumber(text); }

// "True" and "False" in any case, else a number (not 0: true); an empty text
// or another one is a type mismatch.
bool IsTrue(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return Number(t) != 0;
}

void SetCodecHooks(CodecHooks h) { hooks() = std::move(h); }

} // namespace app::codec
