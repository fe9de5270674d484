// The scan-group, DTMF, MDC1200, MDC1200 ANI, G-Star and network sections.
#include "report/ReportKit.h"

#include "data/DataFunc.h"

namespace mavek {

using namespace report;

// Three parts print in a fixed order: the general settings, the grid of scan groups when the table
// has rows, and the background scan block when g_ScanGroupsRead is set. Either of the last two can
// be absent without affecting the other.
void PrintScanGroups()
{
    Writer(QStringLiteral("PrintScanGroups"), [] {
        OpenSection("Scan Groups", 11);
        Field("Hidden Channels", "chkHiddenChannels");
        Field("PTT Release Voting", "chkPTTReleaseVoting");
        Field("Group Hold Time", "txtGroupHoldTime");
        Field("Voting Lead In Delay", "txtVotingLeadIndelay");
        Field("Voting Polling Interval", "txtVotingPollingInterval");
        Field("PS Timer Captured", "txtPSTimerCaptured");
        Field("PS Timer Noncaptured", "txtPSTimerNoncaptured");

        // The loop below starts wherever First leaves the cursor, because nothing here moves it
        // back to the first record.
        plat::dao::Recordset& rs = First(g_rsScanGroup);
        if (!IsEmpty(rs)) {
            // The headings are translated as one string, so a column that is added or resized must
            // be changed here and in the row built below.
            OpenGrid(tr("ID  Name     Type Fast Vote User 1   2   3   4   5   6   7   8   9   10  11  12  13  14  15  16"));
            for (; !rs.Eof(); rs.MoveNext()) {
                // Two columns go through Mapped: a stored type of 6 prints as DPS and 48 as DVS,
                // while a user flag of 0 prints as No and 1 as Yes. The fast vote value is printed
                // as it is stored.
                QString row = Column(Need(rs, "ScanGroupID"), 4) + Column(Need(rs, "ScanGroupName"), 9) +
                              Column(Mapped(Need(rs, "ScanGroupType"),
                                           {{"1", "S"}, {"2", "PS"}, {"6", "DPS"}, {"8", "V"}, {"32", "VS"},
                                            {"16", "DV"}, {"48", "DVS"}},
                                           false),
                                     5) +
                              Column(Need(rs, "ScanGroupFastVote"), 9) +
                              Column(Mapped(Need(rs, "ScanGroupUser"), {{"0", "No"}, {"1", "Yes"}}), 5);
                // An empty member keeps its room, so the members after it stay
                // under their headings.
                for (int n = 1; n <= 16; ++n)
                    row += Column(rs.Field(QStringLiteral("ScanGroupMem%1").arg(n)).toString(), 4);
                Text(row);
            }
            CloseGrid();
            Blank();
        }

        // The flag alone decides whether this block prints; an empty scan group table does not
        // suppress it.
        if (g_ScanGroupsRead) {
            Blank();
            Blank();
            Text(tr("Background Scan"));
            Text(Rule(QLatin1Char('='), 9));
            Blank();
            Field("Background Scan Type", "cboType");
            Field("Tx Channel Select", "cboTxSelect");
            Field("Scan After PTT", "chkScanAfterPtt");
            Field("User Programmable", "chkUserProg");
            Field("Scan with Subaudible Signalling", "chkScanWithSubAudSig");
            Field("Scan Priority Chans With Subaud Sig", "chkScanPriorityWithSubAudSig");
            Field("Priority Scan Count", "txtPriorityScanCount");
            // Members without a value are skipped but the others keep their own number. With only
            // members 1 and 3 filled, the lines read Channel Member 1 and Channel Member 3.
            for (int n = 1; n <= 15; ++n) {
                // The key is built from the member number, so n = 3 reads txtMember3. The same key
                // serves the emptiness test and the printed value.
                const QString key = QStringLiteral("txtMember%1").arg(n);
                if (!GetStaticData(key).isEmpty())
                    Text(ReturnPrintData(NLSFmt(QStringLiteral("Channel Member %1").arg(n)), key));
            }
            Blank();
        }
        // The closing rule lies outside both conditions, so the section is ended even when only
        // the general settings were printed.
        Text(Rule(QLatin1Char('*'), 71));
    });
}

// The dialling settings always print; the grid of presets follows only when the DTMF table has
// rows.
void PrintDTMF()
{
    Writer(QStringLiteral("PrintDTMF"), [] {
        OpenSection("DTMF", 4);
        Field("Manual DTMF Dialling", "chkManualDTMFDialling");
        Field("DTMF Dialling Type Default", "chkDTMFDiallingType");
        Field("PTT as Shift Key", "chkPTTShiftKey");
        Field("DTMF Redial Transmission", "chkDTMFRedialTx");
        Field("DTMF Mode Selcall ANI Transmission", "chkDTMFModeANITx");
        Field("Transmit KeyUp Delay", "txtTransmitKeyUpDelay");
        Field("Interdigit Hold Time", "txtInterdigitHoldTime");
        Field("Minimum Tone Duration (0 - 9, A - D)", "txtMinToneDuration1");
        Field("Minimum Tone Duration ( *, #)", "txtMinToneDuration2");
        Field("Minimum InterTone Gap", "txtMinInterToneGap");
        Blank();
        Text(Rule(QLatin1Char('_'), 71));
        plat::dao::Recordset& rs = First(g_rsDTMF);
        if (!IsEmpty(rs)) {
            // The start mark is written directly here, so it must stay paired with the CloseGrid
            // after the loop.
            Text(app::kGridStart);
            Text(Rule(QLatin1Char('_'), 71));
            // The callstring is the last column and is given no width, so a long one cannot shift
            // another column. Only the ID is set to a width, 9.
            Text(tr("DTMF ID  DTMF Callstring"));
            for (; !rs.Eof(); rs.MoveNext())
                Text(Column(Need(rs, "DTMF_ID"), 9) + Value(rs, "DTMFPreset"));
            CloseGrid();
            Blank();
        }
        Text(Rule(QLatin1Char('*'), 71));
    });
}

namespace {

// The MDC1200 and G-Star systems: one block a system, none without one.
struct SystemSection {
    // Points at the global recordset variable. printSystems dereferences it without a test, so it
    // must not be null.
    const Recordset* records;
    const char* location;
    const char* title;
    // The label members are the wording on the page and the field members are the names looked up
    // in the recordset; each label is printed with the field that follows it.
    const char* systemLabel;
    const char* systemField;
    const char* identityLabel;
    const char* identityField;
};

// The body captures s by reference, and both callers pass a temporary, so this relies on Writer
// running the body before it returns.
void printSystems(const SystemSection& s)
{
    Writer(QString::fromLatin1(s.location), [&s] {
        plat::dao::Recordset& rs = First(*s.records);
        // Returning before OpenSection leaves no title or closing line on the page for a table
        // without rows.
        if (IsEmpty(rs))
            return;
        OpenSection(s.title, 24);
        // The two lead delays are read under the same names for both kinds of system, so each
        // recordset needs the fields LeadInDelay and LeadOutDelay.
        for (; !rs.Eof(); rs.MoveNext()) {
            Blank();
            Line(s.systemLabel, Value(rs, s.systemField));
            Text(Rule(QLatin1Char('_'), 71));
            Line(s.identityLabel, Value(rs, s.identityField));
            Line("Lead In Delay", Value(rs, "LeadInDelay"));
            Line("Lead Out Delay", Value(rs, "LeadOutDelay"));
        }
        CloseSection();
    });
}

} // namespace

void PrintMDC1200()
{
    // The values follow the order of the members in SystemSection. All but the first are plain
    // strings, so two swapped ones would still compile and print under the wrong label.
    printSystems({&g_rsMDC1200, "PrintMDC1200 ", "MDC1200", "MDC1200 System", "MDC1200ID", "Radio ID", "RadioID"});
}

void PrintGStar()
{
    printSystems({&g_rsGStar, "PrintGStar ", "G-Star", "G-Star System", "GStarID", "ANI ID", "ANIID"});
}

// One row is printed for each ANI, the ID set to a width of 11 and the label after it. Without
// records nothing is opened, so nothing needs closing.
void PrintMDC1200Decode()
{
    Writer(QStringLiteral("PrintMDC1200Decode "), [] {
        plat::dao::Recordset& rs = First(g_rsMDC1200_ANI);
        if (IsEmpty(rs))
            return;
        OpenSection("MDC1200 ANI", 24);
        OpenGrid(tr("ANI        Labels"));
        for (; !rs.Eof(); rs.MoveNext())
            Text(Column(Need(rs, "MDC1200ID"), 11) + Value(rs, "Label"));
        CloseGrid();
        CloseSection();
    });
}

// Each network gets a block whose lines depend on its own values: the signalling types, the
// emergency flag and the callout type each add, drop or replace lines.
void PrintNetwork()
{
    Writer(QStringLiteral("PrintNetwork "), [] {
        plat::dao::Recordset& rs = First(g_rsNetwork);
        if (IsEmpty(rs))
            return;
        OpenSection("Network", 24);
        // Both helpers hold the recordset by reference, so they read whichever record is current
        // when they are called and need no change as the loop moves on.
        const auto flag = [&rs](const char* label, const char* field) {
            Line(label, Column(ReturnCheckBoxValue(Need(rs, field)), 18));
        };
        const auto record = [&rs](const char* label, const char* field) { Line(label, Value(rs, field)); };
        for (; !rs.Eof(); rs.MoveNext()) {
            Blank();
            record("Network System", "NetworkID");
            Text(Rule(QLatin1Char('_'), 71));
            record("Rx Signalling Type", "RxSignallingType");
            record("Rx Signalling ID", "RxSignallingID");
            record("Tx Signalling Type", "TxSignallingType");
            record("Tx Signalling ID", "TxSignallingID");
            record("DTMF ID", "DTMFID");
            // A Null type equals nothing.
            const QVariant rxType = rs.Field(QStringLiteral("RxSignallingType"));
            if (!rxType.isNull() && (rxType.toString() == tr("Selcall") || rxType.toString() == tr("TwoTone")))
                record("Selective Call Mute", "SelectiveCallMute");
            flag("Signalling Pre/De-emphasis", "SignallingEmphasis");
            record("Leading A.N.I.", "LeadingANI");
            flag("Random A.N.I.", "RandomANI");
            flag("Trailing A.N.I.", "TrailingANI");
            record("ANI Suppression Timer", "ANISuppressionTimer");
            flag("Proceed To Talk Tone", "ProceedToTalk");
            record("Network Emergency", "EmergencyFlag");
            // A Null flag converts to 0 and so counts as no emergency. The continue still runs
            // MoveNext in the loop header, so the next network follows.
            if (rs.Field(QStringLiteral("EmergencyFlag")).toLongLong() == 0)
                continue;
            flag("DTMF Emergency Override", "UseDTMF");
            record("Channel Type", "EmergencyChannelType");
            record("Channel ID", "EmergencyChannel");
            flag("Forced Audio Mute", "ForcedAudioMute");
            // The repeater line depends on the transmit type, unlike the mute line above, which
            // depends on the receive type. A Null type again leaves the line out.
            const QVariant txType = rs.Field(QStringLiteral("TxSignallingType"));
            if (!txType.isNull() && txType.toString() == tr("Selcall"))
                flag("Repeater Burst In Sequence", "RepeaterInSequence");
            record("Emergency Sequence", "EmergencySequence");
            record("Callout Type", "CallOutType");
            const QVariant callOut = rs.Field(QStringLiteral("CallOutType"));
            // With callouts disabled the report shows 0 whatever number is stored; a Null type
            // falls through to the stored number.
            Line("Number of Callouts", !callOut.isNull() && callOut.toString() == tr("Disabled")
                                           ? QStringLiteral("0")
                                           : Value(rs, "NumberCallOuts"));
            record("Emergency Cycling Type", "CyclingType");
            record("Number of Cycles", "NumberCycles");
            record("Rx Time", "RxCycleTime");
            record("Tx Time", "TxCycleTime");
            flag("Emergency ANI", "EmergencyANI");
        }
        CloseSection();
    });
}

} // namespace mavek
