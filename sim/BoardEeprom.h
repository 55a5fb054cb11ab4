#pragma once

// The board's 512-byte EEPROM, erased (0xFF) when new. Its image file is in
// EepromImageFile.h.

#include "sim/Bytes.h"

#include <array>
#include <cstdint>

namespace sim {

class BoardEeprom {
public:
    static constexpr int Size = 512;
    static constexpr std::uint8_t Erased = 0xFF;

    BoardEeprom() { bytes_.fill(Erased); }

    // address: 0..511.
    std::uint8_t Read(int address) const { return bytes_[static_cast<std::size_t>(address)]; }
    void Write(int address, std::uint8_t value);
    void Fill(std::uint8_t value);

    const std::array<std::uint8_t, Size>& Image() const { return bytes_; }
    void SetImage(const std::array<std::uint8_t, Size>& image) { bytes_ = image; }

    // Counts every Write, so a host can tell when to save.
    std::uint64_t WriteCount() const { return writeCount_; }

private:
    std::array<std::uint8_t, Size> bytes_{};
    std::uint64_t writeCount_ = 0;
};

} // namespace sim
