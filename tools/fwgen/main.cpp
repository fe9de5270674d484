// fwgen: writes a firmware fixture file of one 16-bit section.
#include "FwGen.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString out;
    QString header = QStringLiteral("ZF00001A");
    QString tag;
    int size = 4096;
    uint32_t address = 0x100000;
    int type = 2;
    bool compressible = true;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == QLatin1String("--out")) {
            out = next;
            ++i;
        } else if (a == QLatin1String("--size")) {
            size = next.toInt();
            ++i;
        } else if (a == QLatin1String("--address")) {
            address = next.toUInt(nullptr, 16);
            ++i;
        } else if (a == QLatin1String("--header")) {
            header = next;
            ++i;
        } else if (a == QLatin1String("--tag")) {
            tag = next;
            ++i;
        } else if (a == QLatin1String("--type")) {
            type = next.toInt();
            ++i;
        } else if (a == QLatin1String("--random")) {
            compressible = false;
        } else {
            out.clear();
            break;
        }
    }
    if (out.isEmpty() || size <= 0 || size % 2 != 0 || type < 1 || type > 3) {
        std::fprintf(stderr,
                     "usage: fwgen --out FILE [--size BYTES (even, default 4096)] [--address HEX (words, default "
                     "100000)]\n"
                     "             [--header TEXT] [--tag TAG] [--type 1|2|3] [--random]\n");
        return 2;
    }
    fwgen::Section s;
    s.header = header;
    s.recordType = type;
    QByteArray data = tag.isEmpty() ? QByteArray() : fwgen::TagBlock(tag);
    data += fwgen::PatternData(size - static_cast<int>(data.size()), 1, compressible);
    s.tables.push_back({address, data.left(size)});
    if (!fwgen::WriteFirmwareFile(out, {s})) {
        std::fprintf(stderr, "fwgen: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
