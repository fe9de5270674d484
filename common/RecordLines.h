#pragma once
// Record lines, as the data files hold an item and the radio link carries
// it: upper-case hex of the item number, the record counter, the number of
// data bytes (32 a line, the remainder in the last), the data and a checksum
// that brings the sum of all the line's bytes to a multiple of 256.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace app {

// How the record counter runs: 00 for the first line, then 01, 02 ... up to
// last, after which it starts again at restart.
struct RecordCounter {
    int last;
    int restart;
};
inline constexpr RecordCounter kCounterTo7F{0x7F, 0x01}; // ... 7F, 01, 02 ...
inline constexpr RecordCounter kCounterToFF{0xFF, 0x00}; // ... FF, 00, 01 ...

inline constexpr int kRecordLineBytes = 32;

// The checksum byte of a line's bytes (item, counter, length, data): 256
// less their sum modulo 256, 0 for a multiple of 256.
uint8_t RecordChecksum(const QByteArray& lineBytes);

// How a program reads one hex pair of a line (its ConHexByteToInt).
using HexPairValue = int16_t (*)(const QString& pair);

// The checksum of a line's hex text as two upper-case hex digits, each pair
// valued by pairValue.
QString RecordChecksumHex(const QString& hexLine, HexPairValue pairValue);

// The record lines of an item's hex data, checksums included (without line
// ends): one line of its own length for at most 32 bytes, otherwise full
// lines of 32 and a last line with the rest. An empty item gives no line.
// The checksums are those of checksumOf when given, else of the plain hex
// reading.
QStringList SplitRecordLines(int item, const QString& hexData, RecordCounter counter,
                             QString (*checksumOf)(const QString& hexLine) = nullptr);

// True when a line is whole: an even number of hex digits, at least item,
// counter, length and checksum, a length field that matches the data, and a
// checksum that brings the sum to a multiple of 256.
bool RecordLineIntact(const QString& recordLine);

} // namespace app
