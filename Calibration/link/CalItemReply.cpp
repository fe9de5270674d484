// The record reader of the calibration item's reply.
#include "link/CalItemReply.h"

#include "common/HexText.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "link/CommsFunc.h"

namespace vesko {

// Advances a state machine by one character. Next falls through into Header so that a character
// that is no prompt becomes the first of a new line. Done and Surplus are final: further
// characters change nothing.
CalItemReader::Step CalItemReader::Add(QChar c)
{
    switch (m_phase) {
    case Phase::Done:
        return Step::End;
    case Phase::Surplus:
        return Step::Surplus;
    case Phase::Next:
        if (c == QLatin1Char('>')) {
            m_phase = Phase::Done;
            return Step::End;
        }
        m_line.clear();
        m_sum.clear();
        m_need = 6;
        m_phase = Phase::Header;
        [[fallthrough]];
    case Phase::Header:
        m_line += c;
        if (m_line.size() == 6) {
            // A length field that is not hex counts its bad digits as 0.
            const int n = app::HexByteValue(m_line.mid(4, 2), app::BadHexDigit::DigitIsZero).value_or(0);
            // m_data is hex text, two characters a byte. With a 202-byte item and 200 bytes read,
            // a line of length 02 still fits, while 03 is surplus before any of its data is
            // stored.
            if (m_data.size() / 2 + n > m_maxBytes) {
                m_phase = Phase::Surplus;
                return Step::Surplus;
            }
            // Length 0A gives 6 + 20 = 26 characters. Length 00 must skip Body, which compares
            // sizes only after adding a character and would never meet 6.
            m_need = 6 + 2 * n;
            m_phase = n > 0 ? Phase::Body : Phase::Sum;
        }
        return Step::More;
    case Phase::Body:
        m_line += c;
        if (m_line.size() == m_need)
            m_phase = Phase::Sum;
        return Step::More;
    case Phase::Sum:
        m_sum += c;
        if (m_sum.size() == 2) {
            m_data += m_line.mid(6);
            // The checksum covers header and data, so it is appended to the line only after this
            // comparison.
            m_lineOk = m_sum.compare(GenerateCheckSum(m_line), Qt::CaseInsensitive) == 0;
            m_corrupt = m_corrupt || !m_lineOk;
            m_line += m_sum;
            m_phase = Phase::AwaitCR;
        }
        return Step::More;
    case Phase::AwaitCR:
        if (c != QLatin1Char('\r'))
            return Step::More;
        m_phase = Phase::Next;
        return Step::Record;
    }
    return Step::More;
}

CalItemReply CalItemReplyFromText(const QString& stream, qsizetype maxBytes)
{
    CalItemReply reply;
    CalItemReader reader(maxBytes);
    for (const QChar c : stream) {
        if (c == QLatin1Char('{')) {
            reply.cutShort = true; // an error reply ends the read
            break;
        }
        const CalItemReader::Step step = reader.Add(c);
        if (step == CalItemReader::Step::Record && !CheckIsItemEmpty(reader.Line()))
            reply.lines << reader.Line();
        if (step == CalItemReader::Step::End) {
            reply.prompt = true;
            break;
        }
        if (step == CalItemReader::Step::Surplus) {
            reply.surplus = true;
            break;
        }
    }
    // An empty stream also counts as cut short, because the reader starts in Header, not between
    // lines.
    if (!reply.prompt && !reply.surplus && !reader.AtLineStart())
        reply.cutShort = true;
    reply.data = reader.Data();
    reply.corrupt = reader.Corrupt();
    return reply;
}

bool CalItemChecksumMatches(const QString& data)
{
    if (data.size() < 4)
        return false;
    bool ok = false;
    const qint64 stored = data.right(4).toLongLong(&ok, 16);
    // For data 01020003 the bytes 01 and 02 add up to 3, which equals the stored 0003.
    return ok && SumHexBytes(data.left(data.size() - 4)) == stored;
}

} // namespace vesko
