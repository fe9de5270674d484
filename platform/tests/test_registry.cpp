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

// What an installer writes by hand into the machine-wide file, and what the
// programs read: a value with a comma, a semicolon, a backslash, a double
// quote or blanks at its ends keeps its text only in double quotes.
TEST_F(RegistryTest, HandWrittenValuesFollowTheIniQuotingRules)
{
    const struct {
        const char* line;
        const char* read;
    } cases[] = {
        {R"(Quoted="/srv/radios; shared, 2024")", "/srv/radios; shared, 2024"},
        {R"(QuotedEscapes="C:\\Data \"new\"")", R"(C:\Data "new")"},
        {R"(QuotedBlanks="  padded ")", "  padded "},
        {R"(Plain=/dev/ttyUSB0)", "/dev/ttyUSB0"},
        {R"(Other=50% a=b #1)", "50% a=b #1"},
        // Unquoted: a semicolon starts a comment, commas split the value
        // (read back joined, the blanks around them gone), a backslash
        // starts an escape, blanks at the ends are dropped.
        {R"(Semicolon=/srv/radios; shared)", "/srv/radios"},
        {R"(Commas=a, b ,c)", "a,b,c"},
        {R"(Backslash=C:\Data)", "C:ata"},
        {R"(Blanks=   padded   )", "padded"},
        {R"(CommentAfterQuotes="kept" ; dropped)", "kept"},
    };
    QByteArray file = "[Software/Dolv Electronics Ltd/KV4700]\n";
    for (const auto& c : cases)
        file += QByteArray(c.line) + '\n';
    ASSERT_TRUE(kvtest::WriteFile(plat::reg::RootFile(Root::LocalMachine), file));
    const QString key = QStringLiteral("Software\\Dolv Electronics Ltd\\KV4700");
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.line).section(QLatin1Char('='), 0, 0);
        const auto v = plat::reg::QueryValue(Root::LocalMachine, key, name);
        ASSERT_TRUE(v) << c.line;
        EXPECT_EQ(*v, QString::fromUtf8(c.read)) << c.line;
    }
    // The section may also be written as QSettings writes it.
    ASSERT_TRUE(kvtest::WriteFile(plat::reg::RootFile(Root::LocalMachine),
                                  "[Software/Dolv%20Electronics%20Ltd/KV4700]\nCOM1=ttyUSB1\n"));
    EXPECT_EQ(plat::reg::QueryValue(Root::LocalMachine, key, "COM1").value_or("-"), "ttyUSB1");
    EXPECT_EQ(plat::reg::ValueNames(Root::LocalMachine, key), QStringList{"COM1"});
}
