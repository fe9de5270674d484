// The band update window and the Update Band command against the simulated
// calibration radio: the identity read, the band item written and read back
// by numbering, the default data with the new band's calibration
// frequencies, the program run that follows, and the failures.
#include "CalLinkSupport.h"

#include "data/BandData.h"
#include "data/DataFunc.h"
#include "data/TransformFunc.h"
#include "func/CommonFunc.h"
#include "pages/BandUpdate.h"
#include "testing/PageDriver.h"
#include "testing/SimulatedRadio.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

using namespace vesko;
using radiosim::Config;
using radiosim::Fault;

namespace veskotest {
namespace {

class BandUpdate : public CalLinkTest {
protected:
    void SetUp() override
    {
        CalLinkTest::SetUp();
        openDatabase();
        LoadBandData();
        ShowDataSourceStatus();
        g_TempFilePath = dir.filePath(QStringLiteral("KV47Temp.v47c"));
        g_LastAction.clear();
        g_ProgDatabaseVersion = QStringLiteral("0104");
        g_ProductType = 1;
        g_FactoryMode = true;
        g_DataSourceText = g_StatusTexts[Status::DataFile];
    }

    // A radio of the model and version on the band, holding the calibration
    // item of the default data file.
    void start(const char* model, const char* version, const char* band, Config config = {})
    {
        config.identityBytes = 32;
        config.databaseVersion = QString::fromLatin1(version);
        auto items = CalibrationFileItems(model);
        items[0x40] = QByteArray(band) + QByteArray(4, '\0');
        std::map<int, QByteArray> defaults;
        radiosim::ReadDataFile(QStringLiteral(VESKO_PROGRAM_DIR "/Default.v47c"), defaults);
        items[0x47] = defaults.at(0x47);
        StartRadio(config, items);
    }
    // The window after its read, with the band chosen.
    std::unique_ptr<frmRadioInterrogation> window(const char* band)
    {
        auto w = std::make_unique<frmRadioInterrogation>();
        w->Form_Activate();
        EXPECT_TRUE(w->cmdBandUpdate->isVisibleTo(w.get())) << shownTexts().join('|').toStdString();
        const int at = w->cboBand->findText(QString::fromLatin1(band), Qt::MatchStartsWith);
        EXPECT_GE(at, 0);
        w->cboBand->setCurrentIndex(at);
        // The read ends leaving programming mode; the radio may take a
        // moment to see that last "^", which is no command of the test.
        EXPECT_TRUE(plat::WaitUntil(
            [&] { return !sim->Commands().isEmpty() && sim->Commands().last() == QStringLiteral("^"); }, 2000, false));
        sim->ClearCommands();
        sink().Reset();
        return w;
    }
    QString status(const frmRadioInterrogation& w) const { return w.sbRadioInterrogation->currentMessage(); }

    QTemporaryDir dir;
};

TEST_F(BandUpdate, TheReadShowsTheRadio)
{
    Config config;
    config.serialNumber = 0x80000001u;
    config.cbSerialNumber = 0xFFFFFFFFu;
    start("KV4740", "0104", "H5", config);
    frmRadioInterrogation w;
    w.Form_Activate();
    EXPECT_EQ(Received(6).filter(QRegularExpression(QStringLiteral("^r"))), (QStringList{"r00", "r40", "r3D", "r49"}));
    // The window leaves programming mode once the read is shown; the radio
    // may take a moment to see the last "^".
    plat::WaitUntil([&] { return sim->Commands().size() > 5 && sim->Commands().last() == QStringLiteral("^"); }, 2000, false);
    EXPECT_EQ(kvtest::LastOf(Received()), QStringLiteral("^"));
    EXPECT_EQ(w.lblBand->text(), QStringLiteral("H5"));
    EXPECT_EQ(w.lblModel->text(), QStringLiteral("4740"));
    EXPECT_EQ(w.lblType->text(), QStringLiteral("Trunked"));
    EXPECT_EQ(w.lblRadioSWVersion->text(), QStringLiteral("01.03.05.0000"));
    // The serial number is unsigned.
    EXPECT_EQ(w.lblRSN->text(), QStringLiteral("2147483649"));
    EXPECT_EQ(w.lblCBSN->text(), QStringLiteral("NOT SET"));
    EXPECT_EQ(w.cboBand->currentText(), QStringLiteral("H5 (400-470 MHz)"));
    EXPECT_EQ(status(w), QStringLiteral("Status: Radio read successfully."));
    EXPECT_FALSE(w.cmdOK->isVisibleTo(&w));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Frequency Band Update"));
    // Exit leaves the radio's mode and closes the port; nothing changed.
    sim->ClearCommands();
    w.cmdExit_Click();
    EXPECT_EQ(Received(1), QStringList{"^"});
    EXPECT_FALSE(MSComm1().PortOpen());
    EXPECT_EQ(g_DataSourceText, g_StatusTexts[Status::DataFile]);
}

TEST_F(BandUpdate, ARefusedRadioClosesTheWindow)
{
    start("QX4720", "0104", "H5");
    frmRadioInterrogation w;
    w.Form_Activate();
    EXPECT_EQ(shownTexts(), QStringList{"This application can only configure KV4700 Portable radios."});
    EXPECT_TRUE(w.Unloaded());
    EXPECT_FALSE(w.cmdBandUpdate->isVisibleTo(&w));
    EXPECT_EQ(kvtest::LastOf(Received()), QStringLiteral("^"));
    EXPECT_FALSE(MSComm1().PortOpen());
    EXPECT_EQ(g_DataSourceText, g_StatusTexts[Status::DataFile]);
}

TEST_F(BandUpdate, AnItemWithoutItsPromptOrAMissingBandClosesTheWindow)
{
    struct Case {
        const char* name;
        Config config;
        bool emptyBand;
        const char* shown; // the item named; null: no box
    };
    const auto faultOn = [](Fault::Kind kind, const char* command) {
        Config config;
        config.faults = {Fault{kind, "", command, 0}};
        return config;
    };
    const Case cases[] = {
        {"band item unanswered", faultOn(Fault::Silence, "r40"), false, "Error reading Item 40."},
        // No band to change from: asked again, then named as every item
        // of another shape is.
        {"band item empty", {}, true, "Error reading Item 40."},
        {"serial number unanswered", faultOn(Fault::Silence, "r3D"), false, "Error reading Item 3D."},
        {"band item without its prompt", faultOn(Fault::NoPrompt, "r40"), false, "Error reading Item 40."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start("KV4720", "0104", "H5", c.config);
        if (c.emptyBand)
            sim->SetItem(0x40, QByteArray());
        sink().Reset();
        frmRadioInterrogation w;
        w.Form_Activate();
        EXPECT_TRUE(w.Unloaded());
        EXPECT_FALSE(w.cmdBandUpdate->isVisibleTo(&w));
        EXPECT_FALSE(MSComm1().PortOpen());
        EXPECT_EQ(g_DataSourceText, g_StatusTexts[Status::DataFile]);
        EXPECT_EQ(shownTexts(), c.shown ? QStringList{QString::fromLatin1(c.shown)} : QStringList{});
        sim->Stop();
    }
}

// A reply that is not the item's, or holds nothing the window can use (no
// record line, another item's record, a line repeated, a serial number of
// five bytes), is asked again and then closes the window with the item
// named, never a raw failure text.
TEST_F(BandUpdate, AReplyThatIsNotTheItemsClosesTheWindowWithTheItemNamed)
{
    const struct {
        Fault fault;
        const char* shown;
    } cases[] = {
        {{Fault::Replace, "R", "r3D", 0}, "Error reading Item 3D."},
        {{Fault::Replace, "3D00050102030405AF", "r3D", 0}, "Error reading Item 3D."},
        {{Fault::Replace, "R", "r49", 0}, "Error reading Item 49."},
        {{Fault::Replace, "01000100FE", "r40", 0}, "Error reading Item 40."},
        {{Fault::Lines, "0,0..-1", "r00", 0}, "Error reading Item 0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault.code.toStdString() + " " + c.fault.command.toStdString());
        Config config;
        config.faults = {c.fault};
        start("KV4720", "0104", "H5", config);
        sink().Reset();
        frmRadioInterrogation w;
        w.Form_Activate();
        EXPECT_TRUE(w.Unloaded());
        EXPECT_FALSE(w.cmdBandUpdate->isVisibleTo(&w));
        EXPECT_EQ(shownTexts(), QStringList{QString::fromLatin1(c.shown)});
        EXPECT_EQ(Received().count(c.fault.command), 2);
        EXPECT_EQ(g_DataSourceText, g_StatusTexts[Status::DataFile]);
        sim->Stop();
    }
}

// The read-back that confirms the new band is checked as the window's first
// reads are: a reply the window cannot use, given to the first asking and
// to the second, fails the update with the item named and runs no program;
// given once, the item is asked again and the update goes on.
TEST_F(BandUpdate, TheReadBackIsCheckedAsTheFirstReads)
{
    struct Case {
        const char* version;
        const char* read;
        Fault::Kind kind;
        const char* code;
        bool twice;
        const char* shown; // null: the update goes on
    };
    const Case cases[] = {
        {"0104", "r40", Fault::Lines, "0,0..-1", true, "Error reading Item 40."},
        {"0104", "r40", Fault::Replace, "40000648352G3C1C3092", true, "Error reading Item 40."},
        {"0104", "r40", Fault::Replace, "2A0006483523", true, "Error reading Item 40."},
        {"0100", "r2A", Fault::Lines, "0,0..-1", true, "Error reading Item 2A."},
        {"0100", "r2A", Fault::Replace, "2A000648352G3C1C30A8", true, "Error reading Item 2A."},
        {"0104", "r40", Fault::Lines, "0,0..-1", false, nullptr},
        {"0100", "r2A", Fault::Replace, "2A000648352G3C1C30A8", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + c.code + (c.twice ? " twice" : " once"));
        Config config;
        // The window's read asks once; the read-back is the second asking
        // and the asking again the third (a fault counts the askings that
        // the faults before it left to it).
        config.faults = {Fault{c.kind, c.code, c.read, 2}};
        if (c.twice)
            config.faults.push_back(Fault{c.kind, c.code, c.read, 2});
        start("KV4720", c.version, "H6", config);
        auto w = window("H5");
        w->cmdBandUpdate_Click();
        const QStringList received = Received();
        if (c.shown) {
            EXPECT_EQ(shownTexts(), QStringList{QString::fromLatin1(c.shown)});
            EXPECT_EQ(received.count(QLatin1String(c.read)), 2) << received.join(' ').toStdString();
            EXPECT_EQ(status(*w), QStringLiteral("Status: Band update failed."));
            EXPECT_TRUE(w->cmdBandUpdate->isVisibleTo(w.get()));
            EXPECT_FALSE(w->cmdOK->isVisibleTo(w.get()));
            // No program run followed, and the radio leaves programming mode.
            EXPECT_TRUE(received.filter(QRegularExpression(QStringLiteral("^w(47|2C)"))).isEmpty())
                << received.join(' ').toStdString();
            EXPECT_EQ(g_DataSourceText, g_StatusTexts[Status::DataFile]);
            EXPECT_TRUE(plat::WaitUntil(
                [&] { return sim->Commands().value(sim->Commands().size() - 1) == QLatin1String("^"); }, 2000, false));
        } else {
            EXPECT_GE(received.count(QLatin1String(c.read)), 2) << received.join(' ').toStdString();
            EXPECT_EQ(w->lblBand->text(), QStringLiteral("H5"));
            EXPECT_TRUE(w->cmdOK->isVisibleTo(w.get())) << shownTexts().join('|').toStdString();
        }
        sim->Stop();
    }
}

// A read-back that confirms no band (the prompt alone on both askings, a
// band record of a code no band has) fails the update with a message, and
// the window shows no band it does not know the radio holds: the band
// chosen before, which the radio may hold now, or the one it had are both
// written when chosen again, and the radio is read back again.
TEST_F(BandUpdate, AReadBackOfNoBandFailsTheUpdateAndShowsNoBandTheRadioMayNotHold)
{
    const QString unknownBand = radiosim::RecordLines(0x40, QByteArray("ZZ") + QByteArray(4, '\0')).value(0);
    const struct {
        const char* name;
        std::vector<Fault> faults;
        const char* shown;
    } cases[] = {
        {"the prompt alone",
         {Fault{Fault::PromptOnly, "", "r40", 2}, Fault{Fault::PromptOnly, "", "r40", 2}},
         "Error reading Item 40."},
        {"a band of no band code",
         {Fault{Fault::Replace, unknownBand, "r40", 2}},
         "The radio holds the band 'ZZ', which this program does not know."},
    };
    for (const auto& c : cases) {
        for (const char* again : {"H6", "H5"}) {
            SCOPED_TRACE(std::string(c.name) + ", then " + again);
            Config config;
            config.faults = c.faults;
            start("KV4720", "0104", "H6", config);
            auto w = window("H5");
            w->cmdBandUpdate_Click();
            EXPECT_EQ(shownTexts(), QStringList{QString::fromLatin1(c.shown)});
            EXPECT_EQ(status(*w), QStringLiteral("Status: Band update failed."));
            EXPECT_TRUE(w->cmdBandUpdate->isVisibleTo(w.get()));
            EXPECT_FALSE(w->cmdOK->isVisibleTo(w.get()));
            // The radio took and applied H5: the old band is not shown.
            EXPECT_EQ(sim->Item(0x40).left(2), QByteArray("H5"));
            EXPECT_NE(w->lblBand->text(), QStringLiteral("H6"));
            EXPECT_TRUE(plat::WaitUntil(
                [&] { return sim->Commands().value(sim->Commands().size() - 1) == QLatin1String("^"); }, 2000, false));
            // Either band chosen now is written and read back.
            sim->ClearCommands();
            sink().Reset();
            w->cboBand->setCurrentIndex(w->cboBand->findText(QString::fromLatin1(again), Qt::MatchStartsWith));
            w->cmdBandUpdate_Click();
            const QStringList received = Received();
            // The band item first, then the program run of the new band's data.
            EXPECT_TRUE(
                received.filter(QRegularExpression(QStringLiteral("^w")))
                    .value(0)
                    .startsWith(QStringLiteral("w400006") + QString::fromLatin1(QByteArray(again).toHex().toUpper())))
                << received.join(' ').toStdString() << shownTexts().join('|').toStdString();
            EXPECT_TRUE(received.contains(QStringLiteral("r40")));
            EXPECT_FALSE(shownTexts().join('|').contains(QLatin1String("Error")))
                << shownTexts().join('|').toStdString();
            EXPECT_EQ(w->lblBand->text(), QString::fromLatin1(again));
            EXPECT_EQ(sim->Item(0x40).left(2), QByteArray(again));
            w->close();
            sim->Stop();
        }
    }
}

TEST_F(BandUpdate, TheSameBandIsRefusedWithNothingSent)
{
    start("KV4720", "0104", "H5");
    auto w = window("H5");
    w->cmdBandUpdate_Click();
    EXPECT_EQ(shownTexts(), QStringList{"The selected Band is the same as that in the radio."});
    EXPECT_TRUE(Received().isEmpty());
    EXPECT_TRUE(w->cmdBandUpdate->isVisibleTo(w.get()));
}

TEST_F(BandUpdate, BandItemWrittenAndReadBackByNumbering)
{
    struct Case {
        const char* model;
        const char* version;
        const char* from;
        const char* to;
        const char* line;
        const char* read; // null: the calibration item follows the band item
    };
    const Case cases[] = {
        // The trunked form: signed steps, bit 7 clear for the negative offset.
        {"KV4740", "0104", "H5", "H6", "w4000064836233C1C3091", "r40"},
        // The VHF bands of the shipped band data: the offset below the
        // received frequency, no positive flag either.
        {"KV4740", "0104", "H5", "B1", "w400006423110B80D6012", nullptr},
        {"KV4740", "0104", "H5", "C0", "w400006433010B80D6012", nullptr},
        {"KV4720", "0100", "H6", "H5", "w2A00064835233C1C30A8", "r2A"},
        {"KV4720", "0101", "H6", "H5", "w4000064835233C1C3092", "r40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.version);
        start(c.model, c.version, c.from);
        auto w = window(c.to);
        w->cmdBandUpdate_Click();
        const QStringList received = Received();
        const qsizetype write = received.indexOf(QString::fromLatin1(c.line));
        ASSERT_GE(write, 0) << received.join(' ').toStdString();
        if (c.read) {
            EXPECT_EQ(received.value(write + 1), QStringLiteral("b"));
            EXPECT_TRUE(received.mid(write).contains(QLatin1String(c.read)));
        }
        EXPECT_EQ(w->lblBand->text(), QString::fromLatin1(c.to));
        EXPECT_TRUE(w->cmdOK->isVisibleTo(w.get()));
        EXPECT_FALSE(w->cmdExit->isVisibleTo(w.get()));
        sim->Stop();
    }
}

TEST_F(BandUpdate, DefaultDataWithTheNewBandsFrequenciesProgrammed)
{
    start("KV4720", "0104", "H6");
    g_LastAction.clear();
    auto w = window("H5");
    w->cmdBandUpdate_Click();
    EXPECT_EQ(g_DataSourceText, g_StatusTexts[Status::DefaultData]);
    // Tx_Freq_0 of H5, 400.0125 MHz, as 320010.
    EXPECT_EQ(GetStaticData(QStringLiteral("M1_CalibFreq0")), QStringLiteral("4"));
    EXPECT_EQ(GetStaticData(QStringLiteral("M2_CalibFreq0")), QStringLiteral("226"));
    EXPECT_EQ(GetStaticData(QStringLiteral("M3_CalibFreq0")), QStringLiteral("10"));
    EXPECT_EQ(ReadThreeByteValue(QStringLiteral("M1_CalibFreq3"), QStringLiteral("M2_CalibFreq3"),
                                 QStringLiteral("M3_CalibFreq3")),
              362010); // 452.5125 MHz
    // The program run wrote the calibration item, and the radio kept the new band.
    EXPECT_FALSE(Received().filter(QRegularExpression(QStringLiteral("^w47"))).isEmpty())
        << Received().join(' ').toStdString();
    EXPECT_EQ(sim->Item(0x40).left(2), QByteArray("H5"));
    EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Programmed Radio")) << shownTexts().join('|').toStdString();
    EXPECT_EQ(status(*w), QStringLiteral("Status: Band Updated"));
    EXPECT_TRUE(statuses.contains(QStringLiteral("Radio Band Changed")));
}

TEST_F(BandUpdate, FailuresAreNotReportedAsAnUpdate)
{
    // An error reply to "b": the update fails, nothing is reprogrammed.
    {
        Config config;
        config.faults = {Fault{Fault::ErrorReply, "C03", "b", 0}};
        start("KV4720", "0104", "H6", config);
        auto w = window("H5");
        w->cmdBandUpdate_Click();
        EXPECT_TRUE(w->cmdBandUpdate->isVisibleTo(w.get()));
        EXPECT_FALSE(w->cmdOK->isVisibleTo(w.get()));
        EXPECT_FALSE(Received().contains(QLatin1String("r40")));
        EXPECT_EQ(g_DataSourceText, g_StatusTexts[Status::DataFile]);
        sim->Stop();
    }
    // A program run that fails: the band item was changed, the radio must
    // be programmed, and the last action stays.
    {
        Config config;
        config.faults = {Fault{Fault::ErrorReply, "C02", "w47", 0}};
        start("KV4720", "0104", "H6", config);
        g_LastAction = QStringLiteral("Last Action: Read Radio");
        auto w = window("H5");
        w->cmdBandUpdate_Click();
        EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Read Radio"));
        EXPECT_NE(status(*w), QStringLiteral("Status: Band Updated"));
        EXPECT_TRUE(shownTexts().contains(
            QStringLiteral("The band of the radio was changed but the radio was not programmed. Please program the radio.")))
            << shownTexts().join('|').toStdString();
        EXPECT_FALSE(g_RadioRunFailed);
        EXPECT_TRUE(w->cmdOK->isVisibleTo(w.get()));
    }
}

// The window takes the keys: once read, its band list has the focus; after
// an update, its program run done or failed, its OK has it, so Space leaves
// the window as a click on OK does.
TEST_F(BandUpdate, TheWindowAfterAnUpdateTakesTheKeys)
{
    const struct {
        const char* name;
        std::vector<Fault> faults;
        const char* shown; // the box after the run; null: none
    } cases[] = {
        {"programmed", {}, nullptr},
        {"not programmed",
         {Fault{Fault::ErrorReply, "C02", "w47", 0}},
         "The band of the radio was changed but the radio was not programmed. Please program the radio."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Config config;
        config.faults = c.faults;
        start("KV4720", "0104", "H6", config);
        frmRadioInterrogation w;
        w.show();
        ASSERT_TRUE(plat::WaitUntil([&] { return w.cmdBandUpdate->isVisible(); }, 3000))
            << shownTexts().join('|').toStdString();
        EXPECT_TRUE(plat::WaitUntil(
            [&] { return !sim->Commands().isEmpty() && sim->Commands().last() == QStringLiteral("^"); }, 2000, false));
        sink().Reset();
        // Read, the window gives the focus to its band list: the keys alone
        // choose (H5 stands before H6).
        kvtest::detail::MakeActive(&w);
        ASSERT_EQ(QApplication::focusWidget(), w.cboBand);
        kvtest::PageDriver::Key(Qt::Key_Up);
        ASSERT_TRUE(w.cboBand->currentText().startsWith(QLatin1String("H5"))) << w.cboBand->currentText().toStdString();
        kvtest::PageDriver::Click(w.cmdBandUpdate);
        if (c.shown)
            EXPECT_EQ(shownTexts().value(shownTexts().size() - 1), QString::fromLatin1(c.shown));
        else
            EXPECT_EQ(shownTexts(), QStringList{});
        ASSERT_TRUE(w.cmdOK->isVisible());
        // The window active again, as the run window left it.
        kvtest::detail::MakeActive(&w);
        const QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus, w.cmdOK) << (focus ? focus->objectName().toStdString() : "no control has the focus");
        if (focus)
            kvtest::PageDriver::Key(Qt::Key_Space);
        EXPECT_FALSE(w.isVisible()) << "Space did not leave the window";
        w.close();
        sim->Stop();
    }
}

// Return and the keypad's Enter press the button that has the focus, as in
// every other window: Update Band reached by Tab from the band list, then
// OK once the update is done; Exit reached by Tab leaves the window. In the
// band list they press nothing (the window has no default button).
TEST_F(BandUpdate, ReturnAndEnterPressTheFocusedButton)
{
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
    } keys[] = {{"Return", Qt::Key_Return, Qt::NoModifier}, {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& k : keys) {
        for (const bool update : {true, false}) {
            SCOPED_TRACE(std::string(k.name) + (update ? " on Update Band, then OK" : " on Exit"));
            start("KV4720", "0104", "H6");
            frmRadioInterrogation w;
            w.show();
            ASSERT_TRUE(plat::WaitUntil([&] { return w.cmdBandUpdate->isVisible(); }, 3000))
                << shownTexts().join('|').toStdString();
            EXPECT_TRUE(plat::WaitUntil(
                [&] { return !sim->Commands().isEmpty() && sim->Commands().last() == QStringLiteral("^"); }, 2000,
                false));
            sink().Reset();
            kvtest::detail::MakeActive(&w);
            ASSERT_EQ(QApplication::focusWidget(), w.cboBand);
            kvtest::PageDriver::Key(Qt::Key_Up); // H5
            // The band list's Return presses no button: nothing is written.
            kvtest::PageDriver::Key(k.key, k.mods);
            EXPECT_TRUE(w.cmdBandUpdate->isVisible());
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(sim->Item(0x40).left(2), QByteArray("H6"));
            kvtest::PageDriver::Key(Qt::Key_Tab);
            if (!update)
                kvtest::PageDriver::Key(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), update ? w.cmdBandUpdate : w.cmdExit);
            kvtest::PageDriver::Key(k.key, k.mods);
            if (!update) {
                EXPECT_FALSE(w.isVisible()) << "the key did not leave the window";
                EXPECT_EQ(sim->Item(0x40).left(2), QByteArray("H6"));
                sim->Stop();
                continue;
            }
            ASSERT_TRUE(w.cmdOK->isVisible()) << shownTexts().join('|').toStdString();
            EXPECT_EQ(sim->Item(0x40).left(2), QByteArray("H5"));
            kvtest::detail::MakeActive(&w);
            ASSERT_EQ(QApplication::focusWidget(), w.cmdOK);
            kvtest::PageDriver::Key(k.key, k.mods);
            EXPECT_FALSE(w.isVisible()) << "the key did not leave the window";
            w.close();
            sim->Stop();
        }
    }
}

TEST_F(BandUpdate, ARefusalStopsTheUpdateAndSaysWhatTheRadioMayHold)
{
    struct Case {
        const char* command;
        bool bSent;
        const char* message;
    };
    const Case cases[] = {
        {"w", false, "The radio refused the band 'H5'. It should still hold the band 'H6'."},
        {"b", true,
         "The radio took the band item but refused to apply it: it may hold the band 'H5' or 'H6'. Read the radio "
         "before programming it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Config config;
        config.faults = {Fault{Fault::ErrorReply, "C03", c.command, 0}};
        start("KV4720", "0104", "H6", config);
        auto w = window("H5");
        w->cmdBandUpdate_Click();
        // The radio leaves programming mode.
        EXPECT_TRUE(plat::WaitUntil([&] { return sim->Commands().value(sim->Commands().size() - 1) == QLatin1String("^"); },
                                    2000, false))
            << Received().join(' ').toStdString();
        const QStringList received = Received();
        EXPECT_EQ(received.contains(QLatin1String("b")), c.bSent) << received.join(' ').toStdString();
        EXPECT_FALSE(received.contains(QLatin1String("r40"))) << received.join(' ').toStdString();
        EXPECT_TRUE(shownTexts().contains(QString::fromLatin1(c.message))) << shownTexts().join('|').toStdString();
        EXPECT_EQ(status(*w), QStringLiteral("Status: Band update failed."));
        // Back to the choice; nothing was reprogrammed.
        EXPECT_TRUE(w->cmdBandUpdate->isVisibleTo(w.get()));
        EXPECT_FALSE(w->cmdOK->isVisibleTo(w.get()));
        EXPECT_EQ(g_DataSourceText, g_StatusTexts[Status::DataFile]);
        sim->Stop();
    }
}

TEST_F(BandUpdate, TheFramesCommand)
{
    start("KV4720", "0104", "H5");
    ASSERT_TRUE(windows.frame->mnuUpdateBand->isEnabled());
    // No: no window, nothing sent.
    sink().Push(plat::Answer::No);
    windows.frame->mnuUpdateBand->trigger();
    EXPECT_EQ(shownTexts(), QStringList{"Updating a Radio's Frequency Band will erase existing calibration data. Do you "
                                        "wish to continue?"});
    EXPECT_TRUE(Received().isEmpty());
    EXPECT_EQ(g_Operation, 1);
    EXPECT_TRUE(windows.tree->timOpenDefaultForm.isActive());
    EXPECT_TRUE(MenusEnabled());

    // Yes: the window reads the radio; Exit closes it.
    windows.tree->timOpenDefaultForm.stop();
    sink().Reset();
    sink().Push(plat::Answer::Yes);
    int operationShown = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* w = qobject_cast<frmRadioInterrogation*>(top);
            if (w && w->isVisible() && w->cmdExit->isVisible()) {
                operationShown = g_Operation;
                w->cmdExit->click();
            }
        }
    });
    poll.start(20);
    windows.frame->mnuUpdateBand->trigger();
    poll.stop();
    EXPECT_EQ(operationShown, 5);
    EXPECT_EQ(Received().value(0), QStringLiteral("^"));
    EXPECT_EQ(kvtest::LastOf(Received()), QStringLiteral("^"));
    EXPECT_TRUE(Received().contains(QLatin1String("r00")));
    EXPECT_FALSE(MSComm1().PortOpen());
    EXPECT_EQ(g_Operation, 1);
    EXPECT_TRUE(windows.tree->timOpenDefaultForm.isActive());
    EXPECT_TRUE(MenusEnabled());
}

} // namespace
} // namespace veskotest
