#pragma once
// Windows-1252, the code page of the text that the programs exchange with the
// radios and keep in their files. Bytes 0x00-0x7F and 0xA0-0xFF are the same
// code points as Latin-1; 0x80-0x9F carry the typographic characters of the
// code page (0x80 is the euro sign). The five bytes that the code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the C1 control of the
// same value and encode back to it, so any byte string survives a round trip.

#include <QByteArray>
#include <QString>

namespace plat {

// Text to Windows-1252 bytes; a character the code page cannot hold becomes
// '?' (one '?' per character, also for one outside the basic plane).
QByteArray ToCp1252(const QString& text);

// Windows-1252 bytes to text; every byte gives exactly one character.
QString FromCp1252(const QByteArray& bytes);

} // namespace plat
