// The selcall systems page's rules without the page: the format split into
// its columns, the status digits, the Sigtec correction and the group tone
// re-marking of the ten call sequences, the check of a system before the
// page leaves it, and the values of new systems, blank fields and the
// other selcall pages' starting keys.
#include "PageHarness.h"

#include "func/SelcallSequences.h"
#include "pages/signalling/SelcallRules.h"

using namespace mavek;
using namespace mavek::selcall;

namespace {

// The tests call the rule functions directly and open no page. The harness supplies the message
// sink: Push queues the answer to a coming question, shownTexts returns the texts shown since the
// last Reset.
class SelcallRules : public mavektest::PageHarness {};

// The %1 takes the names of the offending sequences, each followed by "; ", so an expected text
// built from this must keep the trailing separator.
const QString kSigtecQuestion =
    QStringLiteral("These fields do not comply with the correct group format: %1. If you click 'Ok', these will be "
                   "modified so that any tones in a burst after a 'G' will be changed to 'G' tone. Click 'Cancel' if "
                   "you would prefer to undo the change that triggered this error.");

// Flattens a split into one line, so that one comparison covers the burst order, the four burst
// lengths and the three gaps, and a failure prints all of them at once.
QString splitText(const FormatSplit& f)
{
    // Each arg call fills the lowest-numbered marker still left, so the calls must stay in the
    // order of %1 to %8. The "G1", "G2" and "G3" in the text are labels; the gap length is the
    // number after them.
    return QStringLiteral("%1 B%2 G1 %3 R%4 G2 %5 C%6 G3 %7 S%8")
        .arg(f.order)
        .arg(f.b)
        .arg(f.gap1)
        .arg(f.r)
        .arg(f.gap2)
        .arg(f.c)
        .arg(f.gap3)
        .arg(f.s);
}

TEST_F(SelcallRules, FormatsSplitIntoTheirBurstsOrAreRefused)
{
    struct Case {
        const char* format;
        const char* split; // empty: refused
        const char* message;
    };
    // Gaps are numbered by the boundary between neighbouring bursts that are present, not by burst
    // letter. In "BRRRR-S" the boundary B to R is gap 1 with length 0, and R to S is gap 2 with
    // length 1; in "rrrrr--s" there is no B, so R to S is gap 1 with length 2. "BRCS-" also ends
    // in a gap, yet the count of gaps is what gets reported.
    const Case tx[] = {
        {"BB-RRRR-CC-S", "B-R-C-S B2 G1 1 R4 G2 1 C2 G3 1 S1", ""},
        {"rrrrr--s", "R-S B0 G1 2 R5 G2 0 C0 G3 0 S1", ""},
        {"BRRRR-S", "BR-S B1 G1 0 R4 G2 1 C0 G3 0 S1", ""},
        {"RRRR-CCC--SS", "R-C-S B0 G1 1 R4 G2 2 C3 G3 0 S2", ""},
        {"BRCS-", "", "There are too many gap bursts in the sequence format."},
        {"RR-CC-RR", "", "A burst may not be repeated."},
        {"RRRRRRRRR", "", "A burst has a maximum length of eight characters."},
        {"-RRRR", "", "The sequence format cannot begin or end with a \"-\" burst."},
        {"RRRB", "", "If the sequence format contains an \"B\" burst, it must be first."},
    };
    for (const Case& c : tx) {
        // Messages pile up in the sink, so it is emptied for each format; otherwise the text of an
        // earlier refusal would fail the next case.
        sink().Reset();
        const std::optional<FormatSplit> f = SplitTxFormat(QString::fromLatin1(c.format), true);
        // Tests the first character of the expected split: an empty string marks a format that
        // must be refused with exactly one message.
        if (*c.split) {
            ASSERT_TRUE(f) << c.format;
            EXPECT_EQ(splitText(*f), QString::fromLatin1(c.split)) << c.format;
            EXPECT_TRUE(shownTexts().isEmpty()) << c.format;
        } else {
            EXPECT_FALSE(f) << c.format;
            EXPECT_EQ(shownTexts(), QStringList{QString::fromLatin1(c.message)}) << c.format;
        }
    }

    struct RxCase {
        const char* tx;
        const char* rx;
        bool accepted;
    };
    // The receive check depends on the transmit format too. Two S tones are refused beside a
    // transmit format with one, while a single S passes beside a transmit format that has none.
    for (const RxCase& c : {RxCase{"RRRRR--S", "RRRRR--SS", false}, RxCase{"RRRRR", "RRRRR--S", true},
                            RxCase{"RRRRR--S", "RRR-CCCCCC", false}, RxCase{"RRRRR--S", "RRRRCCC", true}}) {
        sink().Reset();
        EXPECT_EQ(SplitRxFormat(QString::fromLatin1(c.rx), QString::fromLatin1(c.tx), true).has_value(), c.accepted)
            << c.tx << " " << c.rx;
        EXPECT_EQ(shownTexts().size(), c.accepted ? 0 : 1) << c.rx;
    }
    // The accepted receive format is split again to look at its parts. "RRRRCCC" has no gap
    // between its bursts, so the order reads "RC" without a dash.
    const std::optional<FormatSplit> rx = SplitRxFormat(QStringLiteral("RRRRCCC"), QStringLiteral("RRRRR--S"), false);
    ASSERT_TRUE(rx);
    EXPECT_EQ(rx->order, "RC");
    EXPECT_EQ(rx->r, 4);
    EXPECT_EQ(rx->c, 3);

    // The columns the split writes.
    const auto columns = TxFormatColumns(*SplitTxFormat(QStringLiteral("BB-RRRR-CC-S"), false));
    // Name and value are joined into one text per column, so the comparison also fixes the order
    // in which the columns are written.
    QStringList written;
    for (const auto& [column, value] : columns)
        written << column + "=" + value.toString();
    EXPECT_EQ(written, (QStringList{"TxFormatBurstOrder=B-R-C-S", "TxFormatBBurstLength=2", "TxFormatRBurstLength=4",
                                    "TxFormatCBurstLength=2", "TxFormatSBurstLength=1", "TxFormatGap1Length=1",
                                    "TxFormatGap2Length=1", "TxFormatGap3Length=1"}));
    // A receive format has neither a B burst nor a third gap, which leaves the burst order, three
    // burst lengths and two gaps.
    EXPECT_EQ(RxFormatColumns(*rx).size(), 6u);
}

TEST_F(SelcallRules, StatusDigitsFollowTheSBurst)
{
    struct Case {
        int16_t digits;
        const char* status;
        const char* shown;
    };
    // A status shorter than the S burst is padded with leading zeros, so "5" becomes "05" for two
    // digits. A longer one is not cut: "123" stays whole for one digit. No S burst gives "NONE"
    // whatever the status was, and "NONE" itself is never padded.
    for (const Case& c : {Case{2, "5", "05"}, Case{1, "123", "123"}, Case{0, "5", "NONE"}, Case{2, "NONE", "NONE"},
                          Case{1, "V", "V"}, Case{2, "07", "07"}, Case{1, "5", "5"}})
        EXPECT_EQ(FmtStatusDigits(c.digits, QString::fromLatin1(c.status)), QString::fromLatin1(c.shown))
            << c.digits << " " << c.status;
}

// Ten unused sequences to start from. A test then sets just the positions it needs, and the
// position decides the name used in the question: 0 is the fixed Tx call, 6 the first preset call,
// 8 the auto acknowledge and 9 the ANI sequence.
CallSequences none10()
{
    CallSequences s;
    s.fill(QStringLiteral("NONE"));
    return s;
}

TEST_F(SelcallRules, TheSigtecRuleAsksAndCorrectsEveryOffendingSequence)
{
    CallSequences s = none10();
    s[0] = QStringLiteral("12G45"); // fixed Tx call
    s[6] = QStringLiteral("1G-23"); // preset call 1
    s[9] = QStringLiteral("12GG");  // ANI, already right

    // International: no question, nothing changes.
    CallSequences same = s;
    // The result means "refused": false lets the caller go on, whether or not anything was
    // corrected, and true tells it to stop.
    EXPECT_FALSE(ProcessSequencesWithGBursts(same, QStringLiteral("International")));
    EXPECT_EQ(same, s);
    EXPECT_TRUE(shownTexts().isEmpty());

    // Cancel: refused, nothing changes.
    sink().Push(plat::Answer::Cancel);
    EXPECT_TRUE(ProcessSequencesWithGBursts(same, QStringLiteral("Sigtec")));
    EXPECT_EQ(same, s);
    // One question covers all offenders, named in the order of their positions. Sequence 9 is not
    // among them, because "12GG" has nothing but G after its first G.
    EXPECT_EQ(shownTexts(),
              QStringList{kSigtecQuestion.arg("Fixed Call Sequence TxCall; Function Key Preset Call 1; ")});

    // OK: every tone from the first one after a G on becomes G.
    sink().Reset();
    // No answer is queued here, and the question then counts as answered with OK.
    EXPECT_FALSE(ProcessSequencesWithGBursts(s, QStringLiteral("Sigtec")));
    EXPECT_EQ(s[0], "12GGG");
    // A dash after the first G is overwritten like a tone, so "1G-23" keeps its length of five and
    // loses its gap.
    EXPECT_EQ(s[6], "1GGGG");
    EXPECT_EQ(s[9], "12GG");
    EXPECT_EQ(shownTexts().size(), 1);

    // Sequences that keep the rule ask nothing.
    sink().Reset();
    CallSequences right = none10();
    right[1] = QStringLiteral("GGG");
    right[2] = QStringLiteral("12G");
    // A small g counts as the group tone as well, so this text complies and is left alone.
    right[3] = QStringLiteral("12gg");
    EXPECT_FALSE(ProcessSequencesWithGBursts(right, QStringLiteral("Sigtec")));
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(SelcallRules, AGroupToneChangeKeepsTheTonesAndARefusalPutsTheTextsBack)
{
    CallSequences s = none10();
    s[0] = QStringLiteral("12GG");
    s[7] = QStringLiteral("B1GG");
    // The arguments after the sequences are the old group tone, the new one and the group format.
    // G stands for the group tone, so the letters must change for the transmitted tones to stay
    // the same.
    EXPECT_FALSE(GroupTone(s, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("International")));
    EXPECT_EQ(s[0], "12AA");
    // With the group tone going from A to B, the literal B becomes G and each G becomes the
    // literal A: "B1GG" turns into "G1AA".
    EXPECT_EQ(s[7], "G1AA");
    EXPECT_EQ(s[9], "NONE");
    EXPECT_TRUE(shownTexts().isEmpty());

    // Sigtec: GB1 becomes AG1, which breaks the rule; Cancel gives back
    // every text as it was, the literal A of A1GG included.
    CallSequences t = none10();
    t[1] = QStringLiteral("A1GG");
    t[8] = QStringLiteral("GB1");
    // The copy is the measure for the refusal. Marking the texts back by swapping the tones would
    // not do: "A1GG" becomes "A1AA", and the way back would give "G1GG".
    const CallSequences before = t;
    sink().Push(plat::Answer::Cancel);
    EXPECT_TRUE(GroupTone(t, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Sigtec")));
    EXPECT_EQ(t, before);
    // Only position 8 is named. "A1GG" has become "A1AA", which holds no G any more and so cannot
    // break the rule.
    EXPECT_EQ(shownTexts(), QStringList{kSigtecQuestion.arg("Auto Acknowledge Sequence; ")});

    // OK keeps the re-marking with the correction.
    sink().Reset();
    // The refusal left the texts as they were, so the same change can be run again from the same
    // start.
    EXPECT_FALSE(GroupTone(t, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Sigtec")));
    EXPECT_EQ(t[1], "A1AA");
    // Two steps lead here: the re-marking turns "GB1" into "AG1", then the correction turns the
    // tone after the G into G.
    EXPECT_EQ(t[8], "AGG");
}

// A system that passes the check, keyed by the names of the page's controls and not by table
// columns. The blank values hold NONE as the first decode sequence, so a sequence of five tones is
// put in its place.
FieldTexts defaultSystem()
{
    FieldTexts t;
    for (const auto& [control, value] : BlankValues())
        t[control] = value;
    t[QStringLiteral("txtRxDecodeSequence1")] = QStringLiteral("12345");
    return t;
}

TEST_F(SelcallRules, TheSystemCheckStopsAtTheFirstFailureAndSaysWhere)
{
    struct Case {
        std::vector<std::pair<const char*, const char*>> texts;
        std::vector<int> answers;
        int tab; // -1: passes
        const char* focus;
        int messages;
    };
    // Each row changes a few fields of the passing system. The third row has both a bad transmit
    // format and a short decode sequence and expects the focus on the sequence, which fixes the
    // order of those two checks. A status without its Tx call asks first: Cancel leads to the
    // empty Tx call, OK lets the system pass. The last row passes although a message is shown,
    // because it is a warning only.
    const Case cases[] = {
        {{}, {}, -1, "", 0},
        {{{"txtRxDecodeSequence1", "1234"}}, {}, IdentityTab, "txtRxDecodeSequence1", 1},
        {{{"txtTxFormat", "BRCS-"}, {"txtRxDecodeSequence1", "1234"}}, {}, IdentityTab, "txtRxDecodeSequence1", 1},
        {{{"txtTxFormat", "BRCS-"}}, {}, IdentityTab, "txtTxFormat", 1},
        {{{"txtRxFormat", "RRRRR--SS"}}, {}, IdentityTab, "txtRxFormat", 1},
        {{{"txtRxDecodeSequence2", "12"}}, {}, IdentityTab, "txtRxDecodeSequence2", 1},
        {{{"txtRMRSequence", "123"}}, {}, IdentityTab, "txtRMRSequence", 1},
        {{{"txtFCSTxCall", "1234"}}, {}, SequencesTab, "txtFCSTxCall", 1},
        {{{"txtFCSStatus", "5"}}, {plat::Answer::Cancel}, SequencesTab, "txtFCSTxCall", 1},
        {{{"txtFCSStatus", "5"}}, {plat::Answer::OK}, -1, "", 1},
        {{{"txtFCSTxCall", "12345"}, {"txtFCSStatus", "16"}}, {}, SequencesTab, "txtFCSStatus", 1},
        {{{"txtTxFormat", "BB-RRRRR--S"}, {"txtFCSTxCall", "12345"}, {"txtFCSStatus", "1"}},
         {},
         SequencesTab,
         "txtFCSRepeater",
         1},
        {{{"txtVCSTxCall", "12345"}, {"txtVCSCallerID", "12"}}, {}, SequencesTab, "txtVCSCallerID", 1},
        {{{"cboGroupFormat", "Sigtec"}, {"txtANISequence", "G1"}}, {plat::Answer::Cancel}, ToneOptionsTab,
         "cboGroupTone", 1},
        {{{"cboGroupFormat", "Sigtec"}, {"txtANISequence", "G1"}}, {plat::Answer::OK}, -1, "", 1},
        {{{"cboTonePeriod", "33"}}, {}, -1, "", 1},
    };
    for (const Case& c : cases) {
        sink().Reset();
        // The answers must be queued before the check runs, since it asks its questions while
        // running.
        for (int a : c.answers)
            sink().Push(a);
        // The check may rewrite the texts it is given, so every case gets a new set.
        FieldTexts t = defaultSystem();
        for (const auto& [control, value] : c.texts)
            t[QString::fromLatin1(control)] = QString::fromLatin1(value);
        const std::optional<LeaveRefusal> r = CheckSystemBeforeLeaving(t);
        const QString what = c.texts.empty() ? QStringLiteral("default") : QString::fromLatin1(c.texts[0].second);
        if (c.tab < 0) {
            // The streamed part is evaluated only when the expectation fails, which is when r
            // holds a refusal, so reading its focus there is valid.
            EXPECT_FALSE(r) << what.toStdString() << " " << r->focus.toStdString();
        } else {
            ASSERT_TRUE(r) << what.toStdString();
            EXPECT_EQ(r->tab, c.tab) << what.toStdString();
            EXPECT_EQ(r->focus, QString::fromLatin1(c.focus)) << what.toStdString();
        }
        // Counted for passing cases too, so that an unexpected message beside a correct result is
        // noticed.
        EXPECT_EQ(shownTexts().size(), c.messages) << what.toStdString() << shownTexts().join("/").toStdString();
    }

    // OK on the missing Tx call sets the other parts to NONE; the Sigtec
    // correction reaches the texts; the check 14 refusal explains itself.
    sink().Reset();
    FieldTexts t = defaultSystem();
    t[QStringLiteral("txtFCSStatus")] = QStringLiteral("5");
    t[QStringLiteral("txtFCSCallerID")] = QStringLiteral("12");
    t[QStringLiteral("cboGroupFormat")] = QStringLiteral("Sigtec");
    t[QStringLiteral("txtANISequence")] = QStringLiteral("G-1");
    // Two questions come up in this one run, the missing Tx call and the Sigtec correction, and
    // both are taken as OK because no answer is queued.
    EXPECT_FALSE(CheckSystemBeforeLeaving(t));
    EXPECT_EQ(t.value("txtFCSStatus"), "NONE");
    EXPECT_EQ(t.value("txtFCSCallerID"), "NONE");
    EXPECT_EQ(t.value("txtANISequence"), "GGG");

    sink().Reset();
    t = defaultSystem();
    t[QStringLiteral("cboGroupFormat")] = QStringLiteral("Sigtec");
    t[QStringLiteral("txtFuncKeyPresetCall1")] = QStringLiteral("1G2");
    sink().Push(plat::Answer::Cancel);
    const std::optional<LeaveRefusal> refusal = CheckSystemBeforeLeaving(t);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(t.value("txtFuncKeyPresetCall1"), "1G2");
    // The sink holds the question only. The explanation of the refusal is returned in the result
    // and is left for the caller to show.
    EXPECT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(refusal->message.startsWith("Because you selected not to accept the default modifications"));

    // The gap warning, and a period that is no number: the check raises.
    sink().Reset();
    t = defaultSystem();
    t[QStringLiteral("cboTonePeriod")] = QStringLiteral("33");
    EXPECT_FALSE(CheckSystemBeforeLeaving(t));
    EXPECT_EQ(shownTexts(), QStringList{"The Gap Period is not equal to the Tone Period.  Selcall sequences may not be "
                                        "decoded properly.\r\nRecommend setting the Gap Period equal to the Tone "
                                        "Period regardless of whether Gaps are used in any sequences."});
    // A gap period that cannot be read as a number ends in an exception, not in a refusal with a
    // tab and a field.
    for (const char* bad : {"2x", ""}) {
        t = defaultSystem();
        t[QStringLiteral("txtGapPeriod")] = QString::fromLatin1(bad);
        EXPECT_ANY_THROW(CheckSystemBeforeLeaving(t)) << bad;
    }
}

TEST_F(SelcallRules, NewSystemsBlankFieldsAndStartingKeys)
{
    const auto fresh = NewSystem();
    // The size is asserted before the first and last entries are read. These lists are ordered, so
    // their ends are checked as well as their values.
    ASSERT_EQ(fresh.size(), 46u);
    EXPECT_EQ(fresh.front().first, "TxFormat");
    EXPECT_EQ(fresh.back().first, "GroupFormat");
    QHash<QString, QString> v;
    for (const auto& [column, value] : fresh)
        v[column] = value.toString();
    EXPECT_EQ(v.value("RxDecodeSequence1"), "12345");
    EXPECT_EQ(v.value("RxDecodeSequence2"), "NONE");
    EXPECT_EQ(v.value("TxFormatBurstOrder"), "R-S");
    EXPECT_EQ(v.value("LeadInTone"), "NONE");
    EXPECT_EQ(v.value("RepAccessToneDuration"), "500");

    const auto blank = BlankValues();
    ASSERT_EQ(blank.size(), 27u);
    EXPECT_EQ(blank[2], (std::pair<QString, QString>{"txtRxDecodeSequence1", "NONE"}));
    EXPECT_EQ(blank.back(), (std::pair<QString, QString>{"txtFirstTone", "1"}));

    const auto keys = StartingKeys();
    ASSERT_EQ(keys.size(), 43u);
    QHash<QString, QString> k;
    for (const auto& [key, value] : keys)
        k[key] = value;
    // The hash merges equal keys, so its having as many entries as the list proves that no key
    // occurs twice.
    EXPECT_EQ(k.size(), 43);
    EXPECT_EQ(keys.front().first, "txtEmergencySelcallSeq");
    EXPECT_EQ(keys.back().first, "chkRMRCallClear");
    EXPECT_EQ(k.value("txtSeq1AlertPattern"), "11011000");
    EXPECT_EQ(k.value("txtPCDInternalAlertDuration"), "250");
    EXPECT_EQ(k.value("txtWaitForAck"), "6");
    EXPECT_EQ(k.value("txtSelcallTxTolerance"), "100");
    EXPECT_EQ(k.value("cboEmergencyCallOut"), "Repeat Until Acknowledged");
    EXPECT_EQ(k.value("txtDiversionChannnel"), "NONE");
}

TEST_F(SelcallRules, CopyingADecodeSequenceIntoACallerId)
{
    const QString vText = QStringLiteral("V becomes G");
    const QString noC = QStringLiteral("A caller ID is only valid if there are 'C' bursts in the Tx Format.");
    const QString sigtec = QStringLiteral(
        "Because the Group Format is Sigtec, all tones from the occurrence of the first \"G\" in then CallerID field "
        "will be converted to \"G\" characters, to comply with the restrictions the Sigtec format requires.");
    struct Case {
        const char* decode;
        const char* tx;
        const char* format;
        const char* copied; // empty: nothing copied
        QStringList messages;
    };
    // A format without C bursts refuses the copy. Otherwise V becomes G with the caller's message,
    // so "12V4" gives "12G4", and under Sigtec the tones after that G follow, giving "12GG" and a
    // second message. "1G2" has no V and is copied unchanged without a message.
    const Case cases[] = {
        {"12345", "RRRRR--S", "International", "", {noC}},
        {"12V4", "RRRR-CCCC", "International", "12G4", {vText}},
        {"12V4", "RRRR-CCCC", "Sigtec", "12GG", {vText, sigtec}},
        {"1G2", "RRRR-CCC", "Sigtec", "1G2", {}},
    };
    for (const Case& c : cases) {
        sink().Reset();
        const std::optional<QString> copied = CopyDecodeToCallerId(
            QString::fromLatin1(c.decode), QString::fromLatin1(c.tx), QString::fromLatin1(c.format), vText);
        // Qt compares a null string as equal to an empty one, so a result without a value matches
        // the empty expectation.
        EXPECT_EQ(copied.value_or(QString()), QString::fromLatin1(c.copied)) << c.decode << " " << c.format;
        EXPECT_EQ(shownTexts(), c.messages) << c.decode << " " << c.format;
    }
}

// "O" is no key of the decode and call sequence boxes; the free-form boxes
// take it after an "N" (the word spelled out).
TEST_F(SelcallRules, TheLetterOOnlySpellsNoneInTheFreeFormBoxes)
{
    // The filter takes the key by reference, and 0 means that the key is swallowed. In these boxes
    // that holds whatever the box contains, even after an "N".
    for (const char* held : {"", "N", "1"}) {
        QString box = QString::fromLatin1(held);
        int16_t key = 'o';
        FilterFixedAndVarSeqs(box, key);
        EXPECT_EQ(key, 0) << held;
        EXPECT_EQ(box, QString::fromLatin1(held));
    }
    QString box = QStringLiteral("N");
    int16_t key = 'o';
    FilterSelcallSeqKey(1, box, key, QStringLiteral("A"));
    // The key is passed on as a capital, since the held "N" makes it the second letter of NONE.
    EXPECT_EQ(key, 'O');
    box = QStringLiteral("1");
    key = 'O';
    FilterSelcallSeqKey(1, box, key, QStringLiteral("A"));
    EXPECT_EQ(key, 0);
}

} // namespace
