/*
 * Scans the transmit frequencies of the channels whose deviation is not '3', brings each to
 * megahertz and puts it to the shared FCC rule, stopping at the first one the rule restricts.
 */
#include "pagefunc/FccConvChannels.h"

#include "Globals.h"
#include "common/FccFrequencies.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/Numbers.h"

#include <memory>

namespace mavek {

bool clsFccConvChannels::AreAnyConventionalChannelsRestricted()
{
    auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT TxFreq FROM ChannelTable WHERE TxDeviation <> '3';"));
    std::unique_ptr<app::clsFccFrequencies> rule;
    if (rs->RecordCount() == 0)
        return false;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        if (!rule)
            rule = std::make_unique<app::clsFccFrequencies>();
        const std::optional<double> read = plat::TryTextToNumber(rs->Field(QStringLiteral("TxFreq")).toString());
        // One unreadable frequency ends the whole scan with error 13 instead of being skipped, so
        // a false result means that every selected row was read and checked.
        if (!read)
            plat::Raise(13, QStringLiteral("Type mismatch"), QStringLiteral("clsFccConvChannels"));
        // The size of the number decides its unit: 460500000 is at least 100000 and becomes 460.5,
        // while a text already holding 460.5 stays as it is.
        double f = *read;
        // The table holds hertz texts; the rule speaks megahertz.
        if (f >= 1.0e5)
            f /= 1.0e6;
        if (rule->IsFrequencyRestricted(f))
            return true;
    }
    return false;
}

} // namespace mavek
