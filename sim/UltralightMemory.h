#pragma once

// The memory of a chip of the Ultralight family, with the chip's write rules.
// The MIFARE Ultralight's own, 16 pages of 4 bytes:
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
//
// The larger chips (sim/TagLayout.h) add pages past 15: user pages, a dynamic
// lock page whose bytes are ORed in like the static ones, and configuration
// pages. The Ultralight C's page 0x29 holds a 16-bit one-way counter (byte 0
// low): the first write to it sets the counter, every later one adds the low
// nibble of its byte 0; the sum is taken over at the next wake-up (Latch()),
// and a write that would pass FFFFh is refused. A READ from a page past the readable pages (or from
// a read-protected page) is refused; one that runs past them wraps to page 0. Protection by AUTH0,
// PROT and CFGLCK follows the configuration bytes in memory at once.

#include "sim/Bytes.h"
#include "sim/TagLayout.h"

#include <array>
#include <cstdint>
#include <vector>

namespace sim {

class UltralightMemory {
public:
    static constexpr int PageCount = 16; // of the MIFARE Ultralight itself
    static constexpr int PageSize = 4;
    static constexpr std::uint8_t InternalByte = 0x48;

    enum class Result { Ok, Nak };

    // Fresh memory for a 7-byte UID: serial number pages, zero lock and OTP
    // bytes, zero user pages. The locks are latched.
    explicit UltralightMemory(BytesView uid7);
    // Fresh memory of the given chip: as above, plus page 3, the dynamic lock
    // bytes and the configuration pages as the chip is delivered.
    UltralightMemory(const TagLayout& layout, BytesView uid7);

    int Pages() const { return layout_->pages; } // of the chip, readable or not
    int ReadablePages() const { return layout_->readable; }
    const TagLayout& Layout() const { return *layout_; }

    // READ 0x30: the four pages from page on, wrapping from the last to 0.
    Result Read(int page, std::array<std::uint8_t, 16>& out) const;
    // Compatibility write 0xA0: the first 4 bytes of the 16-byte block.
    Result Write(int page, BytesView data4);

    // Takes over the lock bits in memory (REQA/WUPA).
    void Latch();
    bool PageLocked(int page) const; // by the latched lock bits

    // Direct access for setting up tests and demos; no rules apply.
    std::array<std::uint8_t, PageSize> Page(int page) const;
    void SetPage(int page, BytesView data4);
    const Bytes& Raw() const { return bytes_; }

    // The first page that needs authentication (Pages() when none does), and
    // whether reads of it need it too.
    struct Guard {
        int from;
        bool reads;
    };
    Guard Protection() const;

private:
    bool Hidden(int page) const;
    bool ConfigurationLocked(int page) const; // by CFGLCK
    std::vector<bool> LockedByMemory() const;
    void WriteDynamicLock(int at, BytesView data4);
    void WriteUltralightCLock(int at, BytesView data4);
    Result WriteUltralightCCounter(int at, BytesView data4);

    const TagLayout* layout_;
    Bytes bytes_;
    std::vector<bool> latchedLocks_;     // page n read-only
    std::uint8_t latchedBlockLocks_ = 0; // Lock0 bits 0..2
    // Byte 2 of the dynamic lock page; on the Ultralight C its bytes 0 and 1.
    std::uint16_t latchedDynamicBlockLocks_ = 0;
    // What the Ultralight C's counter gains at the next wake-up.
    std::uint32_t counterPending_ = 0;
};

} // namespace sim
