// The common-dialog object's settings, its font object and custom colours,
// the error-location chain and the memory block.
#include "extensions/GCommonDialog.h"
#include "extensions/StdFont.h"
#include "extensions/SystemColors.h"
#include "extensions/cCommonDialog.h"
#include "extensions/cMemory.h"
#include "extensions/modCommonErrorHandler.h"

#include <QObject>

#include <gtest/gtest.h>

using namespace Extensions;

TEST(CommonDialogSettings, NewObjectHasItsDefaults)
{
    cCommonDialog d;
    // The one number that does not start at 0: filters are counted from 1, so this selects the
    // first pair.
    EXPECT_EQ(d.FilterIndex(), 1);
    EXPECT_FALSE(d.CancelError());
    EXPECT_FALSE(d.HookDialog());
    // A braced list needs a single element type, hence the casts of the values that are not
    // int32_t.
    for (int32_t v : {d.flags(), d.hInstance(), d.TemplateName(), d.Copies(), d.FromPage(), d.ToPage(), d.Max(),
                      d.Min(), d.MaxFileSize(), d.HelpCommand(), static_cast<int32_t>(d.Color()),
                      static_cast<int32_t>(d.FontColor()), static_cast<int32_t>(d.PrinterDefault())})
        EXPECT_EQ(v, 0);
    for (const QString& s : {d.FileName(), d.Filter(), d.DefaultExt(), d.DialogTitle(), d.HelpContext(), d.HelpFile(),
                             d.HelpKey(), d.InitDir(), d.FileTitle()})
        EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(d.Object(), nullptr);
    EXPECT_EQ(d.hWnd(), nullptr);
}

// The setters check nothing: text that is no number, a filter index of 0 and a negative copy count
// are all stored. Whatever uses the values has to deal with them.
TEST(CommonDialogSettings, SettersKeepValuesAsGiven)
{
    cCommonDialog d;
    QObject printer;
    d.setHelpContext(QStringLiteral("not a number \t"));
    d.setObject(&printer);
    d.setFilterIndex(0);
    d.setCopies(-5);
    d.setFlags(OFN_NOREADONLYRETURN);
    EXPECT_EQ(d.HelpContext(), QStringLiteral("not a number \t"));
    EXPECT_EQ(d.Object(), &printer);
    EXPECT_EQ(d.FilterIndex(), 0);
    EXPECT_EQ(d.Copies(), -5);
    // As 32 bits this is 0xFFFF8000, so the constant covers every bit from 15 upwards and not bit
    // 15 alone.
    EXPECT_EQ(d.flags(), -32768);
}

TEST(CommonDialogFont, FirstUseCreatesOneSharedFontObject)
{
    cCommonDialog d;
    // Reading the name is the first use here, so it must create the same object that Font returns
    // on the next line.
    const QString name = d.FontName();
    const std::shared_ptr<StdFont> font = d.Font();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Name(), name);
    EXPECT_EQ(d.Font(), font);
    d.setFontBold(true);
    EXPECT_TRUE(font->Bold());

    auto mine = StdFont::Create();
    // The pointer is shared and the font is not copied, so changes show in both directions: italic
    // is set through the dialog and read from the font, underline the other way round.
    d.setFont(mine);
    d.setFontItalic(true);
    EXPECT_TRUE(mine->Italic());
    mine->setUnderline(true);
    EXPECT_TRUE(d.FontUnderline());

    // Null drops the font, and the next use creates a new one. The old font is still held by this
    // test, so its address cannot be reused and the comparison is meaningful.
    d.setFont(nullptr);
    EXPECT_NE(d.Font(), nullptr);
    EXPECT_NE(d.Font(), mine);
}

TEST(CommonDialogFont, FontSizeRoundsHalvesToEven)
{
    // 10.5 becomes 10 but 11.5 becomes 12, the nearest even number each time. Values that are not
    // halves round as usual: 8.25 to 8 and 9.75 to 10.
    struct Case {
        double points;
        int32_t expected;
    } cases[] = {{8.25, 8}, {10.5, 10}, {11.5, 12}, {9.75, 10}, {12.0, 12}};
    cCommonDialog d;
    for (const Case& c : cases) {
        // Set on the font object itself, because it holds fractions while the dialog's FontSize
        // deals in whole points.
        d.Font()->setSize(c.points);
        EXPECT_EQ(d.FontSize(), c.expected) << c.points;
    }
    d.setFontSize(9);
    EXPECT_EQ(d.FontSize(), 9);
    EXPECT_DOUBLE_EQ(d.Font()->Size(), 9.0);
}

TEST(CommonDialogFont, RefusedValueCarriesTheAccessorsLocation)
{
    cCommonDialog d;
    try {
        // The font refuses the size, and the setter puts its own location in front of the
        // description while number and source stay usable.
        d.setFontSize(-1);
        FAIL() << "a negative size was taken";
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), ErrNo::InvalidPropertyValue);
        EXPECT_EQ(e.description(), QStringLiteral("Extensions: FontSize Let\r\nInvalid property value"));
        EXPECT_EQ(e.source(), QStringLiteral("Extensions"));
    }
}

TEST(CommonDialogColors, CustomColoursArePerObjectAndStartAsSystemColours)
{
    // Two objects, so that a table shared between them would be noticed.
    cCommonDialog a;
    cCommonDialog b;
    EXPECT_EQ(a.CustomColor(5), GetSysColor(5));
    a.setCustomColor(5, 0x123456);
    EXPECT_EQ(a.CustomColor(5), 0x123456);
    EXPECT_EQ(b.CustomColor(5), GetSysColor(5));

    // Valid indexes run from 0 to 15. Outside them reading gives -1 and writing does nothing; slot
    // 15 is checked last to show that the write to 16 did not land there.
    EXPECT_EQ(a.CustomColor(16), -1);
    EXPECT_EQ(a.CustomColor(-1), -1);
    a.setCustomColor(16, 0x111111); // ignored
    EXPECT_EQ(a.CustomColor(15), GetSysColor(15));
}

TEST(ColorTranslation, OleColoursBecomeRgbOrNothing)
{
    // A top byte of 0x00 or 0x02 is stripped and the rest is the colour: 0x02ABCDEF gives
    // 0xABCDEF. With 0x80000000 the rest is a system colour index, valid up to 0x1E, so 0x8000001F
    // fails. The palette form 0x01000003 fails as well.
    struct Case {
        OLE_COLOR color;
        bool ok;
        int32_t rgb;
    } cases[] = {
        {0x00123456u, true, 0x123456},
        {0x02ABCDEFu, true, 0xABCDEF},
        {0x80000005u, true, GetSysColor(5)},
        {0x8000001Eu, true, GetSysColor(30)},
        {0x8000001Fu, false, 0},
        {0x01000003u, false, 0},
        {0xFFFFFFFFu, false, 0},
    };
    for (const Case& c : cases) {
        int32_t rgb = 0;
        EXPECT_EQ(OleTranslateColor(c.color, rgb), c.ok) << std::hex << c.color;
        // The colour is checked only on success; nothing is promised about it after a failure.
        if (c.ok) {
            EXPECT_EQ(rgb, c.rgb) << std::hex << c.color;
        }
    }
}

TEST(ErrorLocation, EachMemberAddsOneLineOutermostFirst)
{
    EXPECT_EQ(PrependErrorLocation(QStringLiteral("Overflow"), QStringLiteral("ShowPrinter")),
              QStringLiteral("Extensions: ShowPrinter\r\nOverflow"));
    // A description equal to the location passes unchanged.
    EXPECT_EQ(PrependErrorLocation(QStringLiteral("SetHelpPosition"), QStringLiteral("SetHelpPosition")),
              QStringLiteral("SetHelpPosition"));
    // The comparison with the location is case-sensitive, so the lower-case text still gets a line
    // in front.
    EXPECT_NE(PrependErrorLocation(QStringLiteral("sethelpposition"), QStringLiteral("SetHelpPosition")),
              QStringLiteral("sethelpposition"));

    try {
        // The error travels outwards from Inner and each level puts its line in front, so the
        // outermost ends up first. Number and source pass through unchanged.
        Trap(QStringLiteral("Outer"), [] {
            Trap(QStringLiteral("Middle"), [] {
                Trap(QStringLiteral("Inner"), [] { plat::Raise(1234, QStringLiteral("Broken"), QStringLiteral("Src")); });
            });
        });
        FAIL();
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), 1234);
        EXPECT_EQ(e.source(), QStringLiteral("Src"));
        EXPECT_EQ(e.description(),
                  QStringLiteral("Extensions: Outer\r\nExtensions: Middle\r\nExtensions: Inner\r\nBroken"));
    }

    // A failure that is no automation error keeps a number and gets the
    // library as its source.
    try {
        Trap(QStringLiteral("Alloc"), [] { throw std::bad_alloc(); });
        FAIL();
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), plat::ErrNo::OutOfMemory);
        EXPECT_EQ(e.description(), QStringLiteral("Extensions: Alloc\r\nOut of memory"));
        EXPECT_EQ(e.source(), QStringLiteral("Extensions"));
    }
}

TEST(MemoryBlock, PointerLocksOnceAndTheOwnerFreesOnce)
{
    cMemory m;
    EXPECT_EQ(m.Pointer(), nullptr);
    EXPECT_EQ(m.Handle(), nullptr);
    EXPECT_EQ(m.Size(), 0);

    ASSERT_TRUE(m.AllocateMemory(26, GMEM_ZEROINIT));
    // Kept apart from the object, which forgets its handle when it frees the block, so that the
    // block can still be queried afterwards.
    const HGLOBAL h = m.Handle();
    EXPECT_EQ(m.Size(), 26);
    // The first call locks the block, and later calls return the same address without locking
    // again.
    auto* p = static_cast<unsigned char*>(m.Pointer());
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(p[i], 0);
    EXPECT_EQ(m.Pointer(), p);
    EXPECT_FALSE(m.LockMemory()); // already locked: the address stays
    EXPECT_EQ(m.Pointer(), p);
    m.UnlockMemory();
    EXPECT_FALSE(GlobalUnlock(h)); // the single lock is undone

    m.FreeMemory();
    EXPECT_EQ(m.Handle(), nullptr);
    // Freeing again with no block held must do nothing.
    m.FreeMemory();
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_FALSE(m.AllocateMemory(-1, 0));
}

TEST(MemoryBlock, ReleasedOrAdoptedBlocksChangeOwner)
{
    HGLOBAL kept = nullptr;
    {
        cMemory m;
        ASSERT_TRUE(m.AllocateMemory(8, 0));
        kept = m.Handle();
        // Locks the block first, so the release is tried on a locked block.
        m.Pointer();
        m.ReleaseDontFreeMemory();
        EXPECT_EQ(m.Handle(), nullptr);
    }
    EXPECT_EQ(GlobalSize(kept), 8u); // destruction freed nothing

    cMemory owner;
    owner.setHandle(kept);
    // Setting the handle already held must not free it, or the object would be left with a dead
    // block; the size of 8 below proves that it lives.
    owner.setHandle(kept); // the same handle: nothing changes
    EXPECT_EQ(owner.Size(), 8);
    ASSERT_TRUE(owner.LockMemory());

    HGLOBAL other = GlobalAlloc(0, 4);
    // The old block is freed although it is still locked, and the lock is not carried over:
    // Pointer has to lock the new one.
    owner.setHandle(other); // frees the block it had
    EXPECT_EQ(GlobalSize(kept), 0u);
    EXPECT_EQ(owner.Size(), 4);
    EXPECT_NE(owner.Pointer(), nullptr);
}
