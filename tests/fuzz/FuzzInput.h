#pragma once

#include "protocol/ByteBuffer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// Takes typed values off the front of a fuzz input; zeros once it is used up.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Empty() const { return pos_ >= size_; }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint16_t Word() { return static_cast<std::uint16_t>(Byte() << 8 | Byte()); }
    ByteBuffer Chunk(std::size_t count)
    {
        const std::size_t n = std::min(count, size_ - std::min(pos_, size_));
        ByteBuffer out(data_ + pos_, data_ + pos_ + n);
        pos_ += n;
        return out;
    }
    ByteBuffer Rest() { return Chunk(size_); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};
