// The radio interrogation window against the simulated radio: what it shows,
// what it asks the radio, and how it ends.
#include "test_comms_support.h"

#include "link/frmRadioInterrogation.h"
#include "testing/SimulatedRadio.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using namespace mavek;
using mavektest::LinkTest;
using radiosim::Config;
using radiosim::Fault;

namespace {

// The program is given an identity that differs from that of the simulated radio, model 14 (4710)
// against a 4720, so a test can see whether interrogating overwrites the program's own globals.
class Interrogation : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        g_Operation = 3;
        g_ProductCodeValid = true;
        g_RadioModel = 14;
        g_DatabaseVersion = QStringLiteral("0104");
        g_FirmwareVersion = QStringLiteral("9999");
    }

    // Shows the window and lets it interrogate the radio.
    void Interrogate(frmRadioInterrogation& w)
    {
        w.show();
        // The interrogation runs once the window is shown, so the helper waits until it has
        // finished. A fatal check in a helper leaves only the helper; the test that called it goes
        // on.
        ASSERT_TRUE(plat::WaitUntil([&] { return w.Activated(); }, 10000));
    }
};

} // namespace

TEST_F(Interrogation, ShowsTheIdentityAndAnUnsetSerialNumber)
{
    Config c;
    // All bits set is how an unset serial number is stored; the label then reads "NOT SET".
    c.serialNumber = 0xFFFFFFFFu;
    // 0x80000000 is 2147483648. Held in a signed 32-bit number it would be shown as -2147483648.
    c.cbSerialNumber = 0x80000000u; // above the signed range
    StartRadio(c);
    frmRadioInterrogation w;
    Interrogate(w);

    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.cmdOK->isHidden());
    EXPECT_TRUE(w.prgReadRadio->isHidden());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Radio Interrogation"));
    const struct {
        QLabel* label;
        const char* text;
    } shown[] = {
        {w.lblModel, "4720"},
        {w.lblProductCode, "KV4720"},
        {w.lblBand, "H5 (400-470 MHz)"},
        {w.lblRadioSWVersion, "03.00"},
        {w.lblRadioHardwareVersion, "0303"},
        {w.lblRadioDBVersion, "1.04"},
        {w.lblType, "Conventional"},
        {w.lblRSN, "NOT SET"},
        {w.lblCBSN, "2147483648"},
    };
    for (const auto& s : shown)
        EXPECT_EQ(s.label->text(), QString::fromLatin1(s.text)) << s.label->objectName().toStdString();
    EXPECT_EQ(w.StatusText(), QStringLiteral("Status: Radio interrogated successfully."));
    // The number after r is the item in hex: the identity is item 0, the band item 0x40 (64), and
    // the two serial numbers are 0x3D and 0x49. The identity comes first because its data version
    // decides which items follow.
    EXPECT_EQ(Received(6), (QStringList{"^", "#", "r00", "r40", "r3D", "r49"}));

    // The program's own identity is untouched.
    EXPECT_EQ(g_RadioModel, 14);
    EXPECT_EQ(g_DatabaseVersion, QStringLiteral("0104"));
    EXPECT_EQ(g_FirmwareVersion, QStringLiteral("9999"));

    // The radio stays in programming mode until OK.
    EXPECT_TRUE(sim->InProgrammingMode());
    EXPECT_TRUE(MSComm1().PortOpen());
    w.cmdOK->click();
    // OK sends the closing "^" as the seventh command, and the count below makes sure it is sent
    // just once. Closing the port and hiding the window belong to the same click.
    EXPECT_EQ(kvtest::LastOf(Received(7)), QStringLiteral("^"));
    EXPECT_EQ(Received(7).size(), 7);
    EXPECT_FALSE(MSComm1().PortOpen());
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Interrogation, ProductCodeOfAnUnknownIdentity)
{
    g_ProductCodeValid = false;
    for (const char* band : {"H6", "H5"}) {
        auto items = mavektest::SampleRadioItems();
        // Item 64 is the item the window asks for as r40: two characters of band code, filled up
        // to six bytes with zeros.
        items[64] = QByteArray(band) + QByteArray(4, '\0');
        StartRadio({}, items);
        frmRadioInterrogation w;
        Interrogate(w);
        EXPECT_EQ(w.lblProductCode->text(),
                  QString::fromLatin1(band) == QLatin1String("H6") ? QStringLiteral("KVC-I2610") : QStringLiteral("KVC-H2610"));
        w.cmdOK->click();
        radio.Stop();
    }
}

TEST_F(Interrogation, OlderDatabaseVersionItems)
{
    Config c;
    c.databaseVersion = QStringLiteral("0100");
    // Item 0 holds the model and the data version in one text: "KV47100100" is a 4710 at version
    // 0100. At that version the band is in item 42.
    std::map<int, QByteArray> items = {{0, QByteArray("KV47100100") + "0202"}, {42, QByteArray("B1") + QByteArray(4, '\0')}};
    StartRadio(c, items);
    frmRadioInterrogation w;
    Interrogate(w);
    // The same order of questions with other numbers: 0x2A is the band in item 42, then come 0x27
    // and 0x32 for the serial numbers.
    EXPECT_EQ(Received(6), (QStringList{"^", "#", "r00", "r2A", "r27", "r32"}));
    EXPECT_EQ(w.lblBand->text(), QStringLiteral("B1 (136-174 MHz)"));
    EXPECT_EQ(w.lblRadioDBVersion->text(), QStringLiteral("1.00"));
    EXPECT_EQ(w.lblModel->text(), QStringLiteral("4710"));
    EXPECT_EQ(w.lblRSN->text(), QStringLiteral("12345678"));
    w.cmdOK->click();
}

TEST_F(Interrogation, FailuresCloseTheWindow)
{
    const QString conventionalOnly = QStringLiteral("This application can only read/program Conventional radios.");
    const QString notResponding =
        QStringLiteral("Communication port : 1 is not responding.\nCheck communication port and cable connections.");
    struct Case {
        const char* name;
        Config config;
        std::map<int, QByteArray> items;
        QStringList messages;
        QStringList commands;
    };
    auto items = mavektest::SampleRadioItems();
    auto trunked = items;
    // Only the model differs from a radio that would be accepted: a 4735 is trunked, so the
    // reading stops after the identity.
    trunked[0] = QByteArray("KV47350104") + "0303";
    Config silentIdentity;
    // This radio answers the first two commands and falls silent at the identity, which leaves
    // programming mode to be ended. The wholly silent one never gets as far as "#".
    silentIdentity.faults = {{Fault::Silence, "", "r00", 0}};
    Config shortIdentity;
    shortIdentity.identityBytes = 26;
    Config silent;
    silent.silent = true;
    std::vector<Case> cases = {
        {"trunked radio", {}, trunked, {conventionalOnly}, {"^", "#", "r00", "^"}},
        {"no identity", silentIdentity, items, {notResponding}, {"^", "#", "r00", "^"}},
        {"no radio", silent, items, {notResponding}, {"^", "^", "^"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages are compared as a whole list per case, so those of the case before must go
        // first.
        sink().Reset();
        StartRadio(c.config, c.items);
        frmRadioInterrogation w;
        Interrogate(w);
        EXPECT_EQ(shownTexts(), c.messages);
        EXPECT_FALSE(w.isVisible()) << "the window closed itself";
        // The window object still exists after closing itself, so its last status text can be
        // read.
        EXPECT_EQ(w.StatusText(), QStringLiteral("Status: Closing communication ports..."));
        EXPECT_TRUE(w.cmdOK->isHidden());
        EXPECT_FALSE(MSComm1().PortOpen());
        // Compares the full list of commands, so a second closing "^" would fail here.
        EXPECT_EQ(Received(c.commands.size()), c.commands) << "the radio is released once";
        radio.Stop();
    }
}

TEST_F(Interrogation, ARecordThatFailsItsChecksumIsNotShown)
{
    // A damaged identity ends the interrogation; a damaged serial number is
    // not shown, and the radio is not asked for the next one.
    for (int item : {0x00, 0x3D}) {
        SCOPED_TRACE(item);
        sink().Reset();
        Config c;
        c.badChecksumItem = item;
        StartRadio(c);
        frmRadioInterrogation w;
        Interrogate(w);
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("{C02} - Record corrupted.")});
        // A damaged item 0 closes the window, since nothing can be shown without an identity; a
        // damaged 0x3D leaves it open with the serial number empty.
        EXPECT_EQ(w.isVisible(), item != 0x00);
        EXPECT_EQ(w.lblRSN->text(), QString());
        EXPECT_FALSE(Received().contains(QStringLiteral("r49")));
        // A window still open has not released the radio yet; OK does that before the radio is
        // stopped.
        if (w.isVisible())
            w.cmdOK->click();
        radio.Stop();
    }
}

TEST_F(Interrogation, AnIdentityOfTheWrongLength)
{
    // A radio whose item 0 has 20 bytes.
    StartRadio();
    // Replaces the item on the running radio. The length is what counts: a normal identity, such
    // as "KV47350104" with "0303", has 14 bytes. The wrong length is reported as a radio of the
    // wrong kind, not as a communication failure.
    sim->SetItem(0, QByteArray(20, 'A'));
    frmRadioInterrogation w;
    Interrogate(w);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("This application can only read/program Conventional radios.")});
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Interrogation, SerialNumberNotReadStaysEmpty)
{
    Config c;
    // The identity and the band are read before r3D, so they are already known when the radio
    // falls silent.
    c.faults = {{Fault::Silence, "", "r3D", 0}};
    StartRadio(c);
    frmRadioInterrogation w;
    Interrogate(w);
    EXPECT_TRUE(w.isVisible()) << "the rest is still shown";
    EXPECT_EQ(w.lblRSN->text(), QString());
    // The second serial number stays empty as well, because r49 is never sent after r3D has
    // failed.
    EXPECT_EQ(w.lblCBSN->text(), QString());
    EXPECT_EQ(w.lblModel->text(), QStringLiteral("4720"));
    EXPECT_EQ(shownTexts(),
              QStringList{QStringLiteral("Communication port : 1 is not responding.\nCheck communication port and "
                                         "cable connections.")});
    EXPECT_FALSE(Received(5).contains(QStringLiteral("r49"))) << "a radio that stopped answering is not asked again";
    w.cmdOK->click();
}
