// The numbering items of a network. The database keeps the numbers as the
// user dials them under the network's dialling scheme; the radio keeps MPT
// 1327 prefixes and idents. Writing converts by the scheme (Nokia ANN and
// CPSX with their own arithmetic, every other scheme with the MPT 1343
// fleet numbers); reading always decodes with the MPT 1343 arithmetic, and
// for CPSX the fleet structure item, read last, renumbers from the idents
// that items 2, 10 and 12 left behind.
#include "transforms/NumberingItems.h"
#include "transforms/QelKit.h"

#include "func/Conversions.h"
#include "func/LinkState.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"
#include "validation/Int16.h"
#include "validation/Numbering.h"

#include <QVariant>

#include <cstdint>

namespace ralun {

namespace {

using app::codec::Field;
using app::codec::FieldTable;
using app::codec::Kind;
using app::codec::Store;

plat::dao::Recordset& nonGrid() { return RecordsetOf(g_rsNonGridData); }

// A field of the network's row as text (a null field reads as the empty
// text).
QString text(const char* name)
{
    const QVariant v = nonGrid().Field(QString::fromLatin1(name));
    return v.isNull() ? QString() : v.toString();
}

// A field of the network's row where a number is needed: a null field is
// an invalid use of Null, a text that is no number a type mismatch.
double number(const char* name)
{
    const QVariant v = nonGrid().Field(QString::fromLatin1(name));
    if (v.isNull())
        plat::Raise(plat::ErrNo::InvalidUseOfNull);
    return plat::TextToNumber(v.toString());
}

// A field of the network's row as a 16-bit Integer (a fraction goes to the
// nearest whole number, halves to the even one).
int16_t integer(const char* name) { return int16::FromValue(nonGrid().Field(QString::fromLatin1(name))); }

using int16::Checked;

// An edit of a row that only save() stores: a failure before it cancels
// the edit, so the shared record set keeps no half-assigned row.
class RowEdit {
public:
    explicit RowEdit(plat::dao::Recordset& rs) : m_rs(rs) { m_rs.Edit(); }
    ~RowEdit()
    {
        if (!m_saved && m_rs.EditMode() != plat::dao::EditNone)
            m_rs.CancelUpdate();
    }
    RowEdit(const RowEdit&) = delete;
    RowEdit& operator=(const RowEdit&) = delete;
    void save()
    {
        m_rs.Update();
        m_saved = true;
    }

private:
    plat::dao::Recordset& m_rs;
    bool m_saved = false;
};

bool schemeIs(const char* english) { return text("DiallingScheme") == NLSFmt(QString::fromLatin1(english)); }

// The first member number of a fleet whose highest number is x: 20 for a
// two-digit fleet (below 100), 200 otherwise.
int16_t firstMember(double x) { return x < 100 ? 20 : 200; }

// The base ident of the MPT 1343 fleet number F: (F - 2000) x 2.
int16_t fleetBase(int16_t fleet) { return Checked(Checked(fleet - 2000) * 2); }

// A 16-bit number into two bytes, high byte first; extraHigh is added to
// the high byte (a flag in its bit 7). A byte SetByte cannot take (a
// negative ident) is refused with its message and stays 0.
void writeWord(app::clsItem& item, int32_t value, int32_t byte, int32_t extraHigh = 0)
{
    const int32_t high = ShiftRight(value, 8);
    SetNumber(item, high + extraHigh, byte);
    SetNumber(item, value - 256 * high, byte + 1);
}

// Two bytes, high byte first, as a 16-bit Integer (a high byte of 128 or
// more overflows).
int16_t readWord(const app::clsItem& item, int32_t byte)
{
    return Checked(static_cast<int32_t>(ShiftLeft(ByteAt(item, byte), 8)) + ByteAt(item, byte + 1));
}

// --- Item 1: the fleet prefix -------------------------------------------------

void writePrefix(app::clsItem& item)
{
    if (schemeIs("Nokia ANN")) {
        QString prefix = text("ANNPrefix");
        if (prefix.isEmpty() || prefix == QLatin1String(" "))
            prefix = QStringLiteral("0");
        item.SetByte(prefix, true, 0, 0, 8);
        return;
    }
    SetNumber(item, Checked(integer("FleetNumberPrefix") - 200), 0);
}

void readPrefix(const app::clsItem& item)
{
    plat::dao::Recordset& rs = nonGrid();
    RowEdit edit(rs);
    rs.SetField(QStringLiteral("Network"), static_cast<int>(g_CurrentNetwork));
    const int prefix = ByteAt(item, 0, 0, 7);
    rs.SetField(QStringLiteral("FleetNumberPrefix"), QString::number(prefix + 200));
    rs.SetField(QStringLiteral("ANNPrefix"), QString::number(prefix));
    edit.save();
}

// --- Item 2: own ident and the fleet's individual idents ----------------------

struct Idents {
    int32_t own = 0;
    int32_t base = 0;
    int32_t highest = 0;
    int32_t lowestCall = 0;
    int32_t highestCall = 0;
};

// The ident of an individual number of the fleet counted from the base
// ident: base + n - first member number; 0 stays 0 (no number).
int32_t memberIdent(int16_t base, const char* field)
{
    const int16_t n = integer(field);
    if (n == 0)
        return 0;
    return Checked(Checked(base + n) - firstMember(n));
}

// The ident of the fleet's highest individual number, as every scheme but
// CPSX has it.
int32_t highestIdent()
{
    const int16_t m = integer("MaxIndNumberInFleet");
    return Checked(Checked(fleetBase(integer("FleetIndNumber")) + m) - firstMember(m));
}

Idents fleetNumberIdents()
{
    Idents ids;
    const int16_t base = fleetBase(integer("FleetIndNumber"));
    // The own ident is taken on the stored values and made a number after.
    ids.own = static_cast<int32_t>(
        plat::ToWhole<int32_t>(base + number("RadioUnitID") - firstMember(number("MaxIndNumberInFleet"))));
    ids.base = base;
    ids.highest = highestIdent();
    ids.lowestCall = memberIdent(base, "RangeIndMin");
    ids.highestCall = memberIdent(base, "RangeIndMax");
    return ids;
}

// Nokia ANN: the own ident and the base ident from the radio's ANN number;
// the highest ident and the call ranges as the fleet-number schemes have
// them, from that base.
Idents annIdents()
{
    const QString prefix = text("ANNPrefix");
    const QString fleet = text("ANNFleet");
    const QString leading = text("ANNLeadingDigit");
    const QString unit = text("ANNRadioUnitID");
    const QString size = ReturnFleetSize(prefix, fleet, -1, -1);
    QString outPrefix;
    QString outIdent;
    ANN2PrefixIdent(size, leading, prefix, fleet, unit, outPrefix, outIdent);
    Idents ids;
    ids.own = int16::FromText(outIdent);
    const int16_t base = int16::FromText(GetIBI(size, leading, prefix, fleet, unit));
    ids.base = base;
    ids.highest = highestIdent();
    ids.lowestCall = memberIdent(base, "RangeIndMin");
    ids.highestCall = memberIdent(base, "RangeIndMax");
    return ids;
}

// CPSX: the LMS idents of the radio's unit (also the base) and of the
// fleet's highest unit number; a call range that is set runs from the own
// ident to the highest.
Idents lmsIdents()
{
    plat::dao::Recordset& fs = RecordsetOf(g_rsFleetStructGrid);
    const int16_t fleet = integer("FleetIndNumber");
    const int16_t prefix = integer("FleetNumberPrefix");
    Idents ids;
    ids.own = ConvertLMSNumber(fs, prefix, fleet, integer("RadioUnitID"));
    ids.base = ids.own;
    ids.highest = ConvertLMSNumber(fs, prefix, fleet, GetLMSFleetBase(fs, prefix, fleet));
    ids.lowestCall = integer("RangeIndMin") == 0 ? 0 : ids.own;
    ids.highestCall = integer("RangeIndMax") == 0 ? 0 : ids.highest;
    return ids;
}

void writeIdents(app::clsItem& item)
{
    Idents ids;
    if (schemeIs("Nokia ANN"))
        ids = annIdents();
    else if (schemeIs("CPSX"))
        ids = lmsIdents();
    else
        ids = fleetNumberIdents();
    writeWord(item, ids.own, 0);
    writeWord(item, ids.base, 2);
    writeWord(item, ids.highest, 4, number("MaxIndNumberInFleet") < 100 ? 128 : 0);
    writeWord(item, ids.lowestCall, 6);
    writeWord(item, ids.highestCall, 8);
}

// n = ident - base + first member number, kept when it lies among the
// fleet's member numbers (20 to 89, or 200 to 899).
bool memberNumber(int32_t ident, int32_t base, bool twoDigit, int32_t& n)
{
    n = ident - base + (twoDigit ? 20 : 200);
    return twoDigit ? (n >= 20 && n <= 89) : (n >= 200 && n <= 899);
}

QString unprocessed(int32_t value)
{
    return NLSFmt(QStringLiteral("%0:s [unprocessed]"), QStringList{QString::number(value)});
}

// A call-range ident of bytes at `byte`: 0 for none, else the member
// number, or the repair logged under the label.
void readCallRange(plat::dao::Recordset& rs, const app::clsItem& item, int32_t byte, const char* field,
                   const char* label, bool twoDigit, int32_t base, const char* twoDigitSet,
                   const char* threeDigitSet)
{
    const int16_t v = readWord(item, byte);
    const QString key = QString::fromLatin1(field);
    int32_t n = 0;
    if (v == 0) {
        rs.SetField(key, 0);
    } else if (memberNumber(v, base, twoDigit, n)) {
        rs.SetField(key, QString::number(n));
    } else {
        const QString set = QString::fromLatin1(twoDigit ? twoDigitSet : threeDigitSet);
        ValidateError(NLSFmt(QString::fromLatin1(label)), unprocessed(v), set);
        rs.SetField(key, set);
    }
}

void readIdents(const app::clsItem& item)
{
    plat::dao::Recordset& rs = nonGrid();
    RowEdit edit(rs);
    const int32_t own = ByteAt(item, 0, 0, 7) * 256 + ByteAt(item, 1);
    g_OwnIdent = own;
    const int32_t base = ByteAt(item, 2) * 256 + ByteAt(item, 3);
    g_IndBaseIdent = base;
    g_ReadIndBaseIdent = QString::number(base);

    const bool twoDigit = ByteAt(item, 4, 7, 1) == 1;
    const int32_t highest = ByteAt(item, 4, 0, 7) * 256 + ByteAt(item, 5);
    int32_t n = 0;
    int32_t maxInFleet = 0;
    if (memberNumber(highest, base, twoDigit, n)) {
        maxInFleet = n;
    } else {
        maxInFleet = twoDigit ? 89 : 899;
        ValidateError(QStringLiteral("Highest Ind Num in Fleet"), QString::number(highest) + QStringLiteral("[unprocessed]"),
                      QString::number(maxInFleet));
    }
    rs.SetField(QStringLiteral("MaxIndNumberInFleet"), QString::number(maxInFleet));

    readCallRange(rs, item, 6, "RangeIndMin", "Lowest Call Ident", twoDigit, base, "20", "200");
    readCallRange(rs, item, 8, "RangeIndMax", "Highest Call Ident", twoDigit, base, "89", "899");

    const bool ownTwoDigit = maxInFleet < 100;
    if (memberNumber(own, base, ownTwoDigit, n)) {
        rs.SetField(QStringLiteral("RadioUnitID"), n);
    } else {
        const int32_t set = ownTwoDigit ? 20 : 200;
        ValidateError(NLSFmt(QStringLiteral("Own Ident")), unprocessed(own), QString::number(set));
        rs.SetField(QStringLiteral("RadioUnitID"), set);
    }
    rs.SetField(QStringLiteral("FleetIndNumber"), base / 2.0 + 2000);
    edit.save();
}

// --- Item 4: the fleet's group idents -----------------------------------------

// A group number of the fleet as an ident from the group base G: 0 stays
// 0, a two-digit number counts from 90, a three-digit one from 900.
int32_t groupIdent(int16_t v, int16_t g)
{
    if (v == 0)
        return 0;
    return Checked(Checked(v - (v < 100 ? 90 : 900)) + g);
}

// Nokia ANN: the group base ident of the radio's ANN fleet, and the
// fleet's highest group number by its size (Mini 93, Small 99, Large 998).
void annGroups(int32_t& g, int32_t& n)
{
    const QString prefix = text("ANNPrefix");
    const QString fleet = text("ANNFleet");
    const QString size = ReturnFleetSize(prefix, fleet, -1, -1);
    g = int16::FromText(GetGBI(size, text("ANNLeadingDigit"), prefix, fleet, text("ANNRadioUnitID")));
    const QString sized = ReturnFleetSize(prefix.isEmpty() ? QStringLiteral("0") : prefix, fleet, -1, -1);
    if (sized == NLSFmt(QStringLiteral("Mini")))
        n = 93;
    else if (sized == NLSFmt(QStringLiteral("Small")))
        n = 99;
    else if (sized == NLSFmt(QStringLiteral("Large")))
        n = 998;
    else
        n = 0;
}

// CPSX: the idents of the fleet's group numbers 900 and its highest.
void lmsGroups(int32_t& g, int32_t& h)
{
    plat::dao::Recordset& fs = RecordsetOf(g_rsFleetStructGrid);
    const int16_t prefix = integer("FleetNumberPrefix");
    const int16_t fleet = integer("FleetIndNumber");
    g = ConvertLMSNumber(fs, prefix, fleet, 900);
    h = ConvertLMSNumber(fs, prefix, fleet, GetLMSIdentBase(fs, prefix, fleet));
}

void writeGroups(app::clsItem& item)
{
    const bool ann = schemeIs("Nokia ANN");
    const bool cpsx = !ann && schemeIs("CPSX");
    const int16_t mg = integer("MaxGrpNumberInFleet");
    int32_t g = 0;
    int32_t n = mg;
    int32_t h = 0;
    int32_t r = 0;
    int32_t x = 0;
    if (cpsx) {
        lmsGroups(g, h);
        r = g;
        x = h;
    } else {
        const int16_t fg = integer("FleetGrpNumber");
        if (ann) {
            if (fg == 0 || mg == 0) {
                g = 0;
                n = 0;
            } else {
                annGroups(g, n);
            }
        } else {
            g = fg != 0 ? fleetBase(fg) : 0;
        }
        if (n == 0)
            h = 0;
        else
            h = Checked(fleetBase(fg) + Checked(n - (n < 100 ? 90 : 900)));
        r = groupIdent(integer("RangeGrpMin"), static_cast<int16_t>(g));
        x = groupIdent(integer("RangeGrpMax"), static_cast<int16_t>(g));
    }
    writeWord(item, g, 0);
    writeWord(item, h, 2, n >= 1 && n <= 99 ? 128 : 0);
    writeWord(item, r, 4);
    writeWord(item, x, 6);
    item.SetByte(text("MaxNumberOfGroups"), true, 8, 0, 8);
}

void readGroups(const app::clsItem& item)
{
    const int16_t g = readWord(item, 0);
    const bool fromNinety = ByteAt(item, 2, 7, 1) == 1;
    const int16_t first = fromNinety ? 90 : 900;
    const int32_t h = ByteAt(item, 2, 0, 7) * 256 + ByteAt(item, 3);
    const int16_t r = readWord(item, 4);
    const int16_t x = readWord(item, 6);
    const int32_t maxInFleet = h == 0 ? 0 : Checked(Checked(h - g) + first);
    const int32_t rangeMin = r == 0 ? 0 : Checked(Checked(r - g) + first);
    const int32_t rangeMax = x == 0 || rangeMin == 0 ? 0 : Checked(Checked(x - g) + first);

    plat::dao::Recordset& rs = nonGrid();
    RowEdit edit(rs);
    if (g != 0)
        rs.SetField(QStringLiteral("FleetGrpNumber"), g / 2.0 + 2000);
    else
        rs.SetField(QStringLiteral("FleetGrpNumber"), 0);
    rs.SetField(QStringLiteral("MaxGrpNumberInFleet"), maxInFleet);
    rs.SetField(QStringLiteral("RangeGrpMin"), rangeMin);
    rs.SetField(QStringLiteral("RangeGrpMax"), rangeMax);
    rs.SetField(QStringLiteral("MaxNumberOfGroups"), ByteAt(item, 8));
    edit.save();
}

// --- Items 46 and 50: the fleet structure ------------------------------------

// A dialled CPSX number of an ident of the prefix: the unit alone in the
// radio's own fleet, else fleet and unit.
QVariant fleetNumber(int16_t fleet, int16_t unit, int16_t ownFleet)
{
    if (fleet == ownFleet)
        return static_cast<int>(unit);
    return QString::number(fleet) + QString::number(unit);
}

// The CPSX numbers of the network's row from the idents that items 2, 10
// and 12 left behind, with the fleet structure just read.
void renumberFromIdents(plat::dao::Recordset& rs)
{
    plat::dao::Recordset& fs = RecordsetOf(g_rsFleetStructGrid);
    const int16_t prefix = integer("FleetNumberPrefix");
    int16_t large = 0;
    int16_t medium = 0;
    int16_t small = 0;
    int16_t fleet = 0;
    int16_t unit = 0;
    GetLMSCounts(fs, prefix, large, medium, small);
    GetLMSRangeLimits(int16::FromText(g_ReadIndBaseIdent), fleet, unit, large, medium, small);
    const int16_t ownFleet = fleet;
    rs.SetField(QStringLiteral("FleetIndNumber"), static_cast<int>(ownFleet));
    rs.SetField(QStringLiteral("FleetGrpNumber"), QString());
    GetLMSRangeLimits(Checked(g_OwnIdent), fleet, unit, large, medium, small);
    rs.SetField(QStringLiteral("RadioUnitID"), static_cast<int>(unit));
    rs.SetField(QStringLiteral("RangeIndMin"), 200);
    const int highestUnit = GetLMSFleetBase(fs, prefix, ownFleet);
    rs.SetField(QStringLiteral("RangeIndMax"), highestUnit);
    rs.SetField(QStringLiteral("MaxIndNumberInFleet"), highestUnit);
    rs.SetField(QStringLiteral("RangeGrpMin"), 900);
    const int highestGroup = GetLMSIdentBase(fs, prefix, ownFleet);
    rs.SetField(QStringLiteral("RangeGrpMax"), highestGroup);
    rs.SetField(QStringLiteral("MaxGrpNumberInFleet"), highestGroup);

    if (plat::TextToNumber(g_ReadPrimeDespIdent) <= 0) {
        rs.SetField(QStringLiteral("PrimeDespNum"), 0);
    } else {
        GetLMSCounts(fs, prefix, large, medium, small);
        GetLMSRangeLimits(int16::FromText(g_ReadPrimeDespIdent), fleet, unit, large, medium, small);
        rs.SetField(QStringLiteral("PrimeDespNum"), fleetNumber(fleet, unit, ownFleet));
    }

    if (plat::TextToNumber(g_ReadPrimeEmergIdent) <= 0) {
        rs.SetField(QStringLiteral("PrimeEmergNum"), 0);
    } else {
        // The dialled prefix of the emergency number.
        const double dialled = plat::TextToNumber(g_ReadPrimeEmergPrefix) + 200;
        GetLMSCounts(fs, plat::ToWhole<int16_t>(dialled), large, medium, small);
        GetLMSRangeLimits(int16::FromText(g_ReadPrimeEmergIdent), fleet, unit, large, medium, small);
        if (prefix == dialled)
            rs.SetField(QStringLiteral("PrimeEmergNum"), fleetNumber(fleet, unit, ownFleet));
        else
            rs.SetField(QStringLiteral("PrimeEmergNum"),
                        QString::number(dialled, 'g', 15) + QString::number(fleet) + QString::number(unit));
    }
    rs.SetField(QStringLiteral("PrimeEmergPrefix"), QStringLiteral("0"));
    rs.SetField(QStringLiteral("PrimeEmergIdent"), QStringLiteral("0"));
}

// The radio's ANN number from its MPT 1343 prefix, fleet and unit number.
void annNumberFromFleet(plat::dao::Recordset& rs)
{
    QString model;
    QString size;
    QString leading;
    QString annPrefix;
    QString annFleet;
    QString unit;
    Convert1343toANN(text("FleetNumberPrefix"), text("FleetIndNumber"), text("RadioUnitID"), model, size, leading,
                     annPrefix, annFleet, unit);
    rs.SetField(QStringLiteral("ANNLeadingDigit"), leading);
    rs.SetField(QStringLiteral("ANNFleet"), annFleet);
    rs.SetField(QStringLiteral("ANNRadioUnitID"), unit);
}

// A record of the fleet structure holds one row: the prefix range in bytes
// 0 and 1 and the row's values of its scheme after them. A whole byte of a
// record:
Field byteField(int32_t byte, const char* key) { return {.byte = byte, .bits = 8, .key = key}; }

// The ANN record: FPP x 16 + MEP in byte 2.
const FieldTable& annRecord()
{
    static const FieldTable t = {
        byteField(0, "StartPrefix"),
        byteField(1, "StopPrefix"),
        {.byte = 2,
         .bits = 8,
         .kind = Kind::Custom,
         .writeValue =
             [](const Store& s) {
                 const double v = ShiftLeft(app::codec::Number(s.get(QStringLiteral("ANN_FPP"))), 4) +
                                  app::codec::Number(s.get(QStringLiteral("ANN_MEP")));
                 return QString::number(v, 'g', 15);
             },
         .readValue =
             [](const QString& code, const Store& s) {
                 const int32_t c = code.toInt();
                 s.set(QStringLiteral("ANN_FPP"), QString::number(ShiftRight(c, 4)));
                 s.set(QStringLiteral("ANN_MEP"), QString::number(c & 15));
             }},
    };
    return t;
}

// The LMS record of the CPSX scheme: Large x 16 + Medium in byte 2, Small
// in byte 3.
const FieldTable& lmsRecord()
{
    static const FieldTable t = {
        byteField(0, "StartPrefix"),
        byteField(1, "StopPrefix"),
        {.byte = 2,
         .bits = 8,
         .kind = Kind::Custom,
         .writeValue =
             [](const Store& s) {
                 const double v = app::codec::Number(s.get(QStringLiteral("LMS_L"))) * 16 +
                                  app::codec::Number(s.get(QStringLiteral("LMS_M")));
                 return QString::number(plat::ToWhole<int16_t>(v));
             },
         .readValue =
             [](const QString& code, const Store& s) {
                 const int32_t c = code.toInt();
                 s.set(QStringLiteral("LMS_L"), QString::number(ShiftRight(c, 4)));
                 s.set(QStringLiteral("LMS_M"), QString::number(c & 15));
             }},
        byteField(3, "LMS_S"),
    };
    return t;
}

// One record per row of the fleet structure, in the table's order.
void writeRows(app::clsItem& item, plat::dao::Recordset& rs, const FieldTable& record)
{
    const int32_t size = item.intItemRecordSize();
    int32_t p = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), p += size) {
        item.CreateItem();
        WalkFields(item, true, record, RowStore(rs), p);
    }
}

// Appends a row for each record from the item's first byte while `more`
// holds for the record's first byte; the named fields of the other scheme
// are set to "0".
template <typename More>
void readRows(app::clsItem& item, plat::dao::Recordset& rs, const FieldTable& record, int32_t size,
              More more, std::initializer_list<const char*> zeroed)
{
    const int32_t n = item.ByteCount();
    for (int32_t i = 0; more(i, n); i += size) {
        rs.AddNew();
        const Store row = RowStore(rs);
        WalkFields(item, false, record, row, i);
        for (const char* key : zeroed)
            row.set(QString::fromLatin1(key), QStringLiteral("0"));
        rs.Update();
    }
}

// Whether a whole record of `size` bytes starts at byte i of n: the bytes
// of a last record cut short (in a QEL file, whose last line may end an
// item anywhere) make no row, since a row of missing values would not save.
auto wholeRecord(int32_t size)
{
    return [size](int32_t i, int32_t n) { return i + size <= n; };
}

void writeAnnStructure(app::clsItem& item)
{
    plat::dao::Recordset& rs = RecordsetOf(g_rsFleetStructGrid);
    if (!schemeIs("CPSX")) {
        if (rs.RecordCount() > 0)
            writeRows(item, rs, annRecord());
    } else {
        item.CreateItem();
    }
    g_DynamicBytes += item.intItemRecordSize() * static_cast<int32_t>(rs.RecordCount());
}

void readAnnStructure(app::clsItem& item)
{
    const bool cpsx = schemeIs("CPSX");
    if (!cpsx)
        readRows(item, RecordsetOf(g_rsFleetStructGrid), annRecord(), 3, wholeRecord(3), {"LMS_L", "LMS_M", "LMS_S"});
    plat::dao::Recordset& rs = nonGrid();
    RowEdit edit(rs);
    if (schemeIs("Nokia ANN")) {
        const QString model = text("ANNNumberingModel");
        if (model == NLSFmt(QStringLiteral("Extended Large")) || model == NLSFmt(QStringLiteral("Large"))) {
            const QString prefix = text("ANNPrefix");
            if (int16::FromText(prefix) < 10)
                rs.SetField(QStringLiteral("ANNPrefix"), QStringLiteral("0") + prefix);
        } else if (model == NLSFmt(QStringLiteral("Small"))) {
            rs.SetField(QStringLiteral("ANNPrefix"), QString());
        }
        annNumberFromFleet(rs);
    } else {
        for (const char* key : {"ANNPrefix", "ANNLeadingDigit", "ANNFleet", "ANNRadioUnitID"})
            rs.SetField(QString::fromLatin1(key), QString());
    }
    edit.save();
}

// An empty structure fails the data files' item (it has no first row);
// in a QEL file it is an item without records.
void writeLmsStructure(app::clsItem& item, bool emptyHasNoRecords)
{
    if (!schemeIs("CPSX"))
        return;
    plat::dao::Recordset& rs = RecordsetOf(g_rsFleetStructGrid);
    if (!emptyHasNoRecords || rs.RecordCount() > 0)
        writeRows(item, rs, lmsRecord());
    g_DynamicBytes += item.intItemRecordSize() * static_cast<int32_t>(rs.RecordCount());
}

void readLmsStructure(app::clsItem& item)
{
    if (!schemeIs("CPSX"))
        return;
    readRows(item, RecordsetOf(g_rsFleetStructGrid), lmsRecord(), 4, wholeRecord(4), {"ANN_FPP", "ANN_MEP"});
    plat::dao::Recordset& rs = nonGrid();
    RowEdit edit(rs);
    renumberFromIdents(rs);
    edit.save();
}

} // namespace

bool TransformItem1(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item1 Transformation Function", [&] {
        if (ToItem)
            writePrefix(item);
        else
            readPrefix(item);
    });
}

bool TransformItem2(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item2 Transformation Function", [&] {
        if (ToItem)
            writeIdents(item);
        else
            readIdents(item);
    });
}

bool TransformItem4(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item4 Transformation Function", [&] {
        if (ToItem)
            writeGroups(item);
        else
            readGroups(item);
    });
}

bool TransformItem46(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item46 Transformation Function", [&] {
        if (ToItem)
            writeAnnStructure(item);
        else
            readAnnStructure(item);
    });
}

bool TransformItem50(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item37 Transformation Function", [&] {
        if (ToItem)
            writeLmsStructure(item, false);
        else
            readLmsStructure(item);
    });
}

bool QELItem37(app::clsItem& item, bool ToItem)
{
    const QelIdentsScope idents;
    // A file without items 2, 10 or 12 leaves their idents at 0.
    for (QString* kept : {&g_ReadIndBaseIdent, &g_ReadPrimeDespIdent, &g_ReadPrimeEmergPrefix, &g_ReadPrimeEmergIdent})
        if (kept->trimmed().isEmpty())
            *kept = QStringLiteral("0");
    return TrunkedTransform("QELItem37 Transformation Function", [&] {
        if (ToItem)
            writeLmsStructure(item, true);
        else
            readLmsStructure(item);
    });
}

bool RepairCpsxWithoutFleetStructure()
{
    return TrunkedTransform("Item11 Transformation Function", [] {
        if (!schemeIs("CPSX") || RecordsetOf(g_rsFleetStructGrid).RecordCount() > 0)
            return;
        plat::dao::Recordset& rs = nonGrid();
        RowEdit edit(rs);
        ValidateError(NLSFmt(QStringLiteral("Dialling Scheme")), text("DiallingScheme"),
                      QStringLiteral("1 (MPT 1343)"));
        rs.SetField(QStringLiteral("DiallingScheme"), NLSFmt(QStringLiteral("MPT 1343")));
        edit.save();
    });
}

KV_REGISTER_TRUNKED_TRANSFORM(1, TransformItem1);
KV_REGISTER_TRUNKED_TRANSFORM(2, TransformItem2);
KV_REGISTER_TRUNKED_TRANSFORM(4, TransformItem4);
KV_REGISTER_TRUNKED_TRANSFORM(46, TransformItem46);
KV_REGISTER_TRUNKED_TRANSFORM(50, TransformItem50);
KV_REGISTER_QEL_TRANSFORM(37, QELItem37);

} // namespace ralun
