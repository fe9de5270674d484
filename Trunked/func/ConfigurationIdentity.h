#pragma once
// The identity of the radio a configuration is for, as a whole: what a radio
// run keeps to put back when it fails, and what a held configuration keeps
// with its rows.

#include "Globals.h"

#include <QString>

#include <cstdint>

namespace ralun {

// The identity of the radio the configuration is for (model, product code,
// band, versions), as the program's variables hold it: taken before a radio
// run and put back when the run fails.
struct ConfigurationIdentity {
    int32_t radioModel = 0;
    int32_t radioTier = 0;
    int32_t productType = 0;
    int32_t selectedRadioModel = 0;
    QString productCode;
    bool productCodeValid = false;
    QString bandCode;
    int16_t bandIndex = 0;
    int32_t bandwidth = 0;
    QString complianceCode;
    QString fileFormatVersion;
    QString databaseVersion;
    QString radioVersion;
    int16_t radioVersionHigh = 0;
    int16_t radioVersionLow = 0;
    QString firmwareVersion;
    QString dynamicMemorySize;

    // Both ways between the program's variables and the state.
    template <typename Self, typename Visit>
    static void each(Self& s, Visit&& v)
    {
        v(s.radioModel, g_RadioModel);
        v(s.radioTier, g_RadioTier);
        v(s.productType, g_ProductType);
        v(s.selectedRadioModel, g_SelectedRadioModel);
        v(s.productCode, g_ProductCode);
        v(s.productCodeValid, g_ProductCodeValid);
        v(s.bandCode, g_BandCode);
        v(s.bandIndex, g_BandIndex);
        v(s.bandwidth, g_Bandwidth);
        v(s.complianceCode, g_ComplianceCode);
        v(s.fileFormatVersion, g_FileFormatVersion);
        v(s.databaseVersion, g_DatabaseVersion);
        v(s.radioVersion, g_RadioVersion);
        v(s.radioVersionHigh, g_RadioVersionHigh);
        v(s.radioVersionLow, g_RadioVersionLow);
        v(s.firmwareVersion, g_FirmwareVersion);
        v(s.dynamicMemorySize, g_DynamicMemorySize);
    }
    static ConfigurationIdentity Current()
    {
        ConfigurationIdentity s;
        each(s, [](auto& kept, const auto& variable) { kept = variable; });
        return s;
    }
    void PutBack() const
    {
        each(*this, [](const auto& kept, auto& variable) { variable = kept; });
    }
};

} // namespace ralun
