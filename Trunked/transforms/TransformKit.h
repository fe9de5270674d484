#pragma once
// What the item transforms share: the failure trap at their boundary (a
// failure reported with the transform's location text gives False; in a
// debug run it goes on to the caller) and the access to the working
// database's record sets.

#include "Globals.h"
#include "common/FieldCodec.h"
#include "common/Trap.h"
#include "common/clsItem.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/Numbers.h"

#include <QHash>

#include <cmath>
#include <cstdint>

namespace ralun {

// g_TransformLocationPrefix (Globals.h) is put in front of every location
// text a transform reports.

template <typename Body>
bool TrunkedTransform(const char* location, Body&& body)
{
    return app::TrappedTransform(location, std::forward<Body>(body), g_DebugMode,
                                 [](const QString& where) { DisplayError(g_TransformLocationPrefix + where); });
}

// A transform that traps its failures in every run, debug runs included.
template <typename Body>
bool TrunkedTransformAlwaysTrapped(const char* location, Body&& body)
{
    return app::TrappedTransform(location, std::forward<Body>(body), false,
                                 [](const QString& where) { DisplayError(g_TransformLocationPrefix + where); });
}

// The record-format version of the image (g_FileFormatVersion) as a whole
// number; a text that is none is a type mismatch.
inline int FormatVersionNumber()
{
    bool ok = false;
    const int v = g_FileFormatVersion.trimmed().toInt(&ok);
    if (!ok)
        plat::Raise(plat::ErrNo::TypeMismatch);
    return v;
}

// A number of the database rounded to a whole number (halves to the even
// neighbour); a text that is no number is a type mismatch, one beyond
// 2^53 an overflow.
inline int64_t WholeNumberOf(const QString& text)
{
    const double v = std::nearbyint(app::codec::Number(text));
    if (!(std::fabs(v) <= 9007199254740992.0))
        plat::Raise(plat::ErrNo::Overflow);
    return static_cast<int64_t>(v);
}

// A stored flag of the database: a number other than 0, or the word True
// (a null or empty field is not set).
inline bool StoredFlagSet(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    const std::optional<double> v = plat::TryTextToNumber(t);
    return v && *v != 0;
}

inline plat::dao::Recordset& RecordsetOf(const Recordset& rs)
{
    if (!rs)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *rs;
}

// A byte of the item as a number (0 to 255).
inline int ByteAt(const app::clsItem& item, int32_t byte, int16_t bit = 0, int16_t bits = 8)
{
    return item.GetByte(true, byte, bit, bits).toInt();
}

inline void SetNumber(app::clsItem& item, int64_t value, int32_t byte, int16_t bit = 0, int16_t bits = 8)
{
    item.SetByte(QString::number(value), true, byte, bit, bits);
}

// The six values one item's read hands to a later item, as one set
// (ReadIdents, Globals.h).
inline ReadIdents TakeReadIdents() { return g_Globals.readIdents; }

inline void PutReadIdents(const ReadIdents& r) { g_Globals.readIdents = r; }

// The stores of the field tables (common/FieldCodec.h): the current
// network's row of NonGridData, the radio-wide row of CommonData, and the
// current row of a record set. Values travel as text (a null field reads as
// the empty text); the two single-row stores save each value with Edit, the
// assignment and Update; the row store only assigns, inside the caller's
// AddNew or Edit.
app::codec::Store NonGridStore();
app::codec::Store CommonStore();
app::codec::Store RowStore(plat::dao::Recordset& rs);

// The position of each preset's row in a set of preset calls, read once
// for a run over the presets: the first row of each whole-number PresetID
// in the order of the PresetID index (the row an equal Seek finds). The
// index is set on rs; an empty set gives none.
QHash<qint64, long> RowsByPresetId(plat::dao::Recordset& rs);

} // namespace ralun
