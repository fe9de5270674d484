#pragma once
// Writes firmware files for tests and benchmarks of the download component:
// S-record sections with their "MD" target and "DW" width lines, tables of
// data at word addresses, and the tag block ("*/iBbbEl/*", zero words, the
// tag one character a 16-bit word, a zero word).

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace fwgen {

struct Table {
    uint32_t address = 0; // in words of the section's width
    QByteArray bytes;
};

struct Section {
    QString header = QStringLiteral("ZF00001A");
    int recordType = 2;              // 1, 2 or 3: S1/S9, S2/S8, S3/S7
    int width = 16;                  // data width
    bool widthLine = true;           // write the "DW" line
    std::vector<std::pair<QString, QString>> targets; // "MD" lines: hardware, device ID
    std::vector<Table> tables;
    int bytesPerRecord = 32;
};

// One S-record line (without line end): type, count, address, data, checksum.
QString Record(int type, uint32_t address, const QByteArray& data);
// The text of a firmware file of the sections (CR LF line ends).
QByteArray FirmwareText(const std::vector<Section>& sections);
bool WriteFirmwareFile(const QString& path, const std::vector<Section>& sections);
// The tag block of a 16-bit section.
QByteArray TagBlock(const QString& tag, int zeroWords = 2);
// n bytes of data: compressible (repeating patterns with some variation) or
// not (pseudo-random), the same for the same seed.
QByteArray PatternData(int n, uint32_t seed, bool compressible);

} // namespace fwgen
