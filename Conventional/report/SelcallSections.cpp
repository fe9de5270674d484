// The selcall sections: identity and setup, features, emergency, receive
// decode, control status and the custom tone set. None of them exists while
// selcall is off (the control status leaves its closing rule).
#include "report/ReportKit.h"

#include "data/DataFunc.h"

namespace mavek {

using namespace report;

namespace {

// Writes the selcall sections of the report from two sources: static-data keys, printed singly or
// through a table of rows, and recordsets walked record by record. Each writer tests
// g_SelcallEnabled inside its trapped body before it writes anything, so the page table and the
// report table can name these writers without a condition of their own. With selcall off, five of
// the six add nothing to the file.
struct FieldRow {
    const char* label;
    const char* key;
};

// The row count is deduced from the array, so a table can grow without a count to keep in step. It
// accepts a real array only, not a pointer to rows.
template <size_t N>
void fields(const FieldRow (&rows)[N])
{
    for (const FieldRow& r : rows)
        Field(r.label, r.key);
}

} // namespace

void PrintSelcallIdentitySetup()
{
    Writer(QStringLiteral("PrintSelcallIdentitySetup "), [] {
        // Leaves the trapped body before OpenSection, so no title or rule is printed for a section
        // without content.
        if (!g_SelcallEnabled)
            return;
        OpenSection("Selcall Identity & Setup", 24);
        Field("Enable Selcall", "chkSelcallEnabled");
        plat::dao::Recordset& rs = First(g_rsSelcall);
        // Holds the recordset by reference and reads the record the loop below stands on, so it
        // has to be called inside that loop.
        const auto record = [&rs](const char* label, const char* field) { Line(label, Value(rs, field)); };
        // A call sequence in its parts: call, status, repeater, caller.
        const auto sequence = [&rs](const char* label, const char* prefix) {
            // Joins prefix and name into the field name: "FCS" and "TxCall" give "FCSTxCall". The
            // joined bytes are a temporary that lasts until the end of this statement, long enough
            // for the lookup but not to be kept.
            const auto part = [&](const char* name) { return Value(rs, (QByteArray(prefix) + name).constData()); };
            // One blank follows the call and two follow the status and the repeater. Parts of
            // 12345, 01, 2 and 678 print as "12345 01  2  678".
            Line(label, part("TxCall") + QLatin1Char(' ') + part("Status") + QStringLiteral("  ") + part("Repeater") +
                            QStringLiteral("  ") + part("CallerID"));
        };
        // A call with its repeater-burst flag.
        const auto burst = [&rs](const char* label, const char* call, const char* flag) {
            // A call of 123 with a true flag prints "123 B Burst?  Enabled". ReturnCheckBoxValue
            // traps its own failure, so a flag that is neither true nor false is reported and
            // gives an empty text, and the line is still written.
            Line(label, Value(rs, call) + QLatin1Char(' ') + tr("B Burst?") + QStringLiteral("  ") +
                            ReturnCheckBoxValue(Need(rs, flag)));
        };
        // One block for each selcall system, all in one frame. Without records the section
        // consists of the "Enable Selcall" line and its frame.
        for (; !rs.Eof(); rs.MoveNext()) {
            Blank();
            record("Selcall System", "SelcallId");
            // An underscore rule sets off the systems from one another; the "*" rule is left to
            // the end of the section.
            Text(Rule(QLatin1Char('_'), 71));
            record("Tx Format", "TxFormat");
            record("Rx Format", "RxFormat");
            record("Rx Decode Sequence 1", "RxDecodeSequence1");
            record("Rx Decode Sequence 2", "RxDecodeSequence2");
            record("RMR Sequence", "RMRSequence");
            sequence("FCS TxCall Sequence", "FCS");
            sequence("VCS TxCall Sequence", "VCS");
            // Each call is paired by hand with its own flag field, so a new call needs both names.
            burst("Function Key Preset Call 1", "FuncKeyPresetCall1", "RBISPreset1");
            burst("Function Key Preset Call 2", "FuncKeyPresetCall2", "RBISPreset2");
            burst("Auto Acknowledge Sequence", "AutoAckSequence", "RBISAutoAck");
            burst("ANI Sequence", "ANISequence", "RBISANI");
            record("Tone Set", "ToneSet");
            record("Tone Period", "TonePeriod");
            record("Gap Period", "GapPeriod");
            record("Group Tone", "GroupTone");
            record("Group Format", "GroupFormat");
            record("Repeater Access Tone", "RepAccessTone");
            record("Repeater Access Tone Duration", "RepAccessToneDuration");
            record("Lead In Tone", "LeadInTone");
            record("Lead In Delay", "LeadInDelay");
            record("First Tone", "FirstTone");
        }
        CloseSection();
    });
}

void PrintSelcallFeatures()
{
    Writer(QStringLiteral("PrintSelcallFeatures "), [] {
        if (!g_SelcallEnabled)
            return;
        OpenSection("Selcall Features", 16);
        // The second column holds lookup names, not display text. A key without a row raises no
        // error here: it prints "NONE", or "Disabled" when it begins with "chk", so a changed
        // spelling shows only as a wrong value.
        static const FieldRow rows[] = {
            {"Deferred Calling", "chkDeferredCalling"},
            {"Third Tone Monitor Reset", "chkThirdToneMonitorReset"},
            {"Appended C Tone Monitor Reset", "chkAppendedCToneMonitorReset"},
            {"Selcall Side Tones", "chkSelcallSideTones"},
            {"ANI Decoding", "chkANIDecoding"},
            {"Group Dialling", "chkGroupDailling"},
            {"Automatic Caller Identification", "chkAutoCallerID"},
            {"Received Call Queuing", "chkReceivedCallQueing"},
            {"Rx Call Sub-Sequence Decoding", "chkRxCallSubSequenceDecoding"},
            {"Number of 'No Acknowledge' Retries", "txtNumNoAckRetries"},
            {"Wait For Acknowledge", "txtWaitForAck"},
            {"Selcall Tx Tolerance", "txtSelcallTxTolerance"},
            {"Called Unit Status Display", "chkCalledUnitStatusDisplay"},
            {"Auto Ack Delay", "txtAutoAckDelay"},
            {"RMR Acknowledge", "chkRMRAcknowledge"},
            {"RMR Alert Disable", "chkRMRAlertDisable"},
            {"RMR Call Clear", "chkRMRCallClear"},
            {"Call Diversion", "chkCallDiversion"},
            {"Diversion Channel", "txtDiversionChannnel"},
            {"Diversion Status", "txtDiversionStatus"},
            {"Tone Blanking", "chkToneBlanking"},
            {"Number of Tones to Activate", "cboTones2Activate"},
            {"Tone Blanking Deactivation Timer", "txtDeactivationTimer"},
        };
        fields(rows);
        CloseSection();
    });
}

void PrintSelcallEmergencySetup()
{
    Writer(QStringLiteral("PrintSelcallEmergencySetup "), [] {
        if (!g_SelcallEnabled)
            return;
        OpenSection("Selcall Emergency Setup", 23);
        // The double keypress row reads the same key as the emergency line in PrintGeneralOptions,
        // so both sections show one stored value.
        static const FieldRow rows[] = {
            {"Switch to Channel", "txtSwitchToChannel"},
            {"Emergency Selcall Sequence", "txtEmergencySelcallSeq"},
            {"Repeater Burst In Sequence", "chkRepeaterBurstInSequence"},
            {"Double Keypress Activation", "chkDoubleKeypressActivation"},
            {"Emergency Indicator", "chkEmergencyIndicator"},
            {"Forced Audio Mute", "chkForcedAudioMute"},
            {"Emergency Call-out", "cboEmergencyCallOut"},
            {"Selcall Emergency ANI", "chkSelcallEmergencyANI"},
            {"Rx Cycling", "txtRxCycling"},
            {"TxCycling", "txtTxCycling"},
            {"Auto Radio Reset", "chkAutoRadioReset"},
        };
        // This section is printed from page 20 of the page table; the print dialog does not offer
        // it.
        fields(rows);
        // The section has no closing rule: the next one follows directly.
    });
}

void PrintSelcallRxDecodeSetup()
{
    Writer(QStringLiteral("PrintSelcallRxDecodeSetup "), [] {
        if (!g_SelcallEnabled)
            return;
        OpenSection("Selcall Rx Decode Setup", 23);
        // The labels repeat from one group to the next, so this heading is what tells them apart
        // on paper. In the keys the difference is the part after the type prefix: "Seq1", "Seq2",
        // "PCD" or "GCD".
        Text(tr("Sequence 1"));
        Field("Alert/Ring Pattern", "txtSeq1AlertPattern");
        Field("Internal Alert Duration", "txtSeq1InternalAlertDuration");
        Field("Auto Ack", "chkSeq1AutoAck");
        Blank();
        Text(tr("Sequence 2"));
        Field("Alert/Ring Pattern", "txtSeq2AlertPattern");
        Field("Internal Alert Duration", "txtSeq2InternalAlertDuration");
        Field("Auto Ack", "chkSeq2AutoAck");
        Blank();
        Text(tr("Priority Call Decode"));
        Field("PCD Alert Pattern", "txtPCDAlertPattern");
        Field("PCD Internal Alert Duration", "txtPCDInternalAlertDuration");
        Field("PCD Auto Ack", "chkPCDAutoAck");
        Blank();
        // The group call has two lines where the groups above have three; there is no acknowledge
        // row.
        Text(tr("Group Call Decode"));
        Field("GCD Alert Pattern", "txtGCDAlertPattern");
        Field("GCD Internal Alert Duration", "txtGCDInternalAlertDuration");
        CloseSection();
    });
}

void PrintSelcallControlStatus()
{
    Writer(QStringLiteral("PrintSelcallControlStatus "), [] {
        // A block instead of an early return, so that CloseSection below is reached with selcall
        // on or off.
        if (g_SelcallEnabled) {
            OpenSection("Selcall Control Status", 22);
            static const FieldRow rows[] = {
                {"Priority Call Control Status", "txtPriorityCallControlStatus"},
                {"Quiet Interrogation Control Status", "txtQuietInterrogationControlStatus"},
                {"Activate Stun Control Status", "txtAcitvateStunControlStatus"},
                {"Deactivate Stun Control Status", "txtDeactivateStunControlStatus"},
                {"Data Control Status", "txtDataControlStatus"},
            };
            fields(rows);
            plat::dao::Recordset& rs = First(g_rsStatusLabels);
            // Without status labels the whole table is left out, header and markers included.
            if (!IsEmpty(rs)) {
                // "Digits" and five blanks make 11, the width given to the digits column in the
                // rows, so the labels start under their heading.
                OpenGrid(tr("Digits     Labels"));
                for (; !rs.Eof(); rs.MoveNext())
                    Text(Column(Need(rs, "StatusDigits"), 11) + Value(rs, "StatusLabel"));
                CloseGrid();
            }
        }
        // Outside the condition: with selcall off this blank record and rule are all the writer
        // adds.
        CloseSection();
    });
}

void PrintSelcallUserToneSet()
{
    Writer(QStringLiteral("PrintSelcallUserToneSet "), [] {
        if (!g_SelcallEnabled)
            return;
        OpenSection("Custom Tone Set", 15);
        Field("Tone Set to Define", "cboToneSetDefine");
        // Sixteen tones, numbered 0 to 15 inclusive, with the number built into both keys: tone 3
        // reads "txtFreq3" and "txtTone3". The widths 40, 10 and 10 put the frequency after column
        // 40, the tone's name after 50 and its value after 60. Both values come straight from
        // GetStaticData and print as stored, without the formatting of ReturnPrintData.
        for (int n = 0; n <= 15; ++n) {
            // The tone's name stays as the radio shows it.
            Text(Column(NLSFmt(QStringLiteral("Freq %1").arg(n)), 40) +
                 Column(GetStaticData(QStringLiteral("txtFreq%1").arg(n)), 10) +
                 Column(QStringLiteral("Tone %1").arg(n), 10) + GetStaticData(QStringLiteral("txtTone%1").arg(n)));
        }
        CloseSection();
    });
}

} // namespace mavek
