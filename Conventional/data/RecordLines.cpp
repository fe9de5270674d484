// Record lines of the data file (and of the radio link): item number, record
// counter, data length, up to 32 data bytes and the checksum, all as
// upper-case hex.
#include "data/FileMapping.h"

#include "pagefunc/CommonFunc.h"
#include "platform/Error.h"

#include <QIODevice>

namespace mavek {

namespace {

constexpr int kBytesPerLine = 32;
constexpr int kLastCounter = 127; // the counter runs 00, 01 ... 7F, then 01 again

QString hex2(int value) { return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper(); }

void writeLine(QIODevice& file, const QString& line)
{
    const QByteArray bytes = (line + GenerateCheckSum(line)).toLatin1() + "\r\n";
    if (file.write(bytes) != bytes.size())
        plat::Raise(plat::ErrNo::DeviceIoError);
}

} // namespace

QString GenerateCheckSum(const QString& strLine)
{
    int sum = 0;
    for (qsizetype i = 0; i < strLine.size(); i += 2)
        sum += ConHexByteToInt(strLine.mid(i, 2));
    const int rest = sum % 256;
    return hex2((256 - rest) % 256); // a multiple of 256 gives "00"
}

void FormatDataToFile(const QString& strItemData, int16_t intItemNo, QIODevice& file)
{
    if (strItemData.isEmpty())
        return;
    const QString item = hex2(intItemNo);
    int remaining = static_cast<int>(strItemData.size() / 2);
    if (remaining <= kBytesPerLine) {
        writeLine(file, item + QStringLiteral("00") + hex2(remaining) + strItemData);
        return;
    }
    int counter = 0;
    qsizetype at = 0;
    while (remaining >= kBytesPerLine) {
        writeLine(file, item + hex2(counter) + hex2(kBytesPerLine) + strItemData.mid(at, 2 * kBytesPerLine));
        remaining -= kBytesPerLine;
        at += 2 * kBytesPerLine;
        if (++counter > kLastCounter)
            counter = 1;
    }
    if (remaining != 0)
        writeLine(file, item + hex2(counter) + hex2(remaining) + strItemData.mid(at));
}

} // namespace mavek
