#pragma once
// Firmware files: text files of Motorola S-records with comment lines ("//",
// "CI"), target lines ("MD" "hardware", device ID) and data-width lines
// ("DW" 8, 16 or 32). One file may hold several sections, each from an S0
// header record to its terminator; each section becomes one clsFile with
// its definition tables (one per run of consecutive addresses) and its tag.
//
// Every S-record is checked: its byte count must match the hex pairs on
// the line and its checksum must hold; a file with a corrupted record, an
// unknown line kind, an invalid data width or no complete section is
// refused with error 34.

#include "DataBlocks.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace quelm {

// The marker of the tag inside the data of a 16-bit section ("*/iBbbEl/*").
inline const QString kTagMarker = QStringLiteral("2A2F69426262456C2F2A");

class clsFile {
public:
    clsFile();

    QString Name;
    QString TagName;
    QString strFileType;       // "S1", "S2", "S3"
    QString strFileTerminator; // "S9", "S8", "S7"
    bool Downloaded = false;

    long CountTargets() const { return m_countTargets; }
    void SetCountTargets(long n) { m_countTargets = n; }
    int intNumberOfBits() const { return m_bits; }
    // 8, 16 or 32; any other width sets the last error 34.
    void SetNumberOfBits(int bits);
    int DigitsPerWord() const { return m_digitsPerWord; }
    QString ZeroWord() const { return m_zeroWord; }
    colDefTables& Definitiontables() { return *m_tables; }
    const colDefTables& Definitiontables() const { return *m_tables; }

    QString Hardware(long index) const;
    long DeviceID(long index) const;
    void AddTarget(const QString& hardware, long deviceId);
    // Replaces the target list from "|"-separated lists.
    void AddTargets(const QString& hardwareList, const QString& deviceIdList);

    // The tag search: the text behind the marker in the section's data.
    void ParseFile();

    // Tag-search steps (positions are byte offsets into the data).
    long FindWord(const QByteArray& data, const QString& patternHex, long start) const;
    bool MatchPattern(const QByteArray& data, long position, const QString& patternHex) const;
    QString ReadTag(long position, const QByteArray& data) const;

private:
    long m_countTargets = 0;
    std::vector<std::pair<QString, long>> m_targets;
    int m_bits = 0;
    int m_digitsPerWord = 0;
    QString m_zeroWord;
    std::unique_ptr<colDefTables> m_tables;
};

class colFiles {
public:
    // Sets the file's Name to the key and replaces an older file of that key.
    void Add(std::shared_ptr<clsFile> file, const QString& key);
    clsFile& Item(long position); // from 1
    clsFile& Item(const QString& key);
    std::shared_ptr<clsFile> Shared(const QString& key) const;
    long Count() const { return static_cast<long>(m_items.size()); }
    void Remove(long position);
    void Remove(const QString& key);
    bool Exists(const QString& key) const;
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    long IndexOf(const QString& key) const;
    std::vector<std::shared_ptr<clsFile>> m_items;
};

// Reads a firmware file into files (keys: the path, then the path with "1"
// appended for each later section). Sets and returns the last error: 0 when
// the file holds at least one complete section, 34 otherwise (sections read
// before the fault stay in files).
long ReadFirmwareFile(const QString& path, colFiles& files);
// The same over text already read (the reader of the file and the fuzz
// target share it).
long ReadFirmwareText(const QByteArray& text, const QString& key, colFiles& files);

// True when the line is a well-formed S-record: hex pairs after the type,
// a byte count equal to the pairs that follow it, and a checksum that
// makes the bytes sum to FF.
bool ValidRecord(const QString& line);

} // namespace quelm
