// The settings store: user key first, machine key as fallback, writes only on
// change, zero-length values count as missing.
#include "MavekTestSupport.h"
#include "common/Application.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>

using namespace app;

namespace {
const QString kUser = QStringLiteral("Software\\Dolv Electronics Ltd\\PC Applications\\KV4700");
const QString kMachine = QStringLiteral("Software\\Dolv Electronics Ltd\\KV4700");

class Settings : public mavektest::MavekTest {
protected:
    static std::optional<QString> user(const QString& sub, const QString& name)
    {
        return plat::reg::QueryValue(plat::reg::Root::CurrentUser, sub.isEmpty() ? kUser : kUser + "\\" + sub, name);
    }
};
} // namespace

TEST_F(Settings, SubKeysByAppType)
{
    EXPECT_EQ(AppGetRegKey(0), "Calibration");
    EXPECT_EQ(AppGetRegKey(1), "Download");
    EXPECT_EQ(AppGetRegKey(2), "Conventional");
    EXPECT_EQ(AppGetRegKey(3), "Trunked");
    EXPECT_EQ(AppGetRegKey(4), "");
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_EQ(AppGetRegKey(7), "");
    EXPECT_EQ(shownTexts(), QStringList{"Error: 0  [Application::AppGetRegKey - Invalid AppType]"});
}

TEST_F(Settings, MachineKeyIsTheFallbackAndSavingTheSameTextWritesNothing)
{
    plat::reg::SetValue(plat::reg::Root::LocalMachine, kMachine, "CommPortNumber", "4");
    plat::reg::SetValue(plat::reg::Root::LocalMachine, kMachine + "\\Conventional", "MainWidth", "15000");
    EXPECT_EQ(AppGetSharedUserSetting("CommPortNumber", 1).toString(), "4");
    EXPECT_EQ(AppGetUserSetting(2, "MainWidth", 12000).toString(), "15000");
    EXPECT_TRUE(AppSaveSharedUserSetting("CommPortNumber", 4));
    EXPECT_FALSE(user("", "CommPortNumber"));
    EXPECT_TRUE(AppSaveUserSetting(2, "MainWidth", "15000"));
    EXPECT_FALSE(user("Conventional", "MainWidth"));
    // The user's own value wins over the machine's.
    EXPECT_TRUE(AppSaveSharedUserSetting("CommPortNumber", 2));
    EXPECT_EQ(user("", "CommPortNumber").value(), "2");
    EXPECT_EQ(AppGetSharedUserSetting("CommPortNumber", 1).toString(), "2");
}

TEST_F(Settings, DefaultsKeepTheirTypeAndStoredValuesComeBackAsText)
{
    const QVariant none = AppGetUserSetting(2, "MainHeight", 9000);
    EXPECT_EQ(none.typeId(), QMetaType::Int);
    EXPECT_EQ(none.toInt(), 9000);
    AppSaveUserSetting(2, "MainHeight", 12000);
    const QVariant stored = AppGetUserSetting(2, "MainHeight", 9000);
    EXPECT_EQ(stored.typeId(), QMetaType::QString);
    EXPECT_EQ(stored.toString(), "12000");
}

TEST_F(Settings, SavingComparesWithTheMarkerCaseSensitively)
{
    // Equal to the caller's default, but nothing stored: it is written.
    EXPECT_TRUE(AppSaveSharedUserSetting("PromptSelectMode", "True"));
    EXPECT_EQ(user("", "PromptSelectMode").value(), "True");
    plat::reg::SetValue(plat::reg::Root::CurrentUser, kUser, "SaveModeOnExit", "true");
    EXPECT_TRUE(AppSaveSharedUserSetting("SaveModeOnExit", true));
    EXPECT_EQ(user("", "SaveModeOnExit").value(), "True");
}

TEST_F(Settings, EmptyAndNulValues)
{
    // The empty text is stored with zero length, which reads as missing.
    EXPECT_TRUE(AppSaveSharedUserSetting("WWWHomePage", ""));
    EXPECT_EQ(AppGetSharedUserSetting("WWWHomePage", "home").toString(), "home");
    // A NUL-only text reads as the empty text, text after a NUL is cut.
    plat::reg::SetValue(plat::reg::Root::CurrentUser, kUser, "WWWSupport", QString(QChar(0)));
    EXPECT_EQ(AppGetSharedUserSetting("WWWSupport", "support").toString(), "");
    plat::reg::SetValue(plat::reg::Root::CurrentUser, kUser, "WWWSupport", QString("abc") + QChar(0) + "def");
    EXPECT_EQ(AppGetSharedUserSetting("WWWSupport", "support").toString(), "abc");
}

TEST_F(Settings, UnwritableStoreGivesFalseWithoutAMessage)
{
    // A folder where the user root's file should be makes the write fail.
    const QString file = plat::reg::RootFile(plat::reg::Root::CurrentUser);
    QDir().mkpath(file);
    EXPECT_FALSE(AppSaveSharedUserSetting("UILanguage", 3));
    EXPECT_TRUE(sink().shown.empty());
    QDir(file).removeRecursively();
}
