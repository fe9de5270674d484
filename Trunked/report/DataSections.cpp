// The status labels, short data messages, data protocol, DTMF and
// diagnostics sections: one network's status and data settings.
#include "report/ReportKit.h"

namespace ralun {

using namespace report;

namespace {

// The opening of a section whose title stays English: the network made
// current, the title with its number after it.
void OpenEnglishNetworkSection(int16_t network, const char* title, int ruleLength)
{
    // Has to come before the section reads its recordsets, because the per-network tables follow
    // this switch.
    SwitchToSystem(network);
    // The title must end in a blank, since the number is put straight after it: "Diagnostics For
    // Network " and 2 give "Diagnostics For Network 2".
    OpenSection(QString::fromLatin1(title) + QString::number(network), ruleLength);
}

// The tables of these sections: 53 "_" long and a blank after them.
constexpr int kGridRule = 53;
void GridWithBlank(const Recordset& set, const QString& header,
                   const std::function<QString(const plat::dao::Recordset&)>& row)
{
    // The blank depends on Grid returning true; on false nothing is added after it.
    if (Grid(set, kGridRule, header, row))
        Blank();
}

} // namespace

void PrintStatusLabels(int16_t network)
{
    TrappedVoid(QStringLiteral("PrintStatusLabels"), [&] {
        OpenNetworkSection(network, "Status Labels For Network %0:s", 27);
        // The header stays English.
        GridWithBlank(g_rsStatusLabel, QStringLiteral("Status ID  Label"), [](const plat::dao::Recordset& rs) {
            // "Status ID" is nine characters and two blanks follow it, so a first column of 11
            // puts each label under "Label".
            return Column(Need(rs, "StatusID"), 11) + Column(Need(rs, "Label"), 10);
        });
    });
}

void PrintShortDataMessages(int16_t network)
{
    // Trapped in a debug run too.
    TrappedVoid(
        QStringLiteral("PrintShortDataMessages"),
        [&] {
            OpenNetworkSection(network, "Short Data Messages For Network %0:s", 33);
            const plat::dao::Recordset& rs = Current(g_rsNonGridData);
            Field("TGI Timer", Need(rs, "TGITimer"));
            Field("TGG Timer", Need(rs, "TGGTimer"));
            Blank();
            // The presets are numbered as they come, whatever the table's keys.
            int number = 0;
            // Only the two headings are translated and the gap is fixed: "Preset ID" and two
            // blanks make 11, the width of the first column below. A translation of another length
            // moves the second heading but not the rows.
            GridWithBlank(g_rsSDM, tr("Preset ID") + QStringLiteral("  ") + tr("Short Data Message Preset"),
                          [&number](const plat::dao::Recordset& p) {
                              // The counter is captured by reference and raised before use, so it
                              // runs on from row to row: the first preset prints 1, the second 2.
                              return Column(QString::number(++number), 11) + Column(Need(p, "Preset"), 10);
                          });
        },
        true);
}

void PrintDolvDataProtocol(int16_t network)
{
    TrappedVoid(QStringLiteral("PrintDolvDataProtocol"), [&] {
        OpenEnglishNetworkSection(network, "Dolv Data Protocol For Network ", 25);
        // Fetched after the opening, which has switched to the network.
        const plat::dao::Recordset& rs = Current(g_rsNonGridData);
        Field("MAP27 Enabled", EnabledText(rs, "MAP27"));
        const std::pair<const char*, const char*> fields[] = {
            {"VDP Number of Retries", "VDPRetries"},
            {"VDP Number Leader Tone Preambles", "VDPLeaderTonePreambles"},
            {"VDP VDPLeadOutTone", "VDPLeadOutTone"},
            {"VDP SYND Sequence", "VDPSYND"},
            {"VDP Wait Ackowledgement", "VDPWaitAck"},
            {"VDP DCI Timer", "VDPDCITIMER"},
            {"VDP A Wait", "VDPAWait"},
            {"VDP B Wait", "VDPBWait"},
        };
        // The pairs print in the order of the array. Need treats a Null in one of them as a
        // failure, so the fields after it are then not printed.
        for (const auto& [label, field] : fields)
            Field(label, Need(rs, field));
    });
}

void PrintDTMFParameters(int16_t network)
{
    TrappedVoid(QStringLiteral("PrintDTMFParameters"), [&] {
        OpenNetworkSection(network, "DTMF Parameters For Network %0:s", 32);
        const plat::dao::Recordset& rs = Current(g_rsNonGridData);
        Field("Manual DTMF Dialling", EnabledText(rs, "ManualDTMFDialling"));
        Field("PTT as Shift Key", EnabledText(rs, "PTTShiftKey"));
        const std::pair<const char*, const char*> timings[] = {
            {"Transmit Key Up Delay", "TransmitKeyUpDelay"},
            {"Minimum Tone Duration (0-9, A-D)", "MinToneDurationDigit"},
            {"Minimum Tone Duration (*,#)", "MinToneDurationStarHash"},
            {"Minimum Intertone Gap", "MinIntertoneGap"},
            {"InterDigit Tx Hold Time", "InterdigitTXHoldTime"},
        };
        // Value, unlike Need, accepts a Null, so a timing that was never stored does not fail the
        // section at the read.
        for (const auto& [label, field] : timings)
            Field(label, WithUnit(Value(rs, field), "ms"));
    });
}

void PrintDiagnostics(int16_t network)
{
    TrappedVoid(QStringLiteral("PrintDiagnostics "), [&] {
        // The 25 is the length of the title with a one-digit number, as in "Diagnostics For
        // Network 2".
        OpenEnglishNetworkSection(network, "Diagnostics For Network ", 25);
        const plat::dao::Recordset& rs = Current(g_rsNonGridData);
        Field("Upon Error Event", Need(rs, "UponError"));
        Field("Soft Error Reporting", EnabledText(rs, "SoftError"));
        Field("Psuedo Air Interface", EnabledText(rs, "PseudoAirInterface"));
    });
}

} // namespace ralun
