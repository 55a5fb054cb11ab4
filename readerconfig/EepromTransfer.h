#pragma once

// The reader's whole EEPROM as one image, for backups: read byte by byte,
// and written back where it differs, each write read back. Over the reader's
// commands and nothing else; showing progress or results is the caller's part.

#include "protocol/ByteBuffer.h"
#include "protocol/ConfigImage.h"
#include "readerconfig/ConfigTransfer.h"

class ReaderCommands;

// Bytes in the EEPROM and in a backup image file.
inline constexpr int EepromSize = 512;

struct EepromTransfer {
    bool ok = false;
    ConfigImage::Address failedAt = 0; // the address that failed (when !ok)
    ByteBuffer image;                  // the read: all 512 bytes when ok
    int written = 0;                   // the write: bytes written and read back
};

// Addresses 0 to 511 in order (progress every 1 %), then 0xF3. A failed read
// ends the transfer at once, without 0xF3, and leaves image empty.
EepromTransfer ReadEeprom(ReaderCommands& reader, const TransferProgress& progress);

// How many of the bytes differ (both images EepromSize long).
int CountDifferences(ByteView current, ByteView wanted);

// Writes every byte of wanted that differs from current, lowest address
// first, and reads each back; a write that fails or reads back otherwise
// ends the transfer there, without 0xF3 and with the rest left as it was.
// 0xF3 after the last write.
EepromTransfer WriteEepromDifferences(ReaderCommands& reader, ByteView current, ByteView wanted,
                                      const TransferProgress& progress);
