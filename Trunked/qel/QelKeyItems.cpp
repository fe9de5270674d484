// QEL item 26, the function keys, the short menu and the SOS override of
// the current network, and the radio's user-defined menu (QEL item 51,
// which the files of later QEL versions number 54 and 57).
//
// Item 26 by the QEL version: the six keys in bytes 0 to 5; from 0206 the
// external keys' short presses in bytes 6 and 7; two reserved bytes; from
// 0200 the three short-menu entries (an entry's menu offset in bits 0-6,
// bit 7 set while the short menu is on); from 0210 the key that cancels an
// SOS call. The earlier application's key codes are mapped both ways; its
// code 2 (the HMS handset mode) has no function here and is noted once
// for the network.
#include "qel/QelItems.h"
#include "transforms/QelKit.h"

#include "func/RadioMenu.h"
#include "nls/NLS.h"
#include "transforms/KeyMenuChannelItems.h"
#include "transforms/Transforms.h"

#include <array>

namespace ralun {

namespace {

constexpr int kHandsetModeCode = 2;

constexpr std::array<const char*, 6> kKeys{"FuncKey1Long",         "FuncKey2Long",        "FuncKey1Short",
                                           "FuncKey2Short",        "ExternalFuncKey1Long", "ExternalFuncKey2Long"};
constexpr std::array<const char*, 2> kExternalShortKeys{"ExternalFuncKey1Short", "ExternalFuncKey2Short"};
constexpr std::array<const char*, 3> kShortMenu{"ShortMenu1", "ShortMenu2", "ShortMenu3"};

// Where the fields of a version lie.
struct Layout {
    int v;
    bool externalShort() const { return v >= 206; }
    bool shortMenu() const { return v >= 200; }
    bool cancelOverride() const { return v >= 210; }
    int32_t keyBytes() const { return externalShort() ? 8 : 6; }
    int32_t shortMenuByte() const { return keyBytes() + 2; }
    int32_t overrideByte() const { return shortMenuByte() + 3; }
};

QString column(plat::dao::Recordset& rs, const char* key) { return rs.Field(QString::fromLatin1(key)).toString(); }

// A key column on export: a null field fails the transform.
QString keyCode(plat::dao::Recordset& rs, const char* key)
{
    const QVariant v = rs.Field(QString::fromLatin1(key));
    if (v.isNull())
        plat::Raise(plat::ErrNo::InvalidUseOfNull);
    return IndexToQELKeyCode(QString::number(ReturnFuncKeyValue(v.toString())));
}

bool shortMenuOn(plat::dao::Recordset& rs) { return StoredFlagSet(column(rs, "ShortMenuMode")); }

void writeKeys(app::clsItem& item, const Layout& l)
{
    plat::dao::Recordset& rs = RecordsetOf(g_rsNonGridData);
    for (size_t k = 0; k < kKeys.size(); ++k)
        item.SetByte(keyCode(rs, kKeys[k]), true, static_cast<int32_t>(k), 0, 8);
    if (l.shortMenu())
        ComputeOffsets(QStringLiteral("QELItem51 ComputeOffsets"));
    if (l.externalShort()) {
        for (size_t k = 0; k < kExternalShortKeys.size(); ++k)
            item.SetByte(keyCode(rs, kExternalShortKeys[k]), true, static_cast<int32_t>(6 + k), 0, 8);
    }
    if (l.shortMenu() && shortMenuOn(rs)) {
        for (size_t k = 0; k < kShortMenu.size(); ++k) {
            const auto byte = static_cast<int32_t>(l.shortMenuByte() + static_cast<int32_t>(k));
            SetNumber(item, ReturnMenuValue(column(rs, kShortMenu[k]), true), byte, 0, 7);
            SetNumber(item, 1, byte, 7, 1);
        }
    }
    if (l.cancelOverride())
        SetNumber(item, ReturnLongPressFuncNumber(column(rs, "CancelSOSOverride")), l.overrideByte());
}

void readKeys(const app::clsItem& item, const Layout& l)
{
    plat::dao::Recordset& rs = RecordsetOf(g_rsNonGridData);
    const auto keyName = [&](int32_t byte) {
        return ReturnFuncKeyString(QELKeyCodeToIndex(static_cast<int16_t>(ByteAt(item, byte))));
    };
    rs.Edit();
    for (size_t k = 0; k < kKeys.size(); ++k)
        rs.SetField(QString::fromLatin1(kKeys[k]), keyName(static_cast<int32_t>(k)));
    if (l.externalShort()) {
        for (size_t k = 0; k < kExternalShortKeys.size(); ++k)
            rs.SetField(QString::fromLatin1(kExternalShortKeys[k]), keyName(static_cast<int32_t>(6 + k)));
    }
    const QString none = NLSFmt(QStringLiteral("None"));
    rs.SetField(QStringLiteral("TopKeyShort"), none);
    rs.SetField(QStringLiteral("TopKeyLong"), none);
    if (l.shortMenu()) {
        // The short menu is on when an entry in use names a menu entry, off
        // when the entries in use name none, and as it was when no entry is
        // in use.
        bool inUse = false;
        bool named = false;
        for (size_t k = 0; k < kShortMenu.size(); ++k) {
            const auto byte = static_cast<int32_t>(l.shortMenuByte() + static_cast<int32_t>(k));
            const auto offset = static_cast<int16_t>(ByteAt(item, byte, 0, 7));
            if (ByteAt(item, byte, 7, 1) == 1) {
                inUse = true;
                named = named || offset != 0;
            }
            rs.SetField(QString::fromLatin1(kShortMenu[k]), ReturnMenuString(offset));
        }
        if (inUse)
            rs.SetField(QStringLiteral("ShortMenuMode"), named ? QStringLiteral("1") : QStringLiteral("0"));
        if (shortMenuOn(rs))
            rs.SetField(QStringLiteral("TopKeyShort"), NLSFmt(QStringLiteral("Short Menu Key")));
    }
    if (l.cancelOverride())
        rs.SetField(QStringLiteral("CancelSOSOverride"),
                    ReturnLongPressFuncString(static_cast<int16_t>(ByteAt(item, l.overrideByte()))));
    rs.Update();

    // The HMS handset mode on any key of the version, noted once for the
    // network however often the item is read.
    bool handset = false;
    for (int32_t byte = 0; byte < l.keyBytes(); ++byte)
        handset = handset || (item.HoldsBytes(byte) && ByteAt(item, byte) == kHandsetModeCode);
    const QString note = NLSFmt(QStringLiteral("Network ")) + QString::number(g_CurrentNetwork) +
                         NLSFmt(QStringLiteral(" - HMS Handset Mode")) + QStringLiteral("**");
    if (handset && !g_QELUnsupported.contains(note))
        g_QELUnsupported += note;
}

} // namespace

bool QELItem26(app::clsItem& item, bool toItem)
{
    return TrunkedTransformAlwaysTrapped("QELItem26 Transformation Function", [&] {
        const Layout l{QelVersionNumber()};
        if (toItem)
            writeKeys(item, l);
        else
            readKeys(item, l);
    });
}

bool QELItem51(app::clsItem& item, bool toItem)
{
    return UserMenuItem("QELItem51 Transformation Function", item, toItem, UserMenuForm::Qel);
}

KV_REGISTER_QEL_TRANSFORM(26, QELItem26);
KV_REGISTER_QEL_TRANSFORM(51, QELItem51);

} // namespace ralun
