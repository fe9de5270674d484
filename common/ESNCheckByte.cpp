/*
 * Packs the two codes and the low 24 bits of the serial number into five bytes and runs them bit
 * by bit through an 8-bit register.
 */
#include "common/ESNCheckByte.h"

#include <array>

namespace app {

uint8_t CalcESNCheckByte(uint8_t manufacturersCode, uint8_t modelCode, int32_t serialNumber)
{
    const auto serial = static_cast<uint32_t>(serialNumber);
    const std::array<uint8_t, 5> block{manufacturersCode, modelCode, static_cast<uint8_t>(serial >> 16),
                                       static_cast<uint8_t>(serial >> 8), static_cast<uint8_t>(serial)};
    uint8_t reg = kESNCheckInitial;
    for (const uint8_t byte : block) {
        for (int bit = 7; bit >= 0; --bit) {
            const bool in = ((byte >> bit) & 1) != 0;
            // Read before the shift below drops this bit.
            const bool out = (reg & 0x80) != 0;
            reg = static_cast<uint8_t>(reg << 1);
            if (in != out)
                reg ^= kESNCheckFeedback;
        }
    }
    // Five zero bytes leave the register at 0x00, so they give 0x55.
    return static_cast<uint8_t>(reg ^ kESNCheckFinal);
}

} // namespace app
