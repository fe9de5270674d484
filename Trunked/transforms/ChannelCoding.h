#pragma once
// What the channel items (the trunked channel blocks and the conventional
// channels) share: the numbers of the channel tables, the synthesiser
// divider words split into their bytes and top bits, and the sub-audible
// codes in three bytes.

#include "common/clsItem.h"

#include <QString>
#include <QVariant>

#include <cstdint>

namespace ralun::channel {

// Halves to the even neighbour.
double NearestWhole(double x);
// Whether a value in Hz, taken to the nearest whole number, is a multiple.
bool MultipleOf(double hz, int64_t m);

// A number of a channel table as the working database holds it
// (StoredNumber); anything else fails the transform (type mismatch).
double NumberOf(const QVariant& value);
// A number as the tables store it (StoredNumberText: up to 15 significant
// digits, no trailing zeros, no grouping, the program's decimal symbol).
QString DecimalText(double v);

// A divider word (or another count of up to 18 bits) as its low byte, its
// second byte, bit 16 and the bits from 17 up. A value outside 0 to
// 2^31 - 1 fails the transform (overflow).
struct DividerBits {
    int64_t low, second, bit16, high;
};
DividerBits SplitDivider(double value);
// The count of the four parts read back.
int64_t JoinDivider(int low, int second, int bit16, int high);

// A frequency on a channel raster of 6.25 kHz or 5 kHz steps: the raster
// step in Hz, the count of steps and whether the frequency lies 2.5 kHz
// above the counted one.
struct RasterWord {
    int step = 5000;
    int64_t count = 0;
    bool plus2500 = false;
};
// The raster of a frequency in whole hertz: 6.25 kHz for a multiple of
// 6250 (a multiple of 25 kHz among them), else 5 kHz.
int RasterStepOf(int64_t hz);
// A frequency in whole hertz counted on the raster `step`, the signed
// offset (the IF offset of a receive divider) added first. On the 5 kHz
// raster a frequency off it is counted from 2.5 kHz lower with the
// plus-2.5 kHz mark when `halfStep` allows it.
RasterWord OnRaster(int64_t hz, int step, int64_t offset = 0, bool halfStep = true);
// The frequency in whole hertz of a count on a raster, the offset taken
// off and 2.5 kHz added for the mark, and the same in MHz as the tables
// store it.
int64_t HertzOf(const RasterWord& word, int64_t offset = 0);
QString MegahertzText(int64_t hz);

// The sub-audible code of a tone label in three bytes from `at`: a CTCSS
// code as a number of 15 bits (bits 0-6 of the first byte and the second
// byte), "no tone" as 127 in the first byte, a DCS code with bit 7 of the
// first byte set and its six hex digits in the three bytes. A label the
// tone table does not hold (an empty code) fails the transform.
void WriteToneCode(app::clsItem& item, const QString& label, int32_t at);
// The tone label of the three bytes from `at` (the tone look-up repairs an
// unknown code).
QString ReadToneCode(const app::clsItem& item, int32_t at);
// The same for a code text of either table: a code of up to four
// characters as the 15-bit number ("7F00" no tone; one that is no number
// fails the transform), six hex digits as a DCS code, any other length
// nothing; and the code text of the three bytes.
void WriteSubAudibleCode(app::clsItem& item, const QString& code, int32_t at);
QString SubAudibleCodeAt(const app::clsItem& item, int32_t at);

// The channel items come in the layouts of the program's own data files
// and of the earlier application's (QEL) files.
enum class Form { Native, Qel };

// The channel option flag of the QEL channel layouts: set unless the
// radio's database version flags (g_DatabaseVersionLow) hold bits 0 and 2
// or bit 3, or the band is band 1.
bool QelChannelOptionFlag();

// The QEL sub-audible codes: the receive code of a tone (127 for one the
// table lacks) and the tone of a code; the transmit code text of a tone
// ("7F00" for one the table lacks) and the tone of a transmit code, which
// matches the table's four-digit decimal codes without their leading
// zeros.
int64_t QelReceiveCode(const QString& tone);
QString QelReceiveTone(int code);
QString QelTransmitCode(const QString& tone);
QString QelTransmitTone(const QString& code);

// Item 42 and item 32 in either layout; the location text names a failure.
bool ChannelBlockItem(const char* location, app::clsItem& item, bool toItem, Form form);
bool ConventionalChannelItem(const char* location, app::clsItem& item, bool toItem, Form form);

} // namespace ralun::channel
