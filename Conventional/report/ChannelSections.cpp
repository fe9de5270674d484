// The two-tone and channel sections.
#include "report/ReportKit.h"

#include "data/DataFunc.h"
#include "platform/Numbers.h"

namespace mavek {

using namespace report;

// Writes the two-tone, channel and subaudible parts of a text report. Each function hands Writer
// its own name and a lambda that produces the output. The subaudible section prints single
// settings by key. The other lambdas walk a global recordset through a reference, from the row
// where First leaves it until Eof, so that recordset stands at its end afterwards. The order of
// the statements is the order of the printed lines.
void PrintTwoTone()
{
    Writer(QStringLiteral("PrintTwoTone "), [] {
        plat::dao::Recordset& rs = First(g_rsTwoTone);
        if (IsEmpty(rs))
            return;
        OpenSection("Two-Tone", 24);
        Blank();
        // The lambda holds rs by reference, so a call reads the row that the loop has reached at
        // that moment.
        const auto yesNo = [&rs](const char* field) { return Column(ReturnCheckBoxValue(Need(rs, field)), 18); };
        for (; !rs.Eof(); rs.MoveNext()) {
            Blank();
            Line("Two-Tone System", Value(rs, "TwoToneID"));
            Text(Rule(QLatin1Char('_'), 71));
            // A zero, or a null value, which converts to 0, selects the second format name; 1 and
            // -1 alike select the first.
            const bool cne = rs.Field(QStringLiteral("CNEFormat")).toLongLong() != 0;
            Line("Format", tr(cne ? "Com-Net Ericsson/GE" : "Motorola Quick Call 2"));
            Line("Custom Tones", yesNo("CustomTone"));
            // Read anew for each row, since one system may use custom tones and the next one
            // standard tones. The flag switches all four tone lines together: when it is set, tone
            // A comes from CustToneA, otherwise from ToneA.
            const bool custom = Need(rs, "CustomTone").toLongLong() != 0;
            Line("Tone A", Value(rs, custom ? "CustToneA" : "ToneA"));
            Line("Tone B", Value(rs, custom ? "CustToneB" : "ToneB"));
            Line("Tone C", Value(rs, custom ? "CustToneC" : "ToneC"));
            Line("Tone D", Value(rs, custom ? "CustToneD" : "ToneD"));
            Line("Minimum First Tone", Value(rs, "MinFirstTone"));
            Line("Maximum First Tone", Value(rs, "MaxFirstTone"));
            Line("Minimum Gap Period", Value(rs, "MinGapPeriod"));
            Line("Maximum Gap Period", Value(rs, "MaxGapPeriod"));
            Line("Minimum Second Tone", Value(rs, "Min2ndTone"));
            Line("Maximum Second Tone", Value(rs, "Max2ndTone"));
            Line("Minimum All Call Tone", Value(rs, "MinAllCallTone"));
            Line("Maximum All Call Tone", Value(rs, "MaxAllCallTone"));
            Line("Individual Call Receive", yesNo("DecodeIndividualCall"));
            Line("Group Call Receive", yesNo("DecodeGroupCall"));
            Line("Super Group Call Receive", yesNo("DecodeSuperGroupCall"));
        }
        CloseSection();
    });
}

// Prints one line per channel. With no channels it returns before OpenSection, so not even the
// heading appears.
void PrintChannels()
{
    Writer(QStringLiteral("PrintChannels"), [] {
        plat::dao::Recordset& rs = First(g_rsChannel);
        if (IsEmpty(rs))
            return;
        // The spacing of this text matches the Column widths of the rows below: 4, 9, 10, 10, 7,
        // 7, 11, 7, 9 and 8 put the last column at offset 82, where "Secure Mode" begins. A
        // changed width or a translation has to keep the two in step.
        const QString header =
            tr("ID  Name     Rx Freq   Tx Freq   Rx     Tx     Deviation  Power  Squelch  Network Secure Mode");
        OpenSection("Channels", 8);
        OpenGrid(header);
        // Raised before it is tested, so the first repeat of the header follows row 20 and none
        // precedes row 1; 45 channels repeat it after rows 20 and 40.
        int rows = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            // The stored codes become words here. Those for the deviation are not consecutive: 0,
            // 2 and 3 have a label, 1 has none.
            Text(Column(Need(rs, "ChanID"), 4) + Column(Need(rs, "ChanName"), 9) + Column(Need(rs, "RxFreq"), 10) +
                 Column(Need(rs, "TxFreq"), 10) + Column(Need(rs, "CTCSS_DCS_Rx"), 7) + Column(Need(rs, "CTCSS_DCS_Tx"), 7) +
                 Column(Mapped(Need(rs, "TxDeviation"), {{"0", "Wide"}, {"2", "Medium"}, {"3", "Narrow"}}), 11) +
                 Column(Mapped(Need(rs, "TxPowerLevel"), {{"0", "Off"}, {"1", "Low"}, {"2", "Medium"}, {"3", "High"}}), 7) +
                 Column(Mapped(Need(rs, "Squelch"), {{"0", "Country"}, {"1", "City"}}), 9) +
                 Column(Need(rs, "Network_ID"), 8) +
                 Column(Mapped(Need(rs, "SecureMode"), {{"0", "NONE"}, {"1", "Scrambler"}, {"2", "Encryption"}}), 8));
            // The header again after every 20 rows.
            if (++rows % 20 == 0) {
                Blank();
                Text(header);
                Blank();
            }
        }
        CloseGrid();
        CloseSection();
    });
}

void PrintChannelSelection()
{
    Writer(QStringLiteral("PrintChannelSelection"), [] {
        OpenSection("Channel Selection", 17);
        // Printed ahead of the test for an empty recordset, so the selector setting appears even
        // when no positions are stored.
        Field("Channel Selector", "cboChannelSelector");
        Blank();
        plat::dao::Recordset& rs = First(g_rsChannelSelection);
        if (IsEmpty(rs))
            return;
        OpenGrid(tr("Selector Position") + QStringLiteral("  ") + tr("Channel Name"));
        // The position is the row's place in the recordset, counted from 1, and not a stored
        // field; a different row order would renumber the positions.
        int position = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            // The number may stand for a channel or a scan group; GetChannelOrScanGroupName turns
            // it into the name to print.
            const int16_t ident = plat::TextToWhole<int16_t>(Need(rs, "ChannelID"));
            Text(Column(QString::number(++position), 20) + Column(GetChannelOrScanGroupName(ident), 10));
        }
        CloseGrid();
        CloseSection();
    });
}

void PrintChannelSignalling()
{
    Writer(QStringLiteral("PrintChannelSignalling "), [] {
        plat::dao::Recordset& rs = First(g_rsChanSigPresets);
        if (IsEmpty(rs))
            return;
        OpenSection("Channel Signalling", 18);
        // The first two columns are 16 and 11 wide, as in this text, so the signals start at
        // offsets 16 and 27.
        OpenGrid(tr("Preset Labels   Rx Signal  Tx Signal"));
        for (; !rs.Eof(); rs.MoveNext())
            Text(Column(Need(rs, "PresetLabel"), 16) + Column(Need(rs, "RxSignal"), 11) + Column(Need(rs, "TxSignal"), 5));
        CloseGrid();
        CloseSection();
    });
}

void PrintBirdieChannels()
{
    Writer(QStringLiteral("PrintBirdieChannels"), [] {
        plat::dao::Recordset& rs = First(g_rsBirdieChannel);
        if (IsEmpty(rs))
            return;
        OpenSection("Birdie Channels", 15);
        OpenGrid(tr("Birdie Channels"));
        for (; !rs.Eof(); rs.MoveNext())
            Text(Column(Need(rs, "BirdieChannelID"), 5));
        CloseGrid();
        CloseSection();
    });
}

// Uses no recordset and has no test for emptiness, so the heading is printed whatever the settings
// hold.
void PrintSubaudibleSignalling()
{
    Writer(QStringLiteral("PrintSubaudibleSignalling"), [] {
        OpenSection("Subaudible Signalling", 21);
        Field("CTCSS/DCS Filter Enabled For", "cboRxFilter");
        Field("Tx DCS Polarity", "cboTxDCSPolarity");
        Field("Rx DCS Polarity", "cboRxDCSPolarity");
        Field("Reverse Tone Burst Duration", "txtReverseToneBurstDuration");
        Field("Reverse Tone Burst Phase Shift", "txtReverseToneBurstPhaseShift");
        Field("Subaudible Lead Out Delay", "txtSubaudibleLeadOutDelay");
        // Tested at the time of printing: outside factory mode the line is left out entirely, not
        // printed blank.
        if (g_FactoryMode)
            Field("Invalid Confirmation Delay", "txtInvalidConformationDelay");
        CloseSection();
    });
}

} // namespace mavek
