#pragma once

// MIFARE Ultralight memory: 16 pages of 4 bytes, with the chip's write rules.
//
//   page 0   SN0 SN1 SN2 BCC0      BCC0 = 0x88 ^ SN0 ^ SN1 ^ SN2   read-only
//   page 1   SN3 SN4 SN5 SN6                                       read-only
//   page 2   BCC1 INT LOCK0 LOCK1  BCC1 = SN3 ^ SN4 ^ SN5 ^ SN6
//   page 3   OTP                   bits are ORed in, never cleared
//   4..15    user data
//
// Lock0 bits, high to low: L7 L6 L5 L4 L-OTP BL15-10 BL9-4 BL-OTP.
// Lock1 bits, high to low: L15 .. L8.
// Ln makes page n read-only (L-OTP: page 3). The block-lock bits freeze lock
// bits: BL-OTP the L-OTP bit, BL9-4 the bits L9..L4, BL15-10 the bits
// L15..L10. A write to page 2 ORs its bytes 2 and 3 into the lock bytes
// (frozen bits stay as they are) and leaves bytes 0 and 1.
//
// The lock bytes in memory change at once (a read shows them); the locking
// itself is latched by Latch(), which the card calls at each REQA/WUPA that
// wakes it, as the chip does.

#include "sim/Bytes.h"

#include <array>
#include <cstdint>

namespace sim {

class UltralightMemory {
public:
    static constexpr int PageCount = 16;
    static constexpr int PageSize = 4;
    static constexpr std::uint8_t InternalByte = 0x48;

    enum class Result { Ok, Nak };

    // Fresh memory for a 7-byte UID: serial number pages, zero lock and OTP
    // bytes, zero user pages. The locks are latched.
    explicit UltralightMemory(BytesView uid7);

    // READ 0x30: the four pages from page on, wrapping from 15 to 0.
    Result Read(int page, std::array<std::uint8_t, 16>& out) const;
    // Compatibility write 0xA0: the first 4 bytes of the 16-byte block.
    Result Write(int page, BytesView data4);

    // Takes over the lock bits in memory (REQA/WUPA).
    void Latch();
    bool PageLocked(int page) const; // by the latched lock bits

    // Direct access for setting up tests and demos; no rules apply.
    std::array<std::uint8_t, PageSize> Page(int page) const;
    void SetPage(int page, BytesView data4);
    const std::array<std::uint8_t, PageCount * PageSize>& Raw() const { return bytes_; }

private:
    std::array<std::uint8_t, PageCount * PageSize> bytes_{};
    std::uint16_t latchedLocks_ = 0;     // bit n: page n read-only
    std::uint8_t latchedBlockLocks_ = 0; // Lock0 bits 0..2
};

} // namespace sim
