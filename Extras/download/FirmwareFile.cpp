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

long ReadFirmwareText(const QByteArray& text, const QString& fileKey, colFiles& files)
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

    QString key = fileKey;
    bool sectionDone = false;
    bool headerSeen = false;
    bool recordsSeen = false;
    int width = 0;
    QString hardwareList;
    QString deviceList;
    QString lastHardware;
    int addressDigits = 4;
    std::shared_ptr<clsFile> current;
    // The sections are gathered apart and join the set only when the whole
    // file was read: a refused file leaves nothing behind.
    colFiles read;

    try {
        qsizetype i = 0;
        while (i < lines.size()) {
            const QString line = lines[i++];
            if (line.isEmpty())
                continue;
            const QString kind = line.left(2);
            if (kind == QLatin1String("//") || kind == QLatin1String("CI")) {
                continue;
            } else if (kind == QLatin1String("MD")) {
                const qsizetype comma = line.indexOf(QLatin1Char(','));
                if (comma >= 0) {
                    const qsizetype q1 = line.indexOf(QLatin1Char('"'), 2);
                    const qsizetype q2 = q1 < 0 ? -1 : line.indexOf(QLatin1Char('"'), q1 + 1);
                    if (q2 < 0)
                        Refuse(i, QStringLiteral("the target has no quoted hardware text"));
                    const QString hardware = line.mid(q1 + 1, q2 - q1 - 1);
                    const QString device = line.mid(comma + 1);
                    const bool more = !hardwareList.isEmpty();
                    hardwareList += (more ? QStringLiteral("|") : QString()) + hardware;
                    deviceList += (more ? QStringLiteral("|") : QString()) + device;
                    lastHardware = hardware;
                }
                continue;
            } else if (kind == QLatin1String("DW")) {
                bool ok = false;
                width = line.mid(2).trimmed().toInt(&ok);
                if (!ok || (width != 8 && width != 16 && width != 32))
                    Refuse(i, QStringLiteral("the data width is not 8, 16 or 32"));
                continue;
            } else if (kind == QLatin1String("S0")) {
                if (!ValidRecord(line))
                    Refuse(i, QStringLiteral("the header record is not valid"));
                headerSeen = true;
                if (sectionDone) {
                    key += QLatin1Char('1');
                    sectionDone = false;
                }
                current = std::make_shared<clsFile>();
                current->TagName = HeaderText(line);
                if (width == 0)
                    width = current->TagName.contains(QLatin1String("ZKR2")) ? 8 : 16;
                current->SetNumberOfBits(width);
                if (!lastHardware.isEmpty())
                    current->AddTargets(hardwareList, deviceList);
                read.Add(current, key);
            } else if (kind == QLatin1String("S1") || kind == QLatin1String("S2") || kind == QLatin1String("S3")) {
                recordsSeen = true;
                addressDigits = AddressDigits(kind);
                if (!current)
                    Refuse(i, QStringLiteral("a data record comes before the header record"));
                current->strFileType = kind;
                current->strFileTerminator = TerminatorOf(kind);
            } else {
                Refuse(i, QStringLiteral("the line is of no known kind"));
            }
            if (!(recordsSeen && headerSeen))
                continue;

            // A data run: from this record to the section's terminator.
            colDefTables& tables = current->Definitiontables();
            const bool oddStarts = current->TagName.contains(QLatin1String("ZKR2"));
            const int wordBytes = width / 8;
            long long expected = 0x7FFFFFFF;
            long pending = 0;
            colDataBlocks* blocks = nullptr;
            qsizetype j = i - 1;
            for (;; ++j) {
                if (j >= lines.size())
                    Refuse(j, QStringLiteral("the file ends before the terminator record"));
                const QString& record = lines[j];
                const QString type = record.left(2);
                if (type == current->strFileTerminator) {
                    if (!ValidRecord(record))
                        Refuse(j + 1, QStringLiteral("the terminator record is not valid"));
                    break;
                }
                if (type != current->strFileType)
                    Refuse(j + 1, QStringLiteral("a %1 record in a %2 section").arg(type, current->strFileType));
                if (!ValidRecord(record))
                    Refuse(j + 1, QStringLiteral("the record is not valid (count, digits or checksum)"));
                const long count = RecordCount(record);
                const long long address = record.mid(4, addressDigits).toLongLong(nullptr, 16);
                const long dataBytes = count - (addressDigits / 2 + 1);
                // A record that ends in part of a word would lose its last
                // byte: the file is refused rather than flashed short.
                if (dataBytes % wordBytes != 0)
                    Refuse(j + 1, QStringLiteral("the record ends in part of a %1-bit word").arg(width));
                const long words = dataBytes / wordBytes;
                bool oddStart = false;
                if (address != expected) {
                    if (pending != 0) {
                        if (pending % 2 != 0 && width == 8) {
                            blocks->Add(QStringLiteral("FF"));
                            tables.SetLength(pending + 1);
                        } else {
                            tables.SetLength(pending);
                        }
                        pending = 0;
                    }
                    oddStart = oddStarts && (address % 2) != 0;
                    tables.Add(static_cast<long>(oddStart ? address - 1 : address));
                    if (blocks)
                        blocks->Compress();
                    blocks = &tables.Datablocks(tables.Count() - 1);
                }
                pending += words + (oddStart ? 1 : 0);
                QString data = record.mid(4 + addressDigits, words * 2 * wordBytes);
                if (oddStart)
                    data.prepend(QStringLiteral("FF"));
                blocks->Add(data);
                expected = address + words;
            }
            if (pending != 0)
                tables.SetLength(pending);
            blocks->Compress();
            if (!current->TagName.startsWith(QLatin1String("ZNR")))
                current->ParseFile();
            headerSeen = false;
            recordsSeen = false;
            sectionDone = true;
            width = 0;
            hardwareList.clear();
            deviceList.clear();
            lastHardware.clear();
            i = j + 1;
        }
    } catch (const FormatFault& fault) {
        return RefuseFile(fileKey, fault.line, fault.reason);
    } catch (const plat::VbError& e) {
        return RefuseFile(fileKey, 0, e.description());
    }
    if (!sectionDone)
        return RefuseFile(fileKey, 0, QStringLiteral("the file holds no complete section"));
    // Only a file read without fault joins the set.
    for (const auto& file : read)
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
