#pragma once
// A snapshot of the radio's identity, for the work that puts it back when it fails.

#include <QString>

#include <cstdint>
#include <optional>

namespace vesko {

// The radio's identity as the program holds it (product code, versions,
// serial numbers, band, model), the data's source and the current file name,
// taken so that a load, a radio run or an identification that fails can put
// them back. With the stored model it also holds the product code of the
// working data (txtRadioModel), which the runs write outside a load's
// transaction.
class IdentitySnapshot {
public:
    static IdentitySnapshot Now(bool withStoredModel = false);
    // Puts everything back; the stored model is written only when it was
    // taken and differs.
    void Restore() const;

private:
    QString productCode, progVersion, calVersion, firmware, hardware, serial, cbSerial, bandCode, compliance,
        bandwidthCode, dataSource, fileName;
    int32_t bandIndex = 0, bandwidth = 0, productType = 0, tier = 0, model = 0;
    bool typeValid = false, oldFormat = false, paBias = false;
    std::optional<QString> storedModel;
};

} // namespace vesko
