#pragma once
// The rules of the selcall systems page, without widgets: the split of a
// transmit or receive format into the derived burst and gap columns, the
// status digits for an S burst, the group tone re-marking of the ten call
// sequences and the Sigtec correction, the check of a whole system before
// the page leaves it, the values of a new system and of blank fields, and
// the starting values of the other selcall pages. The page's handlers are
// thin wrappers over these.
//
// Every message goes through the translator and the message box; the
// marker words ("NONE" and the others) are the translated words.

#include "common/FieldKit.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace mavek::selcall {

// The tabs of the page.
enum Tab : int { IdentityTab = 0, SequencesTab = 1, ToneOptionsTab = 2 };

// A format split into bursts: the burst order and the burst and gap lengths
// (the receive format has no B burst and no third gap).
struct FormatSplit {
    QString order{};
    int16_t b = 0;
    int16_t r = 0;
    int16_t c = 0;
    int16_t s = 0;
    int16_t gap1 = 0;
    int16_t gap2 = 0;
    int16_t gap3 = 0;
};

// The transmit format (upper-cased first) checked and split; nothing when
// it is refused (the format check shows its message when asked).
std::optional<FormatSplit> SplitTxFormat(const QString& format, bool showMessage);
// The receive format checked against the transmit format's R and S counts.
std::optional<FormatSplit> SplitRxFormat(const QString& format, const QString& txFormat, bool showMessage);
// The derived columns the split writes into the system's record.
std::vector<std::pair<QString, QVariant>> TxFormatColumns(const FormatSplit& split);
std::vector<std::pair<QString, QVariant>> RxFormatColumns(const FormatSplit& split);

// A status for an S burst of this many digits: a number padded with leading
// zeros (a longer number stays whole), NONE when the format has no S burst;
// any other text ("NONE", "V") unchanged.
QString FmtStatusDigits(int16_t digits, const QString& status);

// The ten call sequences in the order they are processed and reported.
inline constexpr size_t kCallSequences = 10;
using CallSequences = std::array<QString, kCallSequences>;
// Their controls and their labels in the group-format question.
const std::array<const char*, kCallSequences>& CallSequenceControls();
const std::array<const char*, kCallSequences>& CallSequenceLabels();

// The Sigtec rule: with the group format "Sigtec", the sequences with a
// tone after a G are listed in a question; OK turns every character from
// that tone on into G. True when the user refused (nothing changed).
bool ProcessSequencesWithGBursts(CallSequences& sequences, const QString& groupFormat);
// The text with every character from its Sigtec position on turned into
// G (unchanged when it keeps the rule).
QString SigtecCorrected(const QString& text);
// The group tone changed: every G is written as the previous tone, every
// occurrence of the new tone becomes G, then the Sigtec rule. When the user
// refuses its correction the sequences are put back exactly as they were
// and the answer is True.
bool GroupTone(CallSequences& sequences, const QString& previous, const QString& next, const QString& groupFormat);

// A copy button: the decode sequence for a caller-ID field, every V turned
// into G (after the V message, English) and, with the group format
// "Sigtec", corrected for its rule (after its message). Nothing when the
// transmit format has no C burst (after its message).
std::optional<QString> CopyDecodeToCallerId(const QString& decode, const QString& txFormat,
                                            const QString& groupFormat, const QString& vMessage);

// The texts of the page's fields by control name.
using FieldTexts = QHash<QString, QString>;
CallSequences SequencesOf(const FieldTexts& texts);
void SetSequences(FieldTexts& texts, const CallSequences& sequences);

// Where a refused system sends the user.
struct LeaveRefusal {
    int tab = IdentityTab;
    QString focus{};
    // Shown (translated) once the tab and the focus are there; empty: none.
    QString message{};
};
// The check of the shown system before the page leaves it: the decode
// sequences, both formats, the RMR sequence, the parts of the fixed and
// variable call sequences (a missing Tx call may set the other parts to
// NONE) and the Sigtec rule, in that order, the first failure refusing.
// The texts may be rewritten. When everything passes, a gap period that
// differs from the tone period is warned of. A gap or tone period that is
// no number raises.
std::optional<LeaveRefusal> CheckSystemBeforeLeaving(FieldTexts& texts);

// The columns of a new system (all but its identifier), in table order.
std::vector<std::pair<QString, QVariant>> NewSystem();
// The fields a save fills when they are empty, in order, with their values.
std::vector<std::pair<QString, QString>> BlankValues();
// A field check that runs only while selcall is enabled: the selcall
// pages are offered only then, and a save with selcall off (a pass over
// every page, a radio without selcall) checks none of their fields.
app::FieldCheck EnabledOnly(app::FieldCheck check);
// A numeric field of a selcall page (app::NumericField with the program's
// rules), checked while selcall is enabled: an accepted value, after the
// spec's own check, clears the status bar's limits; a refused one keeps
// them.
app::FieldSpec NumericField(QWidget* widget, app::NumericBounds bounds, app::FieldSpec spec = {});

// The key rule of a status or channel field that takes a number or NONE:
// the key upper-cased and through the digit-or-NONE filter; the initial of
// the translated NONE makes the whole text NONE and is dropped.
int16_t DecimalOrNoneKey(QString& text, int16_t key);

// The keys of the other selcall pages written when selcall is switched on
// without a system, in order, with their values.
std::vector<std::pair<QString, QString>> StartingKeys();

} // namespace mavek::selcall
