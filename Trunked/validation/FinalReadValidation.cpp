// The repairs after a read: the frame over the networks and the field rules
// of each network's row.
#include "validation/FinalReadValidation.h"

#include "Globals.h"
#include "func/CommonFunc.h"
#include "data/CurrentNetwork.h"
#include "func/PageFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"
#include "validation/Numbering.h"
#include "validation/ReadRepairs.h"
#include "validation/Validators.h"
#include "validation/ValidateKit.h"

#include <QApplication>
#include <QScopeGuard>

namespace ralun {

using namespace vkit;
using namespace readrepair;

namespace {

// The page numbers the checks are counted under: the fleet identity page
// for the network's fields and the fleet structure, the radio unit page for
// the group table, the trunked and conventional channel pages.
constexpr int32_t kFleetIdentityPage = 9;
constexpr int32_t kRadioUnitPage = 13;
constexpr int32_t kTrunkedChannelsPage = 4;
constexpr int32_t kConventionalChannelsPage = 11;
constexpr int32_t kNoPage = 1;

plat::dao::Recordset& networkRow()
{
    if (!g_rsNonGridData)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *g_rsNonGridData;
}

// The range rules' replacements: the fixed value where the fleet accepts it,
// otherwise the value of the same place in a fleet of three-digit numbers,
// an ANN fleet of the other sizes or the CPSX scheme; "0" (no range) last.
QStringList rangeStarts(const QString& twoDigits, const QString& threeDigits)
{
    return {twoDigits, threeDigits, QStringLiteral("0")};
}

// A number field that holds no number (the empty text, as the CPSX scheme
// leaves the fleet group number) counts as 0.
bool isZero(const QString& text) { return text.trimmed().isEmpty() || NumberOf(text) == 0; }

QStringList rangeEnds(bool ann, bool cpsx, const QString& twoDigits, int16_t highest, const QString& largeAnn,
                      const QString& miniAnn, const QString& cpsxEnd)
{
    QStringList c{twoDigits};
    if (ann)
        c << largeAnn << miniAnn;
    else if (cpsx)
        c << cpsxEnd;
    else
        c << QString::number(highest);
    c << QStringLiteral("0");
    return c;
}

// Rules 1 to 10 on the current network's row; each reads the fields afresh,
// so a later rule sees what an earlier one wrote.
void checkNetworkFields()
{
    plat::dao::Recordset& rs = networkRow();
    const auto f = [&rs](const char* field) { return TextOf(rs, field); };
    const auto whole = [&rs](const char* field) { return plat::TextToWhole<int16_t>(TextOf(rs, field)); };
    const QString scheme = f("DiallingScheme");
    const bool ann = scheme == Word("Nokia ANN");
    const bool cpsx = scheme == Word("CPSX");

    if (ValidateHighestIndNumInFlt(f("MaxIndNumberInFleet"), scheme, f("FleetIndNumber"), false))
        Repair(rs, "MaxIndNumberInFleet", Word("Highest Ind Number In Flt"), QStringLiteral("89"));
    if (!isZero(f("MaxGrpNumberInFleet"))
        && ValidateHighestGrpNumInFlt(f("MaxGrpNumberInFleet"), scheme, f("FleetGrpNumber"), false))
        Repair(rs, "MaxGrpNumberInFleet", Word("Highest Grp Number In Flt"), QStringLiteral("99"));

    if (ann) {
        if (!ValidateANNFtDiv(f("ANNLeadingDigit"), false))
            Repair(rs, "ANNLeadingDigit", Word("ANN Leading Digit"), QStringLiteral("7"));
        if (f("ANNNumberingModel") != Word("Small") && !ValidateANNPrefix(f("ANNPrefix"), f("ANNNumberingModel"), false))
            Repair(rs, "ANNPrefix", Word("ANN Prefix"), QStringLiteral("0"));
        if (!ValidateANNFleetNumber(f("ANNFleet"), f("ANNPrefix"), false))
            Repair(rs, "ANNFleet", Word("ANN Fleet"), QStringLiteral("00"));
        const QString prefix = f("ANNPrefix").isEmpty() ? QStringLiteral("0") : f("ANNPrefix");
        const QString size = ReturnFleetSize(prefix, f("ANNFleet"), -1, -1);
        if (!ValidateANNIdent(f("ANNRadioUnitID"), size, false))
            Repair(rs, "ANNRadioUnitID", Word("ANN Unit ID"),
                   FirstAccepted({QStringLiteral("20"), QStringLiteral("200")},
                                 [&](const QString& c) { return ValidateANNIdent(c, size, false); }));
    } else {
        const int16_t highest = whole("MaxIndNumberInFleet");
        if (ValidateFleetNumberPrefix(f("RadioUnitID"), scheme, highest, false, 0))
            Repair(rs, "RadioUnitID", Word("Radio Unit ID"),
                   FirstAccepted({QStringLiteral("20"), QStringLiteral("200")}, [&](const QString& c) {
                       return !ValidateFleetNumberPrefix(c, scheme, highest, false, 0);
                   }));
        if (ValidateFltIndNum(f("FleetIndNumber"), scheme, false))
            Repair(rs, "FleetIndNumber", Word("Fleet Ind Number"), QStringLiteral("2001"));
        if (!isZero(f("FleetGrpNumber")) && ValidateFltGrpNum(f("FleetGrpNumber"), scheme, false))
            Repair(rs, "FleetGrpNumber", Word("Fleet Grp Number"), QStringLiteral("2351"));
    }

    // The number ranges of individual and group calls.
    {
        const int16_t highest = whole("MaxIndNumberInFleet");
        if (ValidateRangeIndividFrom(f("RangeIndMin"), scheme, highest, false))
            Repair(rs, "RangeIndMin", Word("Number Range for Individual Calls From"),
                   FirstAccepted(rangeStarts(QStringLiteral("20"), QStringLiteral("200")), [&](const QString& c) {
                       return !ValidateRangeIndividFrom(c, scheme, highest, false);
                   }));
        const int16_t start = whole("RangeIndMin");
        if (ValidateRangeIndividTo(f("RangeIndMax"), scheme, start, highest, false))
            Repair(rs, "RangeIndMax", Word("Number Range for Individual Calls To"),
                   FirstAccepted(rangeEnds(ann, cpsx, QStringLiteral("89"), highest, QStringLiteral("899"),
                                           QStringLiteral("41"), QStringLiteral("899")),
                                 [&](const QString& c) { return !ValidateRangeIndividTo(c, scheme, start, highest, false); }));
    }
    {
        const int16_t highest = whole("MaxGrpNumberInFleet");
        if (ValidateRangeGroupFrom(f("RangeGrpMin"), scheme, highest, false))
            Repair(rs, "RangeGrpMin", Word("Number Range for Group Calls From"),
                   FirstAccepted(rangeStarts(QStringLiteral("90"), QStringLiteral("900")), [&](const QString& c) {
                       return !ValidateRangeGroupFrom(c, scheme, highest, false);
                   }));
        const int16_t start = whole("RangeGrpMin");
        if (ValidateRangeGroupTo(f("RangeGrpMax"), scheme, start, highest, false))
            Repair(rs, "RangeGrpMax", Word("Number Range for Group Calls To"),
                   FirstAccepted(rangeEnds(ann, cpsx, QStringLiteral("99"), highest, QStringLiteral("998"),
                                           QStringLiteral("93"), QStringLiteral("999")),
                                 [&](const QString& c) { return !ValidateRangeGroupTo(c, scheme, start, highest, false); }));
    }

    // The prime despatcher and emergency numbers: 0 is no number; under
    // CPSX the emergency number may be a group or a unit.
    const auto lmsNumberExists = [&](const char* field, const char* kind) {
        return ValidateLMSNumber(g_rsFleetStructGrid, plat::TextToWhole<int32_t>(f(field)), whole("FleetNumberPrefix"),
                                 whole("FleetIndNumber"), QString::fromLatin1(kind));
    };
    const QString despatcher = f("PrimeDespNum");
    if (!IsNumber(despatcher)) {
        Repair(rs, "PrimeDespNum", Word("Prime Desp Number"), QStringLiteral("0"));
    } else if (NumberOf(despatcher) != 0) {
        const bool invalid = cpsx ? !lmsNumberExists("PrimeDespNum", "U")
                                  : ValidatePrimeDespNum(despatcher, scheme, whole("MaxIndNumberInFleet"), false);
        if (invalid)
            Repair(rs, "PrimeDespNum", Word("Prime Desp Number"), QStringLiteral("0"));
    }
    const QString emergency = f("PrimeEmergNum");
    if (!IsNumber(emergency)) {
        Repair(rs, "PrimeEmergNum", Word("Prime Emerg Number"), QStringLiteral("0"));
    } else if (NumberOf(emergency) != 0) {
        const bool invalid = cpsx ? !lmsNumberExists("PrimeEmergNum", "G") && !lmsNumberExists("PrimeEmergNum", "U")
                                  : ValidatePrimeEmergNum(emergency, scheme, whole("MaxIndNumberInFleet"), false);
        if (invalid)
            Repair(rs, "PrimeEmergNum", Word("Prime Emergency Number"), QStringLiteral("0"));
    }
}

void checkNetwork(int16_t network)
{
    // The checks read the network's row and these tables only.
    SwitchToSystemFor(network, {&g_rsGroupGrid, &g_rsFleetStructGrid, &g_rsTrunkedChannelBlocks,
                                &g_rsConventionalChannels});
    g_CurrentPage = kFleetIdentityPage;
    checkNetworkFields();
    g_CurrentPage = kRadioUnitPage;
    CheckReadGroupTable();
    g_CurrentPage = kFleetIdentityPage;
    CheckReadFleetStructure();
    g_CurrentPage = kTrunkedChannelsPage;
    CheckReadTrunkedChannelBlocks();
    g_CurrentPage = kConventionalChannelsPage;
    CheckReadConventionalChannels();
}

} // namespace

bool FinalReadValidation()
{
    const int16_t current = g_CurrentNetwork;
    UpdateStatusBar({}, {}, {}, Word("Validating Data"));
    bool ok = true;
    {
        // The busy pointer of the frame while the checks run: one of its own
        // on the application's stack, taken off again whatever ends them.
        const bool pointer = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
        if (pointer)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto busy = qScopeGuard([pointer] {
            if (pointer)
                QApplication::restoreOverrideCursor();
        });
        const auto restore = [current] {
            g_CurrentPage = kNoPage;
            SwitchToSystem(current);
        };
        try {
            const int16_t count = g_NetworkCount;
            for (int16_t n = 1; n <= count; ++n)
                checkNetwork(n);
            restore();
        } catch (...) {
            if (g_DebugMode) {
                restore();
                UpdateStatusBar({}, {}, {}, {});
            }
            app::TrapCaught(g_DebugMode, [&] {
                DisplayError(QStringLiteral("Final Read Validation (ValidateFunc)"));
                ok = false;
                restore();
            });
        }
    }
    UpdateStatusBar({}, {}, {}, {});
    return ok;
}

} // namespace ralun
