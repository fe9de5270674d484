#include "platform/Registry.h"
#include "testing/TestEnv.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

using plat::reg::Root;

namespace {
const QString kPath = QStringLiteral("Software\\Dolv Electronics Ltd\\PC Applications\\KV4700");

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { kvtest::ClearSettings(); }
};
} // namespace

TEST_F(RegistryTest, RootsLiveInTheXdgConfigFolders)
{
    EXPECT_EQ(plat::reg::RootFile(Root::CurrentUser), kvtest::Root() + "/config/kv4700/HKEY_CURRENT_USER.ini");
    EXPECT_EQ(plat::reg::RootFile(Root::LocalMachine), kvtest::Root() + "/xdg/kv4700/HKEY_LOCAL_MACHINE.ini");
}

TEST_F(RegistryTest, ValuesRoundTripPerRootAndKey)
{
    EXPECT_FALSE(plat::reg::QueryValue(Root::CurrentUser, kPath, "UILanguage"));
    EXPECT_FALSE(plat::reg::KeyExists(Root::CurrentUser, kPath));
    ASSERT_TRUE(plat::reg::SetValue(Root::CurrentUser, kPath, "UILanguage", "3"));
    ASSERT_TRUE(plat::reg::SetValue(Root::CurrentUser, kPath + "\\Conventional", "MainLeft", "120"));
    EXPECT_EQ(plat::reg::QueryValue(Root::CurrentUser, kPath, "UILanguage").value(), "3");
    EXPECT_EQ(plat::reg::QueryValue(Root::CurrentUser, kPath + "\\Conventional", "MainLeft").value(), "120");
    // A value of a sub-key is not a value of its parent, nor of the other root.
    EXPECT_FALSE(plat::reg::QueryValue(Root::CurrentUser, kPath, "MainLeft"));
    EXPECT_FALSE(plat::reg::QueryValue(Root::LocalMachine, kPath, "UILanguage"));
    EXPECT_TRUE(plat::reg::KeyExists(Root::CurrentUser, kPath));
}

TEST_F(RegistryTest, NamesAreCaseSensitiveAndTextIsKeptExactly)
{
    const QString text = QStringLiteral("C:\\Data\\Radios, \"quoted\"; =x é");
    ASSERT_TRUE(plat::reg::SetValue(Root::CurrentUser, kPath, "DataDirectory", text));
    EXPECT_EQ(plat::reg::QueryValue(Root::CurrentUser, kPath, "DataDirectory").value(), text);
    EXPECT_FALSE(plat::reg::QueryValue(Root::CurrentUser, kPath, "datadirectory"));
    // A name cannot reach into another key.
    EXPECT_FALSE(plat::reg::SetValue(Root::CurrentUser, kPath, "Conventional/MainLeft", "1"));
}

TEST_F(RegistryTest, EmptyTextIsStoredAsAnEmptyValue)
{
    ASSERT_TRUE(plat::reg::SetValue(Root::CurrentUser, kPath, "WWWSupport", ""));
    const auto v = plat::reg::QueryValue(Root::CurrentUser, kPath, "WWWSupport");
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->isEmpty());
}
