// The bytes that put an NDEF message on a Type 2 tag: an NDEF Message TLV
// and a Terminator from page 4, padded to whole pages.
#pragma once

#include "tags/Ndef.h"

#include <string>
#include <vector>

enum NdefWriteError {
    NdefWriteOk = 0,
    NdefWriteNotFormatted = -1, // the capability container is not E1
    NdefWriteReadOnly = -2,     // its write access is not 0
    NdefWriteDoesNotFit = -3,   // TLV and Terminator exceed the data area
    NdefWriteBadLanguage = -4,  // a language code empty or over 63 bytes
};

struct NdefImage {
    int error = NdefWriteOk;
    TagMemory pages;        // written from page 4 on
    std::size_t needed = 0; // bytes of the TLVs, also when they do not fit
};

// The image for a data area of cc.dataAreaSize bytes: the caller limits that
// to the tag's user memory (NdefContent::dataAreaEnd). An empty message is
// the empty NDEF Message TLV (length 0) of a freshly formatted tag.
NdefImage BuildMessageImage(const CapabilityContainer& cc,
                            const std::vector<std::uint8_t>& message);
// One URI or Text record (tags/NdefCompose.h composes the others).
NdefImage BuildUriImage(const CapabilityContainer& cc, const std::string& uri);
NdefImage BuildTextImage(const CapabilityContainer& cc, const std::string& text,
                         const std::string& language);

// Page 3 of a blank tag formatted for NDEF: version 1.0, read/write.
std::vector<std::uint8_t> BlankCapabilityContainer(std::size_t dataAreaSize);
