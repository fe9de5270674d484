#pragma once
// The calibration item's reply to "r47" (or "r2C") in programming mode: its
// record lines one character at a time (item, counter and length, the data,
// the checksum, CR), up to the prompt ">" that follows a line. The reader
// keeps the item's data and whether a line failed its checksum, and no more
// data than the item holds: a line that would carry the data past the
// item's size is surplus and ends the reply. The read run drives it with the
// link's character waits, the text form takes a received stream whole.

#include <QString>
#include <QStringList>

namespace vesko {

class CalItemReader {
public:
    enum class Step {
        More,   // the character was taken, the line goes on
        Record, // a line ended: Line() holds it with its checksum
        End,    // the prompt after a line: the reply is complete
        Surplus, // a line header whose data would pass the item's size
    };
    // maxBytes: the size of the item (for its calibration database version).
    explicit CalItemReader(qsizetype maxBytes) : m_maxBytes(maxBytes) {}
    Step Add(QChar c);

    // The checksum is complete: the line ends at the next CR, every other
    // character before it is passed over.
    bool WantsCR() const { return m_phase == Phase::AwaitCR; }
    // Between two lines (after a line's CR), where a reply may end.
    bool AtLineStart() const { return m_phase == Phase::Next; }
    // The last complete line (header, data, checksum) and its checksum's judgement.
    const QString& Line() const { return m_line; }
    bool LineChecksumOk() const { return m_lineOk; }
    // The data of every line so far (checksum failures included).
    const QString& Data() const { return m_data; }
    bool Corrupt() const { return m_corrupt; }

private:
    enum class Phase { Header, Body, Sum, AwaitCR, Next, Done, Surplus };
    qsizetype m_maxBytes;
    Phase m_phase = Phase::Header; // the first character is never taken as the prompt
    QString m_line;
    QString m_sum;
    qsizetype m_need = 6;
    QString m_data;
    bool m_lineOk = true;
    bool m_corrupt = false;
};

// A received reply taken whole: the lines to keep in the radio image (lines
// of length "00" left out), the item's data, and how it ended.
struct CalItemReply {
    QStringList lines;
    QString data;
    bool corrupt = false;    // a line failed its checksum
    bool prompt = false;     // ended at the prompt
    bool cutShort = false;   // the stream ended inside a line, or an error reply ("{") came
    bool surplus = false;    // a line would have carried the data past maxBytes
};
CalItemReply CalItemReplyFromText(const QString& stream, qsizetype maxBytes);

// The item's own checksum: its last two bytes, high byte first, equal the
// sum of the values of all other bytes (never wrapped).
bool CalItemChecksumMatches(const QString& data);

} // namespace vesko
