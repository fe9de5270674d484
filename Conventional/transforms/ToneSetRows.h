#pragma once
// What the program's item 28 and QEL item 28 share: the page keys of the
// custom tone set, the text that names a set, and the rows of the tone-set
// table, the work table of both transforms.

#include "Globals.h"
#include "func/SelcallTones.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"

#include <QString>
#include <QVariant>

namespace mavek::records {

inline constexpr int16_t kUserDefinedToneSet = 9;
inline constexpr int16_t kCCIRToneSet = 4;
inline constexpr int kToneSetTones = 16;

// The static-data keys of page row k: its frequency in hertz, its digit.
inline QString ToneFreqKey(int k) { return QStringLiteral("txtFreq") + QString::number(k); }
inline QString ToneDigitKey(int k) { return QStringLiteral("txtTone") + QString::number(k); }

// "User Defined" or "Based on <set>", translated, for a set's code.
inline QString ToneSetText(int16_t code)
{
    if (code == kUserDefinedToneSet)
        return NLSFmt(QStringLiteral("User Defined"));
    return NLSFmt(QStringLiteral("Based on %0:s"), QStringList{ReturnToneSetString(code)});
}

inline plat::dao::Recordset& ToneSetTable()
{
    if (!g_rsToneSet || !g_DB)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *g_rsToneSet;
}

inline void AddToneSetRow(const QString& freq, const QString& lower, const QString& upper, const QVariant& toneNumber)
{
    plat::dao::Recordset& rs = ToneSetTable();
    rs.AddNew();
    rs.SetField(QStringLiteral("ToneFreq"), freq);
    rs.SetField(QStringLiteral("LowerBound"), lower);
    rs.SetField(QStringLiteral("UpperBound"), upper);
    rs.SetField(QStringLiteral("ToneNumber"), toneNumber);
    rs.Update();
}

inline void EmptyToneSetTable()
{
    ToneSetTable();
    g_DB->Execute(QStringLiteral("DELETE FROM [ToneSetTable];"));
    g_rsToneSet->Requery();
}

} // namespace mavek::records
