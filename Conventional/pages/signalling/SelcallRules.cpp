/*
 * Holds the selcall rules as functions over plain texts, so a page passes its field texts in and
 * takes corrected texts, column values or a refusal back. Formats are split by validators into
 * burst and gap lengths, and the burst counts of those formats then set what the decode and call
 * sequences are checked against. The ten call sequences travel as one array whose index ties a
 * text to its control and its label. The Sigtec rule works on that array, both when the group tone
 * changes and as the last refusing step of the leave check. The rest supplies default values and
 * wraps key and field checks.
 */
#include "pages/signalling/SelcallRules.h"

#include "Globals.h"
#include "common/BusyState.h"
#include "common/ConfigPage.h"
#include "func/CommonFunc.h"
#include "func/SelcallSequences.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "pages/ConfigPage.h"
#include "validation/SelcallValidators.h"
#include "platform/Numbers.h"

#include <cmath>

namespace mavek::selcall {

namespace {

QString none() { return NLSFmt(QStringLiteral("NONE")); }

int16_t count(const QString& text, const char* letter)
{
    return ReturnNumberOfChars(text, QString::fromLatin1(letter));
}

// A period as a whole number (rounded as the conversion to an integer
// rounds); a text that is no number raises.
long wholeNumber(const QString& text)
{
    const std::optional<double> value = plat::TryLocaleNumber(text);
    if (!value)
        plat::Raise(plat::ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
    return std::lround(*value);
}

} // namespace

// The validator fills the members of f through its arguments, and a refused format drops the whole
// split, so no partly filled one gets out. For "RRRRR--S" the order is "R-S", with r = 5, gap1 = 2
// and s = 1, the same figures NewSystem stores.
std::optional<FormatSplit> SplitTxFormat(const QString& format, bool showMessage)
{
    FormatSplit f;
    if (!ValidateTxFormat(format.toUpper(), f.order, f.b, f.gap1, f.r, f.gap2, f.c, f.gap3, f.s, showMessage))
        return std::nullopt;
    return f;
}

// The members are passed in a different order from the transmit call, without b and gap3, which
// therefore stay 0. The transmit format is only counted here, not checked, so check it separately,
// as CheckSystemBeforeLeaving does first.
std::optional<FormatSplit> SplitRxFormat(const QString& format, const QString& txFormat, bool showMessage)
{
    FormatSplit f;
    if (!ValidateRxFormat(format.toUpper(), f.order, f.r, f.gap1, f.c, f.gap2, f.s, count(txFormat, "R"),
                          count(txFormat, "S"), showMessage))
        return std::nullopt;
    return f;
}

// Each column is paired with its member by hand, and all eight are written together so that no
// length from an earlier format survives in the record. NewSystem lists the same columns.
std::vector<std::pair<QString, QVariant>> TxFormatColumns(const FormatSplit& f)
{
    return {{QStringLiteral("TxFormatBurstOrder"), f.order},  {QStringLiteral("TxFormatBBurstLength"), f.b},
            {QStringLiteral("TxFormatRBurstLength"), f.r},    {QStringLiteral("TxFormatCBurstLength"), f.c},
            {QStringLiteral("TxFormatSBurstLength"), f.s},    {QStringLiteral("TxFormatGap1Length"), f.gap1},
            {QStringLiteral("TxFormatGap2Length"), f.gap2},   {QStringLiteral("TxFormatGap3Length"), f.gap3}};
}

// Six columns only: b and gap3 have no receive counterpart and are left out.
std::vector<std::pair<QString, QVariant>> RxFormatColumns(const FormatSplit& f)
{
    return {{QStringLiteral("RxFormatBurstOrder"), f.order}, {QStringLiteral("RxFormatRBurstLength"), f.r},
            {QStringLiteral("RxFormatCBurstLength"), f.c},   {QStringLiteral("RxFormatSBurstLength"), f.s},
            {QStringLiteral("RxFormatGap1Length"), f.gap1},  {QStringLiteral("RxFormatGap2Length"), f.gap2}};
}

QString FmtStatusDigits(int16_t digits, const QString& status)
{
    // The number test comes before the digit test, so a word such as "V" is returned unchanged
    // even when digits is 0.
    bool number = false;
    const qlonglong value = status.trimmed().toLongLong(&number);
    if (!number)
        return status;
    if (digits < 1)
        return none();
    // The parsed value is padded, not the typed text, so earlier leading zeros go first: with 3
    // digits "7" gives "007", and with 2 digits "0012" gives "12". Padding does not cut, so "1234"
    // with 2 digits stays "1234".
    return QString::number(value).rightJustified(digits, QLatin1Char('0'));
}

// Position i here, in CallSequenceLabels and in a CallSequences array means the same field.
// Reordering one list alone would write texts into the wrong controls or name the wrong field in
// the Sigtec question.
const std::array<const char*, kCallSequences>& CallSequenceControls()
{
    static const std::array<const char*, kCallSequences> controls{
        "txtFCSTxCall",          "txtFCSRepeater",        "txtFCSCallerID",     "txtVCSTxCall",
        "txtVCSRepeater",        "txtVCSCallerID",        "txtFuncKeyPresetCall1", "txtFuncKeyPresetCall2",
        "txtAutoAckSequence",    "txtANISequence"};
    return controls;
}

const std::array<const char*, kCallSequences>& CallSequenceLabels()
{
    // Each label ends in "; " because ProcessSequencesWithGBursts joins them with no separator of
    // its own.
    static const std::array<const char*, kCallSequences> labels{
        "Fixed Call Sequence TxCall; ",       "Fixed Call Sequence Repeater; ", "Fixed Call Sequence CallerID; ",
        "Variable Call Sequence TxCall; ",    "Variable Call Sequence Repeater; ",
        "Variable Call Sequence CallerID; ",  "Function Key Preset Call 1; ",   "Function Key Preset Call 2; ",
        "Auto Acknowledge Sequence; ",        "ANI Sequence; "};
    return labels;
}

QString SigtecCorrected(const QString& text)
{
    // The position counts from 1, and a result below 1 means there is nothing to correct.
    const int16_t p = CheckSigtecGroupFormat(text);
    if (p < 1)
        return text;
    // Keeps the p - 1 characters before the position and fills the rest with G, so the length
    // never changes: "12G45" with p = 4 keeps "12G" and becomes "12GGG".
    return text.left(p - 1) + QString(text.size() - (p - 1), QLatin1Char('G'));
}

std::optional<QString> CopyDecodeToCallerId(const QString& decode, const QString& txFormat,
                                            const QString& groupFormat, const QString& vMessage)
{
    if (count(txFormat, "C") == 0) {
        NLSMsgBox(NLSFmt(QStringLiteral("A caller ID is only valid if there are 'C' bursts in the Tx Format.")), 64);
        return std::nullopt;
    }
    // With no V there is nothing to convert, so the sequence is handed over as it stands and no
    // message appears.
    if (count(decode, "V") == 0)
        return decode;
    NLSMsgBox(NLSFmt(vMessage), 64);
    QString text = decode;
    text.replace(QLatin1Char('V'), QLatin1Char('G'), Qt::CaseInsensitive);
    // The test runs on the converted text, because a V that has just become G can itself put a
    // tone after a G. For example "1V345" is now "1G345". SigtecCorrected repeats the test; here
    // it decides whether the message is shown.
    if (groupFormat == QLatin1String("Sigtec") && CheckSigtecGroupFormat(text) >= 1) {
        NLSMsgBox(NLSFmt(QStringLiteral(
                      "Because the Group Format is Sigtec, all tones from the occurrence of the first \"G\" in then "
                      "CallerID field will be converted to \"G\" characters, to comply with the restrictions the "
                      "Sigtec format requires.")),
                  64);
        text = SigtecCorrected(text);
    }
    return text;
}

bool ProcessSequencesWithGBursts(CallSequences& sequences, const QString& groupFormat)
{
    return app::Trapped<bool>(QStringLiteral("ProcessSequencesWithGBursts "), false, [&] {
        if (groupFormat != QLatin1String("Sigtec"))
            return false;
        // All offending fields are gathered first, so the user answers one question for the whole
        // set and the correction is applied to all of them or to none.
        QString list;
        for (size_t i = 0; i < kCallSequences; ++i)
            if (CheckSigtecGroupFormat(sequences[i]) >= 1)
                list += QLatin1String(CallSequenceLabels()[i]);
        if (list.isEmpty())
            return false;
        const QString question = NLSFmt(
            QStringLiteral("These fields do not comply with the correct group format: %0:s. "
                           "If you click 'Ok', these will be modified so that "
                           "any tones in a burst after a 'G' will be changed to 'G' tone. "
                           "Click 'Cancel' if you would prefer to undo the change that triggered this error."),
            QStringList{list});
        // Any answer other than 1 counts as a refusal. True therefore means "refused", while false
        // covers another group format, no offending field and an accepted correction alike.
        if (NLSMsgBox(question, 33) != 1)
            return true;
        // Every sequence goes through the correction, listed or not, since one that keeps the rule
        // comes back unchanged.
        for (QString& s : sequences)
            s = SigtecCorrected(s);
        return false;
    });
}

bool GroupTone(CallSequences& sequences, const QString& previous, const QString& next, const QString& groupFormat)
{
    // The texts before the change: a refusal puts them back as they were
    // (undoing the swaps would also turn a literal earlier tone into G).
    const CallSequences before = sequences;
    bool refused = false;
    app::Trapped(QStringLiteral("GroupTone "), [&] {
        // The old marks must be written out before the new ones are set. With previous "A" and
        // next "2", "12G45" becomes "12A45" and then "1GA45". In the opposite order the fresh G
        // marks would be turned into "A" as well and the new group tone would be lost.
        for (QString& s : sequences)
            s = SwapGsForActualTone(s, previous);
        for (QString& s : sequences)
            s = SwapActualToneForGroupGs(s, next);
        // The new marks may break the Sigtec rule although the old ones did not: "1GA45" has tones
        // after its G, and an accepted correction makes it "1GGGG".
        refused = ProcessSequencesWithGBursts(sequences, groupFormat);
        if (refused)
            sequences = before;
    });
    return refused;
}

CallSequences SequencesOf(const FieldTexts& texts)
{
    CallSequences s;
    // A control missing from the hash yields an empty text and is not added to it.
    for (size_t i = 0; i < kCallSequences; ++i)
        s[i] = texts.value(QLatin1String(CallSequenceControls()[i]));
    return s;
}

void SetSequences(FieldTexts& texts, const CallSequences& sequences)
{
    // Unlike SequencesOf, this adds any control the hash lacks, so all ten entries exist
    // afterwards. Other entries are left alone.
    for (size_t i = 0; i < kCallSequences; ++i)
        texts[QLatin1String(CallSequenceControls()[i])] = sequences[i];
}

std::optional<LeaveRefusal> CheckSystemBeforeLeaving(FieldTexts& t)
{
    // Looking up a control the hash lacks adds it with an empty text. The formats below are
    // copies, so later writes to the hash do not alter them or their counts.
    auto at = [&](const char* control) -> QString& { return t[QLatin1String(control)]; };
    const QString tx = at("txtTxFormat");
    const QString rx = at("txtRxFormat");
    // These counts are what the call parts are measured against: R for the Tx call, S for the
    // status, B for the repeater and C for the caller ID. The decode and RMR sequences use the R
    // count of the receive format instead.
    const int16_t nB = count(tx, "B");
    const int16_t nC = count(tx, "C");
    const int16_t nR = count(tx, "R");
    const int16_t nS = count(tx, "S");
    const int16_t nRxR = count(rx, "R");
    const bool sigtec = at("cboGroupFormat") == QLatin1String("Sigtec");
    auto refuse = [](int tab, const char* control) {
        return std::optional<LeaveRefusal>(LeaveRefusal{tab, QString::fromLatin1(control)});
    };

    // The Validate functions called directly here answer true for a refusal, whereas the two Split
    // functions signal one with an empty result. Keep the senses apart when adding a check.
    if (ValidateRxDecodeSequence1(at("txtRxDecodeSequence1"), nRxR, at("txtRxDecodeSequence2")))
        return refuse(IdentityTab, "txtRxDecodeSequence1");
    // Only the verdict is used. The derived columns are not written by this function.
    const std::optional<FormatSplit> txSplit = SplitTxFormat(tx, true);
    if (!txSplit)
        return refuse(IdentityTab, "txtTxFormat");
    if (!SplitRxFormat(rx, tx, true))
        return refuse(IdentityTab, "txtRxFormat");
    if (ValidateRxDecodeSequence2(at("txtRxDecodeSequence2"), nRxR, at("txtRxDecodeSequence1")))
        return refuse(IdentityTab, "txtRxDecodeSequence2");
    if (ValidateRMRDecodeSequence(at("txtRMRSequence"), nRxR, true))
        return refuse(IdentityTab, "txtRMRSequence");

    // The fixed and the variable call sequence: the Tx call first (it may
    // set the other three parts to NONE), then the parts.
    struct CallChecks {
        // Joined with a part name to form the control's key: "txtFCS" and "Status" give
        // "txtFCSStatus". The parts of both call sequences must keep matching names for the shared
        // loop to work.
        const char* prefix;
        // The three non-const texts are the status, repeater and caller ID, in that order, which
        // this check may rewrite. The part checks below it take their texts as const.
        bool (*txCall)(const QString&, QString&, QString&, QString&, int16_t, bool);
        bool (*status)(const QString&, const QString&, int16_t);
        bool (*repeater)(const QString&, const QString&, int16_t, bool);
        bool (*callerId)(const QString&, const QString&, int16_t, bool);
    };
    // One table serves both call sequences. The fixed one is finished first, so its failure is
    // reported before any part of the variable one is looked at.
    for (const CallChecks& c :
         {CallChecks{"txtFCS", ValidateFCSTxCall, ValidateFCSStatus, ValidateFCSRepeater, ValidateFCSCallerID},
          CallChecks{"txtVCS", ValidateVCSTxCall, ValidateVCSStatus, ValidateVCSRepeater, ValidateVCSCallerID}}) {
        const QString prefix = QString::fromLatin1(c.prefix);
        const QString txCall = t.value(prefix + QLatin1String("TxCall"));
        QString status = t.value(prefix + QLatin1String("Status"));
        QString repeater = t.value(prefix + QLatin1String("Repeater"));
        QString callerId = t.value(prefix + QLatin1String("CallerID"));
        const bool txWrong = c.txCall(txCall, status, repeater, callerId, nR, sigtec);
        // The three parts are stored before the verdict is examined, so the caller gets any
        // rewriting even when the Tx call is refused. The part checks that follow then see the
        // same texts as the hash.
        t[prefix + QLatin1String("Status")] = status;
        t[prefix + QLatin1String("Repeater")] = repeater;
        t[prefix + QLatin1String("CallerID")] = callerId;
        auto refusePart = [&](const char* part) {
            return std::optional<LeaveRefusal>(LeaveRefusal{SequencesTab, prefix + QLatin1String(part)});
        };
        if (txWrong)
            return refusePart("TxCall");
        if (c.status(txCall, status, nS))
            return refusePart("Status");
        if (c.repeater(txCall, repeater, nB, sigtec))
            return refusePart("Repeater");
        if (c.callerId(txCall, callerId, nC, sigtec))
            return refusePart("CallerID");
    }

    // The sequences are read again from the hash because the loop may have changed the repeater
    // and caller ID texts. A Sigtec correction keeps each length, so it does not upset the burst
    // counts just checked.
    CallSequences sequences = SequencesOf(t);
    const bool refused = ProcessSequencesWithGBursts(sequences, at("cboGroupFormat"));
    SetSequences(t, sequences);
    // The user is sent to the group tone rather than to one sequence, since several fields may be
    // involved. This is the only refusal here that carries a message for the caller to show.
    if (refused)
        return LeaveRefusal{ToneOptionsTab, QStringLiteral("cboGroupTone"),
                            QStringLiteral("Because you selected not to accept the default modifications suggested, "
                                           "you will need to manually amend the Group Tone, Group Format, and "
                                           "Sequences to your desired settings, before leaving this system.")};

    // This only warns, and leaving still succeeds. Both periods are rounded first, so values that
    // differ by a fraction but round to the same number, such as 20.4 and 20, count as equal. The
    // raise for a text that is no number is not trapped in this function.
    if (wholeNumber(at("txtGapPeriod")) != wholeNumber(at("cboTonePeriod")))
        NLSMsgBox(NLSFmt(QStringLiteral(
                      "The Gap Period is not equal to the Tone Period.  Selcall sequences may not be decoded properly.")) +
                      QStringLiteral("\r\n") +
                      NLSFmt(QStringLiteral("Recommend setting the Gap Period equal to the Tone Period regardless of "
                                            "whether Gaps are used in any sequences.")),
                  64);
    return std::nullopt;
}

std::vector<std::pair<QString, QVariant>> NewSystem()
{
    const QString n = none();
    std::vector<std::pair<QString, QVariant>> r;
    auto add = [&](const char* column, const QString& value) { r.push_back({QString::fromLatin1(column), value}); };
    // The lengths are written out, not computed, so they must be changed along with the format:
    // five R, a gap of two and one S. RxDecodeSequence1 likewise has five tones for the five R.
    for (const auto& [column, value] :
         std::initializer_list<std::pair<const char*, const char*>>{
             {"TxFormat", "RRRRR--S"}, {"TxFormatBurstOrder", "R-S"}, {"TxFormatBBurstLength", "0"},
             {"TxFormatCBurstLength", "0"}, {"TxFormatRBurstLength", "5"}, {"TxFormatSBurstLength", "1"},
             {"TxFormatGap1Length", "2"}, {"TxFormatGap2Length", "0"}, {"TxFormatGap3Length", "0"},
             {"RxFormat", "RRRRR--S"}, {"RxFormatBurstOrder", "R-S"}, {"RxFormatCBurstLength", "0"},
             {"RxFormatRBurstLength", "5"}, {"RxFormatSBurstLength", "1"}, {"RxFormatGap1Length", "2"},
             {"RxFormatGap2Length", "0"}, {"RxDecodeSequence1", "12345"}})
        add(column, QString::fromLatin1(value));
    // NONE is translated when the function runs, which is why these columns cannot sit in the
    // literal table above.
    for (const char* column : {"RxDecodeSequence2", "RMRSequence"})
        add(column, n);
    add("SelcallMuting", QStringLiteral("0"));
    for (const char* column : {"FCSTxCall", "FCSStatus", "FCSRepeater", "FCSCallerID", "VCSTxCall", "VCSStatus",
                               "VCSRepeater", "VCSCallerID", "FuncKeyPresetCall1", "FuncKeyPresetCall2",
                               "ANISequence", "AutoAckSequence"})
        add(column, n);
    for (const char* column : {"RBISPreset1", "RBISPreset2", "RBISANI", "RBISAutoAck"})
        add(column, QStringLiteral("0"));
    // The two periods are equal, so an untouched new system does not set off the gap warning of
    // the leave check.
    for (const auto& [column, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"ToneSet", "CCIR"}, {"TonePeriod", "20"}, {"GapPeriod", "20"}, {"FirstTone", "1"}})
        add(column, QString::fromLatin1(value));
    add("LeadInTone", n);
    for (const auto& [column, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"LeadInDelay", "500"},
             {"RepAccessTone", "0"},
             {"RepAccessToneDuration", "500"},
             {"GroupTone", "A"},
             {"GroupFormat", "International"}})
        add(column, QString::fromLatin1(value));
    return r;
}

// Keyed by control name, not by column as NewSystem is, and without the derived lengths. An
// emptied first decode sequence becomes NONE here, whereas a new system starts with "12345".
std::vector<std::pair<QString, QString>> BlankValues()
{
    const QString n = none();
    std::vector<std::pair<QString, QString>> r;
    auto add = [&](const char* control, const QString& value) { r.push_back({QString::fromLatin1(control), value}); };
    add("txtTxFormat", QStringLiteral("RRRRR--S"));
    add("txtRxFormat", QStringLiteral("RRRRR--S"));
    for (const char* control :
         {"txtRxDecodeSequence1", "txtRxDecodeSequence2", "txtRMRSequence", "txtFCSTxCall", "txtFCSStatus",
          "txtFCSRepeater", "txtFCSCallerID", "txtVCSTxCall", "txtVCSStatus", "txtVCSRepeater", "txtVCSCallerID",
          "txtFuncKeyPresetCall1", "txtFuncKeyPresetCall2", "txtAutoAckSequence", "txtANISequence"})
        add(control, n);
    for (const auto& [control, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"cboToneSet", "CCIR"},
             {"cboTonePeriod", "20"},
             {"txtGapPeriod", "20"},
             {"cboGroupTone", "A"},
             {"cboGroupFormat", "International"},
             {"cboRepAccessTone", "0"},
             {"txtRepAccessToneDuration", "500"}})
        add(control, QString::fromLatin1(value));
    add("cboLeadInTone", n);
    add("txtLeadInDelay", QStringLiteral("500"));
    add("txtFirstTone", QStringLiteral("1"));
    return r;
}

std::vector<std::pair<QString, QString>> StartingKeys()
{
    const QString n = none();
    std::vector<std::pair<QString, QString>> r;
    auto add = [&](const char* key, const QString& value) { r.push_back({QString::fromLatin1(key), value}); };
    add("txtEmergencySelcallSeq", n);
    add("txtSwitchToChannel", n);
    for (const char* key : {"chkRepeaterBurstInSequence", "txtRxCycling", "txtTxCycling", "chkForcedAudioMute"})
        add(key, QStringLiteral("0"));
    // The choice is stored as translated text, so like the NONE values it depends on the language
    // in force at the time of the call.
    add("cboEmergencyCallOut", NLSFmt(QStringLiteral("Repeat Until Acknowledged")));
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"txtSeq1AlertPattern", "11011000"},
             {"txtSeq1InternalAlertDuration", "30"},
             {"chkSeq1AutoAck", "1"},
             {"txtSeq2AlertPattern", "11111000"},
             {"txtSeq2InternalAlertDuration", "30"},
             {"chkSeq2AutoAck", "1"},
             {"txtPCDAlertPattern", "11111110"},
             {"txtPCDInternalAlertDuration", "250"},
             {"chkPCDAutoAck", "1"},
             {"txtGCDAlertPattern", "10101010"},
             {"txtGCDInternalAlertDuration", "5"}})
        add(key, QString::fromLatin1(value));
    for (const char* key : {"txtPriorityCallControlStatus", "txtQuietInterrogationControlStatus",
                            "txtAcitvateStunControlStatus", "txtDeactivateStunControlStatus", "txtDataControlStatus"})
        add(key, n);
    for (const char* key : {"chkGroupDailling", "chkDeferredCalling", "chkThirdToneMonitorReset",
                            "chkAppendedCToneMonitorReset", "chkToneBlanking", "chkAutoCallerID", "chkANIDecoding",
                            "chkCalledUnitStatusDisplay", "chkReceivedCallQueing", "chkRxCallSubSequenceDecoding",
                            "txtNumNoAckRetries"})
        add(key, QStringLiteral("0"));
    add("txtWaitForAck", QStringLiteral("6"));
    add("txtSelcallTxTolerance", QStringLiteral("100"));
    add("chkCallDiversion", QStringLiteral("0"));
    add("txtDiversionChannnel", n);
    add("txtDiversionStatus", n);
    add("txtAutoAckDelay", QStringLiteral("500"));
    for (const char* key : {"chkRMRAcknowledge", "chkRMRAlertDisable", "chkRMRCallClear"})
        add(key, QStringLiteral("0"));
    return r;
}

int16_t DecimalOrNoneKey(QString& text, int16_t key)
{
    // Upper-casing first lets either case of the initial work. Where the word is "NONE", typing
    // "n" becomes "N", the text is replaced and 0 is returned so that the letter is not added as
    // well.
    key = static_cast<int16_t>(QChar(static_cast<char16_t>(key)).toUpper().unicode());
    // A key of 0 carries no character and goes straight to the filter.
    if (key != 0 && QString(QChar(static_cast<char16_t>(key))) == NLSNoneInitial()) {
        text = none();
        return 0;
    }
    return FilterDecimalKey(key);
}

app::FieldCheck EnabledOnly(app::FieldCheck check)
{
    // The flag is read each time the check runs, not when the field is set up, so switching
    // selcall on or off takes effect at once. With it off, the text is accepted unchanged. With it
    // on, the check is called without a test for emptiness, so it must hold a function.
    return [check = std::move(check)](QString& text) { return !g_SelcallEnabled || check(text); };
}

app::FieldSpec NumericField(QWidget* widget, app::NumericBounds bounds, app::FieldSpec spec)
{
    // The spec's own check may be empty and is then skipped. A refusal returns before
    // UpdateStatusBar, so the limits stay visible while the user corrects the value.
    spec.check = [then = std::move(spec.check)](QString& text) {
        if (then && !then(text))
            return false;
        app::UpdateStatusBar();
        return true;
    };
    app::FieldSpec field = app::NumericField(widget, Numeric(), bounds, std::move(spec));
    // The wrapper goes on last so that it covers the numeric rules too. Wrapping only the spec's
    // check would leave the bounds enforced while selcall is off.
    field.check = EnabledOnly(std::move(field.check));
    return field;
}

} // namespace mavek::selcall
