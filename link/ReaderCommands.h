#pragma once

#include "link/FrameExchange.h"
#include "protocol/ByteBuffer.h"

#include <cstdint>

class UsbLink;

// The reader's command set, one operation per command. Each returns the
// ReaderResult of its exchange unchanged and writes its outputs only on 0
// (ReadPages fills data whenever a valid full answer arrives). Output buffers
// smaller than the command needs are a caller error: LinkError, nothing sent.
class ReaderCommands {
public:
    explicit ReaderCommands(UsbLink& link) : link_(link) {}

    UsbLink& Link() { return link_; }

    // code: 0xF0, 0xF1 or 0xF3.
    ReaderResult SendControlCommand(std::uint8_t code);
    // 9 bits of the address travel: bit 8, then the low byte.
    ReaderResult ReadConfigByte(std::uint16_t address, std::uint8_t& value);
    ReaderResult WriteConfigByte(std::uint16_t address, std::uint8_t value);
    ReaderResult ResetRf();
    // code: 0x40, 0x41 or 0x42. atqa >= 2 bytes, uid >= 8 bytes. uidLength is
    // passed up as the reader sent it; callers clamp it to the 8 bytes of uid.
    ReaderResult ActivateCard(std::uint8_t code, ByteSpan atqa, ByteSpan uid,
                              std::uint8_t& uidLength, std::uint8_t& sak);
    // code: 0x26 (REQA) or 0x52 (WUPA). atqa >= 2 bytes.
    ReaderResult RequestCard(std::uint8_t code, ByteSpan atqa);
    // code: 0x93 or 0x95. uidPart >= 4 bytes.
    ReaderResult Anticollision(std::uint8_t code, ByteSpan uidPart);
    // code: 0x94 or 0x96; sends the first 4 bytes of uidPart.
    ReaderResult SelectCard(std::uint8_t code, ByteView uidPart, std::uint8_t& sak);
    ReaderResult HaltCard();
    // data >= 16 bytes: the four pages from page on.
    ReaderResult ReadPages(std::uint8_t page, ByteSpan data);
    // data >= 4 bytes, sent as the 16-byte compatibility write block.
    ReaderResult WritePage(std::uint8_t page, ByteView data);

private:
    UsbLink& link_;
};
