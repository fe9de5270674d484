#pragma once
// The calibration report: the lines that the print view shows, prints and
// writes to a text file. Where the data came from, the radio's identity as
// last read and every calibration constant of the working database, one
// declared row per line with the condition under which it appears.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vesko {

// The label filled with spaces to at least 35 characters (a longer label is
// kept whole), then ": " and the value with the colon, or the value directly
// without. A failure is reported ("SetIndent frmPrint") and gives "".
QString SetIndent(const QString& label, const QString& value, bool withColon);
// "Unknown" (translated) for an empty value and for "Unknown" itself (case
// counts); any other value as it is.
QString ReturnValueOrUnknown(const QString& value);

// Appends the report's lines to lines, the first stamped with the date and
// time now. A failure ends the building at that line: the lines built so
// far stay and the failure goes on to the caller.
void BuildCalibrationReport(QStringList& lines, const QDateTime& now);

} // namespace vesko
