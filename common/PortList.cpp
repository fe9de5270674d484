/*
 * Turns the enumerated ports into a list text, sorts that text by number and reads the numbers
 * back, each function taking what the one before it returns.
 */
#include "common/PortList.h"

#include "platform/Serial.h"

#include <QStringList>

#include <utility>

namespace app {

QString AvailableComPortsText()
{
    QString text;
    for (const plat::PortEntry& e : plat::EnumeratePorts())
        if (e.number > 0)
            text += QString::number(e.number) + QStringLiteral(":|");
    return text;
}

QString SortComPorts(const QString& list)
{
    QStringList parts = list.split(QStringLiteral(":|"));
    // For "10:|1:|3:|" the split gives four parts, the last one empty, so n is 3; an empty list
    // gives one empty part and n is 0.
    const qsizetype n = parts.size() - 1; // the part behind the last ":|" is not sorted
    // An exchange sort of the 16-bit values.
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype j = i + 1; j < n; ++j)
            if (static_cast<int16_t>(parts[i].toInt()) >= static_cast<int16_t>(parts[j].toInt())) {
                const int16_t a = static_cast<int16_t>(parts[i].toInt());
                parts[i] = QString::number(static_cast<int16_t>(parts[j].toInt()));
                parts[j] = QString::number(a);
            }
    QString sorted = QStringLiteral("|");
    for (qsizetype i = 0; i < n; ++i)
        sorted += parts[i] + QStringLiteral(":|");
    return sorted;
}

QList<int> ComPortNumbers(const QString& sorted)
{
    QList<int> numbers;
    qsizetype from = 0;
    for (;;) {
        const qsizetype bar = sorted.indexOf(QLatin1Char('|'), from);
        if (bar < 0)
            break;
        const qsizetype end = sorted.indexOf(QStringLiteral(":|"), bar + 1);
        if (end < 0)
            break;
        numbers << sorted.mid(bar + 1, end - bar - 1).toInt();
        // In "|1:|3:|" the first entry ends at index 2, so the search goes on from 3, where the
        // bar opens the second entry.
        from = end + 1; // the next "|" is the one of this ":|"
    }
    return numbers;
}

} // namespace app
