#include "common/DataFileRead.h"

#include "common/NLS.h"
#include "common/clsItem.h"
#include "common/RecordLines.h"
#include "common/Trap.h"

#include "platform/Encoding.h"
#include "platform/System.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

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
    // A read of at most n bytes takes n bytes of memory first, however little
    // it reads: the file is read in pieces, to one byte more than the bound
    // (which tells a file that grew past it).
    constexpr qint64 kPiece = 4096;
    QByteArray read;
    if (untilLine.isEmpty()) {
        read.reserve(std::min(file.size(), kMaxDataFileBytes) + 1);
        while (read.size() <= kMaxDataFileBytes) {
            // The whole file at first, then what it grew by.
            const qint64 want = std::max(kPiece, file.size() + 1 - read.size());
            const QByteArray piece = file.read(std::min(want, kMaxDataFileBytes + 1 - read.size()));
            if (piece.isEmpty())
                break;
            read += piece;
        }
    } else {
        // A line is read in pieces too, and judged whole.
        QByteArray line;
        while (!file.atEnd() && read.size() + line.size() <= kMaxDataFileBytes) {
            const QByteArray piece =
                file.readLine(std::min(kPiece, kMaxDataFileBytes + 1 - read.size() - line.size()));
            if (piece.isEmpty())
                break;
            line += piece;
            if (!line.endsWith('\n') && !file.atEnd())
                continue;
            read += line;
            const bool last = isLine(line, untilLine);
            line.clear();
            if (last)
                break;
        }
        read += line;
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

namespace {

// Places in after the header: a first line "***" (compared with
// headerCase) up to the line "---"; at the first line when there is none.
void passHeader(LineReader& in, Qt::CaseSensitivity headerCase)
{
    if (!in.AtEnd()) {
        if (in.Next().compare(QLatin1String("***"), headerCase) == 0) {
            while (!in.AtEnd() && in.Next() != QLatin1String("---")) {
            }
        } else {
            in.SetPosition(0);
        }
    }
}

// Gives take each line that follows an item's first line and carries the
// same item number (its leading "f" dropped), up to an empty line (used
// up), or a line of another item or a separator (left to be read next).
template <typename Take>
void walkItemRun(LineReader& in, int16_t number, const RecordLineReading& reading, Take&& take)
{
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
        take(next);
    }
}

// How an item that holds bytes stands by its rule; item gives its sizes
// and, for a rule of its layout, its data. exact: bytes past its whole
// records or past the end of its layout make it longer. A data file's item
// of one record may hold more than its size (the records of a table the
// size table gives one record of), of which the reader takes its size.
ItemFit heldFit(int32_t bytes, const clsItem& item, const WholeItemRule& rule, bool exact)
{
    switch (rule.whole) {
    case ItemWhole::Size: return bytes < item.intItemSize() ? ItemFit::Short : ItemFit::Whole;
    case ItemWhole::Records: {
        const int32_t record = item.intItemRecordSize();
        if (rule.recordAtLeast && bytes == 0)
            return ItemFit::Short;
        if (record <= 0 || bytes % record == 0)
            return ItemFit::Whole;
        // A last record nearer none than whole is bytes past the records.
        return exact && bytes % record <= record / 2 ? ItemFit::Longer : ItemFit::Short;
    }
    case ItemWhole::Layout: {
        // One that fills its room ends there, whatever its layout would go
        // on to (exact: a layout that ends is judged by its end).
        const bool filled = item.intItemSize() > 0 && bytes >= item.intItemSize();
        if (filled && !(exact && rule.layoutEnd))
            return ItemFit::Whole;
        if (rule.layoutEnd) {
            const int32_t end = rule.layoutEnd(item);
            if (end > bytes)
                return ItemFit::Short;
            return exact && end < bytes ? ItemFit::Longer : ItemFit::Whole;
        }
        return !rule.layoutWhole || rule.layoutWhole(item) ? ItemFit::Whole : ItemFit::Short;
    }
    }
    return ItemFit::Whole;
}

bool heldWhole(int32_t bytes, const clsItem& item, const WholeItemRule& rule)
{
    return heldFit(bytes, item, rule, false) == ItemFit::Whole;
}

// The first item of the text not whole by its rule; exact as heldFit takes it.
ItemNotWhole firstNotWhole(const QString& text, Qt::CaseSensitivity headerCase, const RecordLineReading& reading,
                           const std::vector<WholeItemRule>& rules, bool exact)
{
    LineReader in(text);
    passHeader(in, headerCase);
    while (!in.AtEnd()) {
        QString line = in.Next();
        if (line.isEmpty())
            break;
        CheckForNewRecordFormat(line);
        if (reading.separators && line.compare(QLatin1String("~~~"), Qt::CaseInsensitive) == 0)
            continue;
        const int16_t number = reading.pairValue(line.left(2));
        const WholeItemRule* rule = FindItemRule(rules, number);
        if (rule && rule->whole == ItemWhole::Layout) {
            // Its layout is read from its data.
            clsItem item;
            item.InitialiseItem(number);
            item.setStrItem(reading.data(line).toUpper() + ReadItemRun(in, number, reading));
            if (const ItemFit fit = heldFit(item.ByteCount(), item, *rule, exact); fit != ItemFit::Whole)
                return {number, fit};
            continue;
        }
        // Any other item is judged by the length of its data alone, for
        // which its lines are not joined.
        qsizetype chars = reading.data(line).toUpper().size();
        walkItemRun(in, number, reading, [&](QString& next) { chars += reading.data(next).toUpper().size(); });
        if (!rule)
            continue;
        clsItem item;
        item.InitialiseItem(number);
        if (const ItemFit fit = heldFit(static_cast<int32_t>(chars / 2), item, *rule, exact); fit != ItemFit::Whole)
            return {number, fit};
    }
    return {};
}

} // namespace

bool ReadRecordLines(const QString& path, Qt::CaseSensitivity headerCase, LineReader& in)
{
    QByteArray bytes;
    if (ReadDataFileBytes(path, bytes) != DataFileRead::Read)
        return false;
    in = LineReader(plat::FromCp1252(bytes));
    passHeader(in, headerCase);
    return true;
}

QString ReadItemRun(LineReader& in, int16_t number, const RecordLineReading& reading)
{
    QString data;
    walkItemRun(in, number, reading, [&](QString& line) { data += reading.data(line).toUpper(); });
    return data;
}

const WholeItemRule* FindItemRule(const std::vector<WholeItemRule>& rules, int16_t item)
{
    const auto rule =
        std::find_if(rules.begin(), rules.end(), [item](const WholeItemRule& r) { return r.item == item; });
    return rule == rules.end() ? nullptr : &*rule;
}

bool ItemHeldWhole(const clsItem& item, const WholeItemRule& rule) { return heldWhole(item.ByteCount(), item, rule); }

ItemFit ItemHeldFit(const clsItem& item, const WholeItemRule& rule)
{
    return heldFit(item.ByteCount(), item, rule, true);
}

bool ItemGivenWhole(const clsItem& item, const WholeItemRule& rule)
{
    const int32_t bytes = item.ByteCount();
    const int32_t size = item.intItemSize();
    // A table whose size the size table gives as one record holds as many
    // records as its rows.
    const bool oneRecordTable = rule.whole == ItemWhole::Records && size == item.intItemRecordSize();
    if (size > 0 && bytes > size && !oneRecordTable)
        return false;
    if (rule.whole == ItemWhole::Size)
        return size <= 0 || bytes == size;
    if (rule.whole == ItemWhole::Layout) {
        if (rule.layoutEnd)
            return rule.layoutEnd(item) == bytes;
        return !rule.layoutWhole || rule.layoutWhole(item);
    }
    return heldWhole(bytes, item, rule);
}

int16_t FirstItemCutShort(const QString& text, Qt::CaseSensitivity headerCase, const RecordLineReading& reading,
                          const std::vector<WholeItemRule>& rules)
{
    return firstNotWhole(text, headerCase, reading, rules, false).item;
}

ItemNotWhole FirstItemNotWhole(const QString& text, Qt::CaseSensitivity headerCase, const RecordLineReading& reading,
                               const std::vector<WholeItemRule>& rules)
{
    return firstNotWhole(text, headerCase, reading, rules, true);
}

QString ItemsNotHeldText(const QList<int16_t>& items)
{
    if (items.isEmpty())
        return {};
    QStringList numbers;
    for (const int16_t n : items)
        numbers << QString::number(n);
    return NLSFmt(QStringLiteral("The file does not hold the items %0:s: they have their default values."),
                  QStringList{numbers.join(QStringLiteral(", "))});
}

} // namespace app
