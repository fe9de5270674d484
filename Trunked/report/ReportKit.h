#pragma once
// The pieces the trunked section writers are made of.
#include "Globals.h"
#include "common/PrintFile.h"
#include "common/ReportFields.h"
#include "func/CommonFunc.h"
#include "file/Networks.h"
#include "func/ValueMaps.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "report/Report.h"
#include "nls/NLS.h"
#include "platform/Numbers.h"

#include <QVariant>

#include <functional>
#include <initializer_list>
#include <utility>

namespace ralun::report {

inline QString tr(const char* english) { return NLSFmt(QString::fromLatin1(english)); }

inline void Text(const QString& text) { app::PrintText(text); }
inline void Blank() { app::PrintBlank(); }
inline QString Rule(QChar c, int length) { return app::PrintRule(c, length); }
inline QString Column(const QString& text, int width) { return app::PrintColumn(text, width); }
// A field line of a translated label.
inline void Field(const char* label, const QString& value) { Text(FormatPrintField(tr(label), value)); }
// A field line per label of a stored value, in order.
inline void StoredFields(const plat::dao::Recordset& rs,
                         std::initializer_list<std::pair<const char*, const char*>> labelsAndFields)
{
    for (const auto& [label, field] : labelsAndFields)
        Field(label, app::report::Need(rs, field));
}
// A value with its translated unit after a blank.
inline QString WithUnit(const QString& value, const char* unit) { return value + QLatin1Char(' ') + tr(unit); }

// The opening of a section: two blanks, the title, its rule, a blank.
inline void OpenSection(const QString& title, int ruleLength)
{
    Blank();
    Blank();
    Text(title);
    Text(Rule(QLatin1Char('='), ruleLength));
    Blank();
}
// The opening of a per-network section: the network made current, the
// title with its number.
inline void OpenNetworkSection(int16_t network, const char* title, int ruleLength)
{
    SwitchToSystem(network);
    OpenSection(NLSFmt(QString::fromLatin1(title), QStringList{QString::number(network)}), ruleLength);
}

inline plat::dao::Recordset& Current(const Recordset& rs)
{
    if (!rs)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet, plat::StandardDescription(plat::ErrNo::ObjectVariableNotSet));
    if (rs->Eof() || rs->Bof())
        plat::Raise(plat::ErrNo::DbNoCurrentRecord, plat::StandardDescription(plat::ErrNo::DbNoCurrentRecord));
    return *rs;
}

using app::report::First;
using app::report::Need;
using app::report::Value;
// The translated "Enabled" or "Disabled" of a stored truth value (a number,
// 0 false, or "True"/"False"); Null (94) or any other text (13) is a failure.
inline QString EnabledText(const plat::dao::Recordset& rs, const char* field)
{
    const QString text = Need(rs, field).trimmed();
    bool truth = false;
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        truth = true;
    } else if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0) {
        const std::optional<double> number = plat::TryTextToNumber(text);
        if (!number)
            plat::Raise(plat::ErrNo::TypeMismatch, plat::StandardDescription(plat::ErrNo::TypeMismatch));
        truth = *number != 0;
    }
    return ReturnCheckBoxState(truth);
}

// The text of a stored code, translated; any other code gives the
// fallback's text.
inline QString Mapped(const QString& code, std::initializer_list<std::pair<const char*, const char*>> names,
                      const char* otherwise)
{
    for (const auto& [value, text] : names)
        if (code == QLatin1String(value))
            return tr(text);
    return tr(otherwise);
}
inline QString DeviationText(const QString& code) { return Mapped(code, {{"3", "Narrow"}, {"2", "Medium"}}, "Wide"); }
inline QString PowerText(const QString& code)
{
    return Mapped(code, {{"3", "High"}, {"2", "Medium"}, {"1", "Low"}}, "Off");
}

// A table block, written only when the record set has rows: the "_" rule,
// the marker, the header (as given: a header made of several translated
// texts, or one that stays English), a blank, a line per row from the first,
// the marker and the rule. Whether it was written.
inline bool Grid(const Recordset& set, int ruleLength, const QString& header,
                 const std::function<QString(const plat::dao::Recordset&)>& row)
{
    plat::dao::Recordset& rs = First(set);
    if (rs.RecordCount() <= 0)
        return false;
    Text(Rule(QLatin1Char('_'), ruleLength));
    Text(app::kGridStart);
    Text(header);
    Blank();
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        Text(row(rs));
    Text(app::kGridStop);
    Text(Rule(QLatin1Char('_'), ruleLength));
    return true;
}
// The same with one English header, translated.
inline bool Grid(const Recordset& set, int ruleLength, const char* header,
                 const std::function<QString(const plat::dao::Recordset&)>& row)
{
    return Grid(set, ruleLength, tr(header), row);
}

} // namespace ralun::report
