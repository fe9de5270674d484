// Item 49: the group list of the current network with the groups'
// selective-scan memberships. The earlier application's (QEL) files have
// 4-byte records without the scan byte below their version 0206 and no
// priority bits below 0208; their scan lists name a group by its row, the
// scan byte of a record not in use is not read, and a member that finds its
// list full is logged. A group number becomes an MPT 1327 prefix and
// ident by the network's dialling scheme: CPSX through the LMS numbering,
// Nokia ANN through the ANN numbering, the other schemes through the fleet's
// group base.
#include "transforms/GroupAddressItem.h"

#include "func/DAOLib.h"
#include "transforms/QelKit.h"
#include "func/LinkState.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"
#include "validation/Numbering.h"

namespace ralun {

namespace {

// The record layout of a file.
struct Layout {
    bool qel = false;
    // Bytes per record, the step with which both directions move through the item. It must agree
    // with scan: a record without byte 4 is 4 bytes long.
    int32_t record = 5;
    bool scan = true;     // byte 4, the scan lists
    bool priority = true; // its bits 4-7
};

// Picks the layout that both directions follow. Version 207, for example, gives 5-byte records
// with a scan byte but no priority bits, while 205 gives 4-byte records with neither. A file that
// is not QEL keeps the defaults of the struct.
Layout layoutOf(bool qel)
{
    if (!qel)
        return {};
    const int v = QelVersionNumber();
    return {true, v >= 206 ? 5 : 4, v >= 206, v >= 208};
}
// The scan byte has one half for the lists and one for their priority bits, so more than four
// lists would not fit into it.
constexpr int kLists = 4;
constexpr int kPositions = 16;

// Flags of a record (byte 3).
constexpr int kUserSelectable = 1;
// Prefix and ident then stand for themselves: reading stores them unchanged, without working out a
// group number, unless the network is CPSX, which does not look at this bit.
constexpr int kExplicit = 2;
// Reading creates a group row only for a record with this bit. Building sets it for each stored
// group and leaves it clear in the filler records.
constexpr int kInUse = 4;
constexpr int kScan = 8;
constexpr int kPermanent = 64;
constexpr int kDynamic = 128;

// Choices are stored in the grid as translated labels, so comparisons and stored values both go
// through this and must use the same English key.
QString tr(const char* english) { return NLSFmt(QString::fromLatin1(english)); }

// A null field comes back as an empty string, which is what the isEmpty tests below rely on.
QString text(const plat::dao::Recordset& rs, const char* field) { return rs.Field(QString::fromLatin1(field)).toString(); }

// A stored number in the 16-bit range the numbering works in.
int16_t whole(const QString& value) { return plat::TextToWhole<int16_t>(value); }
int16_t whole(int64_t value) { return plat::ToWhole<int16_t>(static_cast<double>(value)); }

// What the network's row says about its numbering.
struct Network {
    // A reference to the live row, not a copy: number() and smallModel() read it at each call,
    // while the three flags are fixed when the object is built.
    plat::dao::Recordset& row;
    bool cpsx;
    bool ann;
    bool priorityScan;

    explicit Network(plat::dao::Recordset& rs)
        : row(rs),
          cpsx(text(rs, "DiallingScheme") == tr("CPSX")),
          ann(text(rs, "DiallingScheme") == tr("Nokia ANN")),
          priorityScan(StoredFlagSet(text(rs, "EnablePriorityScan")))
    {
    }
    int16_t number(const char* field) const { return whole(text(row, field)); }
    bool smallModel() const { return text(row, "ANNNumberingModel") == tr("Small"); }
};

// The selective-scan lists address their 16 positions by column, after the
// row's ID.
QString positionField(const plat::dao::Recordset& rs, int position)
{
    // With columns ID, A, B and so on, position 0 is A; without a leading ID column, position 0 is
    // the first column itself.
    const QStringList fields = rs.Fields();
    const int first = !fields.isEmpty() && fields.front().compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0 ? 1 : 0;
    if (first + position >= fields.size())
        plat::Raise(plat::ErrNo::DbItemNotFound);
    return fields[first + position];
}

// Since 0 means empty, the numbers put into a list have to start at 1, as the record and row
// counters here do.
int positionValue(const plat::dao::Recordset& rs, int position)
{
    const QVariant v = rs.Field(positionField(rs, position));
    return v.isNull() ? 0 : v.toInt(); // an empty position holds no group
}

// --- Building ----------------------------------------------------------------

struct Address {
    int16_t prefix = 0;
    int32_t ident = 0; // the item holds 0 to 65535
    int flags = 0;
};

// Splits the dialled number by its length. 23412901 gives prefix 234, fleet 12 and group 901;
// 12901 takes the prefix from the network; 901 takes prefix and fleet from it. Each longer form
// adds a flag: 2 + 16 with a fleet, 2 + 16 + 32 with a prefix as well.
Address cpsxAddress(const plat::dao::Recordset& group, const Network& net)
{
    const int64_t n = plat::TextToWhole(text(group, "GroupNumber"), INT32_MIN, INT32_MAX);
    Address a;
    int16_t p = 0;
    int16_t f = 0;
    const int16_t g = whole(n % 1000);
    if (n > 99999) {
        p = whole(n / 100000);
        f = whole((n / 1000) % 100);
        a.flags = kExplicit + 16 + 32;
    } else if (n > 999) {
        p = net.number("FleetNumberPrefix");
        f = whole(n / 1000);
        a.flags = kExplicit + 16;
    } else {
        p = net.number("FleetNumberPrefix");
        f = net.number("FleetIndNumber");
    }
    // A group part of 0, or a negative one, has no LMS number and gives ident 0.
    a.ident = g > 0 ? ConvertLMSNumber(RecordsetOf(g_rsFleetStructGrid), p, f, g) : int16_t{0};
    // The item holds the prefix less 200, so 234 is written as 34; readCpsxGroup adds the 200
    // again.
    a.prefix = whole(int64_t{p} - 200);
    return a;
}

// Needs a lead, a fleet and a number that starts with 9, and outside the small model a prefix too.
// Otherwise the address stays 0/0, which readAnnGroup turns back into a group without a number.
Address annAddress(plat::dao::Recordset& group, const Network& net)
{
    Address a;
    const QString number = text(group, "GroupNumber");
    const bool small = net.smallModel();
    if ((text(group, "GroupANNPre").isEmpty() && !small) || text(group, "GroupANNFt").isEmpty() ||
        text(group, "GroupANNLead").isEmpty() || number.isEmpty() || !number.startsWith(QLatin1Char('9')))
        return a;
    // The small model has no prefix of its own, so "0" is stored in the group's row before the
    // fields are read for the conversion. Building the item therefore changes the grid, which is
    // why this parameter is not const.
    if (small) {
        group.Edit();
        group.SetField(QStringLiteral("GroupANNPre"), QStringLiteral("0"));
        group.Update();
    }
    const QString pre = text(group, "GroupANNPre");
    const QString fleet = text(group, "GroupANNFt");
    const QString size = ReturnFleetSize(pre, fleet, -1, -1);
    QString prefix = QStringLiteral("0");
    QString ident = QStringLiteral("0");
    ANN2PrefixIdent(size, text(group, "GroupANNLead"), pre, fleet, number, prefix, ident);
    a.prefix = whole(prefix);
    a.ident = whole(ident);
    return a;
}

// Each step of 1 in the fleet's group base moves the idents by 2. With base 2005, group 95 gives
// 95 - 90 + 2 * 5 = 15. An empty, zero or negative number leaves ident 0.
Address fleetGroupAddress(const plat::dao::Recordset& group, const Network& net)
{
    Address a;
    a.prefix = whole(int64_t{net.number("FleetNumberPrefix")} - 200);
    // An empty group number is no number within the fleet.
    const QString numberText = text(group, "GroupNumber").trimmed();
    const int16_t number = numberText.isEmpty() ? int16_t{0} : whole(numberText);
    if (number > 0) {
        // Two-digit group numbers count from 90, longer ones from 900.
        const int k = number < 100 ? 90 : 900;
        a.ident = whole(int64_t{number} - k + 2 * (int64_t{net.number("FleetGrpNumber")} - 2000));
    }
    return a;
}

int userProgrammingFlags(const plat::dao::Recordset& group)
{
    const QString prog = text(group, "GroupUserProg");
    if (prog == tr("User Selectable"))
        return kUserSelectable;
    if (prog == tr("Scan"))
        return kScan;
    if (prog == tr("User Selectable + Scan"))
        return kUserSelectable + kScan;
    if (prog == tr("Permanent"))
        return kPermanent;
    // A dynamic group that already has a number or address also carries the permanent bit, 128 +
    // 64 = 192. Any text other than "0" in one of the three fields counts as given.
    if (prog == tr("Dynamic")) {
        const auto given = [&](const char* f) { return text(group, f) != QLatin1String("0"); };
        return kDynamic + (given("GroupNumber") || given("GroupPrefix") || given("GroupIdent") ? kPermanent : 0);
    }
    return 0;
}

// The lists (bits 0-3) that hold the group's record number, and the lists
// whose priority position holds it (bits 4-7) while priority scan is on.
int scanByte(const Network& net, int record, const Layout& layout)
{
    plat::dao::Recordset& scan = RecordsetOf(g_rsSelectiveScan);
    if (rsEmptySet(scan))
        return 0;
    // If record 3 stands at position 0 of the second list and priority scan is on, the byte is 2 +
    // 32 = 34; at a later position it is 2. All positions are looked through, so a priority entry
    // and a normal one both count.
    int value = 0;
    scan.MoveFirst();
    for (int list = 0; list < kLists; ++list) {
        // Moving at the start of a pass rather than at its end avoids a step beyond the fourth
        // list.
        if (list > 0)
            scan.MoveNext(); // fewer than four lists fail here
        for (int position = 0; position < kPositions; ++position) {
            if (positionValue(scan, position) != record)
                continue;
            value |= 1 << list;
            if (position == 0 && net.priorityScan && layout.priority)
                value |= 1 << (4 + list);
        }
    }
    return value;
}

// Writes one record for each group in grid order, then fills up to the network's maximum. The
// counter numbers the records from 1, and the scan lists are searched for that number, so the
// order of the grid decides the memberships.
void writeGroups(app::clsItem& item, const Layout& layout)
{
    const Network net(RecordsetOf(g_rsNonGridData));
    plat::dao::Recordset& groups = RecordsetOf(g_rsGroupGrid);
    item.setStrItem(QString());
    int32_t b = 0;
    int record = 0;
    if (!rsEmptySet(groups)) {
        groups.MoveFirst();
        while (!groups.Eof()) {
            ++record;
            item.CreateItem();
            Address a;
            // The order of the tests matters: CPSX looks only at the dialled number, and on other
            // networks a stored ident takes precedence over any number the scheme could convert.
            if (net.cpsx)
                a = cpsxAddress(groups, net);
            else if (text(groups, "GroupIdent") != QLatin1String("0"))
                a = {whole(text(groups, "GroupPrefix")),
                     static_cast<int32_t>(plat::TextToWhole(text(groups, "GroupIdent"), INT32_MIN, INT32_MAX)),
                     kExplicit};
            else if (net.ann)
                a = annAddress(groups, net);
            else
                a = fleetGroupAddress(groups, net);
            const int flags = a.flags + userProgrammingFlags(groups) + kInUse;
            SetNumber(item, a.prefix, b);
            // The ident goes high byte first: 4660 becomes 18 and 52.
            SetNumber(item, a.ident / 256, b + 1);
            SetNumber(item, a.ident - 256 * (a.ident / 256), b + 2);
            SetNumber(item, flags, b + 3);
            if (layout.scan)
                SetNumber(item, scanByte(net, record, layout), b + 4);
            // Building advances b by the layout's record length, so after the loops it is the full
            // length of the item in bytes.
            b += layout.record;
            groups.MoveNext();
        }
    }
    // Filler records follow only when there are fewer groups than the maximum; a longer grid is
    // written in full.
    const int16_t maxGroups = net.number("MaxNumberOfGroups");
    for (int n = record; n < maxGroups; ++n) {
        item.CreateItem();
        // A filler record is user selectable but not in use, so reading skips it as a group. On a
        // CPSX network no flag is written at all.
        if (!net.cpsx)
            SetNumber(item, 1, b + 3);
        b += layout.record;
    }
    // The item text has two characters per byte; whatever lies beyond the last record is cut off.
    item.setStrItem(item.strItem().left(2 * static_cast<qsizetype>(b)));
    g_DynamicBytes += maxGroups * item.intItemRecordSize();
}

// --- Reading -----------------------------------------------------------------

void setGroup(plat::dao::Recordset& group, const QString& number, const QString& prefix, const QString& ident)
{
    // Only sets fields: the caller must have opened the row with AddNew or Edit and must call
    // Update afterwards.
    group.SetField(QStringLiteral("GroupNumber"), number);
    group.SetField(QStringLiteral("GroupPrefix"), prefix);
    group.SetField(QStringLiteral("GroupIdent"), ident);
}

void readCpsxGroup(plat::dao::Recordset& group, const Network& net, int16_t prefix, int32_t ident)
{
    plat::dao::Recordset& structure = RecordsetOf(g_rsFleetStructGrid);
    const int16_t dialled = whole(int64_t{prefix} + 200);
    int16_t large = 0;
    int16_t medium = 0;
    int16_t small = 0;
    // The counts of large, medium and small fleets under this prefix come first, because
    // GetLMSRangeLimits needs them to place the ident in a fleet.
    GetLMSCounts(structure, dialled, large, medium, small);
    int16_t fleet = 0;
    int16_t unit = 0;
    GetLMSRangeLimits(ident, fleet, unit, large, medium, small);
    if (unit < 900 && unit != 0)
        unit = 0; // an individual number is no group
    QString number;
    // Stores the shortest form that is still unique for this network. For prefix 234, fleet 12 and
    // unit 901 that is "901" in the own fleet, "12901" in another fleet of the own prefix, and
    // "23412901" elsewhere.
    if (dialled == net.number("FleetNumberPrefix") && fleet == net.number("FleetIndNumber"))
        number = QString::number(unit);
    else if (dialled == net.number("FleetNumberPrefix"))
        number = QString::number(fleet) + QString::number(unit);
    else
        number = QString::number(dialled) + QString::number(fleet) + QString::number(unit);
    setGroup(group, number, QStringLiteral("0"), QStringLiteral("0"));
}

void readAnnGroup(plat::dao::Recordset& group, const Network& net, int16_t prefix, int32_t ident)
{
    // Ident 0 is what building writes for an incomplete number, so it is not converted; the three
    // ANN parts are emptied.
    if (ident == 0) {
        setGroup(group, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
        for (const char* f : {"GroupANNLead", "GroupANNPre", "GroupANNFt"})
            group.SetField(QString::fromLatin1(f), QString());
        return;
    }
    QString size, lead, annPrefix, fleet, unit;
    Convert1327GroupToANN(QString::number(prefix), QString::number(ident), text(net.row, "ANNNumberingModel"), size,
                          lead, annPrefix, fleet, unit);
    setGroup(group, unit, QStringLiteral("0"), QStringLiteral("0"));
    group.SetField(QStringLiteral("GroupANNLead"), lead);
    group.SetField(QStringLiteral("GroupANNPre"), annPrefix);
    group.SetField(QStringLiteral("GroupANNFt"), fleet);
}

// Reverses fleetGroupAddress. The record does not tell which base was used, so it is chosen by the
// fleet's highest group number.
void readFleetGroup(plat::dao::Recordset& group, const Network& net, int16_t prefix, int32_t ident)
{
    if (ident == 0) {
        setGroup(group, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
        return;
    }
    const int16_t highest = net.number("MaxGrpNumberInFleet");
    const int base = highest < 100 ? 90 : 900;
    // With a highest number of 99 and fleet base 2005, ident 15 gives 15 + 90 - 10 = 95. Ident 40
    // would give 120, which is above 99, and is kept as an explicit address.
    const int64_t n = int64_t{ident} + base - 2 * (int64_t{net.number("FleetGrpNumber")} - 2000);
    if (n >= base && n <= highest)
        setGroup(group, QString::number(n), QStringLiteral("0"), QStringLiteral("0"));
    else // outside the fleet's group numbers: an explicit address
        setGroup(group, QStringLiteral("0"), QString::number(prefix), QString::number(ident));
}

// Dynamic is tested before permanent because a dynamic group with a number has both bits: 192
// reads as "Dynamic". Flags with none of these bits read as "Permanent".
QString userProgramming(int flags)
{
    if ((flags & kUserSelectable) && (flags & kScan))
        return tr("User Selectable + Scan");
    if (flags & kUserSelectable)
        return tr("User Selectable");
    if (flags & kScan)
        return tr("Scan");
    if (flags & kDynamic)
        return tr("Dynamic");
    return tr("Permanent");
}

// Puts the record number (in a QEL file the group's row) into the lists
// its byte 4 names.
void readMemberships(const Network& net, int membership, int record, const Layout& layout)
{
    // The four list rows must already exist; readGroups adds them at its first record.
    plat::dao::Recordset& scan = RecordsetOf(g_rsSelectiveScan);
    for (int list = 0; list < kLists; ++list) {
        if (!(membership & (1 << list)))
            continue;
        scan.MoveFirst();
        // Move counts from the current row, so each pass goes back to the first row before it
        // steps to its list.
        scan.Move(list);
        int position = -1;
        // A priority member goes to position 0 whatever stands there, so the last record with this
        // bit keeps the place.
        if (layout.priority && (membership & (1 << (4 + list)))) {
            position = 0;
        } else {
            // While priority scan is on, position 0 is kept free for the priority member and
            // ordinary members start at position 1. The search ends at the first empty position.
            for (int p = net.priorityScan && layout.priority ? 1 : 0; p < kPositions && position < 0; ++p)
                if (positionValue(scan, p) == 0)
                    position = p;
        }
        if (position < 0) {
            // A full list takes no further member.
            if (layout.qel)
                ValidateError(NLSFmt(QStringLiteral("Scan List")) + QLatin1Char(' ') + QString::number(list + 1),
                              QString::number(record), NLSFmt(QStringLiteral("NONE")));
            continue;
        }
        scan.Edit();
        scan.SetField(positionField(scan, position), record);
        scan.Update();
    }
}

void addEmptyLists(bool toFour)
{
    plat::dao::Recordset& scan = RecordsetOf(g_rsSelectiveScan);
    // A QEL file only tops the table up: with three lists present, one is added. Otherwise four
    // new rows are added whatever the table holds.
    for (int list = toFour ? static_cast<int>(scan.RecordCount()) : 0; list < kLists; ++list) {
        scan.AddNew();
        for (int p = 0; p < kPositions; ++p)
            scan.SetField(positionField(scan, p), 0);
        scan.Update();
    }
}

// Appends a group for each record in use and then enters its memberships. Existing groups are left
// as they are, and the scan lists are filled in the order of the records, which decides who gets
// the free positions.
void readGroups(const app::clsItem& item, const Layout& layout)
{
    const Network net(RecordsetOf(g_rsNonGridData));
    plat::dao::Recordset& groups = RecordsetOf(g_rsGroupGrid);
    const int32_t bytes = item.ByteCount();
    // A cut last record reads its missing bytes as 0.
    const auto byteAt = [&](int32_t b) { return b < bytes ? ByteAt(item, b) : 0; };
    int record = 0;
    // Starts at the groups already stored, so that it stays the row number of the group added
    // last.
    int row = static_cast<int>(groups.RecordCount());
    for (int32_t b = 0; b < bytes; b += layout.record) {
        ++record;
        const int16_t prefix = whole(byteAt(b));
        const int32_t ident = 256 * byteAt(b + 1) + byteAt(b + 2);
        const int flags = byteAt(b + 3);
        // A record not in use adds no group, but it has already been counted in record, so the two
        // counters drift apart from here on.
        if (flags & kInUse) {
            groups.AddNew();
            if (net.cpsx)
                readCpsxGroup(groups, net, prefix, ident);
            else if (flags & kExplicit)
                setGroup(groups, QStringLiteral("0"), QString::number(prefix), QString::number(ident));
            else if (net.ann)
                readAnnGroup(groups, net, prefix, ident);
            else
                readFleetGroup(groups, net, prefix, ident);
            groups.SetField(QStringLiteral("GroupUserProg"), userProgramming(flags));
            groups.Update();
            ++row;
        }
        if (!layout.scan)
            continue;
        // The lists are added once, before the first membership is entered. An item without bytes
        // adds none.
        if (record == 1)
            addEmptyLists(layout.qel);
        // If records 1 and 3 are in use, 2 is not, and the grid was empty, the group of record 3
        // is entered in the lists as 3 here, but as 2 in a QEL file.
        if (!layout.qel)
            readMemberships(net, byteAt(b + 4), record, layout);
        else if (flags & kInUse)
            readMemberships(net, byteAt(b + 4), row, layout);
    }
}

} // namespace

// Item 49 reports its failures in a debug run too.
bool TransformItem49(app::clsItem& item, bool ToItem)
{
    return TrunkedTransformAlwaysTrapped("Item49 Transformation Function", [&] {
        if (ToItem)
            writeGroups(item, layoutOf(false));
        else
            readGroups(item, layoutOf(false));
    });
}

bool QELItem49(app::clsItem& item, bool ToItem)
{
    // The layout is worked out inside the trapped call at each run, so it follows the version of
    // the QEL file being handled then.
    return TrunkedTransformAlwaysTrapped("QELItem49 Transformation Function", [&] {
        if (ToItem)
            writeGroups(item, layoutOf(true));
        else
            readGroups(item, layoutOf(true));
    });
}

// Both transforms have the number 49 but are registered separately, one for the program's own
// files and one for QEL files.
KV_REGISTER_TRUNKED_TRANSFORM(49, TransformItem49);
KV_REGISTER_QEL_TRANSFORM(49, QELItem49);

} // namespace ralun
