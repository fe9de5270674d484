// The final programming check of a network's fleet structure: consecutive
// prefix ranges from 0, and each range's numbering values for the scheme.
#include "platform/Dao.h"
#include "validation/FinalProgramRules.h"
#include "validation/Numbering.h"

namespace ralun::fpv {

bool FleetStructureRules(Run&)
{
    plat::dao::Recordset& fleet = Table(g_rsFleetStructGrid);
    if (fleet.RecordCount() == 0)
        return true;
    AtPage(kFleetIdentityPage);
    const QString scheme = Text(NetworkRow(), "DiallingScheme");
    const bool ann = scheme == Word("Nokia ANN");
    const bool cpsx = scheme == Word("CPSX");
    if (!ann && !cpsx)
        return true;
    const auto refuse = [](const char* english, const QStringList& args = {}) {
        return Refuse(kFleetIdentityPage, english, args);
    };
    fleet.MoveFirst();
    const long rows = fleet.RecordCount();
    int16_t previousStop = 0;
    for (long i = 0; i < rows; ++i, fleet.MoveNext()) {
        if (i == 0) {
            if (Text(fleet, "StartPrefix") != QLatin1String("0"))
                return refuse("The first fleet structure Start Prefix is not 0.");
        } else if (Int(fleet, "StartPrefix") != previousStop + 1) {
            return refuse("A fleet structure Start Prefix is invalid.");
        }
        previousStop = Int(fleet, "StopPrefix");
        if (Int(fleet, "StopPrefix") < Int(fleet, "StartPrefix"))
            return refuse("A fleet structure Stop Prefix is invalid.");
        if (ann) {
            if (Int(fleet, "ANN_FPP") + Int(fleet, "ANN_MEP") > 10)
                return refuse("A fleet structure FPP and/or MEP value is invalid.");
            continue;
        }
        if (i == rows - 1 && Int(fleet, "StopPrefix") != 127)
            return refuse("The last fleet structure Stop Prefix is invalid (not 127).");
        const int16_t large = Int(fleet, "LMS_L");
        if (!ValidateLMSLarge(large, false))
            return refuse("A fleet structure '%0:s' value is invalid.", {Word("Large")});
        const int16_t medium = Int(fleet, "LMS_M");
        if (!ValidateLMSMedium(large, medium, false))
            return refuse("A fleet structure '%0:s' value is invalid.", {Word("Medium")});
        if (!ValidateLMSSmall(large, medium, Int(fleet, "LMS_S"), false))
            return refuse("A fleet structure '%0:s' value is invalid.", {Word("Small")});
    }
    return true;
}

} // namespace ralun::fpv
