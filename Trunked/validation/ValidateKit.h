#pragma once
// What the validators of the trunked program share: the message box, the
// translated words, the current network's fields and the reading of a
// field's text as a number.

#include "Globals.h"

#include <QString>
#include <QStringList>

namespace ralun::vkit {

inline constexpr int kInformation = 64;
inline constexpr int kCritical = 16;

// The English word translated (what lists show and fields store).
QString Word(const char* english);
// Shows the message, translated and filled, under the program's title.
void Inform(const char* english, const QStringList& args = {}, int style = kInformation);
// A field of the current network's NonGridData row as text (null: empty).
QString NetworkField(const char* field);
// The dialling scheme of the current network.
inline QString DiallingScheme() { return NetworkField("DiallingScheme"); }
// The field's text as a number, in the user's format or the plain one; a
// text that is no number is failure 13.
double NumberOf(const QString& text);
// The text reads as a number (blanks around it allowed); the empty text
// does not.
bool IsNumber(const QString& text);

} // namespace ralun::vkit
