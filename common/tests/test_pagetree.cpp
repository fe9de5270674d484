// The page trees' node list: indexes in the order of adding, parents by
// key, headings, pictures that follow the image however it is set, and the
// image reset that leaves hidden and kept nodes alone.
#include "common/PageTree.h"
#include "platform/Error.h"

#include <QKeyEvent>
#include <QImage>
#include <QPixmap>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Pictures that tell their image by their size.
QIcon sizedPicture(int image)
{
    QPixmap pm(image * 4, image * 4);
    pm.fill(Qt::red);
    return QIcon(pm);
}

int pictureImage(const QTreeWidgetItem* item)
{
    const auto icon = item->data(0, Qt::DecorationRole).value<QIcon>();
    const QList<QSize> sizes = icon.availableSizes();
    return sizes.isEmpty() ? 0 : sizes.first().width() / 4;
}

struct Tree {
    QTreeWidget view;
    app::PageTreeNodes nodes{&view, sizedPicture};
    Tree()
    {
        nodes.Add({}, QStringLiteral("Spec"), QStringLiteral("Specifications"), 2);
        nodes.Add({}, QStringLiteral("Nt"), QStringLiteral("Network Settings"), 3, true);
        nodes.Add(QStringLiteral("Nt"), QStringLiteral("Hunt"), QStringLiteral("Hunting Params"), 2);
        nodes.Add(QStringLiteral("Nt"), QStringLiteral("Diag"), QStringLiteral("Diagnostics"), 2);
        nodes.Add({}, QStringLiteral("Key"), QStringLiteral("Key Settings"), 2);
    }
};

} // namespace

TEST(PageTreeNodes, NodesByIndexKeyAndParent)
{
    Tree t;
    ASSERT_EQ(t.nodes.Count(), 5);
    EXPECT_EQ(t.nodes.Key(3), "Hunt");
    EXPECT_EQ(t.nodes.Text(3), "Hunting Params");
    EXPECT_EQ(t.nodes.ParentKey(3), "Nt");
    EXPECT_EQ(t.nodes.ParentKey(1), "");
    EXPECT_EQ(t.nodes.IndexOfKey(QStringLiteral("Diag")), 4);
    EXPECT_EQ(t.nodes.IndexOfKey(QStringLiteral("diag")), 0);
    EXPECT_EQ(t.nodes.IndexOfKey(QStringLiteral("diag"), Qt::CaseInsensitive), 4);
    EXPECT_EQ(t.nodes.IndexOf(t.nodes.Item(5)), 5);
    // The heading: expanded, bold, its children below it.
    EXPECT_TRUE(t.nodes.IsGroup(2));
    EXPECT_TRUE(t.nodes.Expanded(2));
    EXPECT_TRUE(t.nodes.Bold(2));
    EXPECT_FALSE(t.nodes.Bold(3));
    EXPECT_EQ(t.nodes.ChildCount(2), 2);
    EXPECT_EQ(t.nodes.FirstChild(2), 3);
    EXPECT_EQ(t.nodes.FirstChild(3), 0);
    // Outside the nodes: empty answers, and setting changes nothing.
    for (int outside : {0, 6, -1}) {
        EXPECT_EQ(t.nodes.Key(outside), "");
        EXPECT_EQ(t.nodes.Image(outside), 0);
        EXPECT_FALSE(t.nodes.IsGroup(outside));
        EXPECT_EQ(t.nodes.Item(outside), nullptr);
        t.nodes.SetImage(outside, 1);
        t.nodes.Select(outside);
    }
    EXPECT_EQ(t.nodes.Selected(), 0);
    t.nodes.Select(4);
    EXPECT_EQ(t.nodes.Selected(), 4);
    t.nodes.Clear();
    EXPECT_EQ(t.nodes.Count(), 0);
    EXPECT_EQ(t.view.topLevelItemCount(), 0);
}

TEST(PageTreeNodes, UnknownParentIsElementNotFound)
{
    Tree t;
    try {
        t.nodes.Add(QStringLiteral("Flt"), QStringLiteral("FltID"), QStringLiteral("Fleet Identity"), 2);
        FAIL() << "no failure";
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), 35601);
    }
    EXPECT_EQ(t.nodes.Count(), 5);
}

TEST(PageTreeNodes, PictureFollowsTheImage)
{
    Tree t;
    EXPECT_EQ(pictureImage(t.nodes.Item(2)), 3);
    t.nodes.SetImage(3, 1);
    EXPECT_EQ(t.nodes.Image(3), 1);
    EXPECT_EQ(pictureImage(t.nodes.Item(3)), 1);
    // Set through the item's image role, as the tick procedures do.
    t.nodes.Item(4)->setData(0, app::PageTreeNodes::kImageRole, 1);
    EXPECT_EQ(pictureImage(t.nodes.Item(4)), 1);
    t.nodes.SetColour(5, Qt::blue);
    EXPECT_EQ(t.nodes.Colour(5), QColor(Qt::blue));
    EXPECT_FALSE(t.nodes.Colour(1).isValid());
}

TEST(PageTreeNodes, ResetImagesLeavesHiddenAndKeptNodes)
{
    Tree t;
    for (int i = 1; i <= 5; ++i)
        t.nodes.SetImage(i, 1);
    t.nodes.Item(5)->setHidden(true);
    const std::vector<int> changed =
        t.nodes.ResetImages(2, [&](int i) { return t.nodes.Key(i) == QLatin1String("Nt"); });
    EXPECT_EQ(changed, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(t.nodes.Image(2), 1);
    EXPECT_EQ(t.nodes.Image(5), 1);
    EXPECT_EQ(pictureImage(t.nodes.Item(4)), 2);
}

TEST(PageTreeNodes, KeyCodesOfTheTree)
{
    const struct {
        Qt::Key key;
        int ascii;
    } cases[] = {{Qt::Key_Return, 13}, {Qt::Key_Enter, 13}, {Qt::Key_Space, 32}, {Qt::Key_A, 0}, {Qt::Key_Tab, 0}};
    for (const auto& c : cases) {
        QKeyEvent e(QEvent::KeyPress, c.key, Qt::NoModifier);
        EXPECT_EQ(app::TreeKeyAscii(&e), c.ascii) << c.key;
    }
}

namespace {

// A page that has no image yet (a new network's untouched pages) shows the
// page picture, not the heading's folder.
TEST(PageTreeNodes, APageWithoutAnImageYetShowsThePagePicture)
{
    const auto picture = [](int image) { return app::PageTreeImage(image).pixmap(16, 16).toImage(); };
    EXPECT_EQ(picture(0), picture(app::kTreeImagePage));
    EXPECT_NE(picture(0), picture(app::kTreeImageGroup));
}

} // namespace
