// Item 56: the radio's fixed messages, back to back, each ended by 0xFE, in
// the order of the message list of the record format being written and in
// the language of CommonData.RadioMessageLanguage. Message number n is the
// n-th row of UserDefinedRadioMessages.
#include "transforms/RadioMessagesItem.h"

#include "platform/Error.h"

#include "data/ReferenceTables.h"
#include "func/LinkState.h"
#include "transforms/QelKit.h"
#include "nls/NLS.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"

namespace ralun {

namespace {

constexpr int kCritical = 16;
constexpr int kTerminator = 254;

struct Language {
    const char* name;
    const char* column;
};
// In the order they are tried.
constexpr Language kLanguages[] = {
    {"English", "RMEnglish"}, {"French", "RMFrench"},         {"German", "RMGerman"},
    {"Spanish", "RMSpanish"}, {"Portuguese", "RMPortuguese"}, {"Italian", "RMItalian"},
};

// The column of the stored language (compared with the names translated in
// the interface language of the moment), or null.
const char* columnOf(const QString& language)
{
    for (const Language& l : kLanguages)
        if (language == NLSFmt(QString::fromLatin1(l.name)))
            return l.column;
    return nullptr;
}

bool holdsText(const QVariant& v) { return !v.isNull() && !v.toString().isEmpty(); }

// The marks of the message the record set stands on, put around its text.
QString marked(plat::dao::Recordset& rs, QString text)
{
    if (holdsText(rs.Field(QStringLiteral("RMLeadingChar"))))
        text.prepend(QLatin1Char(' '));
    if (holdsText(rs.Field(QStringLiteral("RMTrailingChar"))))
        text.append(QLatin1Char(':'));
    return text;
}

// The messages of the list that the map chooses (after the maps are
// loaded); a language of no known name falls back to English, with its
// warning for every message or, in the earlier application's files, once.
void write(app::clsItem& item, const std::vector<int16_t>* (*mapOf)(), bool warnOnce)
{
    const QString language = RecordsetOf(g_rsCommonData).Field(QStringLiteral("RadioMessageLanguage")).toString();
    LoadRadioMessageMaps();
    const std::vector<int16_t>* list = mapOf();
    if (!list)
        plat::Raise(plat::ErrNo::SubscriptOutOfRange);
    plat::dao::Recordset& rs = RecordsetOf(g_rsUserDefinedRadioMessages);
    const char* column = columnOf(language);

    int32_t position = 0;
    bool warned = false;
    for (const int16_t n : *list) {
        rs.MoveFirst();
        rs.Move(n - 1);
        if (rs.Eof())
            plat::Raise(plat::ErrNo::DbNoCurrentRecord);
        QString text;
        if (column) {
            const QVariant value = rs.Field(QString::fromLatin1(column));
            if (value.isNull())
                plat::Raise(plat::ErrNo::InvalidUseOfNull);
            text = value.toString();
        } else {
            if (!warned || !warnOnce)
                NLSMsgBox(NLSFmt(QStringLiteral("No such language type, [Item 50]")), kCritical);
            warned = true;
            // The radio still gets a text: the English one.
            text = rs.Field(QStringLiteral("RMEnglish")).toString();
        }
        text = marked(rs, text);
        for (const QChar c : text)
            item.SetByte(QString(c), false, position++, 0, 8);
        SetNumber(item, kTerminator, position++);
    }
    // Bytes past the item's end were refused one by one; the item ends
    // where the last message ended, or at its end.
    item.setStrItem(item.strItem().left(2 * position));
    g_DynamicBytes += item.ByteCount();
}

// Never read: a read only warns.
void warnOfRead()
{
    NLSMsgBox(NLSFmt(QStringLiteral("Item %0:s Radio Messages is being read. It should not be."),
                     QStringList{QStringLiteral("50")}),
              kCritical, QStringLiteral("Transform Functions, Item 50"));
}

const std::vector<int16_t>* formatMap() { return RadioMessageMapForFormat(FormatVersionNumber()); }

// The earlier application's files from version 0203 on share one list.
const std::vector<int16_t>* qelMap() { return RadioMessageMapForQEL(QelVersionNumber()); }

} // namespace

bool QelRadioMessageTextsOfProgram(QStringList& texts)
{
    texts.clear();
    try {
        LoadRadioMessageMaps();
        const std::vector<int16_t>* list = qelMap();
        if (!list)
            return false;
        const char* column =
            columnOf(RecordsetOf(g_rsCommonData).Field(QStringLiteral("RadioMessageLanguage")).toString());
        plat::dao::Recordset& rs = RecordsetOf(g_rsUserDefinedRadioMessages);
        for (const int16_t n : *list) {
            rs.MoveFirst();
            rs.Move(n - 1);
            if (rs.Eof())
                return false;
            texts << marked(rs, rs.Field(QString::fromLatin1(column ? column : "RMEnglish")).toString());
        }
        return true;
    } catch (const plat::VbError&) {
        // Not reported: messages that cannot be read give no texts, and what
        // is not there is not compared.
        return false;
    }
}

bool TransformItem56(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item50 Transformation Function", [&] {
        if (ToItem)
            write(item, formatMap, false);
        else
            warnOfRead();
    });
}

bool QELItem50(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("QELItem50 Transformation Function", [&] {
        if (ToItem)
            write(item, qelMap, true);
        else
            warnOfRead();
    });
}

KV_REGISTER_TRUNKED_TRANSFORM(56, TransformItem56);
KV_REGISTER_QEL_TRANSFORM(50, QELItem50);

} // namespace ralun
