// Item 12, the timers.
#include "test_generalitems.h"

using namespace mavek;
using mavektest::Settings;

namespace {

// Runs of bytes are compared as hex text, two characters per byte, so byte n starts at character 2
// * n.
class Item12 : public mavektest::GeneralItemsTest {
protected:
    // Byte n of an item's hex text.
    static QString byteAt(const QString& hex, int n) { return hex.mid(2 * n, 2); }
};

// The default timers as the radio holds them, bytes 0 to 27 (selcall off).
const char* const kDefaultBytes = "3C3C000500010032640C0C05051E0F063C051E82000A001E1E001E1E";

} // namespace

TEST_F(Item12, TheDefaultsInCoarserUnits)
{
    // No settings are passed, so this is the database as the fixture fills it. A byte often holds
    // a scaled value: the key-up delay of 500 is stored in tens as 50, hex 32, in byte 7.
    EXPECT_EQ(Build(12), kDefaultBytes);
    // Two characters per byte make the 26 bytes 52 characters; the two inactivity timers in bytes
    // 26 and 27 drop out.
    g_DatabaseVersion = "0101"; // 26 bytes: writing stops after byte 25
    EXPECT_EQ(Build(12), QString(kDefaultBytes).left(52));
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
}

TEST_F(Item12, FieldRulesWhenWriting)
{
    // The value is the hex text of one byte after scaling: 1020 / 5 = 204 is CC, 1000 / 4 = 250 is
    // FA, and 1200 / 100 = 12 is 0C. With selcall off the stored 1200 is passed over for 05, which
    // stands for 500. A missing tolerance gets the same 0A with selcall on as any tolerance gets
    // with it off.
    const struct {
        const char* name;
        int model;
        bool selcall;
        const char* version;
        Settings settings;
        int byte;
        const char* value;
    } cases[] = {
        {"channel reversion", 16, false, "0104", {{"txtChannelReversionTimer", "100"}}, 2, "64"},
        {"no channel reversion on the KV4710", 14, false, "0104", {{"txtChannelReversionTimer", "100"}}, 2, "00"},
        {"economy timer", 16, false, "0101", {{"txtEconomyDutyTimer", "120"}}, 6, "78"},
        {"no economy timer below 101", 16, false, "0100", {{"txtEconomyDutyTimer", "120"}}, 6, "00"},
        {"economy medium", 16, false, "0104", {{"cboEconomyDutyCycle", "Medium"}}, 5, "02"},
        {"economy high", 16, false, "0104", {{"cboEconomyDutyCycle", "High"}}, 5, "03"},
        // Rounded half to even: 50.5 gives 50, 51.5 gives 52.
        {"key-up 505", 16, false, "0104", {{"txtTransmitKeyUpDelay", "505"}}, 7, "32"},
        {"key-up 515", 16, false, "0104", {{"txtTransmitKeyUpDelay", "515"}}, 7, "34"},
        {"tone duration by 5", 16, false, "0104", {{"txtMinToneDuration2", "1020"}}, 10, "CC"},
        {"invalid confirmation by 4", 16, false, "0104", {{"txtInvalidConformationDelay", "1000"}}, 20, "FA"},
        // Whole-number division by 50: the remainder is dropped.
        {"lead-out 1000", 16, false, "0104", {{"txtSubaudibleLeadOutDelay", "1000"}}, 25, "14"},
        {"lead-out 1049", 16, false, "0104", {{"txtSubaudibleLeadOutDelay", "1049"}}, 25, "14"},
        // Without selcall its timers get fixed values.
        {"auto ack without selcall", 16, false, "0104", {{"txtAutoAckDelay", "1200"}}, 17, "05"},
        {"ANI suppression without selcall", 16, false, "0104", {{"txtANISuppressionTimer", "60"}}, 18, "1E"},
        {"tolerance without selcall", 16, false, "0104", {{"txtSelcallTxTolerance", "500"}}, 21, "0A"},
        {"auto ack with selcall", 16, true, "0104", {{"txtAutoAckDelay", "1200"}}, 17, "0C"},
        {"ANI suppression with selcall", 16, true, "0104", {{"txtANISuppressionTimer", "60"}}, 18, "3C"},
        {"tolerance with selcall", 16, true, "0104", {{"txtSelcallTxTolerance", "500"}}, 21, "32"},
        {"missing tolerance with selcall", 16, true, "0104", {{"txtSelcallTxTolerance", "X"}}, 21, "0A"},
        {"man-down inactivity", 16, false, "0102", {{"txtMDInactivityTimer", "45"}}, 26, "2D"},
        {"movement inactivity", 16, false, "0104", {{"txtMovementInactivityTimer", "1"}}, 27, "01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_RadioModel = c.model;
        g_SelcallEnabled = c.selcall;
        g_DatabaseVersion = c.version;
        // Build leaves its settings in the database, so the old values of the keys it is about to
        // change are fetched first. The lambda is called on the spot, which lets the result be
        // const.
        const Settings before = [&] {
            Settings b;
            for (auto it = c.settings.begin(); it != c.settings.end(); ++it)
                b[it.key()] = Get(it.key());
            return b;
        }();
        // Compares one byte, so a case depends on its own field rule and not on the other timers.
        EXPECT_EQ(byteAt(Build(12, c.settings), c.byte), c.value);
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
        // Reached even when an expectation above fails, because EXPECT does not leave the loop;
        // the next case therefore starts from the defaults again.
        Set(before);
    }
}

TEST_F(Item12, AnEconomyCycleThatIsNoOptionIsReportedAndWrittenAsANumber)
{
    // Two steps handle the cycle. The list lookup reports the unknown text, then the text itself
    // goes to the item: 7 is a number and is stored, while Turbo is refused with a second message
    // and leaves 00.
    EXPECT_EQ(byteAt(Build(12, {{"cboEconomyDutyCycle", "7"}}), 5), "07");
    EXPECT_EQ(shownTexts(), QStringList{"Invalid data. [Item12 To File]"});
    EXPECT_EQ(byteAt(Build(12, {{"cboEconomyDutyCycle", "Turbo"}}), 5), "00");
    // The sink still holds the message of the first Build, and mid(1) skips it.
    EXPECT_EQ(shownTexts().mid(1), (QStringList{"Invalid data. [Item12 To File]",
                                                "An error occurred in the SetByte Sub of clsItem."}));
}

TEST_F(Item12, ATextThatIsNoNumber)
{
    // As stored: the item refuses it and the transform goes on.
    const QString bytes = Build(12, {{"txtBacklightingTimer", "soon"}});
    EXPECT_TRUE(lastResult);
    EXPECT_EQ(byteAt(bytes, 3), "00");
    // Byte 7 comes after the refused byte 3 and still has its default, which shows that writing
    // went on.
    EXPECT_EQ(byteAt(bytes, 7), "32");
    EXPECT_EQ(shownTexts(), QStringList{"An error occurred in the SetByte Sub of clsItem."});

    // Scaled: the transform fails there and the later bytes stay zero.
    sink().shown.clear();
    // The backlighting timer is put back to 5 because the text soon is still stored and would be
    // refused again.
    const QString failed = Build(12, {{"txtBacklightingTimer", "5"}, {"txtTransmitKeyUpDelay", "soon"}});
    EXPECT_FALSE(lastResult);
    // The key-up delay is byte 7, so bytes 0 to 6 (14 characters) are written and the other 21
    // bytes (42 characters) remain zero.
    EXPECT_EQ(failed, QString(kDefaultBytes).left(14) + QString(42, '0'));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith("Error: 13 "));
    EXPECT_TRUE(shownTexts()[0].endsWith("[Item12 Transformation Function]"));
}

TEST_F(Item12, ReadRepairsAndTheirLogLines)
{
    // The code is the raw byte, while the stored value and the log line use the page's unit: code
    // 2 for the inter-tone gap is logged as 4, and code 251 for the invalid confirmation as 1004.
    // An odd code for tone duration 1 is refused because 3 * 5 = 15 is no multiple of 10.
    const struct {
        const char* name;
        int model;
        const char* version;
        int byte;
        int code;
        const char* key;
        const char* stored;
        const char* line; // nullptr: no log line
    } cases[] = {
        {"key-up delay 0", 16, "0104", 7, 0, "txtTransmitKeyUpDelay", "500",
         "The field: Transmit Key Up Delay has invalid data: 0 It was set to: 500"},
        {"key-up delay 255", 16, "0104", 7, 255, "txtTransmitKeyUpDelay", "2550", nullptr},
        {"channel reversion 0 on the KV4710", 14, "0104", 2, 0, "txtChannelReversionTimer", "0", nullptr},
        {"channel reversion 5", 14, "0104", 2, 5, "txtChannelReversionTimer", "0",
         "The field: Channel Reversion Timer has invalid data: 5 It was set to: 0"},
        {"backlighting 11", 16, "0104", 3, 11, "txtBacklightingTimer", "5",
         "The field: Backlighting Timer has invalid data: 11 It was set to: 5"},
        {"economy cycle 0", 16, "0104", 5, 0, "cboEconomyDutyCycle", "Low",
         "The field: Economy Duty Cycle has invalid data: 0 It was set to: Low"},
        {"economy cycle 3", 16, "0104", 5, 3, "cboEconomyDutyCycle", "High", nullptr},
        {"inter-tone gap 2", 16, "0104", 11, 2, "txtMinInterToneGap", "10",
         "The field: Min Inter Tone Gap has invalid data: 4 It was set to: 10"},
        {"tone duration 1 odd", 16, "0104", 9, 3, "txtMinToneDuration1", "60",
         "The field: Min Tone Duration 1 has invalid data: 15 It was set to: 60"},
        {"PS timer 4", 16, "0104", 13, 4, "txtPSTimerCaptured", "3000",
         "The field: PS Timer Captured has invalid data: 400 It was set to: 3000"},
        {"auto ack 0", 16, "0104", 17, 0, "txtAutoAckDelay", "500",
         "The field: Auto Ack Delay has invalid data: 0 It was set to: 500"},
        {"ANI suppression 121", 16, "0104", 18, 121, "txtANISuppressionTimer", "30",
         "The field: ANI Suppression Timer has invalid data: 121 It was set to: 30"},
        {"invalid confirmation 251", 16, "0104", 20, 251, "txtInvalidConformationDelay", "0",
         "The field: Invalid Conformation Delay has invalid data: 1004 It was set to: 0"},
        // Below 101 the delay is always 20; a bad value is still logged.
        {"invalid confirmation below 101", 16, "0100", 20, 25, "txtInvalidConformationDelay", "20", nullptr},
        {"invalid confirmation 251 below 101", 16, "0100", 20, 251, "txtInvalidConformationDelay", "20",
         "The field: Invalid Conformation Delay has invalid data: 1004 It was set to: 0"},
        {"DTMF suppression 200", 16, "0104", 22, 200, "txtSuppressionTimer", "0",
         "The field: DTMF Suppression Timer has invalid data: 200 It was set to: 0"},
        {"lone worker inactivity 0", 16, "0104", 23, 0, "txtLWInactivityTimer", "30",
         "The field: Lone Worker Inactivity Timer has invalid data: 0 It was set to: 30"},
        {"lone worker warning 14", 16, "0104", 24, 14, "txtLWWarningTimer", "30",
         "The field: Lone Worker Warning Timer has invalid data: 14 It was set to: 30"},
        {"lead-out 20", 16, "0104", 25, 20, "txtSubaudibleLeadOutDelay", "1000", nullptr},
        {"lead-out 21", 16, "0104", 25, 21, "txtSubaudibleLeadOutDelay", "0",
         "The field: Subaudible Lead Out Delay has invalid data: 1050 It was set to: 0"},
        {"man-down inactivity 61", 16, "0104", 26, 61, "txtMDInactivityTimer", "30",
         "The field: Man-Down Inactivity Timer has invalid data: 61 It was set to: 30"},
        {"movement inactivity 0", 16, "0102", 27, 0, "txtMovementInactivityTimer", "30",
         "The field: Movement Inactivity Timer has invalid data: 0 It was set to: 30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_RadioModel = c.model;
        g_DatabaseVersion = c.version;
        // The text has to match the layout of the version set just above, 26 bytes below 102 and
        // 28 from there on. At 0104 a short item would add a log line of its own and break the
        // comparison.
        QString bytes = QString(kDefaultBytes).left(DatabaseVersionNumber() < 102 ? 52 : 56);
        // Writes the code as two upper-case hex digits over the byte, for example 251 as FB. The
        // padding to two digits keeps the later bytes in their places.
        bytes.replace(2 * c.byte, 2, QStringLiteral("%1").arg(c.code, 2, 16, QChar('0')).toUpper());
        ASSERT_TRUE(Read(12, bytes));
        EXPECT_EQ(Get(c.key), c.stored);
        // A null line expects an empty log, so a case also fails if any of the default bytes
        // around the changed one is logged.
        EXPECT_EQ(LogLines(), c.line ? QStringList{c.line} : QStringList{});
    }
}

TEST_F(Item12, EveryRangeIsKeptAtBothBoundsAndRepairedOneStepBeyond)
{
    // A field's accepted values in the page's unit (the byte holds the
    // value divided by the factor), and the replacement of a value outside.
    const struct {
        int byte;
        const char* key;
        const char* label;
        int lowest;
        int highest;
        // The step is the distance between accepted values and the factor is the value of one
        // count in the byte. They differ where just some codes are valid: tone durations go in
        // tens but are stored in fives, so 10 is byte 2 and 20 is byte 4.
        int step;
        int factor;
        const char* replacement;
    } ranges[] = {
        {0, "txtTransmitTimerDuration", "Transmit Timer Duration", 0, 250, 1, 1, "60"},
        {1, "txtTransmitLockoutDuration", "Transmit Lockout Duration", 0, 250, 1, 1, "60"},
        {2, "txtChannelReversionTimer", "Channel Reversion Timer", 10, 240, 1, 1, "0"},
        {3, "txtBacklightingTimer", "Backlighting Timer", 1, 10, 1, 1, "5"},
        {4, "txtAutoQuietTimer", "Auto Quiet Timer", 0, 255, 1, 1, "0"},
        {6, "txtEconomyDutyTimer", "Economy Duty Timer", 0, 240, 1, 1, "0"},
        {7, "txtTransmitKeyUpDelay", "Transmit Key Up Delay", 10, 2550, 10, 10, "500"},
        {8, "txtInterdigitHoldTime", "Interdigit Hold Time", 10, 2550, 10, 10, "1000"},
        {9, "txtMinToneDuration1", "Min Tone Duration 1", 10, 1020, 10, 5, "60"},
        {10, "txtMinToneDuration2", "Min Tone Duration 2", 10, 1020, 10, 5, "60"},
        {11, "txtMinInterToneGap", "Min Inter Tone Gap", 10, 500, 10, 2, "10"},
        {12, "txtGroupHoldTime", "Group Hold Time", 0, 25000, 100, 100, "500"},
        {13, "txtPSTimerCaptured", "PS Timer Captured", 500, 5000, 100, 100, "3000"},
        {14, "txtPSTimerNoncaptured", "PS Timer Noncaptured", 500, 5000, 100, 100, "1500"},
        {15, "txtVotingLeadIndelay", "Voting Lead Indelay", 0, 2550, 10, 10, "60"},
        {16, "txtVotingPollingInterval", "Voting Polling Interval", 1, 250, 1, 1, "60"},
        {17, "txtAutoAckDelay", "Auto Ack Delay", 100, 12000, 100, 100, "500"},
        {18, "txtANISuppressionTimer", "ANI Suppression Timer", 0, 120, 1, 1, "30"},
        {19, "txtReverseToneBurstDuration", "Reverse Tone Burst Duration", 0, 250, 1, 1, "130"},
        {20, "txtInvalidConformationDelay", "Invalid Conformation Delay", 0, 1000, 4, 4, "0"},
        {21, "txtSelcallTxTolerance", "Selcall Tx Tolerance", 0, 2550, 10, 10, "100"},
        {22, "txtSuppressionTimer", "DTMF Suppression Timer", 0, 120, 1, 1, "0"},
        {23, "txtLWInactivityTimer", "Lone Worker Inactivity Timer", 1, 60, 1, 1, "30"},
        {24, "txtLWWarningTimer", "Lone Worker Warning Timer", 15, 240, 1, 1, "30"},
        {25, "txtSubaudibleLeadOutDelay", "Subaudible Lead Out Delay", 0, 1000, 50, 50, "0"},
        {26, "txtMDInactivityTimer", "Man-Down Inactivity Timer", 1, 60, 1, 1, "30"},
        {27, "txtMovementInactivityTimer", "Movement Inactivity Timer", 1, 60, 1, 1, "30"},
    };
    // Starts from a fresh copy of the defaults on every call, so one field at a time is at or
    // beyond its bound and a log line can come from no other.
    const auto withByte = [](int byte, int value) {
        QString bytes = kDefaultBytes;
        bytes.replace(2 * byte, 2, QStringLiteral("%1").arg(value, 2, 16, QChar('0')).toUpper());
        return bytes;
    };
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.key);
        // Both bounds must be multiples of the factor, or the whole-number division would store a
        // different value from the one expected back.
        for (const int value : {r.lowest, r.highest}) {
            ASSERT_TRUE(Read(12, withByte(r.byte, value / r.factor)));
            EXPECT_EQ(Get(r.key), QString::number(value));
            EXPECT_EQ(LogLines(), QStringList{}) << value;
        }
        // One step beyond each bound, where a byte can hold it.
        for (const int value : {r.lowest - r.step, r.highest + r.step}) {
            // A bound at the edge of the byte has nothing beyond it to try: 0 - 1 is negative, and
            // 2550 + 10 would need 256. For the inter-tone gap 510 / 2 = 255 still fits and is
            // tried.
            if (value < 0 || value / r.factor > 255)
                continue;
            ASSERT_TRUE(Read(12, withByte(r.byte, value / r.factor)));
            EXPECT_EQ(Get(r.key), r.replacement) << value;
            // The line carries the refused value in the page's unit, 510 and not the byte 255,
            // which is why the loop works in that unit and divides only to build the bytes.
            EXPECT_EQ(LogLines(), QStringList{Line(r.label, QString::number(value), r.replacement)});
        }
    }
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
}

TEST_F(Item12, ALogLineUnderItsHeading)
{
    QString bytes = kDefaultBytes;
    // Character 14 is the start of byte 7, the key-up delay.
    bytes.replace(14, 2, "00");
    ASSERT_TRUE(Read(12, bytes));
    // Compares the raw log, whereas the other tests use LogLines, which leaves the heading out.
    // The heading is followed by a blank line, breaks are CR LF, and nothing follows the last
    // entry.
    EXPECT_EQ(g_ErrorLog, "Validation Errors on Reading File\r\n\r\n"
                          "The field: Transmit Key Up Delay has invalid data: 0 It was set to: 500");
    EXPECT_TRUE(g_ErrorLogged);
}

TEST_F(Item12, OlderLayoutsHaveNoInactivityTimers)
{
    // Both values differ from 30, so the check can tell that reading an older layout resets the
    // timers instead of keeping them. Since that layout has no such bytes, nothing is logged.
    Set({{"txtMDInactivityTimer", "10"}, {"txtMovementInactivityTimer", "20"}});
    g_DatabaseVersion = "0101";
    ASSERT_TRUE(Read(12, QString(kDefaultBytes).left(52)));
    EXPECT_EQ(Get("txtMDInactivityTimer"), "30");
    EXPECT_EQ(Get("txtMovementInactivityTimer"), "30");
    EXPECT_FALSE(g_ErrorLogged);
}

TEST_F(Item12, AShortItemKeepsWhatItLacksWithOneLogLine)
{
    // A file of version 0104 whose item 12 has only the 26 bytes of the
    // older layout.
    Set({{"txtMDInactivityTimer", "10"}, {"txtMovementInactivityTimer", "20"}});
    QString bytes = QString(kDefaultBytes).left(52);
    // A value other than the default of 60 shows that the bytes that are present are still read
    // from a short item.
    bytes.replace(0, 2, "FA"); // 250 s transmit timer
    ASSERT_TRUE(Read(12, bytes));
    EXPECT_EQ(Get("txtTransmitTimerDuration"), "250");
    // The opposite of the older layout: at 0104 these bytes are expected, so their absence keeps
    // the stored timers and does not reset them to 30.
    EXPECT_EQ(Get("txtMDInactivityTimer"), "10");
    EXPECT_EQ(Get("txtMovementInactivityTimer"), "20");
    // The lengths are in bytes, 26 found and 28 expected. One line covers the whole item; the
    // absent timers get none of their own.
    EXPECT_EQ(LogLines(), QStringList{"The field: Item12 Length has invalid data: 26 It was set to: 28"});
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
}
