#pragma once
// The pieces the conventional section writers are made of.
#include "Globals.h"
#include "common/ConfigPage.h"
#include "common/PrintFile.h"
#include "common/ReportFields.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "report/Report.h"
#include "nls/NLS.h"

#include <QVariant>

#include <initializer_list>
#include <utility>

namespace mavek::report {

inline QString tr(const char* english) { return NLSFmt(QString::fromLatin1(english)); }

// Runs a writer's body with the program's trap: a failure is reported with
// the location text and the writer returns (the debug flag lets it through).
template <class Body>
void Writer(const QString& location, Body&& body)
{
    app::Trapped(location, std::forward<Body>(body));
}

inline void Text(const QString& text) { app::PrintText(text); }
inline void Blank() { app::PrintBlank(); }
inline QString Rule(QChar c, int length) { return app::PrintRule(c, length); }
inline QString Column(const QString& text, int width) { return app::PrintColumn(text, width); }

// The frame: its opening (title and "=" rule of the length given) and its
// closing rule.
inline void OpenSection(const char* title, int ruleLength)
{
    Blank();
    Blank();
    Text(tr(title));
    Text(Rule(QLatin1Char('='), ruleLength));
    Blank();
}
inline void CloseSection()
{
    Blank();
    Text(Rule(QLatin1Char('*'), 71));
}

// A field line of a static-data key.
inline void Field(const char* label, const char* key)
{
    Text(ReturnPrintData(tr(label), QString::fromLatin1(key)));
}
// A composed line: the translated label padded to 40, then the value.
inline void Line(const char* label, const QString& value) { Text(app::PrintField(tr(label), value)); }

// The text of a stored code (translated unless asked otherwise); a code
// outside the list prints as stored.
inline QString Mapped(const QString& code, std::initializer_list<std::pair<const char*, const char*>> names,
                      bool translated = true)
{
    for (const auto& [value, text] : names)
        if (code == QLatin1String(value))
            return translated ? tr(text) : QString::fromLatin1(text);
    return code;
}

// A table block's opening (marker, rule, header, blank) and closing.
inline void OpenGrid(const QString& header)
{
    Text(app::kGridStart);
    Text(Rule(QLatin1Char('_'), 71));
    Text(header);
    Blank();
}
inline void CloseGrid()
{
    Text(Rule(QLatin1Char('_'), 71));
    Text(app::kGridStop);
}

inline bool IsEmpty(const plat::dao::Recordset& rs) { return rs.Eof() && rs.Bof(); }

using app::report::First;
using app::report::Need;
using app::report::Value;

} // namespace mavek::report
