// The final programming check of a network's preset call strings and,
// while a QEL data file is exported for a radio of band B1 or C0, of the
// channel frequencies that file cannot hold.
#include "platform/Dao.h"
#include "validation/FinalProgramRules.h"
#include "validation/ValidateKit.h"
#include "validation/Validators.h"

#include <cmath>

namespace ralun::fpv {

namespace {

using Rs = plat::dao::Recordset;

constexpr int16_t kBandB1 = 2;
constexpr int16_t kBandC0 = 3;

bool presetCallStrings()
{
    AtPage(kPresetCallsPage);
    Rs& rs = Table(g_rsPresetCalls);
    if (rs.RecordCount() == 0)
        return true;
    const QString scheme = Text(NetworkRow(), "DiallingScheme");
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        if (Long(rs, "PresetID") >= g_MaxPresetCalls)
            continue;
        const QString callString = TextOrEmpty(rs, "CallString");
        if (!ValidatePresetCallString(callString, false))
            return RefuseMessageFirst(kPresetCallsPage,
                                      "The Preset Call string [%0:s] for preset %1:s, is not valid for the  %2:s "
                                      "dialling scheme.",
                                      {callString, Text(rs, "PresetID"), scheme});
    }
    return true;
}

// A frequency of the 2.5 kHz raster that lies on neither the 5 kHz nor the
// 6.25 kHz raster: in band C0 at all, in band B1 below 150 MHz.
bool qelRefuses(double megahertz)
{
    const auto hertz = static_cast<long long>(std::llround(megahertz * 1000000.0));
    if (hertz % 6250 == 0 || hertz % 5000 == 0 || hertz % 2500 != 0)
        return false;
    return g_BandIndex == kBandC0 || (g_BandIndex == kBandB1 && hertz < 150000000LL);
}

bool qelFrequencies(const Recordset& table, int32_t page)
{
    AtPage(page);
    Rs& rs = Table(table);
    if (rs.RecordCount() == 0)
        return true;
    const bool b1 = g_BandIndex == kBandB1;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        for (const char* field : {"RxFreq", "TxFreq"}) {
            const QString stored = Text(rs, field);
            if (!qelRefuses(vkit::NumberOf(stored)))
                continue;
            const bool rx = field[0] == 'R';
            const char* message =
                rx ? (b1 ? "Rx Frequency '%0:s' - QEL data files do not support B1 band frequencies divisable by 2.5kHz "
                           "below 150 MHz"
                         : "Rx Frequency '%0:s' - QEL data files do not support C0 band frequencies divisable by 2.5kHz")
                   : (b1 ? "Tx Frequency '%0:s' - QEL data files do not support B1 band frequencies divisable by 2.5kHz "
                           "below 150 MHz"
                         : "Tx Frequency '%0:s' - QEL data files do not support C0 band frequencies divisable by 2.5kHz");
            return Refuse(page, message, {stored});
        }
    }
    return true;
}

} // namespace

bool PresetAndQelRules(Run&)
{
    if (!presetCallStrings())
        return false;
    if (!g_QELExport || (g_BandIndex != kBandB1 && g_BandIndex != kBandC0))
        return true;
    return qelFrequencies(g_rsConventionalChannels, kConventionalChannelsPage)
           && qelFrequencies(g_rsTrunkedChannelBlocks, kTrunkedChannelsPage);
}

} // namespace ralun::fpv
