/*
 * Turns hex text into bytes, compresses them once and hands them out in chunks, with one buffer
 * for each run of addresses. The expected order is to open a table with colDefTables::Add, fill
 * its buffer through Datablocks, set its length, then call Compress and read with GetNextChunk.
 * The plain and the compressed stream share one read position, so it must be set back before the
 * other stream is read from its start.
 */
#include "DataBlocks.h"

#include "common/HexText.h"
#include "platform/Error.h"

#include <zlib.h>

#include <QStringList>

#include <algorithm>

namespace quelm {

colDataBlocks::colDataBlocks() { m_plain.reserve(513); }

void colDataBlocks::Grow(long capacity)
{
    m_capacity = capacity;
    // The array's real room grows geometrically, so filling a large table
    // does not copy it over and over; Capacity keeps the documented figure.
    if (m_plain.capacity() < capacity)
        m_plain.reserve(std::max<qsizetype>(capacity, m_plain.capacity() * 2));
}

// The text is decoded into a separate array first, so a bad digit raises before m_plain or m_count
// has changed.
void colDataBlocks::Add(const QString& hex)
{
    const qsizetype n = hex.size() / 2;
    QByteArray bytes(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i) {
        const int hi = app::HexDigitValue(hex[2 * i]);
        const int lo = app::HexDigitValue(hex[2 * i + 1]);
        if (hi < 0 || lo < 0)
            plat::Raise(plat::ErrNo::TypeMismatch);
        bytes[i] = static_cast<char>(hi << 4 | lo);
    }
    // Capacity() is 0 while nothing is held, so the first bytes always grow the buffer: 16 bytes
    // give Grow(0 + 16 + 513), a capacity of 529.
    if (m_count + n > Capacity())
        Grow(static_cast<long>(m_count + n + 513));
    m_plain.append(bytes);
    m_count += static_cast<long>(n);
}

QString colDataBlocks::Item(long index) const
{
    return QStringLiteral("%1").arg(ItemByte(index), 2, 16, QLatin1Char('0')).toUpper();
}

unsigned char colDataBlocks::ItemByte(long index) const
{
    // The limit is m_count and not the array's size, which keeps the pad byte added by Compress
    // out of reach.
    if (index < 0 || index >= m_count)
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    return static_cast<unsigned char>(m_plain[static_cast<qsizetype>(index)]);
}

QString colDataBlocks::GetAllData() const
{
    if (m_count == 0)
        return {};
    QStringList parts;
    parts.reserve(m_count);
    for (long i = 0; i < m_count; ++i)
        parts << Item(i);
    return parts.join(QLatin1Char(' '));
}

QByteArray colDataBlocks::data() const
{
    if (m_compressedOnce)
        return m_plain;
    // Before Compress the copy is filled with zeros up to m_capacity. The max keeps the resize
    // from cutting off held bytes.
    QByteArray all = m_plain;
    all.resize(std::max<qsizetype>(m_capacity, all.size()), '\0');
    return all;
}

void colDataBlocks::Compress()
{
    if (m_count == 0)
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    m_plain.resize(m_count);
    m_plain.squeeze();
    QByteArray work(m_count, Qt::Uninitialized);
    // The output room equals the input size, so zlib reports an error when the result would be
    // larger than the data.
    uLongf destLength = static_cast<uLongf>(m_count);
    const int rc = ::compress(reinterpret_cast<Bytef*>(work.data()), &destLength,
                              reinterpret_cast<const Bytef*>(m_plain.constData()), static_cast<uLong>(m_count));
    if (rc == Z_OK) {
        work.resize(static_cast<qsizetype>(destLength));
        // The compressed length is made even and the count includes the pad: 101 bytes become 102.
        if (work.size() % 2 != 0)
            work.append('\0');
        m_compressed = work;
        m_compressedCount = static_cast<long>(work.size());
    } else {
        // A count of -1 marks data that did not fit when compressed; 0 means that Compress has not
        // run.
        m_compressed.clear();
        m_compressedCount = -1;
    }
    // The pad goes into the array only. m_count keeps the true number of bytes.
    if (m_count % 2 != 0)
        m_plain.append('\0');
    m_capacity = static_cast<long>(m_plain.size());
    m_compressedOnce = true;
}

bool colDataBlocks::GetNextChunk(long& maxLength, bool compressed, QByteArray& bytes)
{
    const QByteArray& source = compressed ? m_compressed : m_plain;
    const long length = static_cast<long>(source.size());
    if (m_readPosition >= length || m_readPosition < 0)
        return false;
    // With 1000 bytes and a maxLength of 400, the calls give 400, 400 and 200 bytes, then false.
    // The last chunk lowers maxLength to 200, so a caller that reuses the variable must set it
    // again.
    const long n = std::min(maxLength, length - m_readPosition);
    if (n <= 0)
        return false;
    bytes = source.mid(m_readPosition, n);
    maxLength = n;
    m_readPosition += n;
    return true;
}

void colDataBlocks::Reserve(long size)
{
    if (size > m_count && size > m_capacity)
        Grow(size);
}

// ---- Definition tables --------------------------------------------------------

colDefTables::colDefTables() { m_tables.resize(201); }

long colDefTables::Add(long startAddress)
{
    // Keeps a free slot at m_count: the constructor makes 201, table 201 raises that to 401 and
    // table 401 to 601.
    if (m_count > 0 && m_count % 200 == 0)
        m_tables.resize(static_cast<size_t>(m_count) + 201);
    DataDefinition& t = m_tables[static_cast<size_t>(m_count)];
    t.Address = QString::number(startAddress);
    t.Length = 0;
    t.Datablocks = std::make_shared<colDataBlocks>();
    ++m_count;
    return 0;
}

const DataDefinition& colDefTables::At(long index) const
{
    // Slots past m_count exist but have a null Datablocks, which the accessor below would
    // dereference without this check.
    if (index < 0 || index >= m_count)
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    return m_tables[static_cast<size_t>(index)];
}

// The copy shares its byte buffer with the table, since Datablocks is a shared pointer.
DataDefinition colDefTables::Item(long index) const { return At(index); }

colDataBlocks& colDefTables::Datablocks(long index) const { return *At(index).Datablocks; }

QString colDefTables::Address(long index) const { return At(index).Address; }

long colDefTables::Length(long index) const { return At(index).Length; }

void colDefTables::SetLength(long length)
{
    if (m_count == 0)
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    // Only the latest table can be changed, so its length must be set before the next Add.
    m_tables[static_cast<size_t>(m_count - 1)].Length = length;
}

} // namespace quelm
