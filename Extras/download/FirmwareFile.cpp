#include "FirmwareFile.h"

#include "LogFile.h"
#include "State.h"

#include "common/HexText.h"
#include "platform/Error.h"

#include <QFile>
#include <QFileInfo>

namespace quelm {

// ---- clsFile ------------------------------------------------------------------

clsFile::clsFile()
    : m_tables(std::make_unique<colDefTables>())
{
}

void clsFile::SetNumberOfBits(int bits)
{
    m_bits = bits;
    m_digitsPerWord = bits / 4;
    switch (bits) {
    case 8: m_zeroWord = QStringLiteral("00"); break;
    case 16: m_zeroWord = QStringLiteral("0000"); break;
    case 32: m_zeroWord = QStringLiteral("00000000"); break;
    default: SetLastError(Err::FileFormatInvalid); break;
    }
}

QString clsFile::Hardware(long index) const
{
    if (index < 0 || index >= m_countTargets || index >= static_cast<long>(m_targets.size()))
        return {};
    return m_targets[static_cast<size_t>(index)].first;
}

long clsFile::DeviceID(long index) const
{
    if (index < 0 || index >= m_countTargets || index >= static_cast<long>(m_targets.size()))
        return 0;
    return m_targets[static_cast<size_t>(index)].second;
}

void clsFile::AddTarget(const QString& hardware, long deviceId)
{
    if (m_countTargets % 4 == 0)
        m_targets.resize(static_cast<size_t>(m_countTargets) + 5);
    m_targets[static_cast<size_t>(m_countTargets)] = {hardware, deviceId};
    ++m_countTargets;
}

void clsFile::AddTargets(const QString& hardwareList, const QString& deviceIdList)
{
    const QStringList hardware = hardwareList.split(QLatin1Char('|'));
    const QStringList devices = deviceIdList.split(QLatin1Char('|'));
    m_targets.clear();
    for (qsizetype i = 0; i < hardware.size(); ++i) {
        bool ok = false;
        const long id = devices.value(i).trimmed().toLong(&ok);
        m_targets.emplace_back(hardware[i], ok ? id : 0);
    }
    m_countTargets = static_cast<long>(m_targets.size());
}

namespace {

// The big-endian value of n bytes at a position.
uint32_t WordAt(const QByteArray& data, long position, int n)
{
    uint32_t v = 0;
    for (int k = 0; k < n; ++k)
        v = v << 8 | static_cast<uint8_t>(data[static_cast<qsizetype>(position + k)]);
    return v;
}

} // namespace

long clsFile::FindWord(const QByteArray& data, const QString& patternHex, long start) const
{
    const int w = m_bits / 8;
    if (w != 1 && w != 2 && w != 4)
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    bool ok = false;
    uint32_t target = 0;
    if (w == 4) {
        if (patternHex.size() != 8)
            plat::Raise(plat::ErrNo::TypeMismatch);
        target = patternHex.toUInt(&ok, 16);
    } else if (w == 2) {
        target = patternHex.left(4).toUInt(&ok, 16);
    } else {
        target = patternHex.toUInt(&ok, 16);
    }
    if (!ok)
        plat::Raise(plat::ErrNo::TypeMismatch);
    if (start < 0)
        return -1;
    for (long p = start; p + w <= data.size(); p += w)
        if (WordAt(data, p, w) == target)
            return p;
    return -1;
}

bool clsFile::MatchPattern(const QByteArray& data, long position, const QString& patternHex) const
{
    // The marker must stand at the position itself: the tag is read from
    // there.
    const QByteArray pattern = QByteArray::fromHex(patternHex.toLatin1());
    if (position < 0 || position + pattern.size() > data.size())
        return false;
    return data.mid(position, pattern.size()) == pattern;
}

QString clsFile::ReadTag(long position, const QByteArray& data) const
{
    const int w = m_bits / 8;
    long start = position + 10;
    while (start + w <= data.size() && WordAt(data, start, w) == 0)
        start += w;
    if (start + w > data.size())
        return {};
    const long end = FindWord(data, m_zeroWord, start);
    if (end < 0)
        return {};
    QString tag;
    for (long p = start; p < end; p += w) {
        const uint32_t code = WordAt(data, p, w);
        if (code > 0xFFFF)
            plat::Raise(plat::ErrNo::InvalidProcedureCall);
        tag += QChar(static_cast<char16_t>(code));
    }
    return tag;
}

void clsFile::ParseFile()
{
    // Only 16-bit data can hold the marker packed two characters a word;
    // an 8-bit word never equals its first word and a 32-bit word is wider.
    if (m_bits != 16)
        return;
    try {
        for (long t = 0; t < m_tables->Count(); ++t) {
            const QByteArray data = m_tables->Datablocks(t).data();
            long p = FindWord(data, QStringLiteral("2A2F"), 0);
            while (p >= 0) {
                if (MatchPattern(data, p, kTagMarker)) {
                    TagName = ReadTag(p, data);
                    return;
                }
                p = FindWord(data, QStringLiteral("2A2F"), p + 2);
            }
        }
    } catch (...) {
        ShowCurrentError();
    }
}

// ---- colFiles -----------------------------------------------------------------

long colFiles::IndexOf(const QString& key) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->Name.compare(key, Qt::CaseInsensitive) == 0)
            return static_cast<long>(i);
    return -1;
}

bool colFiles::Exists(const QString& key) const { return IndexOf(key) >= 0; }

void colFiles::Add(std::shared_ptr<clsFile> file, const QString& key)
{
    file->Name = key;
    const long i = IndexOf(key);
    if (i >= 0)
        m_items.erase(m_items.begin() + i);
    m_items.push_back(std::move(file));
}

clsFile& colFiles::Item(long position)
{
    if (position < 1 || position > Count())
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    return *m_items[static_cast<size_t>(position - 1)];
}

clsFile& colFiles::Item(const QString& key)
{
    const long i = IndexOf(key);
    if (i < 0)
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    return *m_items[static_cast<size_t>(i)];
}

std::shared_ptr<clsFile> colFiles::Shared(const QString& key) const
{
    const long i = IndexOf(key);
    return i < 0 ? nullptr : m_items[static_cast<size_t>(i)];
}

void colFiles::Remove(long position)
{
    if (position < 1 || position > Count())
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    m_items.erase(m_items.begin() + (position - 1));
}

void colFiles::Remove(const QString& key)
{
    const long i = IndexOf(key);
    if (i < 0)
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    m_items.erase(m_items.begin() + i);
}

// ---- Reading ------------------------------------------------------------------

namespace {

// The format fault that refuses the file: the line (from 1, 0 for the file
// as a whole) and what is wrong with it.
struct FormatFault {
    qsizetype line = 0;
    QString reason;
};

[[noreturn]] void Refuse(qsizetype line, const QString& reason) { throw FormatFault{line, reason}; }

int AddressDigits(const QString& kind)
{
    if (kind == QLatin1String("S1"))
        return 4;
    if (kind == QLatin1String("S2"))
        return 6;
    return 8;
}

QString TerminatorOf(const QString& kind)
{
    if (kind == QLatin1String("S1"))
        return QStringLiteral("S9");
    if (kind == QLatin1String("S2"))
        return QStringLiteral("S8");
    return QStringLiteral("S7");
}

long RecordCount(const QString& line) { return line.mid(2, 2).toLong(nullptr, 16); }

QString HeaderText(const QString& line)
{
    QString text;
    const QString field = line.mid(8, line.size() - 10);
    for (qsizetype i = 0; i + 1 < field.size(); i += 2)
        text += QChar(static_cast<char16_t>(field.mid(i, 2).toUInt(nullptr, 16)));
    return text.trimmed();
}

// Refuses the file: 34 with the line and the reason as the error's detail,
// written to the download log too.
long RefuseFile(const QString& key, qsizetype line, const QString& reason)
{
    QString detail = QFileInfo(key).fileName();
    if (line > 0)
        detail += QStringLiteral(" line %1").arg(line);
    detail += QStringLiteral(": ") + reason;
    SetLastErrorWithDetail(Err::FileFormatInvalid, detail);
    DownloadLog(ErrorMessage(Err::FileFormatInvalid) + QStringLiteral(" - ") + detail);
    return Err::FileFormatInvalid;
}

} // namespace

bool ValidRecord(const QString& line)
{
    if (line.size() < 4 || line[0] != QLatin1Char('S') || (line.size() % 2) != 0)
        return false;
    unsigned sum = 0;
    for (qsizetype i = 2; i < line.size(); i += 2) {
        const int hi = app::HexDigitValue(line[i]);
        const int lo = app::HexDigitValue(line[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        sum += static_cast<unsigned>(hi << 4 | lo);
    }
    const long count = RecordCount(line);
    if (count < 1 || line.size() != 4 + 2 * count)
        return false;
    return (sum & 0xFF) == 0xFF;
}

namespace {

// The file's lines, each without the blanks and carriage return that end
// it; the final line break ends the last line, not an empty one after it.
QStringList FirmwareLines(const QByteArray& text)
{
    QList<QByteArray> raw = text.split('\n');
    QStringList lines;
    lines.reserve(raw.size());
    for (const QByteArray& l : raw) {
        QString s = QString::fromLatin1(l);
        while (!s.isEmpty() && (s.back() == QLatin1Char('\r') || s.back() == QLatin1Char(' ') || s.back() == QLatin1Char('\t')))
            s.chop(1);
        lines.append(s);
    }
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the final line break
    return lines;
}

// The reading of a firmware file's lines, section by section: the targets
// (MD) and data width (DW) that come before a section, its header (S0),
// then its data run of S1, S2 or S3 records up to the terminator. A fault
// refuses the file (FormatFault).
class FirmwareText {
public:
    FirmwareText(const QStringList& lines, const QString& fileKey)
        : m_lines(lines)
        , m_key(fileKey)
    { }

    // Reads every line; the sections gathered apart, to join the set only
    // when the whole file was read (a refused file leaves nothing behind).
    void ReadAll()
    {
        qsizetype i = 0;
        while (i < m_lines.size()) {
            const QString line = m_lines[i++];
            if (!line.isEmpty() && readLine(line, i) && m_recordsSeen && m_headerSeen)
                i = readDataRun(i - 1);
        }
    }

    bool SectionDone() const { return m_sectionDone; }
    const colFiles& Sections() const { return m_read; }

private:
    // One line before a data run (i its number, from 1); true for the
    // header or the data record that may start the run.
    bool readLine(const QString& line, qsizetype i)
    {
        const QString kind = line.left(2);
        if (kind == QLatin1String("//") || kind == QLatin1String("CI"))
            return false;
        if (kind == QLatin1String("MD")) {
            readTarget(line, i);
            return false;
        }
        if (kind == QLatin1String("DW")) {
            bool ok = false;
            m_width = line.mid(2).trimmed().toInt(&ok);
            if (!ok || (m_width != 8 && m_width != 16 && m_width != 32))
                Refuse(i, QStringLiteral("the data width is not 8, 16 or 32"));
            return false;
        }
        if (kind == QLatin1String("S0"))
            startSection(line, i);
        else if (kind == QLatin1String("S1") || kind == QLatin1String("S2") || kind == QLatin1String("S3"))
            startRecords(kind, i);
        else
            Refuse(i, QStringLiteral("the line is of no known kind"));
        return true;
    }

    // A target: the quoted hardware text and, after the comma, the device.
    void readTarget(const QString& line, qsizetype i)
    {
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        if (comma < 0)
            return;
        const qsizetype q1 = line.indexOf(QLatin1Char('"'), 2);
        const qsizetype q2 = q1 < 0 ? -1 : line.indexOf(QLatin1Char('"'), q1 + 1);
        if (q2 < 0)
            Refuse(i, QStringLiteral("the target has no quoted hardware text"));
        const QString hardware = line.mid(q1 + 1, q2 - q1 - 1);
        const QString device = line.mid(comma + 1);
        const bool more = !m_hardwareList.isEmpty();
        m_hardwareList += (more ? QStringLiteral("|") : QString()) + hardware;
        m_deviceList += (more ? QStringLiteral("|") : QString()) + device;
        m_lastHardware = hardware;
    }

    // The header record: a new section, named by the header's text (a key
    // of its own after the first), of the width given or its name's.
    void startSection(const QString& line, qsizetype i)
    {
        if (!ValidRecord(line))
            Refuse(i, QStringLiteral("the header record is not valid"));
        m_headerSeen = true;
        if (m_sectionDone) {
            m_key += QLatin1Char('1');
            m_sectionDone = false;
        }
        m_current = std::make_shared<clsFile>();
        m_current->TagName = HeaderText(line);
        if (m_width == 0)
            m_width = m_current->TagName.contains(QLatin1String("ZKR2")) ? 8 : 16;
        m_current->SetNumberOfBits(m_width);
        if (!m_lastHardware.isEmpty())
            m_current->AddTargets(m_hardwareList, m_deviceList);
        m_read.Add(m_current, m_key);
    }

    // The first data record: the section's record kind and terminator.
    void startRecords(const QString& kind, qsizetype i)
    {
        m_recordsSeen = true;
        m_addressDigits = AddressDigits(kind);
        if (!m_current)
            Refuse(i, QStringLiteral("a data record comes before the header record"));
        m_current->strFileType = kind;
        m_current->strFileTerminator = TerminatorOf(kind);
    }

    // The data run from the record at index first to the section's
    // terminator, in blocks of consecutive addresses; the index after the
    // terminator.
    qsizetype readDataRun(qsizetype first)
    {
        m_tables = &m_current->Definitiontables();
        m_blocks = nullptr;
        m_expected = 0x7FFFFFFF;
        m_pending = 0;
        qsizetype j = first;
        for (;; ++j) {
            if (j >= m_lines.size())
                Refuse(j, QStringLiteral("the file ends before the terminator record"));
            const QString& record = m_lines[j];
            const QString type = record.left(2);
            if (type == m_current->strFileTerminator) {
                if (!ValidRecord(record))
                    Refuse(j + 1, QStringLiteral("the terminator record is not valid"));
                break;
            }
            if (type != m_current->strFileType)
                Refuse(j + 1, QStringLiteral("a %1 record in a %2 section").arg(type, m_current->strFileType));
            readDataRecord(record, j + 1);
        }
        endSection();
        return j + 1;
    }

    // One data record (line its number): its words join the open block, or
    // start one of their own where their address does not follow on.
    void readDataRecord(const QString& record, qsizetype line)
    {
        if (!ValidRecord(record))
            Refuse(line, QStringLiteral("the record is not valid (count, digits or checksum)"));
        const int wordBytes = m_width / 8;
        const long count = RecordCount(record);
        const long long address = record.mid(4, m_addressDigits).toLongLong(nullptr, 16);
        const long dataBytes = count - (m_addressDigits / 2 + 1);
        // A record that ends in part of a word would lose its last
        // byte: the file is refused rather than flashed short.
        if (dataBytes % wordBytes != 0)
            Refuse(line, QStringLiteral("the record ends in part of a %1-bit word").arg(m_width));
        const long words = dataBytes / wordBytes;
        bool oddStart = false;
        if (address != m_expected)
            oddStart = startBlock(address);
        m_pending += words + (oddStart ? 1 : 0);
        QString data = record.mid(4 + m_addressDigits, words * 2 * wordBytes);
        if (oddStart)
            data.prepend(QStringLiteral("FF"));
        m_blocks->Add(data);
        m_expected = address + words;
    }

    // Closes the open block at its length (an odd one of 8-bit words padded)
    // and starts one at address (a section whose blocks start on even
    // addresses from the word before); true when it starts so.
    bool startBlock(long long address)
    {
        if (m_pending != 0) {
            if (m_pending % 2 != 0 && m_width == 8) {
                m_blocks->Add(QStringLiteral("FF"));
                m_tables->SetLength(m_pending + 1);
            } else {
                m_tables->SetLength(m_pending);
            }
            m_pending = 0;
        }
        const bool oddStarts = m_current->TagName.contains(QLatin1String("ZKR2"));
        const bool oddStart = oddStarts && (address % 2) != 0;
        m_tables->Add(static_cast<long>(oddStart ? address - 1 : address));
        if (m_blocks)
            m_blocks->Compress();
        m_blocks = &m_tables->Datablocks(m_tables->Count() - 1);
        return oddStart;
    }

    // The terminator: the last block closed, the section parsed (but a ZNR
    // one), and what came before it forgotten for the next section.
    void endSection()
    {
        if (m_pending != 0)
            m_tables->SetLength(m_pending);
        m_blocks->Compress();
        if (!m_current->TagName.startsWith(QLatin1String("ZNR")))
            m_current->ParseFile();
        m_headerSeen = false;
        m_recordsSeen = false;
        m_sectionDone = true;
        m_width = 0;
        m_hardwareList.clear();
        m_deviceList.clear();
        m_lastHardware.clear();
    }

    const QStringList& m_lines;
    QString m_key;
    bool m_sectionDone = false;
    bool m_headerSeen = false;
    bool m_recordsSeen = false;
    int m_width = 0;
    QString m_hardwareList;
    QString m_deviceList;
    QString m_lastHardware;
    int m_addressDigits = 4;
    std::shared_ptr<clsFile> m_current;
    colFiles m_read;
    // The data run being read.
    colDefTables* m_tables = nullptr;
    colDataBlocks* m_blocks = nullptr;
    long long m_expected = 0x7FFFFFFF;
    long m_pending = 0;
};

} // namespace

long ReadFirmwareText(const QByteArray& text, const QString& fileKey, colFiles& files)
{
    const QStringList lines = FirmwareLines(text);
    FirmwareText reader(lines, fileKey);
    try {
        reader.ReadAll();
    } catch (const FormatFault& fault) {
        // Reported by the file's refusal: its line and reason become the component's last error.
        return RefuseFile(fileKey, fault.line, fault.reason);
    } catch (const plat::VbError& e) {
        // Reported by the file's refusal: the failure's text becomes the component's last error.
        return RefuseFile(fileKey, 0, e.description());
    }
    if (!reader.SectionDone())
        return RefuseFile(fileKey, 0, QStringLiteral("the file holds no complete section"));
    // Only a file read without fault joins the set.
    for (const auto& file : reader.Sections())
        files.Add(file, file->Name);
    SetLastError(0);
    return 0;
}

long ReadFirmwareFile(const QString& path, colFiles& files)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return RefuseFile(path, 0, QStringLiteral("the file cannot be read: ") + file.errorString());
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return RefuseFile(path, 0, QStringLiteral("the file cannot be read: ") + file.errorString());
    file.close();
    return ReadFirmwareText(text, path, files);
}

} // namespace quelm
