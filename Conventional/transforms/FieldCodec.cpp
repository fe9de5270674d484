#include "transforms/FieldCodec.h"

#include "Globals.h"
#include "pagefunc/CommonFunc.h"
#include "platform/Error.h"
#include "shell/NLS.h"

#include <cmath>

namespace mavek::codec {

namespace {

QString tr(const char* english) { return NLSFmt(QString::fromUtf8(english)); }

void writeCode(app::clsItem& item, const Field& f, int32_t offset, const QString& numberText)
{
    item.SetByte(numberText, true, static_cast<int16_t>(offset + f.byte), f.bit, f.bits);
}

void writeCode(app::clsItem& item, const Field& f, int32_t offset, int code)
{
    // Writing 0 adds nothing; the field stays as the zero record left it.
    if (code != 0)
        writeCode(item, f, offset, QString::number(code));
}

// The value of a field for writing, with the missing-key rule.
QString valueOf(const Field& f, const Store& store)
{
    QString v = f.key ? store.get(QString::fromLatin1(f.key)) : QString();
    if (f.missingAs && v == QLatin1String("X"))
        v = QString::fromLatin1(f.missingAs);
    return v;
}

// A number of the database as a double; a text that is none fails the
// transform (type mismatch).
double numberOf(const QString& text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok)
        plat::Raise(plat::ErrNo::TypeMismatch);
    return d;
}

void writeField(app::clsItem& item, const Field& f, const Store& store, int32_t offset)
{
    const QString v = valueOf(f, store);
    switch (f.kind) {
    case Kind::Check:
        if (v == QLatin1String("1"))
            writeCode(item, f, offset, 1);
        return;
    case Kind::CheckInverted:
        if (v == QLatin1String("0"))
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
            NLSMsgBox(NLSFmt(QString::fromUtf8(f.unmatchedMessage),
                             QStringList{QString::fromUtf8(f.unmatchedArgument ? f.unmatchedArgument : "")}),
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
        const double q = std::nearbyint(numberOf(v) / f.factor);
        writeCode(item, f, offset, QString::number(static_cast<long long>(q)));
        return;
    }
    case Kind::Custom:
        if (f.writeValue) {
            const QString code = f.writeValue(store);
            if (!code.isEmpty() && code != QLatin1String("0"))
                writeCode(item, f, offset, code);
        }
        return;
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
        ValidateError(QString::fromUtf8(f.label), bad, replacement);
    store(f, s, replacement);
}

void readField(app::clsItem& item, const Field& f, const Store& s, int32_t offset)
{
    const QString code = item.GetByte(true, static_cast<int16_t>(offset + f.byte), f.bit, f.bits);
    switch (f.kind) {
    case Kind::Check:
    case Kind::Value:
        store(f, s, code);
        return;
    case Kind::CheckInverted:
        store(f, s, code == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0"));
        return;
    case Kind::Options: {
        for (const Option& o : f.options)
            if (code == QString::number(o.code)) {
                store(f, s, tr(o.english));
                return;
            }
        repair(f, s, code, f.replacement ? tr(f.replacement) : QString());
        return;
    }
    case Kind::Scaled: {
        const QString value = QString::number(code.toLongLong() * f.factor);
        if (f.validator && !f.validator(value, false)) {
            repair(f, s, value, QString::fromUtf8(f.replacement ? f.replacement : ""));
            return;
        }
        store(f, s, value);
        return;
    }
    case Kind::Custom:
        if (f.readValue)
            f.readValue(code, s);
        return;
    }
}

} // namespace

void WalkFields(app::clsItem& item, bool bToItem, const FieldTable& fields, const Store& store, int32_t byteOffset)
{
    for (const Field& f : fields) {
        if (bToItem) {
            if (f.readOnly || (f.writeIf && !f.writeIf()))
                continue;
            writeField(item, f, store, byteOffset);
        } else {
            if (f.writeOnly)
                continue;
            if (f.readIf && !f.readIf()) {
                if (f.readElse)
                    codec::store(f, store,
                                 f.kind == Kind::Options ? tr(f.readElse) : QString::fromUtf8(f.readElse));
                continue;
            }
            readField(item, f, store, byteOffset);
        }
    }
}

std::function<bool()> VersionAbove(int version)
{
    return [version] { return DatabaseVersionNumber() > version; };
}
std::function<bool()> VersionBelow(int version)
{
    return [version] { return DatabaseVersionNumber() < version; };
}
std::function<bool()> VersionFrom(int version)
{
    return [version] { return DatabaseVersionNumber() >= version; };
}

} // namespace mavek::codec
