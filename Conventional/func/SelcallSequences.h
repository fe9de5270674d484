#pragma once
// Selcall sequences between the texts the pages hold and the radio's packed
// tone values: tone bursts two tones a byte (high half first), free-form
// sequences as header-and-data half bytes, the flags of a burst's variable
// digits and the substitutions of the group tone and of "V" and "E". Also
// the summaries of the selcall system table (burst lengths and tone sets in
// use) and the key filters of the selcall sequence boxes.
//
// Byte arrays are the caller's and are indexed from 0. Every coding routine
// traps its failures (unless in debug mode), reports them with DisplayError
// under its own name and gives the result reached so far.

#include <QString>

#include <cstdint>
#include <vector>

namespace mavek {

// The largest number of half bytes a free-form sequence may need.
inline constexpr int kMaxFreeformNibbles = 41;

// Packs `count` tones of the text into bytes; the number of bytes written.
int16_t ProcessToneBurstDataForMapping(const QString& tones, int16_t count, std::vector<uint8_t>& bytes);
// The half bytes of a free-form sequence (a "V" 2,1; a run of n gaps 1,n;
// a run of n tones 0,n and the tones, a 0 completing an odd run; a run of
// more than 15 as consecutive runs of at most 15), packed two a byte. The translated "NONE" and the empty text give nothing. The number
// of bytes written; `nibbleCount` gets the number of half bytes.
int16_t ProcessFreeformSeqForMapping(const QString& sequence, std::vector<uint8_t>& bytes, int16_t& nibbleCount);
// The half bytes a free-form sequence needs (no failure, no message): the
// writers' check before anything is written. -1 beyond kMaxFreeformNibbles.
int FreeformNibblesNeeded(const QString& sequence);
// Back from the bytes: stops when `nibbleCount` half bytes are consumed;
// `position` is left behind the last byte read (counted from 0).
QString GetFreeformSeqFromData(const std::vector<uint8_t>& bytes, int16_t nibbleCount, int16_t& position);
// Bit 8 - p for every position p (from 1 to 8) of the burst holding "V".
uint8_t FlagVPositionsInBurst(const QString& burst);
// From the 1-based start: the run of "-" (gapRun), else 1 for a "V" or the
// characters up to the next "V", "-" or the end.
int16_t ReturnBurstLength(const QString& text, bool gapRun, int16_t start);
int16_t ReturnNumberOfChars(const QString& text, const QString& character);
QString SwapGsForActualTone(const QString& text, const QString& tone);
QString SwapActualToneForGroupGs(const QString& text, const QString& tone);
QString SwapVsForEs(const QString& text);
QString SwapEsForVs(const QString& text);

// --- Scans of the selcall system table (a clone; g_rsSelcall stays put) ---
// "0" to "7" by the receive status-burst lengths that occur (see the table
// of the control-status validator); an empty text after a failure.
QString CheckSelcallRxStatus();
// "1", "2", "MIXED" or "NONE".
QString GetTxFormatSBurstLength();
bool IsRxFormatCBurstUsed();
bool IsRxFormatRBurstUsed();
bool IsUserDefinedToneSetUsed();

// --- Key filters of the sequence boxes ---
// Kinds: 1, 2 the preset calls, 3 the acknowledgement, 4 the ANI sequence,
// 5 the emergency sequences. Key code 0 cancels the keystroke.
void FilterSelcallSeqKey(int16_t kind, QString& box, int16_t& keyAscii, const QString& groupTone);
void FilterFixedAndVarSeqs(QString& box, int16_t& keyAscii);

} // namespace mavek
