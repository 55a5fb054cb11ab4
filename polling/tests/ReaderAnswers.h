#pragma once

#include "link/FrameExchange.h"
#include "protocol/ByteBuffer.h"

#include <cstdint>
#include <vector>

// Answer frames as the reader sends them, for scripted exchanges.
struct TestCard {
    ByteBuffer atqa;        // 2 bytes, first on air first
    ByteBuffer uid;         // the bytes the answer carries, padded to 8
    std::uint8_t uidLength; // as the reader reports it
    std::uint8_t sak;
};

inline ByteBuffer StatusOnly(std::uint8_t status)
{
    return {0xA5, status, 0x00};
}

inline ByteBuffer Ack()
{
    return StatusOnly(0x00);
}

// A5 00 0C, ATQA[2], UID[8], UID length, SAK.
inline ByteBuffer ActivationAnswer(const TestCard& card)
{
    ByteBuffer frame{0xA5, 0x00, 0x0C, card.atqa.at(0), card.atqa.at(1)};
    for (std::size_t i = 0; i < 8; ++i)
        frame.push_back(i < card.uid.size() ? card.uid[i] : 0x00);
    frame.push_back(card.uidLength);
    frame.push_back(card.sak);
    return frame;
}

inline const TestCard Mifare1K{{0x04, 0x00}, {0x1A, 0x2B, 0x3C, 0x4D}, 4, 0x08};
inline const TestCard Ultralight{{0x44, 0x00}, {0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}, 7, 0x00};
inline const TestCard Mifare4K{{0x02, 0x00}, {0xDE, 0xAD, 0xBE, 0xEF}, 4, 0x18};

// The command byte of each request frame written.
inline std::vector<std::uint8_t> CommandsOf(const std::vector<ByteBuffer>& writes)
{
    std::vector<std::uint8_t> commands;
    for (const ByteBuffer& w : writes)
        commands.push_back(w.size() > 1 ? w[1] : 0xFF);
    return commands;
}
