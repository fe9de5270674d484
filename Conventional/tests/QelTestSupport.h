#pragma once
// What the tests of the QEL items share: the item's QEL transform, the hex
// of a text, the import and export of an item's bytes, the runs over a
// whole file and a QEL file of items given.
#include "Globals.h"
#include "common/clsItem.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "func/CommonFunc.h"
#include "pagefunc/ModeChange.h"
#include "file/QelFile.h"
#include "testing/TestEnv.h"
#include "transforms/Transforms.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QList>
#include <QString>

#include <utility>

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

// Builds the item as the QEL writer of an export of the version given does:
// at its QEL size, with one all-zero record unless it is a table item; its
// hex, the transform's result in `result`.
inline QString ExportQelItem(int16_t number, bool withRecord, bool& result, const char* version = "0307")
{
    using namespace mavek;
    g_QELExport = true;
    g_QELVersion = version;
    app::clsItem item;
    item.InitialiseItem(number);
    if (withRecord)
        item.CreateItem();
    result = QelTransform(number)(item, true);
    g_QELExport = false;
    return item.strItem();
}

// Writes a QEL file of the items given (number and hex bytes) in the
// record-line framing, without header; its path.
inline QString WriteQelFile(const QString& path, const QList<std::pair<int16_t, QString>>& items)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    for (const auto& [number, hex] : items)
        mavek::FormatDataToFile(hex, number, buffer);
    kvtest::WriteFile(path, buffer.data());
    return path;
}

// Imports a QEL file as the file-open request runs it: the default
// configuration loaded first, the correction log started.
inline bool ImportQelFile(const QString& path)
{
    using namespace mavek;
    LoadQelImportDefaults();
    StartErrorLog(QStringLiteral("Validation Errors on Reading File"));
    g_QELImport = true;
    g_QELVersion = "0307";
    const bool read = MapQelFileToData(path);
    g_QELImport = false;
    return read;
}

} // namespace mavektest
