// Items 38 and 51 of a network.
//
// Item 38, the short data message presets: five texts of up to 25
// characters, 25 bytes each, a shorter text followed by bytes 00.
//
// Item 51, the network identity: one byte per identity code (bits 0-6);
// bit 7 of the first byte is the network type (0 Regional, 1 National).
// Reading it also holds the zone, area and SIL field lengths that item 8
// stored to the limits of the network type, and keeps no more codes than
// the type allows.
//
// Every run, for either item and in either direction, leaves SDMTable with
// at least five presets. Both items trap their failures in debug runs too.
// The earlier application's (QEL) files have the same layouts under other
// item numbers by their version.
#include "transforms/NetworkIdentityItems.h"

#include "func/LinkState.h"
#include "transforms/QelKit.h"
#include "nls/NLS.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"
#include "validation/Validators.h"

namespace ralun {

namespace {

constexpr int kInformation = 64;
constexpr int kPresets = 5;
constexpr int32_t kPresetBytes = 25;
constexpr int16_t kNetworkIdentityItem = 51;

QVariant valueOf(const plat::dao::Recordset& rs, const QString& field)
{
    const QVariant v = rs.Field(field);
    if (!v.isValid() || v.isNull())
        plat::Raise(plat::ErrNo::InvalidUseOfNull);
    return v;
}

QString defaultPreset(long number) { return QStringLiteral("SDM MSG ") + QString::number(number); }

void addPreset(plat::dao::Recordset& rs, const QString& text)
{
    rs.AddNew();
    rs.SetField(QStringLiteral("Preset"), text);
    rs.Update();
}

// The common last step of every run: the table holds five presets at least.
void completePresets()
{
    plat::dao::Recordset& rs = RecordsetOf(g_rsSDM);
    while (rs.RecordCount() < kPresets)
        addPreset(rs, defaultPreset(rs.RecordCount() + 1));
}

// The presets: five at most, each cut to its 25 bytes, so that a long text
// never runs into the next preset.
void writePresets(app::clsItem& item)
{
    item.CreateItem();
    plat::dao::Recordset& rs = RecordsetOf(g_rsSDM);
    if (rs.RecordCount() == 0) {
        for (int k = 1; k <= kPresets; ++k)
            addPreset(rs, defaultPreset(k));
    }
    rs.MoveFirst();
    for (int32_t k = 0; k < kPresets && !rs.Eof(); ++k, rs.MoveNext()) {
        const QString text = valueOf(rs, QStringLiteral("Preset")).toString().left(kPresetBytes);
        for (int32_t j = 0; j < text.size(); ++j)
            item.SetByte(text.mid(j, 1), false, kPresetBytes * k + j, 0, 8);
    }
}

// The item's presets take the place of those the network held (the
// default data's, which a network starts from).
void readPresets(const app::clsItem& item)
{
    plat::dao::Recordset& rs = RecordsetOf(g_rsSDM);
    rs.Requery(); // the rows the table holds now (an emptying may have gone before)
    if (rs.RecordCount() > 0) {
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            rs.Delete();
        rs.Requery(); // without the deleted rows
    }
    for (int32_t k = 0; k < kPresets; ++k) {
        QString text;
        for (int32_t j = 0; j < kPresetBytes; ++j) {
            const int32_t at = kPresetBytes * k + j;
            if (!item.HoldsBytes(at) || ByteAt(item, at) == 0)
                break;
            text += item.GetByte(false, at, 0, 8);
        }
        addPreset(rs, text.isEmpty() ? defaultPreset(k + 1) : text);
    }
}

QString regional() { return NLSFmt(QStringLiteral("Regional")); }
QString national() { return NLSFmt(QStringLiteral("National")); }

// A network without identity codes has an item of no bytes (and is not
// written to the file).
void writeNetworkIdentity(app::clsItem& item)
{
    plat::dao::Recordset& codes = RecordsetOf(g_rsNetworkIDCode);
    if (codes.Bof() && codes.Eof())
        return;
    codes.MoveLast();
    codes.MoveFirst();
    const long count = codes.RecordCount();
    for (long i = 0; i < count; ++i)
        item.CreateItem();
    const QString type = valueOf(RecordsetOf(g_rsNonGridData), QStringLiteral("NetworkType")).toString();
    if (type != regional())
        SetNumber(item, 1, 0, 7, 1);
    for (int32_t i = 0; !codes.Eof(); ++i, codes.MoveNext())
        item.SetByte(valueOf(codes, QStringLiteral("Code")).toString(), true, i * item.intItemRecordSize(), 0, 7);
    g_DynamicBytes += item.intItemRecordSize() * static_cast<int32_t>(count);
}

// A field length of the network's row as a number; one that is none fails
// the transform.
double lengthOf(const plat::dao::Recordset& row, const QString& field)
{
    return app::codec::Number(valueOf(row, field).toString());
}

QString lengthText(double v) { return QString::number(v, 'g', 15); }

// A field length above the limit of the network type: logged and replaced.
void holdLength(plat::dao::Recordset& row, const QString& field, double limit, const char* label, int replacement)
{
    const double length = lengthOf(row, field);
    if (length > limit) {
        ValidateError(NLSFmt(QString::fromLatin1(label)), lengthText(length), QString::number(replacement));
        row.SetField(field, replacement);
    }
}

void readNetworkIdentity(const app::clsItem& item)
{
    const int32_t n = item.ByteCount();
    const QString type = ByteAt(item, 0, 7, 1) == 0 ? regional() : national();
    const bool isRegional = type == regional();
    const bool isNational = type == national();

    plat::dao::Recordset& row = RecordsetOf(g_rsNonGridData);
    row.Edit();
    row.SetField(QStringLiteral("NetworkType"), type);
    const QString area = QStringLiteral("AreaFieldLength");
    const QString zone = QStringLiteral("ZoneFieldLength");
    if (isRegional)
        holdLength(row, area, 4, "Area Field Length for Regional Network", 4);
    else if (isNational)
        holdLength(row, area, 9, "Area Field Length for National Network", 7);
    if (isRegional)
        holdLength(row, zone, 4, "Zone Field Length for Regional Network", 3);
    else if (isNational)
        holdLength(row, zone, 9, "Zone Field Length for National Network", 3);
    const QString sil = QStringLiteral("SILFieldLength");
    const double silLength = lengthOf(row, sil);
    if (!ValidateSILFieldLength(lengthText(silLength), type)) {
        ValidateError(NLSFmt(QStringLiteral("SIL Field Length for ")) + type + QLatin1Char(' ') +
                          NLSFmt(QStringLiteral("Network")),
                      lengthText(silLength), QStringLiteral("0"));
        row.SetField(sil, 0);
    }
    row.Update();

    plat::dao::Recordset& codes = RecordsetOf(g_rsNetworkIDCode);
    const int limit = isRegional ? 127 : 3;
    for (int32_t i = 0; i < n; ++i) {
        int code = ByteAt(item, i, 0, 7);
        if (!ValidateNumericRange(QString::number(code), 0, limit, 0, true)) {
            ValidateError(NLSFmt(QStringLiteral("Network Identity Code")), QString::number(code), QStringLiteral("1"));
            code = 1;
        }
        codes.AddNew();
        codes.SetField(QStringLiteral("Code"), code);
        codes.Update();
    }
    if (!ValidateNetworkIDCodeCount(type, static_cast<int16_t>(codes.RecordCount()), true))
        NLSMsgBox(NLSFmt(QStringLiteral("The maximum number of Network Identity Codes for this Network Type has been "
                                        "exceeded.  The excess will be deleted.")),
                  kInformation);
    while (!ValidateNetworkIDCodeCount(type, static_cast<int16_t>(codes.RecordCount()), false)) {
        if (codes.RecordCount() == 0)
            break;
        codes.MoveLast();
        codes.Delete();
    }
}

// Which layout a run converts: the data files choose it by the item
// number; QEL files hold the network identity in item 38 below version
// 0201 and in item 51 from it on, the presets in item 38 from 0205 on, and
// nothing in item 38 from 0201 to 0204.
enum class Layout { Identity, Presets, None };

Layout byItemNumber(const app::clsItem& item)
{
    return item.intItemNumber() == kNetworkIdentityItem ? Layout::Identity : Layout::Presets;
}

Layout byQelVersion(const app::clsItem& item)
{
    const int v = QelVersionNumber();
    if (item.intItemNumber() == kNetworkIdentityItem || v < 201)
        return Layout::Identity;
    return v >= 205 ? Layout::Presets : Layout::None;
}

bool networkItem(const char* location, app::clsItem& item, bool toItem, Layout (*layoutOf)(const app::clsItem&))
{
    // Trapped whatever the debug setting says.
    return TrunkedTransformAlwaysTrapped(location, [&] {
        const Layout layout = layoutOf(item);
        if (layout == Layout::Identity)
            toItem ? writeNetworkIdentity(item) : readNetworkIdentity(item);
        else if (layout == Layout::Presets)
            toItem ? writePresets(item) : readPresets(item);
        completePresets();
    });
}

} // namespace

bool TransformItem38(app::clsItem& item, bool ToItem)
{
    return networkItem("Item38 Transformation Function", item, ToItem, byItemNumber);
}

bool QELItem38(app::clsItem& item, bool ToItem)
{
    return networkItem("QELItem38 Transformation Function", item, ToItem, byQelVersion);
}

KV_REGISTER_TRUNKED_TRANSFORM(38, TransformItem38);
KV_REGISTER_QEL_TRANSFORM(38, QELItem38);

} // namespace ralun
