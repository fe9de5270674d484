#include "common/QelImage.h"

#include "common/DataFileRead.h"
#include "common/NLS.h"
#include "common/RecordLines.h"

#include "platform/Encoding.h"

#include <QStringList>

#include <algorithm>

namespace app {

void CutOversizedQelItems(const colDBItems& items,
                          const std::function<void(const QString& field, const QString& found, const QString& kept)>& log)
{
    for (const auto& [key, item] : items) {
        const int32_t size = item->intItemSize();
        if (size <= 0 || item->ByteCount() <= size)
            continue;
        const int32_t record = item->intItemRecordSize();
        const bool table = record > 0 && record < size;
        const auto amount = [&](int32_t bytes) {
            return table ? QStringLiteral("%1 records").arg((bytes + record - 1) / record)
                         : QStringLiteral("%1 bytes").arg(bytes);
        };
        const QString found = amount(item->ByteCount());
        item->setStrItem(item->strItem().left(2 * qsizetype{size}));
        log(QStringLiteral("QEL item %1").arg(item->intItemNumber()), found, amount(size));
    }
}

namespace {

bool isHex(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

bool recordLine(QString line)
{
    if (line.startsWith(QLatin1Char('f'), Qt::CaseInsensitive))
        line.remove(0, 1);
    if (line.size() < 6 || line.size() % 2 != 0 || !std::all_of(line.begin(), line.end(), isHex))
        return false;
    bool ok = false;
    const int length = line.mid(4, 2).toInt(&ok, 16);
    return ok && line.size() >= 6 + 2 * length;
}

} // namespace

qsizetype FirstMalformedQelLine(const QString& text, bool separators)
{
    LineReader in(text);
    if (!in.AtEnd() && in.Next().compare(QLatin1String("***"), Qt::CaseInsensitive) == 0) {
        while (!in.AtEnd() && in.Next() != QLatin1String("---")) {
        }
    } else {
        in.SetPosition(0);
    }
    // An empty line ends the reading where an item would start: first, or
    // after the empty line that ended an item.
    bool itemStarts = true;
    while (!in.AtEnd()) {
        const QString line = in.Next();
        if (line.isEmpty()) {
            if (itemStarts)
                break;
            itemStarts = true;
            continue;
        }
        itemStarts = false;
        if (separators && line.compare(QLatin1String("~~~"), Qt::CaseInsensitive) == 0)
            continue;
        if (!recordLine(line))
            return in.Position();
    }
    return 0;
}

QString MalformedQelFileMessage(const QString& path, qsizetype line)
{
    return NLSFmt(QStringLiteral("The data file %0:s is damaged: line %1:s is no valid record line. Nothing was loaded."),
                  QStringList{path, QString::number(line)});
}

bool QelRecordLinesWellFormed(const QString& path, bool separators, const std::function<void(const QString&)>& refuse)
{
    QByteArray bytes;
    if (ReadDataFileBytes(path, bytes) != DataFileRead::Read)
        return true;
    const qsizetype line = FirstMalformedQelLine(plat::FromCp1252(bytes), separators);
    if (line == 0)
        return true;
    refuse(MalformedQelFileMessage(path, line));
    return false;
}

} // namespace app
