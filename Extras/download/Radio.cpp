#include "Radio.h"

#include "State.h"

#include "common/HexText.h"
#include "platform/Error.h"

namespace quelm {

int32_t HexValue(const QString& text)
{
    if (text.isEmpty())
        return 0;
    uint32_t v = 0;
    if (!app::HexToUnsigned32(text, v))
        plat::Raise(plat::ErrNo::TypeMismatch);
    if (text.size() <= 4)
        return static_cast<int16_t>(static_cast<uint16_t>(v));
    return static_cast<int32_t>(v);
}

// ---- Flash blocks -------------------------------------------------------------

const clsFlashBlock* colFlashBlocks::BlockAt(int64_t address) const
{
    // 64-bit arithmetic: a block at the top of the address range does not
    // overflow.
    for (const Member& m : m_items) {
        const int64_t start = m.block->StartAddress;
        if (start <= address && address < start + m.block->Length)
            return m.block.get();
    }
    return nullptr;
}

int colFlashBlocks::FindBlock(int32_t addressInBlock) const
{
    const clsFlashBlock* b = BlockAt(addressInBlock);
    return b ? b->ID : -1;
}

long colFlashBlocks::IndexOf(const QString& key) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (!key.isEmpty() && m_items[i].key.compare(key, Qt::CaseInsensitive) == 0)
            return static_cast<long>(i);
    return -1;
}

clsFlashBlock& colFlashBlocks::Add(int16_t id, const QString& startAddress, const QString& length, const QString& key)
{
    auto block = std::make_unique<clsFlashBlock>();
    block->ID = id;
    block->StartAddress = HexValue(startAddress);
    block->Length = HexValue(length);
    if (!key.isEmpty() && IndexOf(key) >= 0)
        plat::Raise(457, QStringLiteral("This key is already associated with an element of this collection"));
    m_items.push_back({key, std::move(block)});
    return *m_items.back().block;
}

clsFlashBlock& colFlashBlocks::Item(long position)
{
    if (position < 1 || position > Count())
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    return *m_items[static_cast<size_t>(position - 1)].block;
}

clsFlashBlock& colFlashBlocks::Item(const QString& key)
{
    const long i = IndexOf(key);
    if (i < 0)
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    return *m_items[static_cast<size_t>(i)].block;
}

void colFlashBlocks::Remove(long position)
{
    if (position < 1 || position > Count())
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    m_items.erase(m_items.begin() + (position - 1));
}

void colFlashBlocks::Remove(const QString& key)
{
    const long i = IndexOf(key);
    if (i < 0)
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    m_items.erase(m_items.begin() + i);
}

// ---- Configurations -----------------------------------------------------------

clsConfiguration& colConfigurations::Add(const QString& data, const QString&)
{
    // Product words up to the first "0000" word from which at least the word
    // and 12 more characters remain; without one, all but the last 12
    // characters.
    qsizetype fields = -1;
    qsizetype productEnd = -1;
    for (qsizetype i = 0; i < data.size(); i += 4) {
        if (data.mid(i, 4) == QLatin1String("0000") && data.size() - i >= 16) {
            productEnd = i;
            fields = i + 4;
            break;
        }
    }
    if (productEnd < 0) {
        productEnd = data.size() - 12;
        fields = productEnd;
    }
    if (productEnd < 0)
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    auto c = std::make_unique<clsConfiguration>();
    for (qsizetype i = 0; i < productEnd; i += 4) {
        const int32_t code = HexValue(data.mid(i, 4));
        if (code < 0 || code > 255)
            plat::Raise(plat::ErrNo::InvalidProcedureCall);
        c->ProductID += QChar(code);
    }
    const QString address = data.mid(fields, 8);
    const QString status = data.mid(fields + 8, 4);
    if (address.size() != 8 || status.size() != 4)
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    c->ConfigurationAddress = HexValue(address);
    c->Status = HexValue(status);
    const QString rest = data.mid(fields + 12);
    if (!rest.isEmpty()) {
        if (rest.size() < 4)
            plat::Raise(plat::ErrNo::InvalidProcedureCall);
        c->NetWorkID = static_cast<uint8_t>(HexValue(rest.left(2)));
        c->DeviceID = static_cast<uint8_t>(HexValue(rest.mid(2, 2)));
    }
    m_items.push_back(std::move(c));
    return *m_items.back();
}

clsConfiguration& colConfigurations::Item(long position)
{
    if (position < 1 || position > Count())
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    return *m_items[static_cast<size_t>(position - 1)];
}

const clsConfiguration& colConfigurations::Item(long position) const
{
    return const_cast<colConfigurations*>(this)->Item(position);
}

void colConfigurations::Remove(long position)
{
    if (position < 1 || position > Count())
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    m_items.erase(m_items.begin() + (position - 1));
}

bool colConfigurations::AllConfigNetworksZero() const
{
    for (const auto& c : m_items)
        if (c->NetWorkID != 0)
            return false;
    return true;
}

clsRadio::clsRadio()
    : m_blocks(std::make_shared<colFlashBlocks>())
    , m_configurations(std::make_shared<colConfigurations>())
{
}

} // namespace quelm
