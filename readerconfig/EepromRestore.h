#pragma once

// A backup image back into the reader's EEPROM: the plan (the file's size
// checked, the reader's contents read, what differs counted) with its
// refusals, then the write of the differing bytes. Both front ends ask the
// user between the two.

#include "readerconfig/EepromTransfer.h"

#include <cstdint>

class ReaderCommands;

enum class RestoreRefusal {
    None,           // the plan is ready: differing bytes to write
    WrongSize,      // the file is not EepromSize bytes; the reader was not asked
    ReadFailed,     // reading the reader's contents failed at failedAt
    NothingToWrite, // the reader holds the image already
};

struct RestorePlan {
    RestoreRefusal refusal = RestoreRefusal::WrongSize;
    std::uint64_t fileSize = 0;
    ConfigImage::Address failedAt = 0;
    ByteBuffer current; // the reader's contents (when read)
    ByteBuffer wanted;  // the file's bytes (when the size is right)
    int differing = 0;
};

// fileSize: the file's whole size, which may be more than the bytes read.
RestorePlan PlanEepromRestore(ReaderCommands& reader, std::uint64_t fileSize, ByteView file,
                              const TransferProgress& progress);

// The plan's differing bytes written and read back (WriteEepromDifferences).
EepromTransfer RunEepromRestore(ReaderCommands& reader, const RestorePlan& plan,
                                const TransferProgress& progress);
