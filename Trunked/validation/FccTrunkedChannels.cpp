#include "validation/FccTrunkedChannels.h"

#include "Globals.h"
#include "common/FccFrequencies.h"
#include "data/DataFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "validation/Int16.h"
#include "validation/ValidateKit.h"

#include <QStringList>

#include <memory>

namespace ralun {

namespace {

const QString kNarrowDeviation = QStringLiteral("3");

// One select of the columns per network, joined by union (which drops the
// rows alike); the deviation left out is a bound value of each.
std::unique_ptr<plat::dao::Recordset> allNetworks(const char* columns, const char* baseName)
{
    if (!g_DB)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    QStringList selects;
    QVariantList params;
    for (int n = 1; n <= kMaxNetworks; ++n) {
        selects << QStringLiteral("select %1 from %2 where TxDev <> ?")
                       .arg(QString::fromLatin1(columns), GridTableName(n, baseName));
        params << kNarrowDeviation;
    }
    return g_DB->OpenRecordset(selects.join(QStringLiteral(" union ")), plat::dao::Snapshot, params);
}

double numberOf(const plat::dao::Recordset& rs, const char* field)
{
    return vkit::NumberOf(rs.Field(QString::fromLatin1(field)).toString());
}

} // namespace

bool clsFccTrunkedChannels::AreAnyMptChannelsRestricted()
{
    const bool blocks = AreAnyMptBlockChannelsRestricted();
    const bool conventional = AreAnyMptConventionalChannelsRestricted();
    return blocks || conventional;
}

bool clsFccTrunkedChannels::AreAnyMptBlockChannelsRestricted()
{
    const auto rs = allNetworks("ChanStart, ChanStop, Spacing, TxFreq, TxDev", "TrunkedChannelBlocks");
    std::unique_ptr<app::clsFccFrequencies> rule;
    for (; !rs->Eof(); rs->MoveNext()) {
        if (!rule)
            rule = std::make_unique<app::clsFccFrequencies>();
        const int16_t last = int16::Sub(plat::ToWhole<int16_t>(numberOf(*rs, "ChanStop")),
                                        plat::ToWhole<int16_t>(numberOf(*rs, "ChanStart")));
        const double step = numberOf(*rs, "Spacing") / 1000;
        const double first = numberOf(*rs, "TxFreq");
        for (int k = 0; k <= last; ++k) {
            if (rule->IsFrequencyRestricted(k * step + first))
                return true;
        }
    }
    return false;
}

bool clsFccTrunkedChannels::AreAnyMptConventionalChannelsRestricted()
{
    const auto rs = allNetworks("TxFreq", "ConventionalChannels");
    std::unique_ptr<app::clsFccFrequencies> rule;
    for (; !rs->Eof(); rs->MoveNext()) {
        if (!rule)
            rule = std::make_unique<app::clsFccFrequencies>();
        if (rule->IsFrequencyRestricted(numberOf(*rs, "TxFreq")))
            return true;
    }
    return false;
}

} // namespace ralun
