// The final programming check of a network's channel and acquisition
// tables: the non-applicable ranges and the normal hunt channels inside the
// trunked channel blocks, the conventional channels, the acquisition
// authorisation codes and the NDD preference rows.
#include "platform/Dao.h"
#include "validation/FinalProgramRules.h"
#include "validation/Validators.h"

#include <vector>

namespace ralun::fpv {

namespace {

using Rs = plat::dao::Recordset;

// The ranges of item 34.
constexpr long kMaxNonApplicableRanges = 10;

// Walks the table from its first row; visit(rs, row number from 1) answers
// False to stop, and so does the walk.
template <class Visit>
bool everyRow(Rs& rs, Visit&& visit)
{
    if (rs.RecordCount() == 0)
        return true;
    rs.MoveFirst();
    for (long row = 1; !rs.Eof(); ++row, rs.MoveNext())
        if (!visit(rs, row))
            return false;
    return true;
}

QString number(long n) { return QString::number(n); }

bool nonApplicableRanges(int16_t lowest, int16_t highest)
{
    Rs& rs = Table(g_rsNonApplicableChannels);
    if (rs.RecordCount() == 0)
        return true;
    // The radio holds ten ranges: a table of more is refused as a whole
    // rather than checked in part.
    rs.MoveLast();
    if (rs.RecordCount() > kMaxNonApplicableRanges)
        return Refuse(kHuntingPage, "The maximum number of Non Applicable Channels allowed is %0:s",
                      {number(kMaxNonApplicableRanges)});
    std::vector<int32_t> from, to;
    const bool inside = everyRow(rs, [&](Rs& r, long) {
        const int32_t f = Long(r, "From");
        if (f < lowest || f > highest)
            return Refuse(kHuntingPage, "The From Channel is set outside the Trunked Channel Blocks");
        from.push_back(f);
        const int32_t t = Long(r, "To");
        if (t < lowest || t > highest)
            return Refuse(kHuntingPage, "The To Channel is set outside the Trunked Channel Blocks");
        to.push_back(t);
        return true;
    });
    if (!inside)
        return false;
    return everyRow(rs, [&](Rs& r, long p) {
        const int32_t f = Long(r, "From");
        const int32_t t = Long(r, "To");
        for (size_t i = 0; i < from.size(); ++i) {
            if (static_cast<long>(i) + 1 == p)
                continue;
            if ((from[i] <= f && f <= to[i]) || (from[i] <= t && t <= to[i]))
                return Refuse(kHuntingPage, "The Non Applicable channels on row %0:s overlaps the channels on row %1:s",
                              {number(p), number(static_cast<long>(i) + 1)});
        }
        return true;
    });
}

bool normalHuntChannels(int16_t lowest, int16_t highest)
{
    return everyRow(Table(g_rsNormalHuntChannels), [&](Rs& r, long) {
        const int32_t channel = Long(r, "Channel");
        if (channel < lowest || channel > highest)
            return Refuse(kHuntingPage, "The Normal Hunt Channels are set outside the Trunked Channel Blocks");
        return true;
    });
}

bool conventionalChannels()
{
    AtPage(kConventionalChannelsPage);
    return everyRow(Table(g_rsConventionalChannels), [](Rs& r, long) {
        if (!ValidateConvChannelNumber(Text(r, "AccessNumber"), true))
            return Refuse(kConventionalChannelsPage,
                          "The Access Number is set outside the Conventional Channel limits");
        if (g_QELExport && TextOrEmpty(r, "CTCSSRx").startsWith(QLatin1Char('D')))
            return Refuse(kConventionalChannelsPage,
                          "QEL does not support Channel Rx Frequencies with DCS subaudible signalling");
        return true;
    });
}

bool acquisitionTables()
{
    AtPage(kAcquisitionPage);
    const bool codes = everyRow(Table(g_rsAcqAuth), [](Rs& r, long row) {
        if (!ValidateAreaFieldLength(Text(r, "Code"), Text(r, "Type"), false))
            return Refuse(kAcquisitionPage, "The Code value (Acquisition Authorisation table) is invalid in row %0:s.",
                          {number(row)});
        return true;
    });
    if (!codes)
        return false;
    return everyRow(Table(g_rsNDDPref), [](Rs& r, long row) {
        const QString fieldLength = Text(r, "FieldLen");
        if (!ValidateNDDNetworkType(fieldLength, false))
            return Refuse(kAcquisitionPage, "The Field Length value (NDD Pref Data table) is invalid in row %0:s.",
                          {number(row)});
        if (!ValidateNDDValue(Text(r, "Priority"), false))
            return Refuse(kAcquisitionPage, "The Priority value (NDD Pref Data table) is invalid in row %0:s.",
                          {number(row)});
        if (!ValidateNDDRange(Text(r, "Value"), fieldLength, false))
            return Refuse(kAcquisitionPage, "The Value field (NDD Pref Data table) is invalid in row %0:s.",
                          {number(row)});
        return true;
    });
}

} // namespace

bool ChannelAndTableRules(Run&)
{
    const auto n = static_cast<size_t>(g_CurrentNetwork);
    const int16_t lowest = g_LowestTrunkedChannel.at(n);
    const int16_t highest = g_HighestTrunkedChannel.at(n);
    AtPage(kHuntingPage);
    return nonApplicableRanges(lowest, highest) && normalHuntChannels(lowest, highest) && conventionalChannels()
           && acquisitionTables();
}

} // namespace ralun::fpv
