// The G-Star system page: one record of GStarTable per system, its ANI ID
// and delays (signalling/SystemPage.h).
#include "pages/ConfigPage.h"
#include "pages/signalling/SystemPage.h"
#include "ui_frmGStar.h"

namespace mavek {

namespace {

using systems::SystemKind;
using systems::SystemPage;

// The code 4 is the one the networks page uses for GStar. That page also reads GStarID and ANIID
// from g_rsGStar, so a renamed column has to change there too. Only addresses of the global
// objects are stored here, so this constant does not depend on their being constructed first.
const SystemKind kGStar{4,
                        {.table = "GStarTable",
                         .identColumn = "GStarID",
                         .listName = "cboGStarSystems",
                         .entryText = "GStar System ID: %0s",
                         .addLimitText = "Maximum number of GStar systems reached.",
                         .repeatLimitText = "Maximum number of G-Star systems reached.",
                         .leaveText = "ValidateGStarSysBeforeLeaving",
                         .repeatedColumns = {"LeadInDelay", "LeadOutDelay", "ANIID"},
                         .shared = {&g_rsGStar, "SELECT * FROM GStarTable"}},
                        "GStar",
                        "This G-Star System is being used by one or more Networks and cannot be deleted.",
                        "ANIID",
                        "1",
                        &g_GStarIdents};

// Adds no behaviour: the page is SystemPage built on this form's widgets and steered by kGStar.
class frmGStar : public SystemPage<Ui::frmGStar> {
public:
    frmGStar()
        : SystemPage(kGStar)
    {
    }
};

} // namespace

KV_PAGE(frmGStar)

} // namespace mavek
