#pragma once

// The reader's six display texts by the number the front ends give them
// (1 to 6: card polling, unauthorised card, authorised card, two lines
// each), and the store of one of them.

#include "protocol/ByteBuffer.h"
#include "protocol/ConfigImage.h"

#include <array>
#include <optional>

class ReaderCommands;

struct DisplayLine {
    ConfigImage::Address address; // of the line's first byte
    const char* name;
};

inline constexpr std::array<DisplayLine, 6> DisplayLines{{
    {ConfigImage::CardPollingLine1, "card polling, line 1"},
    {ConfigImage::CardPollingLine2, "card polling, line 2"},
    {ConfigImage::UnauthorizedLine1, "unauthorised card, line 1"},
    {ConfigImage::UnauthorizedLine2, "unauthorised card, line 2"},
    {ConfigImage::AuthorizedLine1, "authorised card, line 1"},
    {ConfigImage::AuthorizedLine2, "authorised card, line 2"},
}};

// Stores the line's bytes (DisplayLineBytesOf's, padded with spaces), or
// with nullopt the mark that hands the line back to the reader's own text;
// then sends the access-control code, as the window's writes end. False
// when a write failed.
bool StoreDisplayLine(ReaderCommands& reader, const DisplayLine& line,
                      const std::optional<ByteBuffer>& bytes);
