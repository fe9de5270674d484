#include "FwGen.h"

#include <QFile>

namespace fwgen {

QString Record(int type, uint32_t address, const QByteArray& data)
{
    const int addressBytes = type == 0 || type == 1 || type == 9 ? 2 : (type == 2 || type == 8 ? 3 : 4);
    QByteArray bytes;
    bytes.append(static_cast<char>(addressBytes + data.size() + 1));
    for (int k = addressBytes - 1; k >= 0; --k)
        bytes.append(static_cast<char>((address >> (8 * k)) & 0xFF));
    bytes.append(data);
    unsigned sum = 0;
    for (char c : bytes)
        sum += static_cast<uint8_t>(c);
    bytes.append(static_cast<char>(~sum & 0xFF));
    return QStringLiteral("S%1").arg(type) + QString::fromLatin1(bytes.toHex().toUpper());
}

QByteArray FirmwareText(const std::vector<Section>& sections)
{
    QByteArray out;
    auto line = [&](const QString& l) { out += l.toLatin1() + "\r\n"; };
    line(QStringLiteral("// firmware fixture"));
    for (const Section& s : sections) {
        for (const auto& [hardware, device] : s.targets)
            line(QStringLiteral("MD \"%1\",%2").arg(hardware, device));
        if (s.widthLine)
            line(QStringLiteral("DW %1").arg(s.width));
        line(Record(0, 0, s.header.toLatin1()));
        const int wordBytes = s.width / 8;
        for (const Table& t : s.tables) {
            for (qsizetype at = 0; at < t.bytes.size(); at += s.bytesPerRecord) {
                const QByteArray chunk = t.bytes.mid(at, s.bytesPerRecord);
                line(Record(s.recordType, t.address + static_cast<uint32_t>(at / wordBytes), chunk));
            }
        }
        line(Record(10 - s.recordType, 0, {}));
    }
    return out;
}

bool WriteFirmwareFile(const QString& path, const std::vector<Section>& sections)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray text = FirmwareText(sections);
    return f.write(text) == text.size();
}

QByteArray TagBlock(const QString& tag, int zeroWords)
{
    QByteArray b = QByteArray::fromHex("2A2F69426262456C2F2A");
    b += QByteArray(2 * zeroWords, '\0');
    for (QChar c : tag) {
        b.append(static_cast<char>(c.unicode() >> 8));
        b.append(static_cast<char>(c.unicode() & 0xFF));
    }
    b += QByteArray(2, '\0');
    return b;
}

QByteArray PatternData(int n, uint32_t seed, bool compressible)
{
    QByteArray b(n, Qt::Uninitialized);
    uint32_t x = seed * 2654435761u + 1;
    for (int i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        if (compressible)
            b[i] = static_cast<char>((i % 64) < 48 ? (i / 64) & 0x3F : x & 0xFF);
        else
            b[i] = static_cast<char>(x & 0xFF);
    }
    return b;
}

} // namespace fwgen
