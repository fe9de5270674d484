#pragma once
// The trunked program's side of the suite's page life cycle
// (common/ConfigPage.h), given to it when the program installs its context.

#include "common/ConfigPage.h"

namespace ralun {

app::PageHooks RalunPageHooks();

} // namespace ralun
