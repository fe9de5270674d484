#include "common/QelImage.h"

#include "common/DataFileDialogs.h"
#include "common/DataFileRead.h"
#include "common/NLS.h"
#include "common/RecordLines.h"

#include "platform/Encoding.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <utility>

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

bool recordLine(const QString& line)
{
    if (line.size() < 6 || line.size() % 2 != 0 || !std::all_of(line.begin(), line.end(), isHex))
        return false;
    bool ok = false;
    const int length = line.mid(4, 2).toInt(&ok, 16);
    return ok && line.size() >= 6 + 2 * length;
}

} // namespace

namespace {

// Walks the record lines as the readers read them; `line` gets each with
// its number (from 1) and whether it starts a run of an item's records, and
// ends the walk with a result other than 0.
qsizetype walkRecordLines(
    const QString& text, bool separators,
    const std::function<qsizetype(const QString& line, qsizetype at, bool runStarts, bool afterSeparator)>& line)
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
    bool afterSeparator = false;
    QString previous;
    while (!in.AtEnd()) {
        QString next = in.Next();
        if (next.isEmpty()) {
            if (itemStarts)
                break;
            itemStarts = true;
            previous.clear();
            continue;
        }
        itemStarts = false;
        if (separators && next.compare(QLatin1String("~~~"), Qt::CaseInsensitive) == 0) {
            previous.clear();
            afterSeparator = true;
            continue;
        }
        CheckForNewRecordFormat(next);
        const QString number = next.left(2).toUpper();
        const bool runStarts = number != previous;
        previous = number;
        if (const qsizetype result = line(next, in.Position(), runStarts, std::exchange(afterSeparator, false)))
            return result;
    }
    return 0;
}

} // namespace

qsizetype FirstMalformedQelLine(const QString& text, bool separators)
{
    int counter = -1;
    return walkRecordLines(text, separators, [&](const QString& line, qsizetype at, bool runStarts, bool) -> qsizetype {
        if (!recordLine(line))
            return at;
        const int previous = counter;
        counter = line.mid(2, 2).toInt(nullptr, 16);
        if (runStarts)
            return counter == 0 ? 0 : at;
        // The next counter of the run, which restarts after 7F at 01 or
        // after FF at 00 (the writers of either rule); 00 anew is a second
        // copy of the item, which the check of repeated items names.
        const bool next = counter == previous + 1 || (previous == 0x7F && counter == 0x01) ||
                          (previous == 0xFF && counter == 0x00) || counter == 0;
        return next ? 0 : at;
    });
}

qsizetype FirstRepeatedQelItemLine(const QString& text, bool separators)
{
    QSet<QString> seen;
    QString counter;
    return walkRecordLines(
        text, separators,
        [&](const QString& line, qsizetype at, bool runStarts, bool afterSeparator) -> qsizetype {
            const QString previousCounter = counter;
            counter = line.mid(2, 2).toUpper();
            if (!runStarts) {
                // The item again right after itself: its records start
                // anew at counter 00 (a counter that ran to FF starts
                // again at 00 as well).
                return counter == QLatin1String("00") && previousCounter != QLatin1String("FF") ? at : 0;
            }
            // With separators an item that comes again starts the next
            // network where the file marks one: at the identity item (item
            // 0) or after a separator; anywhere else it is a repeat.
            const QString number = line.left(2).toUpper();
            if (separators && (number == QLatin1String("00") || afterSeparator))
                seen.clear();
            if (seen.contains(number))
                return at;
            seen.insert(number);
            return 0;
        });
}

namespace {

// bySize: an item of one record is measured by its size wherever its last
// line ends (else only when its lines are full).
int16_t firstCutQelItem(const colDBItems& items, const std::vector<int16_t>& varying,
                        const std::vector<WholeItemRule>& rules, int qelVersion, bool bySize)
{
    for (const auto& [key, item] : items) {
        const int16_t number = item->intItemNumber();
        const int32_t bytes = item->ByteCount();
        const int32_t size = item->intItemSize();
        const int32_t record = item->intItemRecordSize();
        if (const WholeItemRule* rule = FindItemRule(rules, number);
            rule && rule->whole == ItemWhole::Layout && rule->qelFrom >= 0 && qelVersion >= rule->qelFrom) {
            if (!ItemHeldWhole(*item, *rule))
                return number;
            continue;
        }
        if (bytes == 0 || size <= 0 || std::find(varying.begin(), varying.end(), number) != varying.end())
            continue;
        // An item of one record has the size of the file's QEL version
        // (an item the table says is whole at its size is one, whatever its
        // records): every byte of it.
        const WholeItemRule* rule = FindItemRule(rules, number);
        const bool table = record > 0 && record < size && !(rule && rule->whole == ItemWhole::Size);
        if (!table && (bySize || bytes % kRecordLineBytes == 0)) {
            if (bytes < size)
                return number;
            continue;
        }
        // The size of a table is the room of the earlier application's
        // item, which its records need not fill: a last line that is not
        // full ends the item where its writer ended it.
        if (bytes % kRecordLineBytes != 0)
            continue;
        if (table && bytes % record != 0)
            return number;
    }
    return -1;
}

} // namespace

int16_t FirstCutQelItem(const colDBItems& items, std::initializer_list<int16_t> varying,
                        const std::vector<WholeItemRule>& rules, int qelVersion)
{
    return firstCutQelItem(items, std::vector<int16_t>(varying), rules, qelVersion, false);
}

int16_t FirstCutQelItem(const colDBItems& items, const std::vector<int16_t>& varying,
                        const std::vector<WholeItemRule>& rules, int qelVersion)
{
    return firstCutQelItem(items, varying, rules, qelVersion, true);
}

QString CutQelItemMessage(const QString& path, int16_t item)
{
    // As the program's own data file is refused when cut inside an item.
    return NLSFmt(QStringLiteral("The data file %0:s is damaged: item %1:s stops short of its bytes. Nothing was loaded."),
                  QStringList{path, QString::number(item)});
}

QString MalformedQelFileMessage(const QString& path, qsizetype line)
{
    return NLSFmt(QStringLiteral("The data file %0:s is damaged: line %1:s is no valid record line. Nothing was loaded."),
                  QStringList{path, QString::number(line)});
}

QString QelHeaderRefusal(const QString& path, bool separators)
{
    QByteArray bytes;
    DataFileHeader header;
    if (ReadDataFileBytes(path, bytes) != DataFileRead::Read || ReadDataFileHeader(path, header) ||
        FirstMalformedQelLine(plat::FromCp1252(bytes), separators) == 0)
        return {};
    return NLSFmt(QStringLiteral("The file %0:s is no QEL data file: it does not start with the header of one (a line "
                                 "\"***\", the file's information, a line \"---\"). Nothing was loaded."),
                  QStringList{path});
}

bool QelRecordLinesWellFormed(const QString& path, bool separators, const std::function<void(const QString&)>& refuse)
{
    QByteArray bytes;
    if (ReadDataFileBytes(path, bytes) != DataFileRead::Read)
        return true;
    if (const QString noHeader = QelHeaderRefusal(path, separators); !noHeader.isEmpty()) {
        refuse(noHeader);
        return false;
    }
    const QString text = plat::FromCp1252(bytes);
    if (const qsizetype line = FirstMalformedQelLine(text, separators)) {
        refuse(MalformedQelFileMessage(path, line));
        return false;
    }
    // An item comes once (with networks: an item number that comes again
    // after another item starts the next network).
    if (const qsizetype line = FirstRepeatedQelItemLine(text, separators)) {
        refuse(NLSFmt(QString::fromLatin1(kRepeatedItemText), QStringList{path, QString::number(line)}));
        return false;
    }
    return true;
}

bool QelRecordsWithoutHeader(const QString& path, bool separators)
{
    QByteArray bytes;
    if (ReadDataFileBytes(path, bytes) != DataFileRead::Read)
        return false;
    const QString text = plat::FromCp1252(bytes);
    LineReader in(text);
    if (in.AtEnd())
        return false;
    const QString first = in.Next();
    if (first.isEmpty() || first.compare(QLatin1String("***"), Qt::CaseInsensitive) == 0)
        return false;
    return FirstMalformedQelLine(text, separators) == 0;
}

void NoteQelUnsupported(const QString& name, QString& unsupported)
{
    const QString entry = name + QStringLiteral("**");
    // Whole entries only: one name may end another.
    if (!(QStringLiteral("**") + unsupported).contains(QStringLiteral("**") + entry))
        unsupported += entry;
}

QStringList QelRadioMessageTexts(const clsItem& item, int32_t first)
{
    constexpr int kEndOfText = 254;
    const QString& hex = item.strItem();
    QStringList texts;
    QString text;
    bool open = false;
    for (qsizetype at = 2 * qsizetype{first}; at + 1 < hex.size(); at += 2) {
        bool ok = false;
        const int code = hex.mid(at, 2).toInt(&ok, 16);
        if (ok && code == kEndOfText) {
            texts << text;
            text.clear();
            open = false;
            continue;
        }
        text += QChar(ok ? code : 0);
        open = true;
    }
    if (open)
        texts << text;
    return texts;
}

void NoteQelRadioMessagesPassedOver(const QStringList& fileTexts, const QStringList& ownTexts, QString& unsupported)
{
    for (qsizetype i = 0; i < fileTexts.size(); ++i) {
        const QString& text = fileTexts[i];
        if (text.isEmpty() || text == ownTexts.value(i))
            continue;
        NoteQelUnsupported(
            NLSFmt(QStringLiteral("Radio Message %0:s: %1:s"), QStringList{QString::number(i + 1), text}), unsupported);
    }
}

void NoteQelItemsPassedOver(const colDBItems& items,
                            std::initializer_list<std::pair<int16_t, std::initializer_list<const char*>>> passedOver,
                            QString& unsupported)
{
    for (const auto& [number, names] : passedOver) {
        if (!items.Item(QString::number(number)))
            continue;
        for (const char* english : names)
            NoteQelUnsupported(NLSFmt(QString::fromUtf8(english)), unsupported);
    }
}

} // namespace app
