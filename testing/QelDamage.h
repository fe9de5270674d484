#pragma once
// QEL files damaged as a file is damaged on its way: a record line twice,
// a line missing, the file cut at a line end inside an item; each made from
// a whole file written by the program, with what the refusal names (the
// line, from 1, or the item).
#include <QByteArray>
#include <QList>
#include <QString>

namespace kvtest {

struct DamagedQelFile {
    QByteArray bytes;  // empty: the file has no line to damage so
    QString refusal;   // the end of the refusal's text
};

namespace qeldamage {

inline QList<QByteArray> lines(const QByteArray& file) { return file.split('\n'); }
inline QByteArray join(const QList<QByteArray>& lines) { return lines.join('\n'); }
// The index of the first record line (after the header's "---").
inline qsizetype firstRecord(const QList<QByteArray>& lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].trimmed() == "---")
            return i + 1;
    return 0;
}
inline QString lineRefusal(qsizetype index)
{
    return QStringLiteral("line %1 is no valid record line. Nothing was loaded.").arg(index + 1);
}

} // namespace qeldamage

// The second line of `item` (two hex digits; empty: of the first item of
// two lines or more) twice: the lines after it shift.
inline DamagedQelFile QelLineTwice(const QByteArray& file, const QByteArray& item = {})
{
    QList<QByteArray> l = qeldamage::lines(file);
    for (qsizetype i = qeldamage::firstRecord(l); i < l.size(); ++i) {
        if (l[i].mid(2, 2) != "01" || (!item.isEmpty() && !l[i].startsWith(item)))
            continue;
        l.insert(i + 1, l[i]);
        return {qeldamage::join(l), qeldamage::lineRefusal(i + 1)};
    }
    return {};
}

// The second line of the first item of three lines or more missing.
inline DamagedQelFile QelLineMissing(const QByteArray& file)
{
    QList<QByteArray> l = qeldamage::lines(file);
    for (qsizetype i = qeldamage::firstRecord(l); i + 1 < l.size(); ++i) {
        if (l[i].mid(2, 2) != "01" || l[i + 1].mid(2, 2) != "02")
            continue;
        l.removeAt(i);
        return {qeldamage::join(l), qeldamage::lineRefusal(i)};
    }
    return {};
}

// The file cut at the line end after the first line of `item` (two hex
// digits; empty: the first item but the identity with such a line), which
// is full (32 bytes) and followed by more of its lines.
inline DamagedQelFile QelCutAfterFirstLine(const QByteArray& file, const QByteArray& item = {})
{
    QList<QByteArray> l = qeldamage::lines(file);
    for (qsizetype i = qeldamage::firstRecord(l); i + 1 < l.size(); ++i) {
        const QByteArray number = l[i].left(2);
        if ((item.isEmpty() ? number == "00" : number != item) || l[i].mid(2, 4) != "0020" ||
            !l[i + 1].startsWith(number + "01"))
            continue;
        return {qeldamage::join(l.mid(0, i + 1)) + '\n',
                QStringLiteral("item %1 stops short of its bytes. Nothing was loaded.").arg(number.toInt(nullptr, 16))};
    }
    return {};
}

} // namespace kvtest
