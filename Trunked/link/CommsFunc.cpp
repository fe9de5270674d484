// The trunked programming-mode link and its identity procedures.
#include "link/CommsFunc.h"

#include "Globals.h"
#include "common/BandCodes.h"
#include "common/HexText.h"
#include "common/ProgLink.h"
#include "func/CommonFunc.h"
#include "func/Conversions.h"
#include "link/CommsPort.h"
#include "func/LinkState.h"
#include "platform/Error.h"
#include "nls/NLS.h"

#include <algorithm>
#include <utility>

namespace ralun {

namespace {

constexpr int kInformation = 64;
// Reported when a band code is unknown, and preset before a packed byte is decoded. It lies
// outside the real indexes 1 to 9, so a caller can tell the two apart.
constexpr int16_t kNoBand = 99;

// Overwrites characters of the product code from the 1-based start; a code
// shorter than nine characters is filled with blanks first.
void overwrite(QString& text, int start, const QString& with)
{
    // Positions up to 9 are written, and a replace past the end of a QString changes nothing.
    // Padding first makes each position exist, so a four-character code still takes a digit at
    // position 9.
    if (text.size() < 9)
        text = text.leftJustified(9, QLatin1Char(' '));
    // As many characters go out as come in, so the code keeps its length and later positions stay
    // put. Start 4 with two characters replaces indexes 3 and 4.
    text.replace(start - 1, with.size(), with);
}

// The value of the n-th byte (from 0) of hex data; 0 for a missing or bad pair.
int16_t dataByte(const QString& hex, int n)
{
    // Two digits make a byte: from "4132", n = 0 takes "41" (0x41) and n = 1 takes "32" (0x32).
    return app::HexByteValue(hex.mid(2 * n, 2), app::BadHexDigit::ByteIsZero).value_or(0);
}

} // namespace

app::ProgLink& Link()
{
    // Built by the first call and then kept, so every wrapper below works on the same link and the
    // same reply table.
    static app::ProgLink* l = [] {
        app::ProgLinkParameters p;
        p.errorReplies = app::RadioErrorReplies({
            QStringLiteral("{C01} Command Not Recognized."),
            QStringLiteral("{C02} Record Corrupted."),
            QStringLiteral("{C03} Record Not Accepted."),
            QStringLiteral("{C04} Item Not Recognized."),
            QStringLiteral("{C05} Record Size Error."),
            QStringLiteral("{C06} Item Size Overflow."),
            QStringLiteral("{C07} Read Only Item Error."),
            QStringLiteral("{C08} Record Too Long."),
            QStringLiteral("{C09} Dynamic Database Full."),
            QStringLiteral("{C10} Database Write Error."),
            QStringLiteral("{X31} Model Configuration Error."),
            QStringLiteral("{X32} Database is Corrupted."),
            QStringLiteral("Invalid Radio ESN and Checksum"),
        });
        // A reply the table lacks is shown as the radio sent it.
        p.unknownReply = QStringLiteral("%0:s");
        p.errorTitle = QStringLiteral("Radio Reported Error");
        // Asks the timer at each call; a stored flag would go stale when the timer starts or
        // stops.
        p.timerActive = [] { return timCommError().Active(); };
        return app::NewProgramLink(std::move(p), {MSComm1, StartCommTimer, StopCommTimer, DisplayError});
    }();
    return *l;
}

void InitComms() { Link().InitComms(); }

void PutIntoProgMode() { Link().PutIntoProgMode(); }

void ExitProgMode() { Link().ExitProgMode(); }

QString GetCharFromComms() { return Link().GetCharFromComms(); }

bool WaitForChar(const QString& expected, bool x32Fatal) { return Link().WaitForChar(expected, x32Fatal); }

void GetErrorMessage() { Link().GetErrorMessage(); }

void ProcessErrorMessage() { Link().ProcessErrorMessage(); }

QString RadioErrorText(const QString& reply) { return Link().RadioErrorText(reply); }

QString ReadRadioReply(const QString& mode) { return Link().ReadRadioReply(mode); }

QString ReadItemWithRetry(const QString& itemNumber) { return Link().ReadItemWithRetry(itemNumber); }

QString ReturnRadioTypeString(int radioType)
{
    switch (radioType) {
    case 1: return NLSFmt(QStringLiteral("Conventional"));
    case 2: return NLSFmt(QStringLiteral("Trunked"));
    // An unknown type gives an empty text and no error, so the caller must cope with a blank.
    default: return {};
    }
}

// A line shorter than six characters cannot match "00" and therefore counts as not empty.
bool CheckIsItemEmpty(const QString& recordLine) { return recordLine.mid(4, 2) == QLatin1String("00"); }

int16_t SetByteFromBandAndComplianceCode()
{
    // Both globals are read at the moment of the call, so band index and compliance code must be
    // set before it.
    return Trapped<int16_t>(QStringLiteral("SetByteFromBandAndComplianceCode"), 0,
                            [] { return app::BandAndComplianceByte(g_BandIndex, g_ComplianceCode); }, true);
}

QString GetFreqBandDescription(int32_t bandIndex) { return app::BandDescription(bandIndex); }

QString GetFreqBandCode(int32_t bandIndex) { return app::BandCode(bandIndex); }

int16_t GetFreqBandIndex(const QString& bandCode) { return app::BandIndex(bandCode, kNoBand); }

bool GetBandAndComplianceCodeFromByte(int16_t value, QString& bandCode, QString& complianceCode, int16_t& bandIndex)
{
    return app::DecodeBandAndComplianceByte(value, bandCode, complianceCode, bandIndex);
}

bool ProcessFreqBandInfo(const QString& bandData, QString& productCode, int16_t& bandIndex,
                         const QString& databaseVersion)
{
    // Both layouts write positions 4, 5 and 9 of the product code. Only the packed one writes
    // position 6; the other leaves the caller's bandwidth character as it was.
    return Trapped<bool>(QStringLiteral("ProcessFreqBandInfo"), false, [&] {
        if (!BandItemPacked(databaseVersion)) {
            QString bandCode;
            // Here the two bytes are character codes: data "4142" would give the text "AB", which
            // is then looked up for its index.
            bandCode += QChar(static_cast<char16_t>(dataByte(bandData, 0)));
            bandCode += QChar(static_cast<char16_t>(dataByte(bandData, 1)));
            bandIndex = GetFreqBandIndex(bandCode);
            overwrite(productCode, 4, bandCode);
            // The two bytes of this layout are used up by the band code and carry no compliance
            // code, so "0" stands in.
            overwrite(productCode, 9, QStringLiteral("0"));
            return true;
        }
        QString bandCode;
        QString complianceCode;
        bandIndex = kNoBand; // a byte that names no band
        // The result is not examined: the preset index and the two empty texts cover a byte that
        // does not decode, and the writes below accept empty texts.
        GetBandAndComplianceCodeFromByte(dataByte(bandData, 0), bandCode, complianceCode, bandIndex);
        // One character only, since position 9 is the last of a nine-character code and a longer
        // text would lengthen it.
        overwrite(productCode, 9, complianceCode.isEmpty() ? QStringLiteral("0") : complianceCode.left(1));
        // Padded and cut to exactly two characters, so that position 6 is not touched: an empty
        // code gives two blanks, which also clears an earlier band.
        overwrite(productCode, 4, bandCode.leftJustified(2, QLatin1Char(' '), true));
        const int16_t bandwidth = dataByte(bandData, 1);
        // The byte is a character, not a number: 0x31 is "1" and 0x32 is "2", and it goes into the
        // code unchanged.
        if (bandwidth == 0x31 || bandwidth == 0x32) {
            overwrite(productCode, 6, QString(QChar(static_cast<char16_t>(bandwidth))));
        } else {
            // A missing second byte reads as 0 and ends here too. The user is told, but the item
            // still counts as decoded and the function returns true.
            NLSMsgBox(NLSFmt(QStringLiteral("Invalid bandwidth read from radio, set to Universal Band")), kInformation);
            overwrite(productCode, 6, QStringLiteral("2"));
        }
        return true;
    });
}

bool ProcessFreqBandInfo(const QString& bandData, QString& productCode, int16_t& bandIndex)
{
    // Suits data in the layout of the current g_FileFormatVersion; a radio with a version of its
    // own needs the four-argument form.
    return ProcessFreqBandInfo(bandData, productCode, bandIndex, g_FileFormatVersion);
}

} // namespace ralun
