// The signalling-type codes and the default values of a new network.
#include "func/CommonFunc.h"

#include "Globals.h"
#include "func/IdentPools.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"

#include <array>

namespace mavek {

namespace {

// The signalling types by code 1 to 5.
constexpr std::array<const char*, 5> kSignallingTypes{"NONE", "Selcall", "MDC1200", "GStar", "TwoTone"};

QString tr(const char* english) { return NLSFmt(QString::fromLatin1(english)); }

// A new network's columns after its ident, in the order they are written:
// a translated text, a number, or the empty text.
struct NetworkDefault {
    const char* column;
    const char* english; // translated on writing; nullptr: the number
    int number;
};

constexpr std::array<NetworkDefault, 27> kNetworkDefaults{{
    {"RxSignallingType", "NONE", 0},
    {"RxSignallingID", "NONE", 0},
    {"TxSignallingType", "NONE", 0},
    {"TxSignallingID", "NONE", 0},
    {"LeadingANI", "Disabled", 0},
    {"SelectiveCallMute", nullptr, 0},
    {"DTMFID", "NONE", 0},
    {"RandomANI", nullptr, 0},
    {"TrailingANI", nullptr, 0},
    {"ProceedToTalk", nullptr, 0},
    {"EmergencyFlag", nullptr, 0},
    {"ANISuppressionTimer", nullptr, 30},
    {"EmergencyChannelType", "Current", 0},
    {"EmergencyChannel", "NONE", 0},
    {"NumberCallOuts", nullptr, 3},
    {"CallOutRepeatInterval", nullptr, 5},
    {"CyclingType", "Fixed", 0},
    {"NumberCycles", nullptr, 30},
    {"RxCycleTime", nullptr, 10},
    {"ForcedAudioMute", nullptr, 0},
    {"TxCycleTime", nullptr, 10},
    {"EmergencyANI", nullptr, 0},
    {"UseDTMF", nullptr, 0},
    {"RepeaterInSequence", nullptr, 0},
    {"EmergencySequence", "", 0},
    {"CallOutType", "Disabled", 0},
    {"SignallingEmphasis", nullptr, 0},
}};

} // namespace

int32_t GetNetworkCode(const QString& signallingType)
{
    return Trapped(QStringLiteral("Network - GetNetworkCode"), int32_t{0}, [&] {
        for (size_t i = 0; i < kSignallingTypes.size(); ++i)
            if (signallingType.compare(tr(kSignallingTypes[i]), Qt::CaseInsensitive) == 0)
                return static_cast<int32_t>(i + 1);
        return int32_t{1};
    }, true);
}

QString GetNetworkName(int32_t code)
{
    return Trapped(QStringLiteral("Network - GetNetworkName"), QString(), [&] {
        if (code >= 2 && code <= 5)
            return tr(kSignallingTypes[static_cast<size_t>(code - 1)]);
        return tr("NONE");
    }, true);
}

void SetNetworkRecord(plat::dao::Recordset& rs)
{
    rs.SetField(QStringLiteral("NetworkID"), NextFreeNetworkIdent());
    // Taken from now on, before the row is stored.
    TagNetworkIdent(static_cast<int16_t>(rs.Field(QStringLiteral("NetworkID")).toInt()));
    SetNetworkDefaults(rs);
}

std::vector<std::pair<QString, QVariant>> NetworkDefaults()
{
    std::vector<std::pair<QString, QVariant>> columns;
    for (const NetworkDefault& d : kNetworkDefaults) {
        const QString column = QString::fromLatin1(d.column);
        if (!d.english)
            columns.push_back({column, d.number});
        else if (*d.english == '\0')
            columns.push_back({column, QString("")});
        else
            columns.push_back({column, tr(d.english)});
    }
    return columns;
}

void SetNetworkDefaults(plat::dao::Recordset& rs)
{
    for (const auto& [column, value] : NetworkDefaults())
        rs.SetField(column, value);
}

} // namespace mavek
