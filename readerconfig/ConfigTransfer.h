#pragma once

// The transfers of the reader's configuration image, over the reader's
// commands and nothing else: the whole read, the UID list write and the
// display-line write. They return what they read or whether they stored it
// and report their progress as they go; showing either is the caller's part.

#include "protocol/ByteBuffer.h"
#include "protocol/ConfigImage.h"

#include <array>
#include <functional>
#include <optional>

class ReaderCommands;

// Percent of the transfer done: 0 as it begins, then after every step (a UID
// slot, a display-line byte). May be empty.
using TransferProgress = std::function<void(int percent)>;

// The six display lines in the order the read goes through them.
inline constexpr std::array<ConfigImage::Address, 6> DisplayLineReadOrder{
    ConfigImage::CardPollingLine1,  ConfigImage::CardPollingLine2, ConfigImage::UnauthorizedLine1,
    ConfigImage::UnauthorizedLine2, ConfigImage::AuthorizedLine1,  ConfigImage::AuthorizedLine2};

struct DisplayLineRead {
    ConfigImage::Address address = 0; // of the line's first byte
    ByteBuffer text;                  // the bytes whose reads succeeded, in line order
    // The second look at the first byte: true for the default-text mark;
    // empty when that read failed.
    std::optional<bool> defaultText;
};

struct ConfigRead {
    // False: a UID byte could not be read and the read stopped there; the
    // slots hold what was read before it, everything after is left as made.
    bool uidListComplete = false;
    // The bytes each slot shows: none for a free slot, four, or all eight
    // behind the cascade tag.
    std::array<ByteBuffer, ConfigImage::SlotCount> uids;
    std::array<DisplayLineRead, DisplayLineReadOrder.size()> lines; // in DisplayLineReadOrder
    bool modeActive = false;                                        // the flag read as 0xA5
};

// The whole image: every byte of every UID slot (progress after each slot),
// then character k of all six lines before character k + 1 of any, then
// each line's first byte again, then the mode flag, then 0xF3. A failed UID
// byte ends the read at once, before anything else is sent; a failed later
// read only leaves its byte out.
ConfigRead ReadConfiguration(ReaderCommands& reader, const TransferProgress& progress);

// Only the ten UID slots, as the whole read reads them (progress after each
// slot), without the control code. False at the first failed read: the
// slots after it are left as they were.
bool ReadUidSlots(ReaderCommands& reader, std::array<ByteBuffer, ConfigImage::SlotCount>& uids,
                  const TransferProgress& progress);

// The content of one UID slot to be written: nullopt for a free slot (eight
// 0xFF), else the UID's bytes from byte 0 (at most eight are written).
using UidSlot = std::optional<ByteBuffer>;

// Writes all ten slots, slot 0 first (progress after each), then sends 0xF3.
// False at the first failed write, which ends the transfer without 0xF3.
using UidSlots = std::array<UidSlot, ConfigImage::SlotCount>;
bool WriteUidList(ReaderCommands& reader, const UidSlots& uidSlots,
                  const TransferProgress& progress);

// Sixteen bytes from firstAddress: the text's bytes, padded with spaces
// (progress after each byte). False at the first failed write.
bool WriteDisplayLine(ReaderCommands& reader, ConfigImage::Address firstAddress, ByteView text,
                      const TransferProgress& progress);
