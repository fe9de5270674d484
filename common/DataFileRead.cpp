#include "common/DataFileRead.h"

#include "common/NLS.h"
#include "common/RecordLines.h"
#include "common/Trap.h"

#include "platform/Encoding.h"
#include "platform/System.h"

#include <QFile>
#include <QFileInfo>

namespace app {

namespace {

DataFileRead openDataFile(const QString& path, QFile& file)
{
    switch (plat::OpenRegularFile(path, file)) {
    case plat::RegularFileOpen::Opened: break;
    case plat::RegularFileOpen::CannotOpen: return DataFileRead::CannotOpen;
    case plat::RegularFileOpen::NotRegular: return DataFileRead::NotAFile;
    }
    return file.size() > kMaxDataFileBytes ? DataFileRead::TooLarge : DataFileRead::Read;
}

bool isLine(QByteArray line, const QByteArray& text)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line == text;
}

} // namespace

DataFileRead ReadDataFileBytes(const QString& path, QByteArray& bytes, const QByteArray& untilLine)
{
    bytes.clear();
    QFile file;
    const DataFileRead opened = openDataFile(path, file);
    if (opened != DataFileRead::Read)
        return opened;
    QByteArray read;
    if (untilLine.isEmpty()) {
        // One more than the bound tells a file that grew past it.
        read = file.read(kMaxDataFileBytes + 1);
    } else {
        while (!file.atEnd() && read.size() <= kMaxDataFileBytes) {
            const QByteArray line = file.readLine(kMaxDataFileBytes + 1 - read.size());
            if (line.isEmpty())
                break;
            read += line;
            if (isLine(line, untilLine))
                break;
        }
    }
    if (file.error() != QFileDevice::NoError)
        return DataFileRead::Failed;
    if (read.size() > kMaxDataFileBytes)
        return DataFileRead::TooLarge;
    bytes = std::move(read);
    return DataFileRead::Read;
}

bool DataFileReadable(const QString& path)
{
    QFile file;
    return openDataFile(path, file) == DataFileRead::Read;
}

QString DataFileRefusalText(const QString& path)
{
    QFile file;
    switch (openDataFile(path, file)) {
    case DataFileRead::Read: return {};
    case DataFileRead::CannotOpen:
        return QFileInfo::exists(path) ? QStringLiteral("The file %0:s cannot be read: you may not read it.")
                                       : QStringLiteral("The file %0:s does not exist.");
    case DataFileRead::NotAFile:
        return QFileInfo(path).isDir()
                   ? QStringLiteral("%0:s is a folder, not a data file.")
                   : QStringLiteral("%0:s is not a regular file (it is a device, FIFO or socket): no data file is read "
                                    "from it.");
    case DataFileRead::TooLarge:
        return QStringLiteral("The file %0:s is larger than 16 MB, more than any data file holds: it is not read.");
    case DataFileRead::Failed: break;
    }
    return QStringLiteral("The file %0:s cannot be read.");
}

bool DataFileLoadable(const QString& path, const std::function<bool()>& records,
                      const std::function<void(const QString& refusal)>& show, const bool& passThrough)
{
    return TrappedRead(
        [&] {
            const QString refusal = DataFileRefusalText(path);
            if (!refusal.isEmpty()) {
                show(NLSFmt(refusal, QStringList{path}));
                return false;
            }
            return records();
        },
        passThrough);
}

bool ReadRecordLines(const QString& path, Qt::CaseSensitivity headerCase, LineReader& in)
{
    QByteArray bytes;
    if (ReadDataFileBytes(path, bytes) != DataFileRead::Read)
        return false;
    in = LineReader(plat::FromCp1252(bytes));
    if (!in.AtEnd()) {
        if (in.Next().compare(QLatin1String("***"), headerCase) == 0) {
            while (!in.AtEnd() && in.Next() != QLatin1String("---")) {
            }
        } else {
            in.SetPosition(0);
        }
    }
    return true;
}

QString ReadItemRun(LineReader& in, int16_t number, const RecordLineReading& reading)
{
    QString data;
    while (!in.AtEnd()) {
        const qsizetype mark = in.Position();
        QString next = in.Next();
        if (next.isEmpty())
            break;
        CheckForNewRecordFormat(next);
        const bool separator = reading.separators && next.compare(QLatin1String("~~~"), Qt::CaseInsensitive) == 0;
        if (separator || reading.pairValue(next.left(2)) != number) {
            in.SetPosition(mark);
            break;
        }
        data += reading.data(next).toUpper();
    }
    return data;
}

} // namespace app
