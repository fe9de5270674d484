// The MDC1200 system page: one record of MDC1200Table per system, its radio ID
// (four hexadecimal digits) and delays (signalling/SystemPage.h).
#include "pages/ConfigPage.h"
#include "pages/signalling/SystemPage.h"
#include "ui_frmMDC1200.h"

namespace mavek {

namespace {

using systems::SystemKind;
using systems::SystemPage;

// The code 3 is the one the networks page uses for MDC1200, and that page fills its transmit list
// from the MDC1200ID column of g_rsMDC1200, so the names must stay in step. The value "0001" is
// written with all four digits of a radio ID, unlike the single "1" of the G-Star page.
const SystemKind kMDC1200{3,
                          {.table = "MDC1200Table",
                           .identColumn = "MDC1200ID",
                           .listName = "cboMDC1200Systems",
                           .entryText = "MDC1200 System ID: %0s",
                           .addLimitText = "Maximum number of MDC1200 systems reached.",
                           .repeatLimitText = "Maximum number of MDC1200 systems reached.",
                           .leaveText = "ValidateMDC1200SysBeforeLeaving",
                           .repeatedColumns = {"LeadInDelay", "LeadOutDelay", "RadioID"},
                           .shared = {&g_rsMDC1200, "SELECT * FROM MDC1200Table"}},
                          "MDC1200",
                          "This MDC1200 System is being used by one or more Networks and cannot be deleted.",
                          "RadioID",
                          "0001",
                          &g_MDC1200Idents};

// Adds no behaviour: the page is SystemPage built on this form's widgets and steered by kMDC1200.
class frmMDC1200 : public SystemPage<Ui::frmMDC1200> {
public:
    frmMDC1200()
        : SystemPage(kMDC1200)
    {
    }
};

} // namespace

KV_PAGE(frmMDC1200)

} // namespace mavek
