// Item 30, the radio's display messages: after the bytes 0 and 254, one entry
// per position of the radio-message map of the data's version, either 254
// alone (an empty position) or the message's characters and 254. The texts
// come from UserDefinedRadioMessages in the radio-message language.
#include "Globals.h"
#include "data/DataFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "transforms/FieldCodec.h"
#include "transforms/MenuItems.h"
#include "transforms/Transforms.h"
#include "validation/RadioMessageMaps.h"

namespace mavek {

namespace {

constexpr int kEndOfText = 254;

// The message map of the data's version: 1 below 102, 2 for 102, 3 from 103.
const std::vector<int16_t>& currentMap()
{
    const int version = DatabaseVersionNumber();
    return g_RadioMessageMaps[version < 102 ? 1 : version == 102 ? 2 : 3];
}

struct LanguageColumn {
    const char* language;
    const char* column;
};
constexpr LanguageColumn kColumns[] = {
    {"English", "RMEnglish"}, {"French", "RMFrench"},   {"German", "RMGerman"},
    {"Spanish", "RMSpanish"}, {"Italian", "RMItalian"}, {"Portuguese", "RMPortuguese"},
};

// The text column of the language (its translated name, compared exactly);
// null when it names none of them.
const char* columnOf(const QString& language)
{
    for (const LanguageColumn& c : kColumns)
        if (language == NLSFmt(QString::fromLatin1(c.language)))
            return c.column;
    return nullptr;
}

// The text of the message row the record set stands on, its marks put
// around it.
QString markedText(plat::dao::Recordset& messages, const char* column)
{
    QString text = messages.Field(QString::fromLatin1(column)).toString();
    if (!messages.Field(QStringLiteral("RMLeadingChar")).toString().isEmpty())
        text.prepend(QLatin1Char(' '));
    const QString trailing = messages.Field(QStringLiteral("RMTrailingChar")).toString();
    if (!trailing.isEmpty())
        text.append(trailing == QLatin1String(":") ? QLatin1Char(':') : QLatin1Char(' '));
    return text;
}

} // namespace

bool RadioMessageTexts(const std::vector<int16_t>& map, QStringList& texts)
{
    texts.clear();
    if (!g_rsUserDefinedRadioMessages || map.empty())
        return false;
    try {
        const char* column = columnOf(GetStaticData(QStringLiteral("cboRadioMessageLanguage")));
        const auto messages = g_rsUserDefinedRadioMessages->Clone();
        const bool noMessages = messages->RecordCount() == 0;
        for (const int16_t row : map) {
            if (row == kNoRadioMessage || noMessages) {
                texts << QString();
                continue;
            }
            messages->MoveFirst();
            messages->Move(row - 1);
            if (messages->Eof())
                return false;
            texts << markedText(*messages, column ? column : "RMEnglish");
        }
        return true;
    } catch (const plat::VbError&) {
        // Not reported: messages that cannot be read give no texts, and the
        // QEL import then notes none passed over.
        return false;
    }
}

void BuildRadioMessages(app::clsItem& item, const std::vector<int16_t>& map, LanguageWarning warning)
{
    const QString language = GetStaticData(QStringLiteral("cboRadioMessageLanguage"));
    SetStaticData(QStringLiteral("MaxNumberOfRadioMessages"), QString::number(static_cast<long>(map.size()) - 1));
    // A language that names no column writes the English texts (the
    // program's first language), after saying so.
    const char* column = columnOf(language);
    const bool unknownLanguage = column == nullptr;
    if (unknownLanguage)
        column = "RMEnglish";
    bool warned = false;

    if (!g_rsUserDefinedRadioMessages)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    const auto messages = g_rsUserDefinedRadioMessages->Clone();
    // Without message rows every position is empty.
    const bool noMessages = messages->RecordCount() == 0;

    item.SetByte(QStringLiteral("0"), true, 0, 0, 8);
    item.SetByte(QString::number(kEndOfText), true, 1, 0, 8);
    int32_t p = 2;
    for (const int16_t row : map) {
        if (row == kNoRadioMessage || noMessages) {
            item.SetByte(QString::number(kEndOfText), true, p++, 0, 8);
            continue;
        }
        if (unknownLanguage && !(warned && warning == LanguageWarning::Once))
            NLSMsgBox(NLSFmt(QStringLiteral("No such language type. %0:s"), QStringList{QStringLiteral("[Item 30]")}), 64);
        warned = true;
        messages->MoveFirst();
        messages->Move(row - 1); // past the last row: no current record
        const QString text = markedText(*messages, column);
        for (const QChar c : text)
            item.SetByte(QString(c), false, p++, 0, 8);
        item.SetByte(QString::number(kEndOfText), true, p++, 0, 8);
    }
    item.setStrItem(item.strItem().left(2 * p));
    g_Item30DataSize = static_cast<int16_t>(p);
    g_DynamicBytes1 += p;
}

bool TransformItem30(app::clsItem& item, bool bToItem)
{
    return codec::RunTransform("Item30 Transformation Function", false, [&] {
        if (bToItem) {
            BuildRadioMessages(item, currentMap(), LanguageWarning::EachMessage);
            return;
        }
        NLSMsgBox(NLSFmt(QStringLiteral("Item %0:s Radio Messages is being read. It should not be."), QStringList{QStringLiteral("30")}),
                  16, QStringLiteral("Transform Functions, Item 30"));
    });
}

int32_t RadioMessagesEnd(const app::clsItem& item)
{
    const std::vector<int16_t>& map = currentMap();
    const int32_t bytes = item.ByteCount();
    // Before the maps are loaded there is no layout to measure it by.
    if (map.empty())
        return bytes;
    if (bytes < 2)
        return 2;
    size_t entries = 0;
    for (int32_t p = 2; p < bytes; ++p)
        if (item.GetByte(true, p, 0, 8).toInt() == kEndOfText && ++entries == map.size())
            return p + 1;
    return bytes + 1;
}

KV_REGISTER_TRANSFORM(30, TransformItem30);

} // namespace mavek
