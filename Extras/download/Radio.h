#pragma once
// What the component knows of the attached radio between two exchanges: the
// blocks of its flash memory and the configurations (code components) stored
// in it. The collections keep 1-based positions and optional text keys.

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace quelm {

class clsFlashBlock {
public:
    int32_t Length = 0;       // bytes
    int32_t StartAddress = 0; // first flash address
    int16_t ID = 0;           // the radio's number for the block
};

class colFlashBlocks {
public:
    // The ID of the first block holding the address; -1 when none does.
    int FindBlock(int32_t addressInBlock) const;
    // The first block holding the address, or null.
    const clsFlashBlock* BlockAt(int64_t address) const;
    // Start and length as hex text without prefix (up to four digits: a
    // signed 16-bit value, five to eight: a signed 32-bit value). A text
    // that is not hex, or a duplicate key, fails (plat::VbError).
    clsFlashBlock& Add(int16_t id, const QString& startAddress, const QString& length, const QString& key = {});
    clsFlashBlock& Item(long position);         // from 1
    clsFlashBlock& Item(const QString& key);
    long Count() const { return static_cast<long>(m_items.size()); }
    void Remove(long position);
    void Remove(const QString& key);
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    struct Member {
        QString key;
        std::unique_ptr<clsFlashBlock> block;
    };
    std::vector<Member> m_items;
    long IndexOf(const QString& key) const;
};

class clsConfiguration {
public:
    int32_t Status = 0;
    int32_t ConfigurationAddress = 0;
    QString ProductID;
    int NetWorkID = 0;
    int DeviceID = 0;
    QString MemoryDeviceID;
    bool blnCanBeErased = false;
    QString ComponentType;
    QString HardwareString;
};

class colConfigurations {
public:
    // A configuration read from one configuration record in hex text; the
    // key is not used. A text that is not hex, a character code above 255
    // or fields shorter than their size fail (plat::VbError).
    clsConfiguration& Add(const QString& data, const QString& key = {});
    clsConfiguration& Item(long position); // from 1
    const clsConfiguration& Item(long position) const;
    long Count() const { return static_cast<long>(m_items.size()); }
    void Remove(long position);
    bool AllConfigNetworksZero() const;
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<std::unique_ptr<clsConfiguration>> m_items;
};

class clsRadio {
public:
    clsRadio();
    colFlashBlocks& FlashBlocks() { return *m_blocks; }
    void SetFlashBlocks(std::shared_ptr<colFlashBlocks> blocks) { m_blocks = std::move(blocks); }
    colConfigurations& Configurations() { return *m_configurations; }
    void SetConfigurations(std::shared_ptr<colConfigurations> c) { m_configurations = std::move(c); }

private:
    std::shared_ptr<colFlashBlocks> m_blocks;
    std::shared_ptr<colConfigurations> m_configurations;
};

// Hex text read as a signed value: up to four digits 16-bit, up to eight
// 32-bit; an empty text is 0. Fails (type mismatch) for a text that is not
// hex or has more than eight digits.
int32_t HexValue(const QString& text);

} // namespace quelm
