#include "pagefunc/NetworkConversion.h"

#include "Globals.h"

namespace mavek {

void ConvertNetworkToStaticData()
{
    // Only images of the older layout (below version 101) and QEL exports
    // read the radio-wide settings; every other build leaves them alone.
    if (DatabaseVersionNumber() >= 101 && !g_QELExport)
        return;
    // The older-layout settings are filled from the networks once the
    // network records and the older-layout item transforms that read those
    // settings exist; no item built today reads them.
}

} // namespace mavek
