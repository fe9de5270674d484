#pragma once
// The trunked program's programming-mode link (the suite's, common/ProgLink,
// with this program's reply table, flags and control): the port, the mode,
// characters, prompts and error replies; and the small procedures that
// decode the radio's identity (radio type, empty records, band and
// compliance codes, the band item in both of its layouts).

#include <QString>

#include <cstdint>

namespace app {
class ProgLink;
}

namespace ralun {

app::ProgLink& Link();

void InitComms();
void PutIntoProgMode();
void ExitProgMode();
QString GetCharFromComms();
bool WaitForChar(const QString& expected, bool x32Fatal);
void GetErrorMessage();
void ProcessErrorMessage();
// The English message of an error reply; empty for one the table lacks.
QString RadioErrorText(const QString& reply);
// The reply to "r" (mode empty) or "l" (mode "List"), data parts joined.
QString ReadRadioReply(const QString& mode);
// "r", the item number and CR, and its record reply (asked once more when
// the first reply is empty without a time-out).
QString ReadItemWithRetry(const QString& itemNumber);

// "Conventional" (1) or "Trunked" (2), translated; empty otherwise.
QString ReturnRadioTypeString(int radioType);
// True when characters 5 and 6 of the record line are "00".
bool CheckIsItemEmpty(const QString& recordLine);
// The product-code byte of g_BandIndex and g_ComplianceCode.
int16_t SetByteFromBandAndComplianceCode();
QString GetFreqBandDescription(int32_t bandIndex);
QString GetFreqBandCode(int32_t bandIndex);
// Band code to index 1..9, 99 when unknown.
int16_t GetFreqBandIndex(const QString& bandCode);
bool GetBandAndComplianceCodeFromByte(int16_t value, QString& bandCode, QString& complianceCode, int16_t& bandIndex);
// Decodes the band item's data (hex digits) into characters 4, 5, 6 and 9
// of the product code and the band index, by the layout of the database
// version: "0211" and "0050" hold the packed band-and-compliance byte and
// the bandwidth character, every other version the two band-code
// characters. The three-argument form takes g_FileFormatVersion.
bool ProcessFreqBandInfo(const QString& bandData, QString& productCode, int16_t& bandIndex,
                         const QString& databaseVersion);
bool ProcessFreqBandInfo(const QString& bandData, QString& productCode, int16_t& bandIndex);

} // namespace ralun
