#pragma once
// Fixture of the tests of the general settings items: the working database
// with its default rows, the reference tables loaded, and helpers that build
// an item from settings and read an item's bytes back into the settings.
#include "test_workingdb.h"

#include "common/clsItem.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "transforms/GeneralItems.h"
#include "transforms/Transforms.h"
#include "validation/FunctionKeyNames.h"

#include <QMap>

namespace mavektest {

using Settings = QMap<QString, QString>;

class GeneralItemsTest : public WorkingDbTest {
protected:
    void SetUp() override
    {
        WorkingDbTest::SetUp();
        mavek::LoadFunctionKeyActions();
        mavek::g_DatabaseVersion = "0104";
        mavek::g_RadioModel = 16;
        mavek::g_BandCode = "H5";
        mavek::g_SelcallEnabled = false;
        mavek::g_LoadingDefaultData = false;
        mavek::g_DynamicBytes1 = 0;
    }
    void TearDown() override
    {
        mavek::g_DatabaseVersion = "0104";
        mavek::g_SelcallEnabled = false;
        mavek::g_LoadingDefaultData = false;
        WorkingDbTest::TearDown();
    }

    static void Set(const Settings& settings)
    {
        for (auto it = settings.begin(); it != settings.end(); ++it)
            mavek::SetStaticData(it.key(), it.value());
    }
    static QString Get(const QString& key) { return mavek::GetStaticData(key); }

    // The item as the writer sets it up at the current version: one zero
    // record of its size.
    static app::clsItem NewItem(int16_t number)
    {
        app::clsItem item;
        item.InitialiseItem(number);
        item.CreateItem();
        return item;
    }
    static mavek::TransformFn Transform(int16_t number)
    {
        const mavek::TransformFn fn = mavek::FindTransform(number);
        EXPECT_NE(fn, nullptr) << "item " << number;
        return fn;
    }

    // The item built from the settings given on top of the defaults.
    QString Build(int16_t number, const Settings& settings = {})
    {
        Set(settings);
        app::clsItem item = NewItem(number);
        lastResult = Transform(number)(item, true);
        return item.strItem();
    }

    // Reads the item's bytes into the settings, the correction log started
    // as a file load starts it.
    bool Read(int16_t number, const QString& hex)
    {
        mavek::StartErrorLog(QStringLiteral("Validation Errors on Reading File"));
        app::clsItem item;
        item.InitialiseItem(number);
        item.setStrItem(hex);
        return Transform(number)(item, false);
    }

    // The lines of the correction log after its heading.
    static QStringList LogLines()
    {
        QStringList lines = mavek::g_ErrorLog.split(QStringLiteral("\r\n"));
        lines.removeFirst();
        lines.removeAll(QString());
        return lines;
    }
    static QString Line(const QString& label, const QString& found, const QString& set)
    {
        return QStringLiteral("The field: %1 has invalid data: %2 It was set to: %3").arg(label, found, set);
    }

    bool lastResult = false;
};

} // namespace mavektest
