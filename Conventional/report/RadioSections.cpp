// The specification and radio-wide settings sections.
#include "report/ReportKit.h"

#include "common/Application.h"
#include "data/DataFunc.h"

namespace mavek {

using namespace report;

// Writes the radio-wide sections of the report, chiefly as label and value lines looked up by
// static-data key. Two writers spell out their bodies because some of their lines depend on stored
// values or on the factory mode; the other four hand a table of rows to fieldSection. Every body
// runs inside Writer, so a failure ends that section alone. The writers take no arguments and read
// globals and static data when called, so the output follows the state at that moment.
void PrintSpecifications()
{
    Writer(QStringLiteral("PrintSpecifications"), [] {
        // The rule length is a literal, here the 14 letters of the English title; it has to be
        // counted again when the title changes.
        OpenSection("Specifications", 14);
        // The 12 characters of the English label and 28 blanks make 40, the width to which Field
        // pads its labels, so the value lines up with the lines below.
        Text(tr("Product Code") + QString(28, QLatin1Char(' ')) + QStringLiteral("KV") + app::AppGetRadioModel(g_RadioModel));
        Field("Radio Band", "cboBand");
        Field("Radio Model", "cboRadioModel");
        Field("Radio Serial Number", "txtRadioSerialNumber");
        // The PIN itself is never printed.
        const QString pin = GetStaticData(QStringLiteral("txtUserSecurityPIN"));
        // "X" stands for a key without a row. It is tested first so that the marker itself is not
        // passed on for masking as if it were a PIN.
        Line("User Security PIN", pin == QLatin1String("X") ? tr("NONE") : app::MaskedPin(pin, tr("NONE")));
        Field("Power Up Message One", "txtPowerUpMessage1");
        Field("Power Up Message Two", "txtPowerUpMessage2");
        Field("Radio Message Language", "cboRadioMessageLanguage");
        Field("Default Mode", "cboDefaultMode");
        Field("List Operation", "cboListOperation");
        Field("Channel Entry Lock", "chkChannelEntryLock");
        Field("Channel Reversion Timer", "txtChannelReversionTimer");
        if (g_FactoryMode) {
            // Calls the formatter directly because Field would translate the label; "ESSN" is
            // printed as it stands.
            Text(ReturnPrintData(QStringLiteral("ESSN"), QStringLiteral("txtESSN")));
            Field("Upon Error Event", "cboUponErrorEvent");
            Field("Bandwidth", "cboBandWidth");
        }
        CloseSection();
    });
}

namespace {

// The volumes of the audible indicators one by one, as a table.
void audibleToneGrid()
{
    // The header is spaced by hand to fit the row widths below: 40 for the name, 11 for the
    // minimum, then the maximum. A change to one needs the same change to the other, in
    // translations too.
    OpenGrid(tr("Audible Tone                            Min Volume Max Volume"));
    plat::dao::Recordset& rs = First(g_rsAudibleTone);
    // An empty recordset gives a grid with a header and no rows.
    for (; !rs.Eof(); rs.MoveNext()) {
        const qlonglong id = Need(rs, "ToneID").toLongLong();
        // Guards the array index below: 1 and 38 pass, 0 and 39 raise. An id that is no number
        // converts to 0 and raises as well. There is no trap in this function, so the error ends
        // the body of PrintGeneralOptions, and neither the grid's closing nor the lines after it
        // are written.
        if (id < 1 || id > 38)
            plat::Raise(plat::ErrNo::SubscriptOutOfRange, plat::StandardDescription(plat::ErrNo::SubscriptOutOfRange));
        Text(Column(g_AudibleIndicatorNames[static_cast<size_t>(id)], 40) + Column(Need(rs, "MinimumVolume"), 11) +
             Column(Need(rs, "MaximumVolume"), 5));
    }
    CloseGrid();
}

} // namespace

void PrintGeneralOptions()
{
    Writer(QStringLiteral("PrintGeneralOptions"), [] {
        OpenSection("General Options", 17);
        Field("Emergency Indicator", "chkGlobalEmergencyIndicator");
        Field("Emergency Double Keypress Activation", "chkDoubleKeypressActivation");
        Field("Emergency Use External Mic", "chkUseExtMicInEmergency");
        Field("Minimum Volume Level", "txtMinVolLevel");
        Field("Maximum Volume Level", "txtMaxVolLevel");
        Field("Scrambler Inversion Frequency", "txtScramblerInvFreq");
        Field("Enhanced Audio", "chkEnhancedAudio");
        Field("Flat Audio", "chkFlatAudio");

        // The stored choice is display text, so it is compared with the translated words and not
        // with a code. A value that matches none of the three prints no tone lines.
        const QString selection = GetStaticData(QStringLiteral("cboAudIndSelect"));
        if (selection == tr("Radio")) {
            // With "Radio" the tones follow the radio's own limits, so these two lines read the
            // same keys as the volume levels above: a stored minimum of 5 shows as 5 in both
            // places.
            Field("Minimum Tone Volume", "txtMinVolLevel");
            Field("Maximum Tone Volume", "txtMaxVolLevel");
        } else if (selection == tr("All")) {
            Field("Minimum Tone Volume", "txtToneMinVolLevel");
            Field("Maximum Tone Volume", "txtToneMaxVolLevel");
        } else if (selection == tr("Individual")) {
            audibleToneGrid();
        }

        Field("Lone Worker Warning Timer", "txtLWWarningTimer");
        Field("KeyPress Sensing", "chkKeypressSensing");
        Field("KeyPress Inactivity Timer", "txtLWInactivityTimer");
        Field("Lone Worker On Start Up", "chkLWOnStartUp");
        Field("Search Alert", "chkSearchAlert");

        Blank();
        const QString board = GetStaticData(QStringLiteral("txtOptionBoardID"));
        // Only the codes 1 and 2 name a board. Any other value, the "X" of a missing row included,
        // ends in the last branch and prints "None".
        if (board == QLatin1String("1")) {
            Line("Board Option", tr("Man Down"));
            Field("ManDown", "chkManDown");
            Field("Tilt Timer", "txtMDInactivityTimer");
            const QString tilt = GetStaticData(QStringLiteral("txtTiltAngleCode"));
            // The code is turned into the angle: "1" prints 45, "2" prints 60, and anything else,
            // such as "0" or a missing row, prints 30.
            Line("Tilt Angle", tilt == QLatin1String("1")   ? QStringLiteral("45")
                               : tilt == QLatin1String("2") ? QStringLiteral("60")
                                                            : QStringLiteral("30"));
            Field("No Movement", "chkNoMovement");
            Field("Movement Inactivity Timer", "txtMovementInactivityTimer");
        } else if (board == QLatin1String("2")) {
            Line("Board Option", tr("Encryption"));
            Field("Number of Encryption Codes", "txtNumberEncrypCodes");
            Field("Display Encryption Codes", "chkDisplayEncryptionCode");
        } else {
            Line("Board Option", tr("None"));
        }
        CloseSection();
    });
}

namespace {

// One line to print: the English label, which Field translates, and the static-data key. The start
// of the key also picks the format, since "chk" keys print as Enabled or Disabled.
struct FieldRow {
    const char* label;
    const char* key;
};

// A section of field lines only.
void fieldSection(const char* location, const char* title, int rule, std::initializer_list<FieldRow> rows)
{
    // The body refers to the caller's row list, which lives only until the calling statement ends,
    // so it must run before this function returns and must not be stored.
    Writer(QString::fromLatin1(location), [&] {
        OpenSection(title, rule);
        for (const FieldRow& r : rows)
            Field(r.label, r.key);
        CloseSection();
    });
}

} // namespace

void PrintTransmitterSetup()
{
    // The first text is the location named in a failure report, the second the printed title; only
    // the title is translated.
    fieldSection("PrintTransmitterSetup", "Transmitter Setup", 17,
                 {{"Transmit Timer Duration", "txtTransmitTimerDuration"},
                  {"Transmit Lockout Duration", "txtTransmitLockoutDuration"},
                  {"Tx Inhibit", "cboTxInhibit"},
                  {"Repeater Talk Around", "chkRepeaterTalkAround"}});
}

void PrintPowerSaveFeatures()
{
    // Rows print in the order listed. A stored "1" for the last key prints "Enabled", while a
    // timer without a row prints "NONE".
    fieldSection("PrintPowerSaveFeatures", "Power Save Features", 19,
                 {{"Economy Duty Timer", "txtEconomyDutyTimer"},
                  {"Economy Duty Cycle", "cboEconomyDutyCycle"},
                  {"Backlighting Timer", "txtBacklightingTimer"},
                  {"Backlight Activated When Mute Opened", "chkBacklightActivatedWhenMuteOpened"}});
}

void PrintReceiveMonitoring()
{
    fieldSection("PrintReceiveMonitoring", "Receive Monitoring", 18,
                 {{"Monitor Function Disables", "cboMonFuncDisables"},
                  {"Auto Quiet Timer", "txtAutoQuietTimer"},
                  {"Auto Quiet Timer Countdown", "cboAutoQuietTimerCountdown"},
                  {"Monitor State at Power Up", "cboMonStateAtPowerUp"},
                  {"Monitor With Call Setup", "chkMonWithCallSetup"},
                  {"Monitor With Call Received", "chkMonitorWithCallReceived"},
                  {"Audio Noise Reduction", "chkAudioNoiseReduction"}});
}

void PrintDataParameters()
{
    // For the escape sequence row the label itself names a disabling, so a stored "1" prints
    // "Enabled" next to "Disable ...".
    fieldSection("PrintDataParameters", "Data Parameters", 15,
                 {{"Data Option", "chkDataOptions"},
                  {"Transparent Mode Auto Start", "chkTransparentModeAutoStart"},
                  {"Transparent Mode Baud Rate", "cboTransparentModeBaudRate"},
                  {"Disable Transparent Mode Escape Sequence", "chkTransparentModeEscapeSeq"},
                  {"XON Character", "txtXOn"},
                  {"XOFF Character", "txtXOff"},
                  {"Data Pre/De-emphasis", "chkDataPreDeEmphasis"},
                  {"SDM Option", "chkSDMOption"},
                  {"SDM Auto Ack", "chkSDMAutoAck"},
                  {"SDM Auto Ack Delay", "txtSDMAutoAckDelay"},
                  {"SDM Wait For Ack", "txtSDMWaitForAck"},
                  {"Data Identity", "txtDataIdentity"},
                  {"Data Lead In Delay", "txtDataLeadInDelay"},
                  {"Ignore Sub Sig", "chkIgnoreSubSig"}});
}

} // namespace mavek
