// QEL items 23, 24 and 25: the address book, the DTMF presets with the DTMF
// emergency sequence, and the status labels. The exports build the records
// of the program's own items; the imports read the layouts of the QEL
// versions ("0200" and before pack the digits two a byte).
#include "qel/QelItems.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "qel/QelFrame.h"
#include "nls/NLS.h"
#include "transforms/RecordItems.h"
#include "transforms/Transforms.h"
#include "validation/Validators.h"

#include <set>

namespace mavek {

namespace {

using records::ByteAt;
using records::None;

// Files of "0200" and before pack two digits a byte.
bool nibbleLayout() { return g_QELVersion <= QLatin1String("0200"); }

// The digit bytes of a record from `at`: a run-time failure when the item
// ends before them (the record's length byte names more than it holds).
void requireBytes(const app::clsItem& item, int32_t at, int32_t count)
{
    if (at + count > item.ByteCount())
        plat::Raise(plat::ErrNo::SubscriptOutOfRange);
}

// n characters from `at`, two a byte, the high half first.
QString nibbleDigits(const app::clsItem& item, int32_t at, int n, bool dtmf)
{
    QString text;
    for (int i = 0; i < n; ++i) {
        const int v = ByteAt(item, at + i / 2, i % 2 == 0 ? 4 : 0, 4);
        text += dtmf ? records::DtmfDigit(v) : QChar(QLatin1Char("0123456789ABCDEF"[v]));
    }
    return text;
}

// --- Item 23: the address book ------------------------------------------------------

constexpr int32_t kEntryFixedBytes = 12;

QString checkedNumber(const QString& text, const char* characters)
{
    if (ValidateCharacters(text, QString::fromLatin1(characters), false))
        return text;
    ValidateError(QStringLiteral("Address Book Number"), text, None());
    return None();
}

// Reads the entry at o into the row; the bytes the entry takes.
int32_t readEntry(const app::clsItem& item, int32_t o, plat::dao::Recordset& rs, qlonglong alphaId)
{
    requireBytes(item, o, kEntryFixedBytes);
    records::ReadEntryName(item, o, rs, alphaId);

    records::ReadEntryTargets(item, o, rs);

    // Code 3 is no address type: no number, as type 0.
    const int type = ByteAt(item, o + 8, 3, 2);
    const int n = records::ReadEntryType(item, o, rs, QStringLiteral("0"), "Alpha Number Size");

    int32_t k = 0;
    QString number = None();
    const int32_t at = o + kEntryFixedBytes;
    if (n > 0 && nibbleLayout()) {
        k = (n + 1) / 2;
        requireBytes(item, at, k);
        number = type == 1 ? checkedNumber(nibbleDigits(item, at, n, true), "0123456789ABCD*#")
                           : checkedNumber(nibbleDigits(item, at, n, false), "0123456789ABCDEFG");
    } else if (n > 0) {
        requireBytes(item, at, type == 1 ? n : (n + 1) / 2);
        number = records::ReadEntryNumber(item, at, type, n, k);
    }
    rs.SetField(QStringLiteral("AlphaNumber"), number);
    return kEntryFixedBytes + k;
}

void readAddressBook(const app::clsItem& item)
{
    plat::dao::Recordset& rs = records::Open(g_rsAlphaSymbols);
    if (!g_DB)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    qlonglong alphaId = records::NextAlphaID();
    for (int32_t o = 0; o < item.ByteCount(); ++alphaId) {
        rs.AddNew();
        try {
            o += readEntry(item, o, rs, alphaId);
        } catch (...) {
            rs.CancelUpdate();
            throw;
        }
        rs.Update();
    }
}

// --- Item 24: the DTMF presets ------------------------------------------------------

constexpr int kEmergencyPreset = 21;

// The emergency sequence travels as preset 21 from "0302" to before "0500".
bool emergencyCarried()
{
    const QString sequence = GetStaticData(QStringLiteral("txtDTMFEmergencySequence"));
    return sequence != None() && qel::VersionFrom("0302") && g_QELVersion < QLatin1String("0500");
}

struct PresetRecord {
    int32_t at;
    int id;
    int n;
    int32_t digitBytes;
};

// The records of the item, each checked to lie within it.
std::vector<PresetRecord> presetRecords(const app::clsItem& item)
{
    std::vector<PresetRecord> found;
    for (int32_t p = 0; p < item.ByteCount();) {
        requireBytes(item, p, 2);
        const int n = ByteAt(item, p + 1);
        const int32_t k = nibbleLayout() ? (n + 1) / 2 : n;
        requireBytes(item, p + 2, k);
        found.push_back({p, ByteAt(item, p), n, k});
        p += 2 + k;
    }
    return found;
}

// A preset number for a record whose own is none: the lowest of 1 to 20 that
// neither the table nor another record of the item holds; 0 when none is
// left.
int freePresetNumber(std::set<int>& taken)
{
    for (int n = 1; n <= 20; ++n)
        if (!taken.count(n)) {
            taken.insert(n);
            return n;
        }
    return 0;
}

void readPresets(const app::clsItem& item)
{
    plat::dao::Recordset& rs = records::Open(g_rsDTMF);
    const std::vector<PresetRecord> found = presetRecords(item);
    std::set<int> taken;
    if (rs.RecordCount() > 0)
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            taken.insert(rs.Field(QStringLiteral("DTMF_ID")).toInt());
    for (const PresetRecord& r : found)
        if (r.id >= 1 && r.id <= 20)
            taken.insert(r.id);

    for (const PresetRecord& r : found) {
        int id = r.id;
        if (id < 1 || id > kEmergencyPreset) {
            id = freePresetNumber(taken);
            ValidateError(QStringLiteral("DTMF ID"), QString::number(r.id),
                          id != 0 ? QString::number(id) : NLSFmt(QStringLiteral("(preset not imported)")));
            if (id == 0)
                continue;
        }
        QString digits;
        if (nibbleLayout()) {
            digits = nibbleDigits(item, r.at + 2, r.n, true);
        } else {
            for (int i = 0; i < r.n; ++i)
                digits += records::DtmfDigit(ByteAt(item, r.at + 2 + i));
        }
        const bool emergency = id == kEmergencyPreset;
        QString preset = digits;
        if (!ValidateDTMFPreset(digits, false)) {
            preset = None();
            ValidateError(emergency ? QStringLiteral("DTMF Emergency Sequence") : QStringLiteral("DTMF Preset"), digits,
                          None());
        }
        if (emergency) {
            SetStaticData(QStringLiteral("txtDTMFEmergencySequence"), preset);
            continue;
        }
        rs.AddNew();
        rs.SetField(QStringLiteral("DTMF_ID"), id);
        rs.SetField(QStringLiteral("DTMFPreset"), preset);
        rs.Update();
    }
}

// --- Item 25: the status labels -------------------------------------------------------

constexpr int32_t kLabelRecord = 9;

void buildLabels(app::clsItem& item)
{
    plat::dao::Recordset& rs = records::Open(g_rsStatusLabels);
    const long rows = rs.RecordCount();
    if (rows == 0)
        return;
    for (long i = 0; i < rows; ++i)
        item.CreateItem();
    int32_t o = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), o += kLabelRecord) {
        const QString digits = rs.Field(QStringLiteral("StatusDigits")).toString();
        records::SetNumber(item, o, records::WholeOf(digits));
        records::WriteRightAligned(item, o + 1, rs.Field(QStringLiteral("StatusLabel")).toString(), 8, false);
    }
    g_DynamicBytes1 += item.intItemSize();
}

void readLabels(const app::clsItem& item)
{
    plat::dao::Recordset& rs = records::Open(g_rsStatusLabels);
    // The KV4710 (and the models before it) keeps the leading blanks.
    const bool keepBlanks = qel::ModelIn({1, 4, 14});
    for (int32_t o = 0; o < item.ByteCount(); o += kLabelRecord) {
        const int status = ByteAt(item, o);
        if (status > 99) {
            // A status no label can have: the record is left out.
            ValidateError(QStringLiteral("Status Digits"), QString::number(status),
                          NLSFmt(QStringLiteral("(status label not imported)")));
            continue;
        }
        const QString digits = QString::number(status);
        QString label = records::ReadSevenBitText(item, o + 1, 8, false).toUpper();
        if (!keepBlanks && !label.trimmed().isEmpty())
            while (label.startsWith(QLatin1Char(' ')))
                label.remove(0, 1);
        if (!ValidateCharacters(label, kDisplayCharacterSet, false)) {
            ValidateError(QStringLiteral("Status Label"), label, QStringLiteral("STATUS") + digits);
            label = QStringLiteral("STATUS") + digits;
        }
        rs.AddNew();
        rs.SetField(QStringLiteral("StatusDigits"), digits);
        rs.SetField(QStringLiteral("StatusLabel"), label);
        rs.Update();
    }
}

} // namespace

bool TransformQELItem23(app::clsItem& item, bool bToItem)
{
    return qel::RunQelTransform(23, [&] {
        if (bToItem)
            records::BuildAddressBook(item);
        else
            readAddressBook(item);
    });
}

bool TransformQELItem24(app::clsItem& item, bool bToItem)
{
    return qel::RunQelTransform(24, [&] {
        if (bToItem)
            records::BuildDtmfPresets(item, emergencyCarried());
        else
            readPresets(item);
    });
}

bool TransformQELItem25(app::clsItem& item, bool bToItem)
{
    return qel::RunQelTransform(25, [&] {
        if (bToItem)
            buildLabels(item);
        else
            readLabels(item);
    });
}

KV_REGISTER_QEL_TRANSFORM(23, TransformQELItem23);
KV_REGISTER_QEL_TRANSFORM(24, TransformQELItem24);
KV_REGISTER_QEL_TRANSFORM(25, TransformQELItem25);

} // namespace mavek
