// The trunked radio interrogation window against the simulated trunked
// radio: what it shows, what it asks the radio, how it ends, and that the
// configuration's identity stays as it was.
#include "TrunkedLinkSupport.h"

#include "link/frmRadioInterrogation.h"
#include "testing/SimulatedRadio.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using namespace ralun;
using radiosim::Config;
using radiosim::Fault;

namespace {

// Default item store for the simulated radio, keyed by item number. Item 0x40 is the band the
// window asks for with "r40", held as two ASCII characters.
std::map<int, QByteArray> radioItems()
{
    std::map<int, QByteArray> items;
    items[0x01] = QByteArray(3, '\x01');
    items[0x40] = QByteArray("H5");
    return items;
}

// Puts a configuration in force whose values differ from what the simulated radios report. If the
// window copied a radio's identity into the globals, ExpectConfigurationUntouched would see it.
class Interrogation : public raluntest::TrunkedLinkTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the values assigned below are the ones in force when a
        // test starts.
        TrunkedLinkTest::SetUp();
        g_Operation = 4;
        g_ProductCodeValid = true;
        g_RadioModel = 19;
        g_ProductCode = QStringLiteral("KVCB16620");
        g_FileFormatVersion = QStringLiteral("0203");
        g_FirmwareVersion = QStringLiteral("9999");
    }

    // The config is taken by value, so the trunked flag is set on a copy. Tests of refused radios
    // pass through here too; there the model or item zero causes the refusal, not this flag.
    void StartTrunked(Config c, const std::map<int, QByteArray>& items = radioItems())
    {
        c.trunked = true;
        StartRadio(c, items);
    }

    // Callers read labels and messages straight after this, so it must wait until the window
    // reports Activated. A timeout is a fatal failure, but ASSERT_TRUE returns from this helper
    // only and the test body runs on.
    void Interrogate(frmRadioInterrogation& w)
    {
        w.show();
        ASSERT_TRUE(plat::WaitUntil([&] { return w.Activated(); }, 20000));
    }

    // Expects g_ProductCodeValid to be true, so a test that changes the flag must set it back
    // before calling.
    void ExpectConfigurationUntouched()
    {
        EXPECT_EQ(g_RadioModel, 19);
        EXPECT_EQ(g_ProductCode, QStringLiteral("KVCB16620"));
        EXPECT_EQ(g_FileFormatVersion, QStringLiteral("0203"));
        EXPECT_EQ(g_FirmwareVersion, QStringLiteral("9999"));
        EXPECT_TRUE(g_ProductCodeValid);
    }
};

} // namespace

TEST_F(Interrogation, ShowsTheIdentityOfEachForm)
{
    const struct {
        const char* model;
        int identityBytes;
        const char* firmware;
        const char* database;
        QByteArray band;
        // Copied to the global before the window opens. The row with true expects the plain
        // "KV4735" as product code; the rows with false expect a "KVC-" code.
        bool productCodeValid;
        // 0x0001E240 is shown in decimal as 123456. All bits set reads "NOT SET", 0x80000000 must
        // stay positive as 2147483648, and zero is an ordinary number shown as "0".
        uint32_t serial;
        uint32_t cbSerial;
        // Shown: model, product code, band, firmware, database, serial, cb serial.
        const char* shown[7];
    } cases[] = {
        {"KV4735", 32, "0123456789", "0205", "H5", true, 0x0001E240, 0xFFFFFFFFu,
         {"4735", "KV4735", "H5 (400-470 MHz)", "01.23.45", "2.05", "123456", "NOT SET"}},
        // The band item of a 0211 radio holds the packed byte, whatever the
        // version of the configuration in force.
        {"KV4730", 32, "012345", "0211", QByteArray::fromHex("4932"), false, 0xFFFFFFFFu, 0x80000000u,
         {"4730", "KVC-I2420", "H6 (450-530 MHz)", "01.45", "2.11", "NOT SET", "2147483648"}},
        {"KV4740", 26, "0103", "0200", "K6", false, 7, 0,
         {"4740", "KVC-K2620", "K6 (806-870 MHz)", "01.03", "2.00", "7", "0"}},
    };
    for (const auto& k : cases) {
        // Clears the messages of the previous round, so the emptiness check below covers this
        // radio alone.
        sink().Reset();
        g_ProductCodeValid = k.productCodeValid;
        Config c;
        c.model = QString::fromLatin1(k.model);
        c.identityBytes = k.identityBytes;
        c.firmwareVersion = QString::fromLatin1(k.firmware);
        c.databaseVersion = QString::fromLatin1(k.database);
        c.bandItem = k.band;
        c.serialNumber = k.serial;
        c.cbSerialNumber = k.cbSerial;
        StartTrunked(c);
        {
            // The inner block destroys the window before the configuration is checked, so changes
            // made while it closes are caught as well.
            frmRadioInterrogation w;
            Interrogate(w);
            EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
            EXPECT_TRUE(w.isVisible());
            EXPECT_TRUE(w.cmdOK->isEnabled());
            EXPECT_TRUE(w.prgReadRadio->isHidden());
            // Compared by index with the shown column, so both must keep the same order and
            // length.
            QLabel* labels[] = {w.lblModel, w.lblProductCode, w.lblBand, w.lblRadioSWVersion,
                                w.lblRadioDBVersion, w.lblRSN, w.lblCBSN};
            for (int i = 0; i < 7; ++i)
                EXPECT_EQ(labels[i]->text(), QString::fromLatin1(k.shown[i]))
                    << k.model << " " << labels[i]->objectName().toStdString();
            EXPECT_EQ(w.lblType->text(), QStringLiteral("Trunked"));
            EXPECT_EQ(w.lblRadioHardwareVersion->text(), QStringLiteral("0303"));
            EXPECT_EQ(w.StatusText(), QStringLiteral("Status: Radio interrogated successfully."));
            // The order matters: identity item 00 comes first, then band, serial number and
            // control-board number. The "^" expected after the click is the seventh command.
            EXPECT_EQ(Received(6), (QStringList{"^", "#", "r00", "r40", "r3D", "r49"}));
            // The radio stays in programming mode until OK.
            EXPECT_TRUE(sim->InProgrammingMode());
            EXPECT_TRUE(MSComm1().PortOpen());
            w.cmdOK->click();
            EXPECT_FALSE(MSComm1().PortOpen());
            EXPECT_EQ(kvtest::LastOf(Received(7)), QStringLiteral("^"));
        }
        g_ProductCodeValid = true;
        ExpectConfigurationUntouched();
        sim->Stop();
    }
}

TEST_F(Interrogation, RefusedRadiosCloseTheWindow)
{
    const struct {
        const char* name;
        const char* model;
        // Empty leaves the simulator's own item zero in place. The last row uses a model that is
        // accepted elsewhere, so its 20-byte identity is what gets it refused.
        QByteArray itemZero;
        const char* message;
    } cases[] = {
        {"conventional", "KV4710", {}, "This application can only read/program Trunked radios."},
        {"unknown", "KV4799", {}, "Not a valid radio type."},
        {"20 bytes", "KV4735", QByteArray("KV47350300,030302050"), "This application can only read/program Trunked radios."},
    };
    for (const auto& k : cases) {
        sink().Reset();
        Config c;
        c.model = QString::fromLatin1(k.model);
        StartTrunked(c);
        // Replaced after the radio has started, since sim is needed, and before the window opens
        // and reads the item.
        if (!k.itemZero.isEmpty())
            sim->SetItem(0, k.itemZero);
        frmRadioInterrogation w;
        Interrogate(w);
        EXPECT_EQ(shownTexts(), QStringList{k.message}) << k.name;
        EXPECT_FALSE(w.isVisible()) << k.name;
        EXPECT_FALSE(w.cmdOK->isEnabled());
        EXPECT_FALSE(MSComm1().PortOpen());
        // The refusal must come before the band is requested, yet "^" must still be the last
        // command sent, here without a click on OK.
        EXPECT_FALSE(sim->Commands().contains(QStringLiteral("r40"))) << k.name;
        EXPECT_EQ(kvtest::LastOf(sim->Commands()), QStringLiteral("^"));
        ExpectConfigurationUntouched();
        sim->Stop();
    }
}

TEST_F(Interrogation, CorruptDatabaseIsInterrogatedLikeAnyOther)
{
    Config c;
    // The simulated radio answers "#" with "X32". The window must carry on without a message and
    // finish with the normal success status.
    c.faults = {{Fault::ErrorReply, QStringLiteral("X32"), QStringLiteral("#"), 0}};
    StartTrunked(c);
    frmRadioInterrogation w;
    Interrogate(w);
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(w.lblModel->text(), QStringLiteral("4735"));
    EXPECT_EQ(w.StatusText(), QStringLiteral("Status: Radio interrogated successfully."));
}

TEST_F(Interrogation, SerialNumberThatTimesOutStaysEmpty)
{
    plat::SetTimeScale(0.25);
    Config c;
    // Only the serial number request goes unanswered. That one timeout must also stop the "r49"
    // request, so both labels stay empty and a single message appears.
    c.faults = {{Fault::Silence, {}, QStringLiteral("r3D"), 0}};
    StartTrunked(c);
    frmRadioInterrogation w;
    Interrogate(w);
    EXPECT_TRUE(w.lblRSN->text().isEmpty());
    EXPECT_TRUE(w.lblCBSN->text().isEmpty());
    EXPECT_FALSE(sim->Commands().contains(QStringLiteral("r49"))) << "the control-board number is not asked for";
    EXPECT_EQ(shownTexts(), QStringList{"Communication port :1 is not responding.\nCheck communication port and cable "
                                        "connections."});
}
