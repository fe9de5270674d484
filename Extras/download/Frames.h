#pragma once
// Frames of the firmware-download protocol. A command frame is the command
// code, the data length in 16-bit words, the data and a 16-bit checksum
// (high byte first): the complement of the sum of the frame's words. The
// radio answers with reply frames of type 43, 46, 49 or 52 framed the same
// way, ending in the end marker AF AF and possibly preceded by busy markers
// AE AE, or with an error word (80 01..80 03, 81 01..81 0F).
//
// Replies are handled as hex text; positions count 16-bit words.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace quelm {

// Command codes.
namespace Cmd {
inline constexpr uint8_t SetBaudRate = 0x30;
inline constexpr uint8_t ReportConfiguration = 0x31;
inline constexpr uint8_t UnlockFlash = 0x32;
inline constexpr uint8_t EraseFlash = 0x33;
inline constexpr uint8_t SetFlashAddress = 0x34;
inline constexpr uint8_t WriteFlashData = 0x35;
inline constexpr uint8_t ResetRadio = 0x36;
inline constexpr uint8_t ReportFlashStructure = 0x37;
inline constexpr uint8_t ConfirmReady = 0x38;
inline constexpr uint8_t LockFlash = 0x39;
inline constexpr uint8_t SetMemoryTarget = 0x3A;
inline constexpr uint8_t SetFlashAddressInflate = 0x3C;
inline constexpr uint8_t WriteFlashDataInflate = 0x3D;
inline constexpr uint8_t ReportFlashRegions = 0x3E;
inline constexpr uint8_t AuthoriseTag = 0x40;
inline constexpr uint8_t AuthoriseByMask = 0x41;
inline constexpr uint8_t AuthoriseByZNumber = 0x42;
inline constexpr uint8_t FlashId = 0x70;
inline constexpr uint8_t FlashOtp = 0x7F;
} // namespace Cmd

// The name the download log gives a command; empty for codes without one.
QString CommandLogName(uint8_t code);

// Writes the checksum of bytes first..last into the two bytes after last.
void AppendChecksum(QByteArray& frame, int first, int last);
// The checksum of a hex text as four upper-case digits; empty (and the last
// error 55) when the text is not hex.
QString CalcChecksumText(const QString& hex);
// A whole command frame.
QByteArray BuildFrame(uint8_t code, const QByteArray& data);

// Each pair of hex digits as one byte (a text that is not hex fails with a
// type mismatch).
QByteArray HexToBytes(const QString& hex);

// Judges a reply: sets and returns the last error, sets flashLocked for the
// error word 8104 and writes the block-position line of a failed unlock or
// erase to the download log.
long ParseResponse(const QString& response, bool& flashLocked);

// Checks one reply frame (hex text without the end marker) and cuts out its
// data: 57 empty, 54 length, 55 checksum. Sets and returns the last error.
long ExtractPayload(const QString& frame, QString& payload);

} // namespace quelm
