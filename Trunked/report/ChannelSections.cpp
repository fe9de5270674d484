// The channel, network identity, network parameters, hunting and acquisition
// sections: one network's radio channels and control-channel settings.
#include "report/ReportKit.h"

namespace ralun {

using namespace report;

namespace {

// A row line: each cell padded to its width, never cut.
QString Row(std::initializer_list<std::pair<QString, int>> cells)
{
    QString line;
    for (const auto& [text, width] : cells)
        line += Column(text, width);
    return line;
}

} // namespace

void PrintTrunkedChannels(int16_t network)
{
    TrappedVoid(QStringLiteral("PrintTrunkedChannels"), [&] {
        OpenNetworkSection(network, "Trunked Channel Blocks For Network %0:s", 36);
        Grid(g_rsTrunkedChannelBlocks, 91,
             "Chan Start  Chan Stop   Chan Spacing  Rx Frequency  Tx Frequency  Tx Deviation  Power Level",
             [](const plat::dao::Recordset& rs) {
                 return Row({{Need(rs, "ChanStart"), 12},
                             {Need(rs, "ChanStop"), 12},
                             {Need(rs, "Spacing"), 14},
                             {Need(rs, "RxFreq"), 14},
                             {Need(rs, "TxFreq"), 14},
                             {DeviationText(Value(rs, "TxDev")), 14},
                             {PowerText(Value(rs, "PowerLevel")), 11}});
             });
    });
}

void PrintConventionalChannels(int16_t network)
{
    TrappedVoid(QStringLiteral("PrintConventionalChannels"), [&] {
        OpenNetworkSection(network, "Conventional Channels For Network %0:s", 35);
        const plat::dao::Recordset& rs = Current(g_rsNonGridData);
        Field("Tx Inhibit On Busy", Need(rs, "TxInhibitOnBusy"));
        Field("Access Conventional Channels", EnabledText(rs, "AccessConvChannels"));
        Field("Reverse Tone Burst Duration", WithUnit(Value(rs, "ReverseToneBurst"), "ms"));
        Field("Reverse Tone Burst Phase Shift", Need(rs, "ReverseToneBurstPhaseShift"));
        Field("CTCSS Invalid Confirmation Delay", WithUnit(Value(rs, "CTCSS_DCSInvalid"), "ms"));
        Grid(g_rsConventionalChannels, 98,
             "Access No.  Rx Frequency  Tx Frequency  Tx Deviation  Tx Power  CTCSS Rx  CTCSS/DCS Tx  Squelch",
             [](const plat::dao::Recordset& c) {
                 const QString squelch = Value(c, "Squelch");
                 return Row({{Need(c, "AccessNumber"), 12},
                             {Need(c, "RxFreq"), 14},
                             {Need(c, "TxFreq"), 14},
                             {DeviationText(Value(c, "TxDev")), 14},
                             {PowerText(Value(c, "PowerLevel")), 10},
                             {Need(c, "CTCSSRx"), 10},
                             {Need(c, "CTCSSTx"), 14},
                             {squelch == QLatin1String("1") ? tr("City") : tr("Country"), 10}});
             });
    });
}

void PrintNetworkIdentity(int16_t network)
{
    TrappedVoid(QStringLiteral("PrintNetworkIdentity "), [&] {
        OpenNetworkSection(network, "Network Identity For Network %0:s", 30);
        Field("Network Type", Need(Current(g_rsNonGridData), "NetworkType"));
        plat::dao::Recordset& codes = First(g_rsNetworkIDCode);
        if (codes.RecordCount() > 0) {
            Grid(g_rsNetworkIDCode, 22, "Network Identity Codes",
                 [](const plat::dao::Recordset& c) { return Column(Need(c, "Code"), 12); });
            Blank();
        }
        const plat::dao::Recordset& rs = Current(g_rsNonGridData);
        const std::pair<const char*, const char*> fields[] = {
            {"SYNC Sequence", "SYNCSequence"},
            {"Area Field Length (LA)", "AreaFieldLength"},
            {"Zone Field Length (LZ)", "ZoneFieldLength"},
            {"SIL Field Length (LSIL)", "SILFieldLength"},
            {"Number of Pressel On Messages (NPON)", "NumberPresselOnMessages"},
            {"Number of Pressel Off Messages (NPOFF)", "NumberPresselOffMessages"},
            {"Pre-Emphasis", "PreEmphasis"},
            {"Multiple Registration", "MultipleRegistration"},
            {"Value of INFO in RQR", "ValueInfoRQR"},
        };
        for (const auto& [label, field] : fields)
            Field(label, Need(rs, field));
    });
}

void PrintNetworkParameters(int16_t network)
{
    TrappedVoid(QStringLiteral("PrintNetworkParameters "), [&] {
        OpenNetworkSection(network, "Network Parameters For Network %0:s", 32);
        const plat::dao::Recordset& rs = Current(g_rsNonGridData);
        // The MPT 1343 name, the field, the unit (none for the counters).
        const struct {
            const char* label;
            const char* field;
            const char* unit;
        } parameters[] = {
            {"NZ1", "NZ1", nullptr},
            {"NZ2", "NZ2", nullptr},
            {"TS", "TS", "sec"},
            {"L1", "L1", "dB"},
            {"NC1 Continuous", "NC1C", nullptr},
            {"NC1 Timeshared", "NC1T", nullptr},
            {"NC2 Continuous", "NC2C", nullptr},
            {"NC2 Timeshared", "NC2T", nullptr},
            {"NV Continuous", "NVC", nullptr},
            {"NV Timeshared", "NVT", nullptr},
            {"NX1 Continuous", "NX1C", nullptr},
            {"NX1 Timeshared", "NX1T", nullptr},
            {"NX2 Continuous", "NX2C", nullptr},
            {"NX2 Timeshared", "NX2T", nullptr},
            {"TL", "TL", "sec"},
            {"TH", "TH", "slots"},
            {"NS", "NS", nullptr},
            {"LM1", "LM1", "dB"},
            {"LM2", "LM2", "dB"},
            {"LM3", "LM3", "dB"},
            {"LM4", "LM4", "dB"},
            {"NW", "NW", nullptr},
            {"ND1", "ND1", nullptr},
            {"ND2", "ND2", nullptr},
            {"NE", "NE", nullptr},
            {"NR", "NR", nullptr},
            {"TC", "TC", "sec"},
            {"TD", "TD", "min"},
            {"TJ", "TJ", "sec"},
            {"TN", "TN", "sec"},
            {"TT", "TT", "sec"},
            {"TA", "TA", "sec"},
            {"TB", "TB", "sec"},
            {"TP", "TP", "sec"},
            {"TW", "TW", "sec"},
            {"ST", "st", nullptr},
        };
        for (const auto& p : parameters)
            Field(p.label, p.unit ? WithUnit(Value(rs, p.field), p.unit) : Need(rs, p.field));
    });
}

void PrintHuntingParameters(int16_t network)
{
    TrappedVoid(QStringLiteral("PrintHuntingParameters"), [&] {
        OpenNetworkSection(network, "Hunting Parameters For Network %0:s", 32);
        const plat::dao::Recordset& rs = Current(g_rsNonGridData);
        Field("Nokia TS Channel Support", EnabledText(rs, "NokiaTsChannelSupport"));
        Field("Background Search", EnabledText(rs, "BackgroundSearch"));
        Field("Hunt Type Upon Expiry of NE or NR", Need(rs, "HuntTypeOnExpNENR"));
        Field("Comprehensive Hunt", EnabledText(rs, "ComprehensiveHunt"));
        Field("Act On Vote Now", EnabledText(rs, "ActOnVoteNow"));
        Field("Vote Now Advice Margin", Need(rs, "VoteNowAdviceMargin"));
        Field("Control Category", Need(rs, "ControlCategory"));
        Field("Site Select", EnabledText(rs, "SiteSelect"));
        if (First(g_rsNormalHuntChannels).RecordCount() > 0) {
            Blank();
            Text(tr("Normal Hunt Channels"));
            // The two type words stay English.
            Grid(g_rsNormalHuntChannels, 21, "Channel  Type", [](const plat::dao::Recordset& c) {
                const QString type = Value(c, "Type") == QLatin1String("0") ? QStringLiteral("Continuous")
                                                                            : QStringLiteral("Timeshared");
                return Row({{Need(c, "Channel"), 9}, {type, 12}});
            });
        }
        if (First(g_rsNonApplicableChannels).RecordCount() > 0) {
            Blank();
            Text(tr("Non Applicable Channels"));
            Grid(g_rsNonApplicableChannels, 10, "From  To",
                 [](const plat::dao::Recordset& c) { return Row({{Need(c, "From"), 6}, {Need(c, "To"), 4}}); });
        }
    });
}

void PrintAcquisitionData(int16_t network)
{
    TrappedVoid(QStringLiteral("PrintAcquisitionData"), [&] {
        OpenNetworkSection(network, "Acquisition Data For Network %0:s", 30);
        Grid(g_rsAcqAuth, 12, "Type  Code",
             [](const plat::dao::Recordset& c) { return Row({{Need(c, "Type"), 6}, {Need(c, "Code"), 6}}); });
        Grid(g_rsNDDPref, 29, "Field Length  Priority  Value", [](const plat::dao::Recordset& c) {
            return Row({{Need(c, "FieldLen"), 14}, {Need(c, "Priority"), 10}, {Need(c, "Value"), 5}});
        });
        Field("Home Zone", Need(Current(g_rsNonGridData), "HomeZone"));
    });
}

} // namespace ralun
