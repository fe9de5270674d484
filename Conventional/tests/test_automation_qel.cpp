// The automation object's load and save of a QEL data file (".qps"): saved
// as a QEL file, loaded through the QEL import, the flags cleared after
// each call, and a QEL file that does not load leaves the default data.
#include "test_frame_support.h"

#include "data/DataFunc.h"
#include "data/FileMapping.h"
#include "shell/MavekTestAutomation.h"

using namespace mavek;

namespace {

class AutomationQel : public mavektest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        g_AutomationRun = true;
        noModeQuestion();
        loadFrame();
        frame->Activate();
        runOpenDefaultForm();
        sink().Reset();
        dir = kvtest::FreshDir(QStringLiteral("automationqel"));
    }
    void TearDown() override
    {
        g_QELImport = false;
        g_QELExport = false;
        app::AppReleaseInstance();
        FrameTest::TearDown();
    }
    // Settings that QEL items carry, on no page that the calls open.
    static void Mark(const QString& message, const QString& dialling)
    {
        SetStaticData(QStringLiteral("txtTransmitTimerDuration"), message);
        SetStaticData(QStringLiteral("chkManualDTMFDialling"), dialling);
    }
    static QStringList Marks()
    {
        return {GetStaticData(QStringLiteral("txtTransmitTimerDuration")), GetStaticData(QStringLiteral("chkManualDTMFDialling"))};
    }
    QString dir;
};

TEST_F(AutomationQel, SavesAndLoadsAQelDataFile)
{
    MavekTestAutomation object;
    Mark(QStringLiteral("120"), QStringLiteral("1"));
    const QString path = dir + QStringLiteral("/fleet.QPS");
    ASSERT_EQ(object.SaveFile(path), 0) << object.ErrorCode().toStdString();
    EXPECT_FALSE(g_QELExport);
    // A QEL file: no programming-software line, item 0 names "QEL-" and the
    // version "0307".
    const QString text = QString::fromLatin1(kvtest::ReadFile(path));
    EXPECT_FALSE(text.contains(QStringLiteral("#Programming Software")));
    EXPECT_TRUE(text.contains(QStringLiteral("---\r\n00001151454C2D"))) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("30333037")));

    Mark(QStringLiteral("60"), QStringLiteral("0"));
    g_QELVersion = QStringLiteral("0203");
    ASSERT_EQ(object.LoadFile(path), 0) << object.ErrorCode().toStdString();
    EXPECT_FALSE(g_QELImport);
    EXPECT_EQ(g_QELVersion, QStringLiteral("0307"));
    EXPECT_EQ(Marks(), (QStringList{QStringLiteral("120"), QStringLiteral("1")}));
    EXPECT_EQ(g_CurrentPage, 2);
    EXPECT_EQ(object.ErrorCode(), QStringLiteral("None"));

    // The program's own data file is still saved and loaded as such.
    const QString own = dir + QStringLiteral("/fleet.v47p");
    ASSERT_EQ(object.SaveFile(own), 0) << object.ErrorCode().toStdString() << shownTexts().join('|').toStdString();
    EXPECT_TRUE(QString::fromLatin1(kvtest::ReadFile(own)).contains(QStringLiteral("#Programming Software")));
    Mark(QStringLiteral("60"), QStringLiteral("0"));
    ASSERT_EQ(object.LoadFile(own), 0);
    EXPECT_EQ(Marks(), (QStringList{QStringLiteral("120"), QStringLiteral("1")}));
}

TEST_F(AutomationQel, AQelFileThatDoesNotLoadGivesOneAndTheDefaultData)
{
    MavekTestAutomation object;
    // The program's own data file under the QEL name: its item 0 is no QEL
    // product.
    const QString path = dir + QStringLiteral("/own.qps");
    g_ErrorLogged = false;
    MapDataToFile(path);
    ASSERT_FALSE(g_ErrorLogged);
    Mark(QStringLiteral("90"), QStringLiteral("1"));
    EXPECT_EQ(object.LoadFile(path), 1);
    EXPECT_FALSE(g_QELImport);
    EXPECT_NE(Marks().first(), QStringLiteral("90"));
    EXPECT_EQ(g_CurrentPage, 2);
    EXPECT_NE(object.ErrorCode(), QStringLiteral("None"));
}

} // namespace
