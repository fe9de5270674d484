// The registry of the runs' calls into the networks and data files.
#include "file/RunServices.h"

#include "platform/Error.h"

namespace ralun {

namespace {

// A call made before the networks registered their procedures fails with
// its name: nothing is saved, read or programmed unchecked, and no empty
// image stands for the networks.
[[noreturn]] void notInstalled(const char* name)
{
    plat::Raise(plat::ErrNo::ObjectVariableNotSet,
                QStringLiteral("%1 is not available: the networks are not set up").arg(QString::fromLatin1(name)));
}

RunServices refusing()
{
    RunServices s;
    s.addSystem = [](const QString&) { notInstalled("AddSystem"); };
    s.switchToSystem = [](int) { notInstalled("SwitchToSystem"); };
    s.mapFileToData = [](const QString&) -> bool { notInstalled("MapFileToData"); };
    s.mapRadioImage = [](const QString&, const QString&) -> bool { notInstalled("MapRadioImageToData"); };
    s.mapDataToFile = [](const QString&) { notInstalled("MapDataToFile"); };
    s.prepareRead = [] { notInstalled("PrepareRead"); };
    s.restoreAfterFailedRead = [] { notInstalled("RestoreAfterFailedRead"); };
    s.finalProgramValidation = []() -> bool { notInstalled("FinalProgramValidation"); };
    s.checkUnsupportedFeatures = [](int) -> bool { notInstalled("CheckUnsupportedFeatures"); };
    s.validateRadioPreProgramming = []() -> bool { notInstalled("ValidateRadioPreProgramming"); };
    s.heldItems = []() -> std::vector<int16_t> { notInstalled("RadioHeldItems"); };
    s.fixedItemSize = [](int16_t) -> int32_t { notInstalled("FixedItemSize"); };
    s.itemShapes = []() -> std::vector<app::WholeItemRule> { notInstalled("ItemShapes"); };
    s.setCommonData = [](const QString&, const QVariant&) { notInstalled("SetCommonData"); };
    s.commonData = [](const QString&) -> QVariant { notInstalled("CommonData"); };
    return s;
}

} // namespace

RunServices& Services()
{
    static RunServices s = refusing();
    return s;
}

void ResetRunServices() { Services() = refusing(); }

} // namespace ralun
