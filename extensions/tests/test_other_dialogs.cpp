// Colour, font, print and page set-up dialogs, and ShowHelp.
#include "DialogDriver.h"

#include "extensions/GCommonDialog.h"
#include "extensions/StdFont.h"
#include "extensions/SystemColors.h"
#include "extensions/cCommonDialog.h"
#include "platform/Error.h"
#include "platform/HelpViewer.h"
#include "testing/TestEnv.h"

#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QLineEdit>
#include <QSpinBox>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

using namespace Extensions;
using namespace exttest;

namespace {

// Returns the error by value so that a test can check its fields after the dialog call. Number 0
// means that nothing was thrown; exceptions of other types pass through to the test framework.
template <class Show>
plat::VbError Caught(Show show)
{
    try {
        show();
    } catch (const plat::VbError& e) {
        return e;
    }
    return plat::VbError(0);
}

// The step reports false, without running the action, while the modal widget is missing, of
// another type or not visible yet. The action is captured by value because the step outlives this
// call.
template <class Dialog>
DialogScript::Step On(std::function<void(Dialog*)> action)
{
    return [action](QWidget* modal) {
        auto* dialog = qobject_cast<Dialog*>(modal);
        if (!dialog || !dialog->isVisible())
            return false;
        action(dialog);
        return true;
    };
}

// A printer object of the kind a caller hands over: it has the four
// settings the print dialogs fill in.
struct PrinterObject : QObject {
    PrinterObject()
    {
        // The start value is one that no test expects, so a setting the dialog failed to write
        // shows up. PaperSize, for example, is later required to be at least 1.
        for (const char* name : {"Copies", "Orientation", "PaperSize", "PrintQuality"})
            setProperty(name, -99);
    }
};

// Without printers the print dialog prints to a file; give it one.
void PrintToTestFile(QWidget* dialog)
{
    // The field is found by its object name. A dialog without it is left alone, which lets the
    // test of the hooked dialogs call this for the colour and font dialogs too.
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
        name->setText(kvtest::Root() + QStringLiteral("/printed.pdf"));
}

} // namespace

TEST(ColourDialog, ConfirmedColourComesBackAsRgbAndCustomColoursStayWithTheObject)
{
    cCommonDialog d;
    cCommonDialog other;
    // With the top byte 0x80 the low part is an index into the system colours, here 5, so the
    // dialog has to open with the translated colour.
    d.setColor(0x80000005u); // the window colour
    QColor start;
    // The script must exist before ShowColor is called, because that call returns only after the
    // dialog has closed. The same order holds in the other tests here.
    DialogScript script({On<QColorDialog>([&](QColorDialog* c) {
        start = c->currentColor();
        // Qt keeps custom colours in one table for the whole process. The dialog object has to
        // copy them out afterwards, or they would leak into other dialog objects.
        QColorDialog::setCustomColor(3, QColor(0x10, 0x20, 0x30)); // the user adds a custom colour
        c->setCurrentColor(QColor(0x12, 0x34, 0x56));
        c->accept();
    })});
    d.ShowColor();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(RgbFromColor(start), GetSysColor(5));
    // Red sits in the lowest byte: 0x12, 0x34, 0x56 become 0x563412. The custom colour 0x10, 0x20,
    // 0x30 becomes 0x302010 in the same way.
    EXPECT_EQ(d.Color(), 0x563412u);
    EXPECT_EQ(d.CustomColor(3), 0x302010);
    EXPECT_EQ(other.CustomColor(3), GetSysColor(3));

    // The next dialog of the same object offers it again.
    QColor offered;
    DialogScript again({On<QColorDialog>([&](QColorDialog* c) {
        // Read while the dialog is open, since the object's own colours have to be in Qt's shared
        // table at that moment.
        offered = QColorDialog::customColor(3);
        c->reject();
    })});
    d.ShowColor();
    EXPECT_EQ(offered, QColor(0x10, 0x20, 0x30));
}

TEST(ColourDialog, CancelLeavesTheColourAndIsAnErrorOnlyWhenAsked)
{
    for (bool cancelError : {false, true}) {
        cCommonDialog d;
        d.setColor(0x00ABCDEFu);
        d.setCancelError(cancelError);
        DialogScript script({Reject()});
        // Without CancelError a cancel throws nothing, so Caught returns number 0. With it the
        // helper that raises the error adds its own location line below that of ShowColor.
        const plat::VbError e = Caught([&] { d.ShowColor(); });
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(d.Color(), 0x00ABCDEFu);
        EXPECT_EQ(e.number(), cancelError ? ErrNo::UserCancel : 0);
        if (cancelError) {
            EXPECT_EQ(e.description(),
                      QStringLiteral("Extensions: ShowColor\r\nExtensions: pCommonDialogError\r\nUser selected cancel."));
        }
    }

    GCommonDialog g;
    ChooseColorArgs a;
    a.Color = 0x123456;
    DialogScript script({Reject()});
    EXPECT_FALSE(g.VBChooseColor(a));
    // Unlike the property of cCommonDialog, which keeps its colour on cancel, the argument is
    // overwritten with -1. ExtendedError stays 0, which tells a cancel from a failure.
    EXPECT_EQ(a.Color, -1);
    EXPECT_EQ(g.ExtendedError(), 0);
}

TEST(FontDialog, ConfirmedFontLandsInTheFontObject)
{
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    cCommonDialog d;
    // Fetched before the dialog opens, so that the comparison further down proves the font object
    // was changed and not replaced.
    const std::shared_ptr<StdFont> font = d.Font();
    QFont chosen;
    DialogScript script({On<QFontDialog>([&](QFontDialog* f) {
        QFont wanted(families.first());
        wanted.setPointSize(14);
        wanted.setItalic(true);
        wanted.setUnderline(true);
        f->setCurrentFont(wanted);
        // The dialog may settle on a style or size other than the one asked for, so the results
        // are compared with what it really holds.
        chosen = f->currentFont();
        f->accept();
    })});
    d.setFontColor(0x0000FF);
    d.ShowFont();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(d.Font(), font); // the same object, changed in place
    EXPECT_EQ(d.FontName(), chosen.family());
    EXPECT_EQ(d.FontSize(), qRound(chosen.pointSizeF()));
    EXPECT_EQ(d.FontItalic(), chosen.italic());
    EXPECT_TRUE(d.FontUnderline());
    EXPECT_FALSE(d.FontStrikethru());
    EXPECT_EQ(d.FontColor(), 0x0000FFu);
    // The flags started at 0; ShowFont added all three itself.
    EXPECT_EQ(d.flags(), CF_ScreenFonts | CF_EFFECTS | CF_InitToLogFontStruct);
}

TEST(FontDialog, CancelWritesNothingButTheAdjustedFlags)
{
    cCommonDialog d;
    d.setFontName(QStringLiteral("Untouched"));
    d.setFontSize(11);
    // Both flags are removed before the dialog runs, and the screen-font and start-font flags are
    // added. The changed flags are written back even on cancel, while name and size stay.
    d.setFlags(CF_EnableHook | CF_Apply);
    DialogScript script({Reject()});
    d.ShowFont();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(d.FontName(), QStringLiteral("Untouched"));
    EXPECT_EQ(d.FontSize(), 11);
    EXPECT_EQ(d.flags(), CF_ScreenFonts | CF_InitToLogFontStruct);
}

TEST(FontDialog, PrinterContextDecidesBetweenPrinterAndScreenFonts)
{
    // A PrinterDC of -1 stands for none given, so screen fonts are chosen unless the caller set
    // CF_PrinterFonts. A value of 0 counts as given and leads to printer fonts. In each case the
    // field comes back as 0, and the template and apply flags are dropped while CF_FixedPitchOnly
    // survives.
    struct Case {
        intptr_t printerDC;
        int32_t flags;
        intptr_t printerDCAfter;
        int32_t flagsAfter;
    } cases[] = {
        {-1, 0, 0, CF_ScreenFonts | CF_InitToLogFontStruct},
        {-1, CF_PrinterFonts, 0, CF_PrinterFonts | CF_InitToLogFontStruct},
        {0, 0, 0, CF_PrinterFonts | CF_InitToLogFontStruct},
        {-1, CF_EnableTemplate | CF_Apply | CF_FixedPitchOnly, 0, CF_ScreenFonts | CF_FixedPitchOnly | CF_InitToLogFontStruct},
    };
    for (const Case& c : cases) {
        GCommonDialog g;
        ChooseFontArgs a;
        a.CurFont = StdFont::Create();
        a.PrinterDC = c.printerDC;
        a.flags = c.flags;
        DialogScript script({Reject()});
        EXPECT_FALSE(g.VBChooseFont(a));
        EXPECT_EQ(a.PrinterDC, c.printerDCAfter);
        EXPECT_EQ(a.flags, c.flagsAfter) << c.flags;
    }
}

TEST(FontDialog, SizeLimitsAreKept)
{
    // Limits the wrong way round fail the dialog before it opens.
    cCommonDialog d;
    d.setMin(12);
    d.setMax(8);
    // No script is set up for this call, because the limits are compared before a dialog exists.
    // The error number is made with a bitwise or, not a sum, so the dialog code cannot be had back
    // by subtracting.
    const plat::VbError e = Caught([&] { d.ShowFont(); });
    EXPECT_EQ(e.number(), CFERR_MAXLESSTHANMIN | 13450);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // A size outside the limits is refused with a message.
    d.setMin(8);
    d.setMax(12);
    bool stayedOpen = false;
    // Two steps for one ShowFont call: the first accepts 20 points, which lies outside 8 to 12.
    // The second can run only if a font dialog is still there after the refusal, and it accepts
    // 10.
    DialogScript script({
        On<QFontDialog>([](QFontDialog* f) {
            QFont big = f->currentFont();
            big.setPointSize(20);
            f->setCurrentFont(big);
            f->accept();
        }),
        On<QFontDialog>([&](QFontDialog* f) {
            stayedOpen = true;
            QFont fits = f->currentFont();
            fits.setPointSize(10);
            f->setCurrentFont(fits);
            f->accept();
        }),
    });
    d.ShowFont();
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(stayedOpen);
    // Exactly one message means that 20 was refused and 10 went through without complaint. The
    // assertion also guards the index on the next line.
    ASSERT_EQ(kvtest::Sink().shown.size(), 1u);
    EXPECT_EQ(kvtest::Sink().shown[0].text, QStringLiteral("Size must be between 8 and 12 points."));
    EXPECT_EQ(d.FontSize(), 10);
}

TEST(PrintDialog, ConfirmedCopiesAndSettingsComeBack)
{
    cCommonDialog d;
    PrinterObject printer;
    d.setObject(&printer);
    d.setCopies(1);
    DialogScript script({On<QPrintDialog>([](QPrintDialog* p) {
        // The spin box is found by object name inside Qt's dialog. The object starts with 1 copy,
        // so the 3 expected below can only come from here.
        if (auto* copies = p->findChild<QSpinBox*>(QStringLiteral("copies")))
            copies->setValue(3);
        PrintToTestFile(p);
        ClickButton(p, true);
    })});
    d.ShowPrinter();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(d.Copies(), 3);
    EXPECT_EQ(printer.property("Copies").toInt(), 3);
    const int orientation = printer.property("Orientation").toInt();
    // The orientation depends on the default printer, so either value is accepted; the start value
    // of the printer object is neither of them.
    EXPECT_TRUE(orientation == eoPortrait || orientation == eoLandscape);
    EXPECT_GE(printer.property("PaperSize").toInt(), 1);
}

TEST(PrintDialog, TheFunctionHandsBackThePrinterAndThePageRange)
{
    GCommonDialog g;
    PrintDlgArgs a;
    // The range goes in through the arguments and must survive the dialog unchanged, both in the
    // arguments and in the printer handed back.
    a.PrintRange = eprPageNumbers;
    a.FromPage = 2;
    a.ToPage = 5;
    DialogScript script({On<QPrintDialog>([](QPrintDialog* p) {
        PrintToTestFile(p);
        ClickButton(p, true);
    })});
    EXPECT_TRUE(g.VBPrintDlg(a));
    // A confirmed print dialog sets APIReturn to 1, whereas a confirmed page set-up sets it to 0,
    // so the value cannot be read the same way for both.
    EXPECT_EQ(g.APIReturn(), 1);
    // The printer is dereferenced below, so a null one has to end the test here.
    ASSERT_NE(a.hdc, nullptr);
    EXPECT_EQ(a.PrintRange, eprPageNumbers);
    EXPECT_EQ(a.FromPage, 2);
    EXPECT_EQ(a.ToPage, 5);
    EXPECT_EQ(a.hdc->fromPage(), 2);
    EXPECT_EQ(a.Copies, a.hdc->copyCount());
    // The copy count must agree in three places: the arguments, the printer and the settings the
    // object keeps.
    EXPECT_EQ(g.KeptPrinterSettings().dmCopies, a.Copies);
}

TEST(PrintDialog, CancelIsNeverAnError)
{
    cCommonDialog d;
    // ShowPrinter ignores this setting, while ShowColor turns a cancel into an error because of
    // it.
    d.setCancelError(true);
    d.setCopies(2);
    DialogScript script({Reject()});
    EXPECT_NO_THROW(d.ShowPrinter());
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(d.Copies(), 2);
}

TEST(PrintDialog, NumbersBeyondSixteenBitsOverflowBeforeAnyDialog)
{
    // The numbers must fit a signed 16-bit integer, -32768 to 32767, so 40000 and -40000 both
    // fail. Copies are converted in ShowPrinter itself, the page numbers one call deeper in
    // VBPrintDlg, which is why those descriptions carry one more location line.
    struct Case {
        int32_t copies, fromPage, toPage;
        const char* description;
    } cases[] = {
        {40000, 0, 0, "Extensions: ShowPrinter\r\nOverflow"},
        {1, 40000, 0, "Extensions: ShowPrinter\r\nExtensions: VBPrintDlg\r\nOverflow"},
        {1, 1, -40000, "Extensions: ShowPrinter\r\nExtensions: VBPrintDlg\r\nOverflow"},
    };
    for (const Case& c : cases) {
        cCommonDialog d;
        d.setCopies(c.copies);
        d.setFromPage(c.fromPage);
        d.setToPage(c.toPage);
        bool dialogShown = false;
        // This step never reports success; it only watches. If a dialog does open, it is closed at
        // once so that the test fails instead of hanging.
        DialogScript guard({[&](QWidget* m) {
            if (m) {
                dialogShown = true;
                qobject_cast<QDialog*>(m)->reject();
            }
            return false;
        }}, 200);
        const plat::VbError e = Caught([&] { d.ShowPrinter(); });
        EXPECT_FALSE(dialogShown);
        EXPECT_EQ(e.number(), plat::ErrNo::Overflow);
        EXPECT_EQ(e.description(), QString::fromLatin1(c.description));
        // The failed call must not have altered the setting.
        EXPECT_EQ(d.Copies(), c.copies);
    }
}

TEST(PageSetupDialog, ConfirmedLayoutComesBackInTheCallersUnits)
{
    GCommonDialog g;
    PrinterObject printer;
    PageSetupLongArgs a;
    a.Units = epsuMillimeters;
    a.Printer = &printer;
    a.LeftMargin = 5;
    DialogScript script({Accept()});
    EXPECT_TRUE(g.VBPageSetupDlg(a));
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(g.APIReturn(), 0);
    EXPECT_EQ(g.ExtendedError(), 0);

    // Page size and margins depend on the machine's defaults, so the expected values are read from
    // a fresh printer. The left margin is compared with that printer's margin, not with the 5
    // passed in.
    QPrinter reference(QPrinter::HighResolution);
    const QMarginsF mm = reference.pageLayout().margins(QPageLayout::Millimeter);
    EXPECT_EQ(a.LeftMargin, qRound(mm.left()));
    EXPECT_EQ(a.TopMargin, qRound(mm.top()));
    // epsA4 is demanded only where the reference printer starts with A4.
    const int paper = reference.pageLayout().pageSize().id() == QPageSize::A4 ? epsA4 : a.PaperSize;
    EXPECT_EQ(a.PaperSize, paper);
    EXPECT_EQ(a.Orientation, eoPortrait);
    EXPECT_EQ(printer.property("PaperSize").toInt(), a.PaperSize);

    PageSetupArgs cancelled;
    // On cancel the caller's margins stay as they were, in contrast to the colour arguments, whose
    // Color becomes -1.
    cancelled.TopMargin = 1.25f;
    DialogScript cancel({Reject()});
    EXPECT_FALSE(g.VBPageSetupDlg2(cancelled));
    EXPECT_FLOAT_EQ(cancelled.TopMargin, 1.25f);
}

TEST(StandardDialogs, HookedTheyRaiseOnlyInitCommandAndClose)
{
    struct Case {
        const char* name;
        std::function<void(cCommonDialog&)> show;
    } cases[] = {
        {"colour", [](cCommonDialog& d) { d.ShowColor(); }},
        {"font", [](cCommonDialog& d) { d.ShowFont(); }},
        {"print", [](cCommonDialog& d) { d.ShowPrinter(); }},
        {"page set-up", [](cCommonDialog& d) {
             // The page set-up is called through GCommonDialog, so the sink of d is passed along;
             // without it the events would not reach the handlers connected to d.
             GCommonDialog g;
             PageSetupArgs a;
             a.Hook = true;
             a.EventSink = &d.EventSink();
             g.VBPageSetupDlg2(a);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cCommonDialog d;
        d.setHookDialog(true);
        QStringList events;
        QWidget* dialogHandle = nullptr;
        QObject::connect(&d, &cCommonDialog::InitDialog, [&](QWidget* h) {
            events << QStringLiteral("InitDialog");
            dialogHandle = h;
        });
        QObject::connect(&d, &cCommonDialog::WMCommand,
                         [&](QWidget*, int32_t& w, int32_t&) { events << QStringLiteral("WMCommand %1").arg(w); });
        QObject::connect(&d, &cCommonDialog::DialogClose, [&] { events << QStringLiteral("DialogClose"); });
        using HandleSignal = void (cCommonDialog::*)(QWidget*);
        // These three signals share one signature and can be connected in a loop. They belong to
        // the file dialog, so any entry they add makes the comparison of the event list fail.
        for (HandleSignal other : {&cCommonDialog::InitDone, &cCommonDialog::FolderChange, &cCommonDialog::TypeChange})
            QObject::connect(&d, other, [&](QWidget*) { events << QStringLiteral("file-dialog event"); });
        QObject::connect(&d, &cCommonDialog::FileChange, [&] { events << QStringLiteral("file-dialog event"); });

        bool handleIsDialog = false;
        DialogScript script({Do([&](QWidget* m) {
            // Compared while the dialog is alive. It also proves the order: InitDialog must have
            // delivered the handle before the script gets to work.
            handleIsDialog = dialogHandle == m;
            PrintToTestFile(m);
            ClickButton(m, true);
        })});
        c.show(d);
        EXPECT_TRUE(script.Finished());
        EXPECT_TRUE(handleIsDialog);
        // Comparing the whole list checks order, number and absence at once: a repeated event or
        // one from the file dialog would fail here.
        EXPECT_EQ(events, QStringList({QStringLiteral("InitDialog"), QStringLiteral("WMCommand 1"),
                                       QStringLiteral("DialogClose")}));
    }
}

TEST(ShowHelp, RefusedCommandsAndFailuresKeepTheirNumberWithoutLocation)
{
    // The descriptions have no "Extensions: ShowHelp" line in front, unlike the errors of the
    // other dialogs, and the source names the class as well as the library. For the missing file,
    // number and text are those of the system error.
    struct Case {
        int32_t command;
        QString file;
        long number;
        QString description;
    } cases[] = {
        {HELP_SETWINPOS, {}, 13705, QStringLiteral("Invalid WinHelp Command Passed to ShowHelp function.")},
        {HELP_MULTIKEY, {}, 13705, QStringLiteral("Invalid WinHelp Command Passed to ShowHelp function.")},
        {HELP_CONTENTS, kvtest::Root() + QStringLiteral("/missing.chm"), ENOENT,
         QString::fromLocal8Bit(std::strerror(ENOENT))},
    };
    for (const Case& c : cases) {
        cCommonDialog d;
        d.setHelpCommand(c.command);
        d.setHelpFile(c.file);
        const plat::VbError e = Caught([&] { d.ShowHelp(); });
        EXPECT_EQ(e.number(), c.number) << c.command;
        EXPECT_EQ(e.description(), c.description) << c.command;
        EXPECT_EQ(e.source(), QStringLiteral("Extensions.cCommonDialog")) << c.command;
    }
    cCommonDialog quit;
    // Quitting needs no help file and no open window, and neither does setting the window
    // position.
    quit.setHelpCommand(HELP_QUIT);
    EXPECT_NO_THROW(quit.ShowHelp());
    EXPECT_NO_THROW(quit.SetHelpPosition(10, 20, 300, 400, SW_SHOWNORMAL));
}

TEST(ShowHelp, OpensTheHelpViewerAtTheContextAndQuitClosesIt)
{
    const QString file = kvtest::FreshDir(QStringLiteral("help")) + QStringLiteral("/dialog.chm");
    ASSERT_TRUE(kvtest::WriteFile(file, "<html><body><a name=\"contents\"></a><h1>Contents</h1>"
                                        "<a name=\"context-42\"></a><h2>Saving a data file</h2></body></html>"));
    cCommonDialog d;
    d.setHelpFile(file);
    d.setHelpCommand(HELP_CONTEXT);
    d.setHelpContext(QStringLiteral("42"));
    EXPECT_NO_THROW(d.ShowHelp());
    const auto windows = plat::help::OpenHelpWindows();
    // The first window is used below, so the test stops if there is not exactly one.
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows[0]->File(), file);

    // A second object without a help file sends the command, so quitting must reach windows opened
    // through other objects too.
    cCommonDialog quit;
    quit.setHelpCommand(HELP_QUIT);
    EXPECT_NO_THROW(quit.ShowHelp());
    // Delivers pending events before the list is read, so that a close completed through the event
    // loop is counted.
    QCoreApplication::processEvents();
    EXPECT_TRUE(plat::help::OpenHelpWindows().isEmpty());
}
