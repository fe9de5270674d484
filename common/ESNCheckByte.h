#pragma once
// The check byte of a radio's electronic serial number, as the factory
// items carry it beside the manufacturer's code, the model code and the
// serial number. The programs and the simulated radio compute it with this
// one routine.

#include <cstdint>

namespace app {

// The constants of the check byte, in one place:
//  - block: five bytes, the manufacturer's code, the model code and the
//    serial number's bits 23 to 0, high byte first (bits above 23 are not
//    part of the block);
//  - loop: every bit of the block, bit 7 of byte 0 first, is shifted into
//    an 8-bit register that starts at kESNCheckInitial; when the bit
//    shifted out of the register differs from the incoming bit, the
//    register is combined (exclusive or) with kESNCheckFeedback;
//  - final step: the register combined with kESNCheckFinal.
inline constexpr uint8_t kESNCheckInitial = 0x00;
inline constexpr uint8_t kESNCheckFeedback = 0x07;
inline constexpr uint8_t kESNCheckFinal = 0x55;

uint8_t CalcESNCheckByte(uint8_t manufacturersCode, uint8_t modelCode, int32_t serialNumber);

} // namespace app
