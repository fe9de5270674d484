// Item 31, the radio's user-defined menu, and item 32, its short menu. Both
// write their entries in one style: a byte of two 4-bit part lengths, the
// entry's code and flag bits, then the texts, each ended by the byte 254.
//
// Item 31: byte 0 the number of entries, then per entry
//   p      bits 0-3 first part length (text 1 + 4), bits 4-7 second part
//          length (text 2 + 1, 0 without a second text)
//   p+1    bits 0-5 function code (function entry) or AcceptPtr, bit 6 set
//          on a function entry, bit 7 PartialString
//   p+2    bits 0-5 DeclinePtr, bit 6 EOL, bit 7 SOL
//   p+3    text 1 and 254, then text 2 and 254 when present.
// Item 32: byte 0 the number of entries (at most 3), then per entry
//   p      bits 0-3 first part length (text 1 + 3), bits 4-7 text 2 + 1 or 0
//   p+1    bits 0-5 function code, bit 7 on the first entry, bit 6 on the last
//   p+2    text 1 and 254, then text 2 and 254 when present.
#include "Globals.h"
#include "common/Application.h"
#include "data/DataFunc.h"
#include "data/UserMenu.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "transforms/FieldCodec.h"
#include "transforms/MenuItems.h"
#include "transforms/Transforms.h"

#include <array>

namespace mavek {

namespace {

using Rs = plat::dao::Recordset;

constexpr int kEndOfText = 254;
constexpr int kMaxNodes = 40;

plat::dao::Database& db()
{
    if (!g_DB)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *g_DB;
}

// Writes a number into bits of a byte, or a text one character a byte and
// its end mark; both give the next free byte.
void put(app::clsItem& item, int32_t byte, long value, int16_t bit = 0, int16_t bits = 8)
{
    item.SetByte(QString::number(value), true, byte, bit, bits);
}
int32_t putText(app::clsItem& item, int32_t p, const QString& text)
{
    for (const QChar c : text)
        item.SetByte(QString(c), false, p++, 0, 8);
    put(item, p++, kEndOfText);
    return p;
}
long get(const app::clsItem& item, int32_t byte, int16_t bit = 0, int16_t bits = 8)
{
    return item.GetByte(true, byte, bit, bits).toLong();
}
QString getText(const app::clsItem& item, int32_t p, int32_t length)
{
    QString text;
    for (int32_t i = 0; i < length; ++i)
        text += item.GetByte(false, p + i, 0, 8);
    return text;
}

void cut(app::clsItem& item, int32_t bytes)
{
    item.setStrItem(item.strItem().left(2 * bytes));
    g_DynamicBytes1 += bytes;
}

long number(const Rs& rs, const char* field) { return rs.Field(QString::fromLatin1(field)).toLongLong(); }
QString text(const Rs& rs, const char* field) { return rs.Field(QString::fromLatin1(field)).toString(); }

QString modelName() { return app::AppGetRadioModel(g_RadioModel); }

// --- Item 31 ---------------------------------------------------------------------------

void buildMenu(app::clsItem& item)
{
    // Only the entries of the current model: an always-on entry of another
    // model keeps a position from an earlier layout but is not in this
    // model's menu.
    const auto rows = db().OpenRecordset(
        QStringLiteral("SELECT * FROM [UserDefinedMenu] WHERE [PositionInItem] > 0 AND [Checked] = 1 AND "
                       "[DatabaseVersion] <= ? AND ModelList LIKE ? ESCAPE '\\' ORDER BY [PositionInItem] ASC;"),
        plat::dao::Dynaset, {DatabaseVersionNumber(), MenuModelPattern()});
    if (rows->Eof()) {
        item.setStrItem({});
        return;
    }
    rows->MoveLast();
    const long count = rows->RecordCount();
    rows->MoveFirst();
    put(item, 0, count);
    int32_t p = 1;
    for (; !rows->Eof(); rows->MoveNext()) {
        const QString first = text(*rows, "MenuString1");
        QString second = text(*rows, "MenuString2");
        if (second.isEmpty() && number(*rows, "MaxMenuStringSize2") > 0)
            second = QStringLiteral(" ");
        put(item, p, first.size() + 4, 0, 4);
        if (!second.isEmpty())
            put(item, p, second.size() + 1, 4, 4);
        const long function = number(*rows, "IsFunction");
        if (function > 0) {
            put(item, p + 1, 1, 6, 1);
            put(item, p + 1, function, 0, 6);
        } else {
            put(item, p + 1, number(*rows, "AcceptPtr"), 0, 6);
        }
        put(item, p + 1, number(*rows, "PartialString"), 7, 1);
        put(item, p + 2, number(*rows, "DeclinePtr"), 0, 6);
        put(item, p + 2, number(*rows, "EOL"), 6, 1);
        put(item, p + 2, number(*rows, "SOL"), 7, 1);
        p = putText(item, p + 3, first);
        if (!second.isEmpty())
            p = putText(item, p, second);
    }
    cut(item, p);
}

// The entries of the item as nodes 1 to n; a malformed item (more than 40
// entries, an entry running past the item's end) fails the read.
int readNodes(const app::clsItem& item)
{
    for (UserMenuNode& node : g_UserMenuNodes)
        node = UserMenuNode{};
    const int32_t size = item.ByteCount();
    int n = 0;
    for (int32_t p = 1; p < size;) {
        if (++n > kMaxNodes)
            plat::Raise(plat::ErrNo::SubscriptOutOfRange, QStringLiteral("More than 40 menu entries"));
        UserMenuNode& node = g_UserMenuNodes[static_cast<size_t>(n)];
        node.String1Length = static_cast<int16_t>(get(item, p, 0, 4));
        node.String2Length = static_cast<int16_t>(get(item, p, 4, 4));
        const int32_t length = node.String1Length + node.String2Length;
        if (node.String1Length < 4 || p + length > size)
            plat::Raise(plat::ErrNo::SubscriptOutOfRange, QStringLiteral("Menu entry beyond the item"));
        node.AcceptPtr = static_cast<int16_t>(get(item, p + 1, 0, 6));
        node.FlagBit6 = static_cast<int16_t>(get(item, p + 1, 6, 1));
        node.FlagBit7 = static_cast<int16_t>(get(item, p + 1, 7, 1));
        node.DeclinePtr = static_cast<int16_t>(get(item, p + 2, 0, 6));
        node.EOL = static_cast<int16_t>(get(item, p + 2, 6, 1));
        node.SOL = static_cast<int16_t>(get(item, p + 2, 7, 1));
        node.MenuString1 = getText(item, p + 3, node.String1Length - 4);
        if (node.String2Length > 0)
            node.MenuString2 = getText(item, p + node.String1Length, node.String2Length - 1);
        p += length;
    }
    return n;
}

std::unique_ptr<Rs> functionRow(int16_t function)
{
    return db().OpenRecordset(QStringLiteral("SELECT * FROM [UserDefinedMenu] WHERE [IsFunction] = ?;"), plat::dao::Dynaset,
                              {function});
}

enum class Walk { Found, Invalid };

// The function node below a submenu node, following the first-child
// pointers; depth counts the nodes walked, the submenu node being 1. A node
// pointing at itself, or a walk longer than the menu can be (it goes round in
// a circle), makes the menu invalid.
Walk walkToFunction(int node, int& functionNode, int& depth)
{
    depth = 1;
    for (int steps = 0;; ++steps) {
        const int next = g_UserMenuNodes[static_cast<size_t>(node)].AcceptPtr;
        if (next == node || steps >= kMaxNodes)
            return Walk::Invalid;
        if (next < 1 || next > kMaxNodes)
            plat::Raise(plat::ErrNo::SubscriptOutOfRange, QStringLiteral("Menu pointer outside 1 to 40"));
        node = next;
        ++depth;
        if (g_UserMenuNodes[static_cast<size_t>(node)].FlagBit6)
            break;
    }
    functionNode = node;
    return Walk::Found;
}

bool readMenu(const app::clsItem& item)
{
    // A malformed item fails before the working menu is touched.
    const int count = readNodes(item);
    LoadDefaultUserDefinedMenu();
    db().Execute(QStringLiteral("UPDATE [UserDefinedMenu] SET [Checked] = 0 WHERE CheckedAlways = 0;"));
    db().Execute(QStringLiteral("UPDATE [UserDefinedMenu] SET [PositionInItem] = 0 WHERE Checked = 0;"));

    const QString model = modelName();
    for (int i = 1; i <= count; ++i) {
        const UserMenuNode& node = g_UserMenuNodes[static_cast<size_t>(i)];
        std::unique_ptr<Rs> row;
        if (node.FlagBit6) {
            row = functionRow(node.AcceptPtr);
        } else {
            int functionNode = 0;
            int depth = 0;
            if (walkToFunction(i, functionNode, depth) == Walk::Invalid) {
                NLSMsgBox(NLSFmt(QStringLiteral("The user defined menu contains invalid items and will be reset to defaults.")), 48);
                LoadDefaultUserDefinedMenu();
                return true;
            }
            row = functionRow(g_UserMenuNodes[static_cast<size_t>(functionNode)].AcceptPtr);
            for (int up = 1; up < depth && !row->Eof(); ++up)
                row = db().OpenRecordset(QStringLiteral("SELECT * FROM [UserDefinedMenu] WHERE [MenuKey] = ?;"),
                                         plat::dao::Dynaset, {text(*row, "Parent")});
        }
        if (row->Eof()) {
            NLSMsgBox(NLSFmt(QStringLiteral("The user defined menu contains invalid data that has been ignored.")), 48);
            continue;
        }
        if (!text(*row, "ModelList").contains(model, Qt::CaseInsensitive))
            continue;
        row->Edit();
        row->SetField(QStringLiteral("Checked"), 1);
        row->SetField(QStringLiteral("MenuString1"), node.MenuString1);
        row->SetField(QStringLiteral("MenuString2"), node.String2Length == 0 ? QString() : node.MenuString2);
        row->SetField(QStringLiteral("AcceptPtr"), node.AcceptPtr);
        row->SetField(QStringLiteral("DeclinePtr"), node.DeclinePtr);
        row->SetField(QStringLiteral("PositionInItem"), i);
        row->SetField(QStringLiteral("EOL"), node.EOL);
        row->SetField(QStringLiteral("SOL"), node.SOL);
        row->Update();
    }

    // The layout sets pointers and marks but never clears them: what the
    // file and the defaults left behind goes first.
    db().Execute(QStringLiteral(
        "UPDATE [UserDefinedMenu] SET [PositionInItem] = 0, [AcceptPtr] = 0, [DeclinePtr] = 0, [SOL] = 0, [EOL] = 0;"));
    BuildMenuPtrs();
    return true;
}

// --- Item 32 ---------------------------------------------------------------------------

constexpr std::array<const char*, 3> kShortMenuSlots = {"ShortMenuFunction1", "ShortMenuFunction2", "ShortMenuFunction3"};

long slotFunction(const char* key)
{
    const QString v = GetStaticData(QString::fromLatin1(key));
    if (v.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0)
        return 0;
    return static_cast<long>(codec::Number(v));
}

void buildShortMenu(app::clsItem& item, bool onFunctionKey3)
{
    std::vector<int16_t> functions;
    if (onFunctionKey3)
        for (const char* slot : kShortMenuSlots)
            if (const long f = slotFunction(slot); f > 0)
                functions.push_back(static_cast<int16_t>(f));
    if (functions.empty()) {
        item.setStrItem({});
        return;
    }
    put(item, 0, static_cast<long>(functions.size()));
    int32_t p = 1;
    for (size_t i = 0; i < functions.size(); ++i) {
        const QString first = ReturnShortMenuPartString(functions[i], 1);
        const QString second = ReturnShortMenuPartString(functions[i], 2);
        put(item, p, first.size() + 3, 0, 4);
        if (!second.isEmpty())
            put(item, p, second.size() + 1, 4, 4);
        put(item, p + 1, functions[i], 0, 6);
        if (i == 0)
            put(item, p + 1, 1, 7, 1);
        if (i + 1 == functions.size())
            put(item, p + 1, 1, 6, 1);
        p = putText(item, p + 2, first);
        if (!second.isEmpty())
            p = putText(item, p, second);
    }
    cut(item, p);
}

// The entries' codes; an entry is its two lengths' bytes from its first
// byte, at least the two bytes before its text and the 254 ending it.
std::array<long, 3> readShortMenuCodes(const app::clsItem& item)
{
    const int32_t size = item.ByteCount();
    const auto beyond = [] {
        plat::Raise(plat::ErrNo::SubscriptOutOfRange, QStringLiteral("Short-menu entry beyond the item"));
    };
    if (size < 1)
        beyond();
    const long count = get(item, 0);
    if (count > 3)
        plat::Raise(plat::ErrNo::SubscriptOutOfRange, QStringLiteral("More than three short-menu entries"));
    std::vector<long> codes;
    int32_t p = 0;
    for (long i = 0; i < count; ++i) {
        if (p + 1 >= size)
            beyond();
        const long first = get(item, p + 1, 0, 4);
        const long length = first + get(item, p + 1, 4, 4);
        if (first < 3 || p + 1 + length > size)
            beyond();
        codes.push_back(get(item, p + 2, 0, 6));
        p += static_cast<int32_t>(length);
    }
    // The filled keep the functions in their order, the empty ones (code 0)
    // taken out and the filled left over cleared.
    std::array<long, 3> filled{};
    size_t used = 0;
    for (const long code : codes)
        if (code != 0)
            filled[used++] = code;
    return filled;
}

void readShortMenu(const app::clsItem& item)
{
    const std::array<long, 3> filled = readShortMenuCodes(item);
    const QString shortMenuKey = NLSFmt(QStringLiteral("Short Menu Key"));
    if (!IsFunctionKeyAssigned(shortMenuKey))
        return;
    if (filled[0] != 0) {
        for (size_t i = 0; i < filled.size(); ++i)
            SetStaticData(QString::fromLatin1(kShortMenuSlots[i]), QString::number(filled[i]));
        SetStaticData(QStringLiteral("optFunctionKey3"), QStringLiteral("128"));
        return;
    }
    for (const char* key : FunctionKeySettings()) {
        const QString k = QString::fromLatin1(key);
        if (ReturnFuncKeyString(GetStaticData(k)).compare(shortMenuKey, Qt::CaseInsensitive) == 0)
            SetStaticData(k, QStringLiteral("0"));
    }
}

} // namespace

const std::array<const char*, 3>& ShortMenuSlots() { return kShortMenuSlots; }
void BuildUserMenu(app::clsItem& item) { buildMenu(item); }
bool ReadUserMenu(const app::clsItem& item) { return readMenu(item); }
void BuildShortMenu(app::clsItem& item, bool onFunctionKey3) { buildShortMenu(item, onFunctionKey3); }
std::array<long, 3> ReadShortMenuCodes(const app::clsItem& item) { return readShortMenuCodes(item); }

int32_t UserMenuEnd(const app::clsItem& item)
{
    const int32_t size = item.ByteCount();
    if (size < 1)
        return 1;
    int32_t p = 1;
    for (long i = get(item, 0); i > 0; --i) {
        if (p >= size)
            return size + 1;
        const long first = get(item, p, 0, 4);
        if (first < 4)
            return size + 1; // an entry shorter than its own head
        p += static_cast<int32_t>(first + get(item, p, 4, 4));
    }
    return p;
}

int32_t ShortMenuEnd(const app::clsItem& item)
{
    const int32_t size = item.ByteCount();
    if (size < 1)
        return 1;
    int32_t p = 1;
    for (long i = get(item, 0); i > 0; --i) {
        if (p >= size)
            return size + 1;
        const long first = get(item, p, 0, 4);
        if (first < 3)
            return size + 1; // an entry shorter than its own head
        p += static_cast<int32_t>(first + get(item, p, 4, 4));
    }
    return p;
}

bool TransformItem31(app::clsItem& item, bool bToItem)
{
    bool result = true;
    const bool ran = codec::RunTransform("Item31 Transformation Function", false, [&] {
        if (bToItem)
            buildMenu(item);
        else
            result = readMenu(item);
    });
    return ran && result;
}

bool TransformItem32(app::clsItem& item, bool bToItem)
{
    return codec::RunTransform("Item32 Transformation Function", false, [&] {
        if (bToItem)
            buildShortMenu(item, GetStaticData(QStringLiteral("optFunctionKey3")) == QLatin1String("128"));
        else
            readShortMenu(item);
    });
}

KV_REGISTER_TRANSFORM(31, TransformItem31);
KV_REGISTER_TRANSFORM(32, TransformItem32);

} // namespace mavek
