#include "common/SuiteStrings.h"

namespace app {

std::map<int, QString> SuiteStrings(const std::map<int, QString>& own)
{
    std::map<int, QString> table{
        // Model names by model id.
        {1, QStringLiteral("Ferin")},
        {2, QStringLiteral("Goran")},
        {3, QStringLiteral("Halden")},
        {4, QStringLiteral("3898")},
        {5, QStringLiteral("3908")},
        {6, QStringLiteral("3918")},
        {7, QStringLiteral("3923")},
        {8, QStringLiteral("3928")},
        {9, QStringLiteral("Dolv Radio Modem")},
        {10, QStringLiteral("3899")},
        {11, QStringLiteral("3909")},
        {12, QStringLiteral("3903")},
        {13, QStringLiteral("3906")},
        {14, QStringLiteral("4710")},
        {15, QStringLiteral("4715")},
        {16, QStringLiteral("4720")},
        {17, QStringLiteral("4730")},
        {18, QStringLiteral("4735")},
        {19, QStringLiteral("4740")},
        // The copyright notice of the about box.
        {102, QStringLiteral("Copyright \u00A9 Dolv Electronics Ltd. All rights reserved.")},
        // Install folder of the suite and the programs below it.
        {200, QStringLiteral("/opt/Dolv Applications/KV4000")},
        {203, QStringLiteral("Conventional/KV4700Mavek")},
        {204, QStringLiteral("Trunked/KV4700Ralun")},
        {206, QStringLiteral("Calibration/KV4700Vesko")},
        // Defaults of the web addresses.
        {300, QStringLiteral("https://www.dolv-electronics.example/")},
        {301, QStringLiteral("https://www.dolv-electronics.example/support/")},
        {302, QStringLiteral("https://www.dolv-electronics.example/upgrade/")},
        // Settings keys: machine, shared user, and the programs' sub-keys.
        {400, QStringLiteral("Software\\Dolv Electronics Ltd\\KV4700")},
        {401, QStringLiteral("Software\\Dolv Electronics Ltd\\PC Applications\\KV4700")},
        {404, QStringLiteral("Conventional")},
        {405, QStringLiteral("Trunked")},
        {406, QStringLiteral("Calibration")},
        {407, QStringLiteral("Download")},
        // The web menu's items and the settings names of their addresses.
        {700, QStringLiteral("Dolv &World")},
        {701, QStringLiteral("Dolv &Support")},
        {702, QStringLiteral("Dolv &Update")},
        {800, QStringLiteral("Dolv World Address")},
        {801, QStringLiteral("Dolv Support Address")},
        {802, QStringLiteral("Dolv Application Upgrade Address")},
        // The programs are multi-lingual.
        {900, QStringLiteral("true")},
    };
    for (const auto& [id, text] : own)
        table[id] = text;
    return table;
}

} // namespace app
