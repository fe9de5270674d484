#pragma once
// The text layer of the calibration program. Window texts are translated by
// each window's translator; the messages the code builds are shown as
// written, so NLSFmt makes no dictionary lookup.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace vesko {

// The string-table entry of the id (the program's installed context), or an
// empty text when there is none.
QString AppGetResString(int32_t id);

// Fills the placeholders ("%0:s", "%1:s" ...) of the text with the values in
// their order of appearance, whatever digit a placeholder holds: the first
// placeholder takes the first value. More placeholders than values is a
// failure (subscript out of range, 9).
QString NLSFmt(const QString& text, const QStringList& values = {});

// The message box: a prompt shorter than 45 characters is padded with blanks
// behind; an empty title gives the program title (string 104). Returns the
// answer code of the button pressed, or 0 when the box could not be shown.
int NLSMsgBox(const QString& prompt, int style = 0, const QString& title = {});

// The failure reporter of the message box: the program's, installed with its
// context (InstallVeskoContext). A failure inside NLSMsgBox is reported
// through it under "Translation Module - NLSMsgBox".
void SetNlsReporter(std::function<void(const QString& location)> report);

} // namespace vesko
