#pragma once
// The bytes of a firmware section: one definition table for each run of
// consecutive addresses, each with its start address, its length in words
// of the file's width and a growing byte buffer. The buffer is compressed
// once with zlib's compress when its table is complete, into a buffer no
// larger than the data (data that does not get smaller stays uncompressed),
// and is then read out in chunks, plain or compressed.

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace quelm {

class colDataBlocks {
public:
    colDataBlocks();

    // Appends the bytes of a hex text (two digits a byte). A text that is
    // not hex fails (type mismatch), and nothing is added.
    void Add(const QString& hex);
    // The byte at an index as two upper-case digits; 5 outside 0..Count-1.
    QString Item(long index) const;
    unsigned char ItemByte(long index) const;
    long Count() const { return m_count; }
    long CompressedCount() const { return m_compressedCount; }
    // Hex pairs of the held bytes, blank-separated.
    QString GetAllData() const;
    // The plain array: before Compress with its spare room, after it exactly
    // the bytes (and a zero pad byte when Count is odd).
    QByteArray data() const;
    // What the plain array can hold (0 while empty).
    long Capacity() const { return m_count == 0 ? 0 : m_capacity; }
    // Fails (5) on an empty buffer.
    void Compress();
    long ReadPosition() const { return m_readPosition; }
    void SetReadPosition(long p) { m_readPosition = p; }
    // The next chunk of at most maxLength bytes of the compressed stream or
    // the plain bytes; false when none is left. maxLength becomes the
    // chunk's length.
    bool GetNextChunk(long& maxLength, bool compressed, QByteArray& bytes);
    void Reserve(long size);

    const QByteArray& CompressedData() const { return m_compressed; }

private:
    void Grow(long capacity);

    QByteArray m_plain;    // the bytes held (m_count of them, plus a pad after Compress)
    long m_capacity = 513; // what the plain array can hold
    QByteArray m_compressed;
    long m_count = 0;
    long m_compressedCount = 0;
    long m_readPosition = 0;
    bool m_compressedOnce = false;
};

struct DataDefinition {
    QString Address; // decimal text of the start address (word address)
    long Length = 0; // words of the file's width, pads included
    std::shared_ptr<colDataBlocks> Datablocks;
};

class colDefTables {
public:
    colDefTables();
    // Appends a table; the result is always 0 (the new index is Count - 1).
    long Add(long startAddress);
    DataDefinition Item(long index) const;
    colDataBlocks& Datablocks(long index) const;
    QString Address(long index) const;
    long Length(long index) const;
    long Count() const { return m_count; }
    // The Length of the latest table.
    void SetLength(long length);
    // Room of the table array.
    long Room() const { return static_cast<long>(m_tables.size()); }

private:
    const DataDefinition& At(long index) const;

    std::vector<DataDefinition> m_tables;
    long m_count = 0;
};

} // namespace quelm
