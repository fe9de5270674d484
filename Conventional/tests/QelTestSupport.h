#pragma once
// What the tests of the QEL items share: the item's QEL transform, the hex
// of a text, the import of an item's bytes and the runs over a whole file.
#include "Globals.h"
#include "common/clsItem.h"
#include "data/DataFunc.h"
#include "pagefunc/CommonFunc.h"
#include "pagefunc/ModeChange.h"
#include "qel/QelFile.h"
#include "transforms/Transforms.h"

#include <gtest/gtest.h>

#include <QString>

namespace mavektest {

// The QEL transform of the item (a failed expectation when there is none).
inline mavek::TransformFn QelTransform(int16_t number)
{
    const mavek::TransformFn fn = mavek::FindQELTransform(number);
    EXPECT_NE(fn, nullptr) << "QEL item " << number;
    return fn;
}

// The hex of a text, one character code a byte.
inline QString QelTextHex(const QString& text)
{
    QString hex;
    for (QChar c : text)
        hex += QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
    return hex;
}

// Reads the item's bytes as an import of a file of the version given (the
// item sized by it); the transform's result.
inline bool ImportQelItem(int16_t number, const QString& hex, const char* version)
{
    using namespace mavek;
    g_QELVersion = version;
    g_QELImport = true;
    app::clsItem item;
    item.InitialiseItem(number);
    item.setStrItem(hex);
    const bool read = QelTransform(number)(item, false);
    g_QELImport = false;
    return read;
}

// What a QEL test leaves behind: no import or export running, no version.
inline void ResetQelRun()
{
    mavek::g_QELImport = false;
    mavek::g_QELExport = false;
    mavek::g_QELVersion.clear();
}

// Builds the item as the QEL writer of a "0307" export does: at its QEL
// size, with one all-zero record unless it is a table item; its hex, the
// transform's result in `result`.
inline QString ExportQelItem(int16_t number, bool withRecord, bool& result)
{
    using namespace mavek;
    g_QELExport = true;
    g_QELVersion = "0307";
    app::clsItem item;
    item.InitialiseItem(number);
    if (withRecord)
        item.CreateItem();
    result = QelTransform(number)(item, true);
    g_QELExport = false;
    return item.strItem();
}

// Imports a QEL file as the file-open request runs it: the editable tables
// emptied and the default data loaded first, the correction log started.
inline bool ImportQelFile(const QString& path)
{
    using namespace mavek;
    DeleteTempTables();
    LoadDefaultData();
    StartErrorLog(QStringLiteral("Validation Errors on Reading File"));
    g_QELImport = true;
    g_QELVersion = "0307";
    const bool read = MapQelFileToData(path);
    g_QELImport = false;
    return read;
}

} // namespace mavektest
