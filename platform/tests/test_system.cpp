#include "platform/System.h"
#include "testing/TestEnv.h"

#include <gtest/gtest.h>

TEST(System, TwipsAndPixels)
{
    struct Case {
        int pixels;
        double dpi;
        int twips;
    } cases[] = {{800, 96, 12000}, {600, 96, 9000}, {0, 96, 0}, {960, 144, 9600}, {-40, 96, -600}};
    for (const auto& c : cases) {
        EXPECT_EQ(plat::PixelsToTwips(c.pixels, c.dpi), c.twips);
        EXPECT_EQ(plat::TwipsToPixels(c.twips, c.dpi), c.pixels);
    }
}

TEST(System, JoinPathUsesOneSlash)
{
    EXPECT_EQ(plat::JoinPath("/a/", "b.txt"), "/a/b.txt");
    EXPECT_EQ(plat::JoinPath("/a", "b.txt"), "/a/b.txt");
    EXPECT_EQ(plat::JoinPath("/a/", "/b.txt"), "/a/b.txt");
    EXPECT_EQ(plat::JoinPath("", "b.txt"), "b.txt");
}

TEST(System, OnlyOneInstancePerProgram)
{
    {
        plat::SingleInstance first("KV4700Test");
        EXPECT_TRUE(first.Acquired());
        plat::SingleInstance second("KV4700Test");
        EXPECT_FALSE(second.Acquired());
        plat::SingleInstance other("KV4700Other");
        EXPECT_TRUE(other.Acquired());
    }
    plat::SingleInstance again("KV4700Test");
    EXPECT_TRUE(again.Acquired());
}

TEST(System, UserDataFolderIsPerProgramBelowXdgDataHome)
{
    EXPECT_EQ(plat::UserDataFolder("KV4700Mavek"), kvtest::Root() + "/data/kv4700/KV4700Mavek");
}
