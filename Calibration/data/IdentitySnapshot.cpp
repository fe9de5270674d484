// The radio's identity as the program holds it.
#include "data/IdentitySnapshot.h"

#include "Globals.h"
#include "data/DataFunc.h"

namespace vesko {

namespace {

const QString kStoredModel = QStringLiteral("txtRadioModel");

} // namespace

// Copies each global into the member that Restore writes back. A new identity global needs a line
// in both methods, or a failed load would leave it changed.
IdentitySnapshot IdentitySnapshot::Now(bool withStoredModel)
{
    IdentitySnapshot s;
    s.productCode = g_ProductCode;
    s.progVersion = g_ProgDatabaseVersion;
    s.calVersion = g_CalDatabaseVersion;
    s.firmware = g_FirmwareVersion;
    s.hardware = g_HardwareVersion;
    s.serial = g_RadioSerialNumber;
    s.cbSerial = g_CBSerialNumber;
    s.bandCode = g_BandCode;
    s.compliance = g_ComplianceCode;
    s.bandwidthCode = g_BandwidthCode;
    s.dataSource = g_DataSourceText;
    s.fileName = g_CurrentFileName;
    s.bandIndex = g_BandIndex;
    s.bandwidth = g_Bandwidth;
    s.productType = g_ProductType;
    s.tier = g_RadioTier;
    s.model = g_AttachedRadioModel;
    s.typeValid = g_RadioTypeValid;
    s.oldFormat = g_OldFormatFile;
    s.paBias = g_PABiasCalibrated;
    // storedModel stays empty when the model was not asked for or no static-data table is there,
    // which Restore takes as nothing to put back. A stored empty text is still a value, so the two
    // cases stay apart.
    if (withStoredModel && g_rsStaticData)
        s.storedModel = GetStaticData(kStoredModel);
    return s;
}

void IdentitySnapshot::Restore() const
{
    g_ProductCode = productCode;
    g_ProgDatabaseVersion = progVersion;
    g_CalDatabaseVersion = calVersion;
    g_FirmwareVersion = firmware;
    g_HardwareVersion = hardware;
    g_RadioSerialNumber = serial;
    g_CBSerialNumber = cbSerial;
    g_BandCode = bandCode;
    g_ComplianceCode = compliance;
    g_BandwidthCode = bandwidthCode;
    g_DataSourceText = dataSource;
    g_CurrentFileName = fileName;
    g_BandIndex = bandIndex;
    g_Bandwidth = bandwidth;
    g_ProductType = productType;
    g_RadioTier = tier;
    g_AttachedRadioModel = model;
    g_RadioTypeValid = typeValid;
    g_OldFormatFile = oldFormat;
    g_PABiasCalibrated = paBias;
    // The table is tested again because it may have gone since the snapshot was taken. Equal text
    // is skipped, so a run that did not touch the model causes no write here.
    if (storedModel && g_rsStaticData && GetStaticData(kStoredModel) != *storedModel)
        SetStaticData(kStoredModel, *storedModel);
}

} // namespace vesko
