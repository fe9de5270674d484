// One network's call sections: the 5-digit lookup table, the selective scan
// lists, the preset calls, the call options and the SOS options.
#include "report/ReportKit.h"
#include "platform/Numbers.h"

namespace ralun {

using namespace report;

namespace {

constexpr int kScanLists = 4;
constexpr int kScanSlots = 16;
constexpr int kScanCell = 5;

// A selective scan slot: the group it scans, empty for 0 (or nothing
// stored). An empty slot keeps its column, so the slots after it stay under
// their numbers.
QString ScanSlot(const plat::dao::Recordset& rs, int slot)
{
    const QVariant v = rs.Field(QStringLiteral("Member%1").arg(slot));
    const QString text = v.isNull() ? QString() : v.toString();
    return Column(text.isEmpty() || plat::TryTextToNumber(text) == 0.0 ? QString() : text, kScanCell);
}

// A stored code compared as a value: the text "1" and the number 1 are the
// same; an empty or other text is no number.
bool IsCode(const QString& stored, int code) { return plat::TryTextToNumber(stored) == static_cast<double>(code); }

} // namespace

void PrintFiveDigitLookup(int16_t network)
{
    TrappedVoid(QStringLiteral("PrintFiveDigitLookup "), [&] {
        OpenNetworkSection(network, "5 Digit Lookup For Network %0:s", 30);
        Grid(g_rsLookup, 80, "Prefix  Fleet Number  Fleet Type  Highest Number in Fleet  5 Digit Access String",
             [](const plat::dao::Recordset& rs) {
                 return Column(Need(rs, "Prefix"), 8) + Column(Need(rs, "FleetNumber"), 14) +
                        Column(Need(rs, "FleetType"), 12) + Column(Need(rs, "HighestNumInFlt"), 25) +
                        Column(Need(rs, "Shortcut"), 21);
             });
    });
}

void PrintSelectiveScan(int16_t network)
{
    // Trapped in a debug run too.
    TrappedVoid(
        QStringLiteral("PrintSelectiveScan"),
        [&] {
            OpenNetworkSection(network, "Selective Scan For Network %0:s", 28);
            plat::dao::Recordset& rs = First(g_rsSelectiveScan);
            if (rs.RecordCount() < 1)
                return;
            Text(Rule(QLatin1Char('_'), 90));
            Text(app::kGridStart);
            // The slot numbers stay untranslated.
            Text(tr("ID") +
                 QStringLiteral(
                     "        1    2    3    4    5    6    7    8    9    10   11   12   13   14   15   16"));
            Blank();
            // The four lists; a table with fewer fails at the first missing
            // one, and lists beyond the fourth are not printed.
            for (int list = 1; list <= kScanLists; ++list) {
                const plat::dao::Recordset& row = Current(g_rsSelectiveScan);
                QString line = Column(QStringLiteral("***") + QString::number(list), 10);
                for (int slot = 1; slot <= kScanSlots; ++slot)
                    line += ScanSlot(row, slot);
                Text(line);
                rs.MoveNext();
            }
            Text(app::kGridStop);
            Text(Rule(QLatin1Char('_'), 90));
            Blank();
        },
        true);
}

void PrintPresetCalls(int16_t network)
{
    TrappedVoid(QStringLiteral("PrintPresetCalls"), [&] {
        OpenNetworkSection(network, "Preset Calls For Network %0:s", 26);
        if (First(g_rsPresetCalls).RecordCount() > 0) {
            Grid(g_rsPresetCalls, 53,
                 tr("Preset ID") + QStringLiteral("   ") + tr("Label") + QStringLiteral("     ") + tr("Call String"),
                 [](const plat::dao::Recordset& rs) {
                     return Column(Need(rs, "PresetID"), 11) + Column(Need(rs, "Label"), 10) +
                            Column(Need(rs, "CallString"), 32);
                 });
            Blank();
        }
        const plat::dao::Recordset& rs = Current(g_rsNonGridData);
        Field("Function Key Preset Call 1", Need(rs, "FuncKeyPresetCall1"));
        Field("Function Key Preset Call 2", Need(rs, "FuncKeyPresetCall2"));
    });
}

void PrintCallOptions(int16_t network)
{
    TrappedVoid(QStringLiteral("PrintCallOptions "), [&] {
        OpenNetworkSection(network, "Call Options For Network %0:s", 30);
        const plat::dao::Recordset& rs = Current(g_rsNonGridData);
        const std::pair<const char*, const char*> switches[] = {
            {"PABX Calls", "PABXCalls"},
            {"PSTN Calls", "PSTNCalls"},
            {"Interfleet Calls", "InterfleetCalls"},
            {"Interfleet Group Calls", "InterfleetGroupCalls"},
            {"ALLI Calls", "ALLICalls"},
            {"Network Operator Service Calls", "NetworkOpServiceCalls"},
            {"Status Calls", "StatusCalls"},
            {"Technician Calls", "TechnicianCalls"},
            {"Callback Cancel", "CallbackCancel"},
            {"Abbreviated Dialling", "AbbreviatedDialling"},
        };
        for (const auto& [label, field] : switches)
            Field(label, EnabledText(rs, field));
        Field("Abbreviated Dialling Limit", Need(rs, "AbbreviatedDiallingLimit"));
        Field("Callback Facility", EnabledText(rs, "CallbackFacility"));
        Field("Call Queuing", Need(rs, "CallQueuing"));
        // The one unit of the section, untranslated.
        Field("Unanswered Call Timer", Value(rs, "UnansweredCallTimer") + QStringLiteral(" s"));
        const std::pair<const char*, const char*> diversions[] = {
            {"Divert Own Calls", "DivertOwnCalls"},
            {"Divert Third Party Calls", "DivertThirdPartyCalls"},
            {"Do Not Disturb", "DoNotDisturb"},
            {"Join Busy Group", "JoinBusyGroup"},
            {"Delete SDM Call in the Queue", "DeleteSDMCallInTheQueue"},
            {"Talker ID", "TalkerID"},
        };
        for (const auto& [label, field] : diversions)
            Field(label, EnabledText(rs, field));
    });
}

void PrintEmergencyOptions(int16_t network)
{
    TrappedVoid(QStringLiteral("PrintEmergencyOptions"), [&] {
        OpenNetworkSection(network, "SOS Options For Network %0:s", 25);
        const plat::dao::Recordset& rs = Current(g_rsNonGridData);
        Field("Emergency Call String", Need(rs, "EmergencyCallString"));
        Field("Silent SOS Calls", EnabledText(rs, "SilentSOSCalls"));
        Field("SOS Number of Retries", Need(rs, "SOSNumberRetries"));
        Field("SOS Call Time Limit", Need(rs, "SOSCallTimeLimit"));
        Field("SOS Rx Time", Need(rs, "SOSRxTime"));
        Field("SOS Tx Time", Need(rs, "SOSTxTime"));
        Field("SOS Rx Mute", EnabledText(rs, "SOSRxMute"));
        Field("Lone Worker Call Type", Need(rs, "LoneWorkerCallType"));
        Field("Lone Worker Warning Timer", Need(rs, "LoneWorkerWarningTimer"));
        Field("Enabled on Power-on", EnabledText(rs, "EnabledOnPowerOn"));
        Field("Search Alert", EnabledText(rs, "SearchAlert"));
        Field("KeyPress Sensing", EnabledText(rs, "KeyPressSensing"));
        Field("KeyPress Inactivity Timer", Need(rs, "LoneWorkerInactivityTimer"));
        // The man-down lines only with the man-down board fitted.
        if (!IsCode(Value(Current(g_rsCommonData), "BoardOption"), 1))
            return;
        Field("ManDown", EnabledText(rs, "ManDown"));
        Field("Tilt Timer", Need(rs, "MDInactivityTimer"));
        const QString angle = Value(rs, "TiltAngle");
        Field("Tilt Angle", IsCode(angle, 1)   ? QStringLiteral("45")
                            : IsCode(angle, 2) ? QStringLiteral("60")
                                               : QStringLiteral("30"));
        Field("No Movement", EnabledText(rs, "NoMovement"));
        Field("Movement Inactivity Timer", Need(rs, "NoMovementInactivityTimer"));
    });
}

} // namespace ralun
