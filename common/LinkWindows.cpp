// The shared parts of the radio link windows.
#include "common/LinkWindows.h"

#include "common/Application.h"
#include "common/BandCodes.h"
#include "common/DataFileRead.h"
#include "common/FrameParts.h"
#include "common/NLS.h"
#include "common/ProgLink.h"
#include "common/ProgramState.h"
#include "common/RadioItemZero.h"
#include "common/RecordLines.h"
#include "common/Trap.h"
#include "common/clsItem.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "platform/Serial.h"
#include "platform/Wait.h"

#include <QByteArray>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace app {

// Builds one line per row, the caption in column 0 and a sunken value label in column 1, and
// stores each new label through row.value, so the caller's pointers are usable only after this
// call. The labels belong to owner; the grid comes back without a parent and has to be put into a
// layout.
QGridLayout* CaptionGrid(QWidget* owner, const std::vector<CaptionRow>& rows, int minimumWidth)
{
    auto* grid = new QGridLayout;
    int r = 0;
    for (const CaptionRow& row : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(row.caption), owner), r, 0);
        QLabel* value = new QLabel(owner);
        value->setObjectName(QString::fromLatin1(row.name));
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        value->setMinimumWidth(minimumWidth);
        grid->addWidget(value, r, 1);
        *row.value = value;
        ++r;
    }
    return grid;
}

void SetUpRunTimer(QTimer& timer, QObject* owner, std::function<void()> tick)
{
    timer.setObjectName(QStringLiteral("timCallReadWriteRadio"));
    // One shot per start: a run lets events through while it works, and a repeating timer could
    // start a second run inside the first.
    timer.setSingleShot(true);
    timer.setInterval(10);
    // With owner as the context object, the connection ends when owner is destroyed.
    QObject::connect(&timer, &QTimer::timeout, owner, std::move(tick));
}

RadioLinkWindow::RadioLinkWindow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmReadRadio"));
}

RadioLinkWindow::~RadioLinkWindow() { timCallReadWriteRadio.stop(); }

void RadioLinkWindow::buildWindow(const std::vector<CaptionRow>& rows, int minimumWidth,
                                  const std::function<void(const std::function<void()>& tick)>& trap)
{
    QGridLayout* grid = CaptionGrid(this, rows, minimumWidth);
    RadioProgBar = new QProgressBar(this);
    RadioProgBar->setObjectName(QStringLiteral("RadioProgBar"));
    staBarReadWrite = new QStatusBar(this);
    staBarReadWrite->setObjectName(QStringLiteral("staBarReadWrite"));
    staBarReadWrite->setSizeGripEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(RadioProgBar);
    layout->addWidget(staBarReadWrite);

    // The trap is captured by value because the timer fires long after the caller's argument is
    // gone.
    SetUpRunTimer(timCallReadWriteRadio, this, [this, trap] { trap([this] { timCallReadWriteRadio_Timer(); }); });
}

void RadioLinkWindow::startRun()
{
    // Both flags are shared by the whole program. A time-out left from an earlier run would end
    // this one at its first check.
    Program().commTimeout = false;
    Program().commsFinished = false;
    if (QWidget* frame = ProgramFrame::Current())
        setWindowIcon(frame->windowIcon());
    if (Program().translator)
        Program().translator->TranslateWindow(this);
    setWindowTitle(NLSFmt(Program().operation == 1 ? QStringLiteral("Reading Radio")
                                                   : QStringLiteral("Programming Radio")));
    // The run starts from the event loop and not from here, so the caller gets control back first.
    timCallReadWriteRadio.start();
}

void RadioLinkWindow::timCallReadWriteRadio_Timer()
{
    timCallReadWriteRadio.stop();
    run();
}

// Moves the bar in a circle for work of unknown length. With a range of 0 to 10, 8 becomes 9, and
// 9 goes back to 0, so the bar never looks finished.
void RadioLinkWindow::advanceProgress()
{
    if (RadioProgBar->value() + 1 >= RadioProgBar->maximum())
        RadioProgBar->setValue(RadioProgBar->minimum());
    else
        RadioProgBar->setValue(RadioProgBar->value() + 1);
}

void RadioLinkWindow::restartProgress(qsizetype steps)
{
    RadioProgBar->setMinimum(0);
    // At least 1, because a QProgressBar with the range 0 to 0 shows a busy animation instead of a
    // value.
    RadioProgBar->setMaximum(std::max<int>(1, static_cast<int>(steps)));
    RadioProgBar->setValue(0);
}

// One step forward, held at the maximum, unlike advanceProgress, which starts over. The events run
// here let the window repaint and can bring a stop, so the caller has to look at commTimeout
// afterwards.
void RadioLinkWindow::lineWritten()
{
    RadioProgBar->setValue(std::min(RadioProgBar->maximum(), RadioProgBar->value() + 1));
    plat::DoEvents();
}

// Opens a run in a fixed order: programming mode, item 00, the band item, then the band
// comparison. Before each stage run.end is set to the outcome that an early return there would
// mean, so the plain returns below carry the right reason.
OpenedRun OpenRadioRun(const RunOpening& steps)
{
    constexpr int kInformation = 64;
    constexpr int kYesNoInformation = 68;
    constexpr int kYes = 6;
    ProgramState& state = Program();
    OpenedRun run;

    state.commsPhase = 2;
    steps.status(NLSFmt(QStringLiteral("Putting radio in programming mode...")));
    steps.putIntoProgMode();
    if (state.commTimeout)
        return run;
    // Kept now, since lastError is shared state that the reads below can overwrite.
    // WeighEntryReply judges replies of this kind.
    run.entryReply = state.lastError;

    // An item of the identification; false: the run ends (as run.end says).
    const auto read = [&](const QString& number, QString& data) {
        // A program gives either a plain reader, where only a time-out counts as failure, or one
        // that also tells whether the item came whole. With the latter a time-out is tested first,
        // so a read that was cut off is not taken for a refusal.
        if (!steps.readWholeItem) {
            data = steps.readItem(number);
            return !state.commTimeout;
        }
        const bool whole = steps.readWholeItem(number, data);
        if (state.commTimeout)
            return false;
        if (!whole)
            run.end = OpenedRun::End::Refused;
        return whole;
    };
    state.commsPhase = 1;
    if (!read(QStringLiteral("00"), run.itemZero))
        return run;
    // The item has arrived, so from here a failure is a refusal by the decoding and not a
    // time-out.
    run.end = OpenedRun::End::Refused;
    if (!steps.processItemZero(run.itemZero))
        return run;
    if (steps.itemZeroDecoded)
        steps.itemZeroDecoded();

    // Back to a time-out for the next read; left at Refused, a silent radio would be reported as
    // an unsuitable one.
    run.end = OpenedRun::End::TimedOut;
    if (!read(steps.bandItemNumber(), run.bandItem))
        return run;
    run.end = OpenedRun::End::Refused;
    // The band is worked out on the run's own copy. TakeRadioBand is the separate step that
    // carries the result into the program state.
    run.productCode = state.productCode;
    if (!steps.processBand(run.bandItem, run.productCode, run.bandIndex))
        return run;

    // Only programming (operation 2) compares bands; a read takes the radio's band as it comes.
    // Outside factory mode a difference ends the run, while in factory mode the user may go on.
    if (state.operation == 2 && run.bandIndex != state.bandIndex) {
        const QStringList args{steps.bandText(run.bandItem), state.bandCode};
        const QString refusal = NLSFmt(QStringLiteral("The band setting for the attached radio is '%0:S' which is "
                                                      "different from the setting on the Specifications form. This "
                                                      "radio cannot be programmed as band '%1:S'."),
                                       args);
        if (!state.factoryMode) {
            steps.msgBox(refusal, kInformation);
            return run;
        }
        const QString question = NLSFmt(QStringLiteral("The band setting for the attached radio is '%0:S' which is "
                                                       "different from the setting on the Specifications form "
                                                       "'%1:S'. Do you wish to continue programming?"),
                                        args);
        if (steps.msgBox(question, kYesNoInformation) != kYes) {
            // The question not answered Yes (an automation run asks none)
            // refuses the run.
            run.declinedRefusal = refusal;
            return run;
        }
    }
    run.end = OpenedRun::End::Opened;
    return run;
}

// Runs the steps in order until one answers something other than Next, which becomes the result;
// if all of them answer Next, the result is Done. An early end skips close too, so whatever must
// happen on every way out belongs in steps.end.
RunStep RunRadioSteps(const RadioRunSteps& steps)
{
    const auto body = [&steps] {
        const bool reading = Program().operation == 1;
        for (const std::function<RunStep()>* step :
             {&steps.open, &steps.identify, &steps.admit, reading ? &steps.read : &steps.program, &steps.close}) {
            // A step that the program did not supply is passed over as if it had answered Next.
            if (!*step)
                continue;
            if (const RunStep how = (*step)(); how != RunStep::Next)
                return how;
        }
        return RunStep::Done;
    };
    // The end of the steps' way runs inside the trap; the way the trap
    // gives (a failure reported, the steps' or the end's) ends it outside.
    bool ended = false;
    const auto run = [&] {
        const RunStep how = body();
        if (steps.end)
            steps.end(how);
        ended = true;
        return how;
    };
    const RunStep how = steps.trap ? steps.trap(run) : run();
    // Reached with ended still false when a step or steps.end itself threw inside the trap. The
    // end then runs with the trap's answer, so steps.end must cope with a second call after its
    // own failure. Without a trap the exception goes straight to the caller.
    if (!ended && steps.end)
        steps.end(how);
    return how;
}

void TakeRadioBand(const OpenedRun& run)
{
    ProgramState& state = Program();
    state.productCode = run.productCode;
    state.bandIndex = run.bandIndex;
    // Positions count from 0: for a code ABCDEFGHIJ the band code is DE and the compliance code is
    // I.
    state.bandCode = run.productCode.mid(3, 2);
    state.complianceCode = run.productCode.mid(8, 1);
}

// Turns the radio's reply to the entry into a verdict. An empty reply means go on, {X32} and {X31}
// are weighed by operation and mode, and any other reply is an Error for the caller to report.
EntryVerdict WeighEntryReply(const QString& reply, const EntryReplyTexts& texts,
                             const std::function<int(const QString& text, int style)>& msgBox)
{
    constexpr int kInformation = 64;
    constexpr int kYesNoInformation = 68;
    constexpr int kYes = 6;
    const ProgramState& state = Program();
    const bool reading = state.operation == 1;
    if (reply.isEmpty())
        return EntryVerdict::Go;
    if (reply == QLatin1String("{X32}")) {
        // A corrupt database stops only a read; programming goes on, since it is what puts a valid
        // database in.
        if (!reading)
            return EntryVerdict::Go;
        msgBox(NLSFmt(QStringLiteral("This Radio has a corrupt Database.  Please program in a valid Database.")),
               kInformation);
        return EntryVerdict::Leave;
    }
    if (reply != QLatin1String("{X31}"))
        return EntryVerdict::Error;
    // A program that supplies this text refuses the read outright. With an empty text, or in
    // factory mode, the user is asked instead.
    if (reading && !state.factoryMode && !texts.modelErrorReadRefusal.isEmpty()) {
        msgBox(NLSFmt(texts.modelErrorReadRefusal), kInformation);
        return EntryVerdict::Leave;
    }
    const QString& question = reading ? texts.modelErrorReading : texts.modelErrorProgramming;
    return msgBox(NLSFmt(question), kYesNoInformation) == kYes ? EntryVerdict::Go : EntryVerdict::Leave;
}

QString StripNewFormatFlag(QString& recordLine)
{
    // Only a lower-case f is the flag, so a line of item F0 in capitals keeps its first digit. The
    // argument itself is changed, so callers that need the original must pass a copy.
    if (recordLine.startsWith(QLatin1Char('f')))
        recordLine.remove(0, 1);
    return recordLine;
}

// Cuts off an optional header that opens with *** and closes with ---. The lines ***, x, ---, r1
// give just r1, and a list that does not begin with *** comes back unchanged.
QStringList ImageRecordLines(const QStringList& lines)
{
    if (lines.isEmpty() || lines.first() != QLatin1String("***"))
        return lines;
    const qsizetype end = lines.indexOf(QStringLiteral("---"));
    // A header that is never closed gives no records at all, so that its lines are not taken for
    // records.
    return end < 0 ? QStringList() : lines.mid(end + 1);
}

QStringList ImageFileRecordLines(const QString& path)
{
    QFile image(path);
    if (!image.open(QIODevice::ReadOnly))
        plat::Raise(plat::ErrNo::FileNotFound);
    QStringList lines;
    while (!image.atEnd()) {
        QByteArray line = image.readLine();
        // Takes off both characters of a CR LF ending. A blank line stays in the list as an empty
        // entry, which WriteRecordLines passes over.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        lines << QString::fromLatin1(line);
    }
    return ImageRecordLines(lines);
}

// Sends b, then one w command per record, then e, and waits for the radio's prompt after each. A
// stop returns false at once and e is not sent, so the caller has to bring the radio out of the
// unfinished write.
bool WriteRecordLines(const QStringList& records, const RecordWriting& writing)
{
    // A reference and not a copy: the flag changes while prompts are awaited and events run, and
    // each test must see its present value.
    const bool& stopped = Program().commTimeout;
    // The command that writes a line; none for a line that is not written.
    const auto commandFor = [&](qsizetype i) {
        // A copy, because StripNewFormatFlag alters its argument. The record f000102AB becomes the
        // command w000102AB with a carriage return.
        QString line = records[i];
        StripNewFormatFlag(line);
        if (line.isEmpty() || !writing.writes(line))
            return QString();
        return QStringLiteral("w") + line + QLatin1Char('\r');
    };

    writing.send(QStringLiteral("b\r"), false);
    writing.awaitPrompt(false);
    if (stopped)
        return false;
    QString next = records.isEmpty() ? QString() : commandFor(0);
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (stopped)
            return false;
        // Takes the prepared command and leaves next empty, so no command can be sent for two
        // lines.
        const QString command = std::exchange(next, QString());
        const bool written = !command.isEmpty();
        if (written) {
            writing.send(command, true);
            if (stopped)
                return false;
        }
        // The bar repaints at once, the events run and the next line's
        // command is made while the radio takes the record, so that none of
        // them adds to the run; a time-out or a cancel the events bring is
        // seen before the next record.
        writing.lineDone();
        if (i + 1 < records.size())
            next = commandFor(i + 1);
        // A line that was not sent brings no prompt, and waiting for one would run into a
        // time-out.
        if (written) {
            writing.awaitPrompt(true);
            if (stopped)
                return false;
        }
    }
    writing.send(QStringLiteral("e\r"), false);
    if (stopped)
        return false;
    writing.awaitPrompt(false);
    return !stopped;
}

// Requests one item and feeds the reply to a RecordAssembler character by character. Each record
// is handed over as soon as it ends, so false can follow after some have been delivered; a caller
// that wants all or nothing must collect them first, as ReadListedItem does.
bool ReadItemRecords(ProgLink& link, const QString& itemNumber, const std::function<void(const QString& line)>& record)
{
    ProgramState& state = Program();
    // Emptied before the request goes out, so that bytes left from an earlier exchange are not
    // read as part of this reply.
    link.Port().SetInBufferCount(0);
    link.Port().Output(QStringLiteral("r") + itemNumber + QStringLiteral("\r"));
    RecordAssembler lines;
    bool lineStart = true;
    for (;;) {
        // Events run only between records, not for each character, and a stop that they bring is
        // seen before the next record is read.
        if (lineStart) {
            plat::DoEvents();
            if (state.commTimeout)
                return false;
            lineStart = false;
        }
        // Only the line end is awaited quietly.
        const bool lineEnd = lines.AwaitingLineEnd();
        state.reportCommErrors = !lineEnd;
        const QString c = link.GetCharFromComms();
        // Switched back on at once, so that none of the returns below leaves the reporting off.
        state.reportCommErrors = true;
        RecordAssembler::Step step;
        // A time-out ends the read except while only a line end is awaited. Then the flag is
        // cleared, so that callers do not see a stop, and the assembler is told to skip the line
        // end.
        if (state.commTimeout) {
            if (!lineEnd)
                return false;
            state.commTimeout = false;
            step = lines.SkipLineEnd();
        } else if (c.isEmpty()) {
            return false; // the port failed (shown where it happened)
        } else {
            step = lines.Add(c.at(0));
        }
        switch (step) {
        case RecordAssembler::Step::Collecting:
        case RecordAssembler::Step::LineEnd: break;
        case RecordAssembler::Step::RecordDone:
        case RecordAssembler::Step::CutShort:
            // A line cut short goes as it came: no whole item holds it.
            record(lines.Line());
            lineStart = true;
            break;
        case RecordAssembler::Step::ItemDone: return true;
        case RecordAssembler::Step::BadChecksum:
        case RecordAssembler::Step::Corrupt:
            // Nothing of the item is used: the read ends as the radio's own
            // complaint about a record would end it.
            state.lastError = QStringLiteral("{C02}");
            link.ProcessErrorMessage();
            // Callers test commTimeout to learn that the run must end, so it is set here although
            // nothing timed out.
            state.commTimeout = true;
            return false;
        case RecordAssembler::Step::ErrorReply:
            link.GetErrorMessage();
            link.ProcessErrorMessage();
            state.commTimeout = true;
            return false;
        }
    }
}

namespace {

// Two capital hex digits at least: item 10 gives 0A. Item lists are compared in this form.
QString itemHex(int item) { return QStringLiteral("%1").arg(item, 2, 16, QLatin1Char('0')).toUpper(); }


// The byte count of a record line, the two hex digits after the item and the record counter: a
// line starting 0A0110 is item 0A, record 01, 16 bytes. Digits that are not hex count as 0.
int32_t lengthOf(const QString& recordLine)
{
    bool ok = false;
    const int n = recordLine.mid(4, 2).toInt(&ok, 16);
    return ok ? n : 0;
}

} // namespace

QStringList ItemsMissingFromList(const QString& itemList, const std::vector<int16_t>& required)
{
    QStringList listed;
    // The list is a run of two-digit numbers: 000a1F is read as 00, 0A and 1F. A single digit left
    // at the end is ignored.
    for (qsizetype i = 0; i + 1 < itemList.size(); i += 2)
        listed << itemList.mid(i, 2).toUpper();
    QStringList missing;
    for (const int16_t item : required)
        if (!listed.contains(itemHex(item)))
            missing << itemHex(item);
    return missing;
}

// Checks the radio's item list before a read and tells the user what it lacks. The required items
// that are not among radioItems are the configuration, and their complete absence gets a message
// of its own. With 0, 1 and 2 required and 0 a radio item, the list 00 means no configuration,
// while 0001 is reported as lacking 02.
bool ItemListHoldsConfiguration(const QString& itemList, const std::vector<int16_t>& required,
                                const std::vector<int16_t>& radioItems, const std::function<void(const QString&)>& critical)
{
    const QStringList missing = ItemsMissingFromList(itemList, required);
    if (missing.isEmpty())
        return true;
    std::vector<int16_t> configuration;
    for (const int16_t item : required)
        if (std::find(radioItems.begin(), radioItems.end(), item) == radioItems.end())
            configuration.push_back(item);
    const bool none = ItemsMissingFromList(itemList, configuration).size() == static_cast<qsizetype>(configuration.size());
    critical(none ? NLSFmt(QStringLiteral("The radio holds no configuration to read. Program the radio first."))
                  : NLSFmt(QStringLiteral("The radio's item list lacks items that the radio must hold (%0:s). The "
                                          "radio has not been read."),
                           QStringList{missing.join(QStringLiteral(", "))}));
    return false;
}

// Judges a collected reply without storing anything. Each line must be intact, belong to the item
// asked for and carry the next counter; then the total size is checked, and last the item's own
// rule. With a recordSize of 6, a total of 18 bytes passes and 20 fails.
bool ItemReplyWhole(const QStringList& lines, const ItemReplyShape& shape)
{
    if (lines.isEmpty())
        return false;
    int32_t bytes = 0;
    // Stands for no line read yet, so that NextRecordCounter can give the number expected of the
    // first line.
    int counter = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (!RecordLineIntact(line))
            return false;
        bool ok = false;
        const int item = line.left(2).toInt(&ok, 16);
        if (!ok || item != shape.item)
            return false;
        const int number = line.mid(2, 2).toInt(&ok, 16);
        if (!ok || number != NextRecordCounter(counter, shape.counter))
            return false;
        counter = number;
        const int32_t length = lengthOf(line);
        // Full lines up to the last; an empty item is one line of none.
        const bool last = i + 1 == lines.size();
        // A short line is allowed only at the end, since one in the middle means that bytes were
        // lost. A last line of no bytes is accepted only when it is the sole line.
        if (last ? length > kRecordLineBytes || (length == 0 && lines.size() > 1) : length != kRecordLineBytes)
            return false;
        bytes += length;
    }
    // A listed item answers at least one line (an empty item one of
    // length 00); an item of a fixed size holds all of its bytes.
    if (bytes < shape.fixedSize || (shape.recordSize > 0 && bytes % shape.recordSize != 0))
        return false;
    if (!shape.whole)
        return true;
    QString data;
    // Each byte takes two digits from position 6 on; cutting by the length keeps whatever follows
    // the data out of it.
    for (const QString& line : lines)
        data += line.mid(6, 2 * lengthOf(line));
    return shape.whole(data.toUpper());
}

// Chooses how strictly a reply is judged. A rule found for the item takes precedence and fixedSize
// is then not used; without a rule only a held item must reach fixedSize, and any other may have
// any length.
ItemReplyShape ItemReplyShapeOf(int16_t item, RecordCounter counter, bool held, int32_t fixedSize,
                                const std::vector<WholeItemRule>& rules)
{
    ItemReplyShape shape;
    shape.item = item;
    shape.counter = counter;
    const WholeItemRule* found = FindItemRule(rules, item);
    if (!found) {
        shape.fixedSize = held ? fixedSize : 0;
        return shape;
    }
    // The rule is copied into the function, because found points into the caller's vector, which
    // the shape may outlive.
    shape.whole = [rule = *found](const QString& data) {
        // An item of one record that the radio lists holds its record; a
        // table or a layout may hold nothing.
        if (data.isEmpty())
            return rule.whole != ItemWhole::Size && !rule.recordAtLeast;
        // Decoded into a temporary item, so that judging a reply leaves the program's own data
        // untouched.
        clsItem given;
        given.InitialiseItem(rule.item);
        given.setStrItem(data);
        return ItemGivenWhole(given, rule);
    };
    return shape;
}

// Asks for an item up to two times. Only a reply that arrived but is not whole is asked for again;
// a read that ReadItemRecords ended itself returns false without a retry or a message here. The
// callback arrived sees every line as it comes, even of a reply that is thrown away, while record
// gets the lines of a whole reply only.
bool ReadListedItem(ProgLink& link, const QString& itemNumber, const ItemReplyShape& shape,
                    const std::function<void(const QString& line)>& arrived,
                    const std::function<void(const QString& line)>& record,
                    const std::function<void(const QString&)>& critical)
{
    for (int request = 1;; ++request) {
        // New for each request, so that lines of a rejected reply do not mix with those of the
        // second.
        QStringList lines;
        if (!ReadItemRecords(link, itemNumber, [&lines, &arrived](const QString& line) {
                lines << line;
                if (arrived)
                    arrived(line);
            }))
            return false;
        if (ItemReplyWhole(lines, shape)) {
            for (const QString& line : lines)
                record(line);
            return true;
        }
        if (request == 1)
            continue;
        critical(NLSFmt(QStringLiteral("Error reading Item %0:s."), QStringList{itemNumber}));
        return false;
    }
}

QString ItemsNotGivenText(const QList<int16_t>& items)
{
    if (items.isEmpty())
        return {};
    QStringList numbers;
    // Decimal here, unlike the hex numbers of the item lists: item 10 is shown as 10 and not as
    // 0A.
    for (const int16_t n : items)
        numbers << QString::number(n);
    return NLSFmt(QStringLiteral("The radio did not give the items %0:s: they have their default values."),
                  QStringList{numbers.join(QStringLiteral(", "))});
}

// The code as it is shown: KV and the model number when valid, else the stored code with its two
// band characters reduced to one. ABCD1XYZ becomes ABC-DXYZ, and ABCH6XYZ becomes ABC-IXYZ because
// H6 is written as I.
QString InterrogationProductCode(bool productCodeValid, const QString& modelNumber, const QString& productCode)
{
    if (productCodeValid)
        return QStringLiteral("KV") + modelNumber;
    const QString band = productCode.mid(3, 2) == QLatin1String("H6") ? QStringLiteral("I") : productCode.mid(3, 1);
    return productCode.left(3) + QLatin1Char('-') + band + productCode.mid(5);
}

// Fills three fields in their display form, which showRadio then sets as they stand. The database
// version differs: showRadio formats it itself, so it must be left raw.
void ShowableIdentity(InterrogatedRadio& radio, int32_t modelId, int32_t bandIndex, const QString& firmwareVersion)
{
    radio.modelNumber = AppGetRadioModel(modelId);
    radio.band = BandDescription(bandIndex);
    radio.softwareVersion = FirmwareVersionDisplay(firmwareVersion);
}

// Fills in defaults for translate and frameWindow only. The members trapEvent, link, exitProgMode
// and displayError are called without a test and must be supplied.
InterrogationWindow::InterrogationWindow(Program program, QWidget* parent)
    : QDialog(parent)
    , m_program(std::move(program))
{
    if (!m_program.translate)
        m_program.translate = [](const QString& text) { return NLSFmt(text); };
    if (!m_program.frameWindow)
        m_program.frameWindow = [] () -> QWidget* { return ProgramFrame::Current(); };
    setObjectName(QStringLiteral("frmRadioInterrogation"));
    setWindowTitle(QStringLiteral("Radio Interrogation"));

    struct Row {
        Field field;
        CaptionRow row;
    };
    const Row rows[] = {
        {Field::Model, {"Model", &lblModel, "lblModel"}},
        {Field::ProductCode, {"Product Code", &lblProductCode, "lblProductCode"}},
        {Field::Band, {"Band", &lblBand, "lblBand"}},
        {Field::Software, {"Software Version", &lblRadioSWVersion, "lblRadioSWVersion"}},
        {Field::Hardware, {"Hardware ID", &lblRadioHardwareVersion, "lblRadioHardwareVersion"}},
        {Field::Database, {"Database Version", &lblRadioDBVersion, "lblRadioDBVersion"}},
        {Field::Type, {"Type", &lblType, "lblType"}},
        {Field::RadioSerial, {"Radio Serial Number", &lblRSN, "lblRSN"}},
        {Field::BoardSerial, {"Control Board Serial Number", &lblCBSN, "lblCBSN"}},
    };
    std::vector<CaptionRow> ordered;
    // The program's order decides which labels are created and in what sequence. As showRadio
    // writes to all nine without a test, the order has to name every field.
    for (const Field f : m_program.order)
        for (const Row& row : rows)
            if (row.field == f)
                ordered.push_back(row.row);
    QGridLayout* grid = CaptionGrid(this, ordered, 140);

    prgReadRadio = new QProgressBar(this);
    prgReadRadio->setObjectName(QStringLiteral("prgReadRadio"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { m_program.trapEvent(QStringLiteral("cmdOK_Click"), [this] { cmdOK_Click(); }); });

    sbRadioInterrogation = new QStatusBar(this);
    sbRadioInterrogation->setObjectName(QStringLiteral("sbRadioInterrogation"));
    sbRadioInterrogation->setSizeGripEnabled(false);
    m_statusPanel = new QLabel(sbRadioInterrogation);
    sbRadioInterrogation->addWidget(m_statusPanel, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(prgReadRadio);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);
    layout->addWidget(sbRadioInterrogation);
}

InterrogationWindow::~InterrogationWindow() = default;

QString InterrogationWindow::StatusText() const { return m_statusPanel->text(); }

// Only the prefix is translated here; the text must come already translated.
void InterrogationWindow::ShowStatus(const QString& text)
{
    m_statusPanel->setText(m_program.translate(QStringLiteral("Status: ")) + text);
}

void InterrogationWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The interrogation runs once the window is on the screen.
    if (!m_activateQueued) {
        m_activateQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_program.trapEvent(QStringLiteral("frmRadioInterrogation_Activate"), [this] { Form_Activate(); });
        });
    }
}

// The close button, Escape and close() all arrive here through QDialog's reject, which makes this
// the one place where the radio and the port are given up.
void InterrogationWindow::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

bool InterrogationWindow::beginActivation()
{
    if (m_activated)
        return false;
    m_activated = true;
    // The window stands over the middle of the frame at each size its
    // filled labels give it (the frame's window placement): no move here.
    if (QWidget* frame = m_program.frameWindow ? m_program.frameWindow() : nullptr)
        setWindowIcon(frame->windowIcon());
    if (m_program.translateWindow)
        m_program.translateWindow(this);
    else if (app::Program().translator)
        app::Program().translator->TranslateWindow(this);
    // OK is out of reach until showRadio brings it back, so it cannot be used to close the window
    // in the middle of the exchange.
    if (m_program.hideOkWhileAsking)
        cmdOK->hide();
    else
        cmdOK->setEnabled(false);
    setWindowTitle(m_program.translate(QStringLiteral("Radio Interrogation")));
    prgReadRadio->hide();
    return true;
}

// Clears a time-out left by earlier communication; askRadio would otherwise stop right after
// opening the port.
void InterrogationWindow::Form_Load() { app::Program().commTimeout = false; }

void InterrogationWindow::Form_Activate()
{
    // Traps its failures also in debug mode.
    TrappedRun(kTrapAlways, [this] { activate(); }, [this] {
        m_program.displayError(QStringLiteral("frmRadioInterrogation_Activate"));
        if (!m_program.closeOnFailedActivation)
            return;
        // Nothing has been shown: the radio is released and the window closes.
        try {
            if (m_inProgrammingMode)
                m_program.exitProgMode();
            // Skipped when exitProgMode throws. The flag then stays set, and Form_Unload tries the
            // release once more if the port is open.
            m_inProgrammingMode = false;
        } catch (...) {
            // Not reported: the activation's failure has been, and the window closes all the same.
        }
        CloseInterrogation();
    });
}

void InterrogationWindow::cmdOK_Click() { close(); }

void InterrogationWindow::Form_Unload()
{
    // Set before any work is done, so a second call to done, or a failure inside the unloading,
    // does not repeat it.
    if (m_unloaded)
        return;
    m_unloaded = true;
    const bool passThrough = m_program.unloadPassesThrough && m_program.unloadPassesThrough();
    TrappedRun(passThrough, [this] {
        if (m_program.stopTimer)
            m_program.stopTimer();
        plat::MSComm& port = m_program.link().Port();
        if (port.PortOpen()) {
            // The radio is released once; a failed interrogation has
            // released it already where the program says so.
            if (m_inProgrammingMode || !m_program.releaseOnlyInProgrammingMode)
                m_program.exitProgMode();
            m_inProgrammingMode = false;
            // Closed last, because the release above is sent only while the port is open.
            port.SetPortOpen(false);
        }
    }, [this] { m_program.displayError(QStringLiteral("frmRadioInterrogation Form_Unload")); });
}

void InterrogationWindow::activate()
{
    if (!beginActivation())
        return;
    InterrogatedRadio radio;
    if (!interrogate(radio)) {
        // Closing leads through done to Form_Unload, so the port needs no handling here.
        CloseInterrogation();
        return;
    }
    showRadio(radio);
}

// Asks the radio in the order the answers depend on: programming mode, item 00, band, then the
// serial numbers. A failure up to the band ends with false and the radio released. A time-out on a
// serial number still gives true, with that number left unset.
bool InterrogationWindow::askRadio(const Asking& asking)
{
    ProgramState& state = app::Program();
    ProgLink& link = m_program.link();
    auto stop = [&] {
        m_program.exitProgMode();
        // Cleared so that Form_Unload does not release the radio a second time where the program
        // releases only in programming mode.
        m_inProgrammingMode = false;
        return false;
    };
    link.InitComms();
    if (state.commTimeout)
        return stop();
    state.commsPhase = 2;
    ShowStatus(m_program.translate(QStringLiteral("Putting radio in programming mode...")));
    link.PutIntoProgMode();
    if (state.commTimeout)
        return stop();
    m_inProgrammingMode = true;
    state.commsPhase = 1;
    const QString itemZero = link.ReadItem(QStringLiteral("00"));
    if (state.commTimeout || !asking.decodeItemZero(itemZero))
        return stop();
    const QString band = link.ReadItem(asking.itemNumber(AskedItem::Band));
    if (state.commTimeout || !asking.decodeBand(band))
        return stop();
    const QString radioSerial = link.ReadItem(asking.itemNumber(AskedItem::RadioSerial));
    // After a time-out here the board's serial number is not asked for, as the radio has stopped
    // answering.
    if (!state.commTimeout) {
        asking.radioSerial(radioSerial);
        const QString boardSerial = link.ReadItem(asking.itemNumber(AskedItem::BoardSerial));
        if (!state.commTimeout)
            asking.boardSerial(boardSerial);
    }
    return true;
}

// Reached only after a successful interrogation, so this is also where OK becomes usable again.
void InterrogationWindow::showRadio(const InterrogatedRadio& radio)
{
    if (m_program.hideOkWhileAsking)
        cmdOK->show();
    else
        cmdOK->setEnabled(true);
    lblBand->setText(radio.band);
    lblModel->setText(radio.modelNumber);
    lblType->setText(radio.type);
    lblProductCode->setText(InterrogationProductCode(radio.productCodeValid, radio.modelNumber, radio.productCode));
    lblRadioSWVersion->setText(radio.softwareVersion);
    lblRadioHardwareVersion->setText(radio.radioVersion);
    lblRadioDBVersion->setText(DatabaseVersionDisplay(radio.databaseVersion));
    lblRSN->setText(radio.radioSerialNumber);
    lblCBSN->setText(radio.cbSerialNumber);
    ShowStatus(m_program.translate(QStringLiteral("Radio interrogated successfully.")));
}

void InterrogationWindow::CloseInterrogation()
{
    ShowStatus(m_program.translate(QStringLiteral("Closing communication ports...")));
    // Form_Unload stops the timer again when the window closes, so stopTimer has to bear being
    // called twice.
    if (m_program.stopTimer)
        m_program.stopTimer();
    // Comes after the status text and before the closing, which leaves the text on the screen for
    // a moment.
    if (m_program.pause)
        m_program.pause();
    close();
}

} // namespace app
