/*
 * Converts file-type filters between three forms: the caller's "|"-separated text, a NUL-separated
 * string and the name filters of Qt's file dialog. MakeFilterString builds the NUL form that
 * FilterPairs and FilterLookup both read, so the same 1-based index means the same pair in the
 * list shown to the user and in the pair handed back afterwards.
 */
#include "extensions/FileFilter.h"

#include "extensions/modCommonErrorHandler.h"

namespace Extensions {

QString MakeFilterString(const QString& filter)
{
    QString s = filter;
    for (QChar& c : s)
        if (c == u'|' || c == u':')
            c = QChar(0);
    s += QChar(0);
    s += QChar(0);
    return s;
}

QList<std::pair<QString, QString>> FilterPairs(const QString& filterString)
{
    QList<std::pair<QString, QString>> pairs;
    const QStringList parts = filterString.split(QChar(0));
    // "A|*.a" arrives as A, NUL, *.a, NUL, NUL and splits into A, *.a and two empty parts. The
    // second round meets the empty description and stops.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts.at(i).isEmpty() || parts.at(i + 1).isEmpty())
            break;
        pairs.append({parts.at(i), parts.at(i + 1)});
    }
    return pairs;
}

QString FilterLookup(const QString& filterString, int32_t i)
{
    return Trap(QStringLiteral("FilterLookup"), [&]() -> QString {
        if (filterString.isEmpty() || i <= 0)
            return {};
        const QChar nul(0);
        qsizetype start = 0;
        for (;;) {
            const qsizetype first = filterString.indexOf(nul, start);
            if (first < 0)
                return {};
            // The first NUL lies inside a pair and the second one ends it. For the pairs A, *.a,
            // B, *.b and i = 2, the first round moves start to B and the second returns B, NUL,
            // *.b.
            const qsizetype second = filterString.indexOf(nul, first + 1);
            const QString entry = second < 0 ? filterString.mid(start) : filterString.mid(start, second - start);
            if (i == 1)
                return entry;
            if (second < 0)
                return {};
            start = second + 1;
            --i;
        }
    });
}

QStringList QtNameFilters(const QList<std::pair<QString, QString>>& pairs)
{
    QStringList out;
    for (const auto& [description, patterns] : pairs) {
        QStringList list;
        for (QString p : patterns.split(u';', Qt::SkipEmptyParts)) {
            p = p.trimmed();
            if (p.isEmpty())
                continue;
            // "*.*" means every file, with or without an extension.
            list << (p == QStringLiteral("*.*") ? QStringLiteral("*") : p);
        }
        // "Images" with "*.png;*.jpg" becomes "Images (*.png *.jpg)".
        out << description + QStringLiteral(" (") + list.join(u' ') + u')';
    }
    return out;
}

QStringList QtNameFiltersOf(const QString& filter) { return QtNameFilters(FilterPairs(MakeFilterString(filter))); }

} // namespace Extensions
