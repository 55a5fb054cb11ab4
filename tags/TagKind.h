// The chips of the Ultralight family this tool knows, told apart by their
// size in pages alone (the board has no GET_VERSION), and the role each page
// plays on each of them.
//
//   kind                      pages  user pages  dynamic lock  configuration
//   MIFARE Ultralight         16     4-15        none          none
//   MIFARE Ultralight EV1     20     4-15        none          0x10-0x11, PWD 0x12, PACK 0x13
//   MIFARE Ultralight EV1     41     4-35        0x24          0x25-0x26, PWD 0x27, PACK 0x28
//   NTAG203                   42     4-39        0x28          counter 0x29
//   MIFARE Ultralight C       44     4-39        0x28          counter 0x29, AUTH0-1 0x2A-0x2B
//                                                              (key 0x2C-0x2F, never readable)
//   NTAG213                   45     4-39        0x28          0x29-0x2A, PWD 0x2B, PACK 0x2C
//   NTAG215                   135    4-129       0x82          0x83-0x84, PWD 0x85, PACK 0x86
//   NTAG216                   231    4-225       0xE2          0xE3-0xE4, PWD 0xE5, PACK 0xE6
//
// "pages" counts the pages a READ can reach: a READ from the page past them
// is refused. Password and PACK pages are read, as zeros; the Ultralight C's
// key pages are past its readable pages.
//
// An Ultralight C read-protected from page 0x2A (AUTH0 2Ah, AUTH1 bit 0
// clear) answers READs exactly as an NTAG203 does: pages 00h-29h, the READ
// of 29h rolling over to 00h, every READ from 2Ah on refused. Its size alone
// cannot tell the two, so the 42-page kind is named as both.
#pragma once

#include "tags/TagMemory.h"

#include <span>
#include <string>
#include <vector>

enum class PageRole {
    SerialNumber,        // pages 0 and 1 (with BCC0)
    InternalLock,        // page 2: BCC1, internal byte, static lock bytes
    Otp,                 // page 3 of a chip that has OTP bytes there
    CapabilityContainer, // page 3 of an NTAG (and of any tag formatted for NDEF)
    UserData,
    DynamicLock,
    Configuration,  // CFG0/CFG1 of NTAG and EV1
    Password,       // PWD
    Pack,           // PACK and its RFUI bytes
    Counter,        // the Ultralight C's 16-bit counter
    Authentication, // the Ultralight C's AUTH0/AUTH1
    Key,            // the Ultralight C's 3DES key (write-only)
    Unknown,        // past the end of a known layout
};

// How the dynamic lock page's bits are laid out.
enum class DynamicLocks {
    None,
    // NTAG21x and EV1: bytes 0 and 1 a lock bit for each pagesPerLockBit
    // pages from page 16 on, up to the lock page; with blockLockByte, bit n of
    // byte 2 freezes lock bits 2n and 2n+1.
    PerBit,
    // MIFARE Ultralight C: byte 0 locks pages 16-39 four pages a bit, among
    // two block-lock bits; byte 1 covers the pages past the lock page.
    UltralightC,
};

// How a kind guards its pages.
enum class Protection {
    None,
    Ev1Password,  // MIFARE Ultralight EV1: AUTH0 in CFG0 byte 3, ACCESS in CFG1 byte 0
    NtagPassword, // NTAG21x: as EV1, ACCESS with the NFC counter bits
    TripleDes,    // MIFARE Ultralight C: AUTH0 page 0x2A, AUTH1 page 0x2B
};

struct TagKind {
    const char* name;         // "NTAG215", "MIFARE Ultralight EV1"
    int pages;                // readable pages, 0 to pages - 1
    int userEnd;              // one past the last user data page
    int dynamicLockPage;      // -1: none
    int pagesPerLockBit;      // pages each dynamic lock bit makes read-only, from page 16 on
    bool blockLockByte;       // byte 2 of the dynamic lock page freezes lock bits, two a bit
    bool capabilityContainer; // page 3 is a capability container as delivered
    DynamicLocks dynamicLocks;
    int memoryPages; // pages of the chip, readable or not (the Ultralight C's key pages)
    Protection protection;
    // The pages of a larger kind that, read-protected from this kind's size
    // on, answers every READ as this kind does (the NTAG203's 44: an
    // Ultralight C with AUTH0 2Ah); 0 for none.
    int protectedLookalike = 0;
};

// Every known kind, by ascending size: the candidate sizes of the size probe.
std::span<const TagKind> TagKinds();
// The kind of that size, or nullptr.
const TagKind* TagKindOfSize(int pages);
// "NTAG215 (135 pages)", "MIFARE Ultralight (16 pages)", "NTAG203 (42
// pages), or MIFARE Ultralight C read-protected from page 0x2A", or, for a
// size no kind has, "Type 2 tag, 43 pages".
std::string TagKindName(int pages);
// The role of a page on a tag of the given kind, up to its memoryPages.
// Without a kind (nullptr), pages 0-3 are taken as the Ultralight's and the
// rest as user data.
// pageThree: the bytes of page 3 as read, or nullptr; with E1 in byte 0 a
// page 3 of OTP bytes counts as a capability container.
PageRole RoleOfPage(const TagKind* kind, int page, const unsigned char* pageThree = nullptr);
// The same with page 3 as memory holds it, if it does.
PageRole RoleOfPage(const TagKind* kind, int page, const TagMemory& memory);
// Whether a READ gives the page's content: false for password, PACK and key
// pages (read as zeros, or not at all) and for pages past the kind's
// readable pages. Without a kind every page counts as readable.
bool PageReadable(const TagKind* kind, int page);
// The pages of `pages` whose content a READ gives, in their order: what
// Compare may call different.
std::vector<int> ReadableOnly(const TagKind* kind, const std::vector<int>& pages);
// "serial number", "internal/lock", "OTP", "capability container",
// "user data", "dynamic lock", "configuration", "password", "PACK",
// "counter", "authentication", "3DES key", "unknown".
const char* PageRoleName(PageRole role);
