// Lock bytes in, read-only and frozen pages and the note lines out, for the
// static lock bytes, the dynamic lock page, CFGLCK and memory cut short.
#include "tagtext/LockText.h"

#include "tags/tests/TagImage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct PageBytes {
    int page;
    Bytes bytes;
};

// Zero pages, with the given pages set.
Bytes Memory(int pages, const std::vector<PageBytes>& set)
{
    Bytes memory(static_cast<std::size_t>(pages) * 4, 0x00);
    for (const PageBytes& p : set)
        std::copy(p.bytes.begin(), p.bytes.end(), memory.begin() + p.page * 4);
    return memory;
}

using Runs = std::vector<std::pair<int, int>>;

std::vector<int> PagesOf(const Runs& runs)
{
    std::vector<int> pages;
    for (const auto& [first, last] : runs)
        for (int page = first; page <= last; ++page)
            pages.push_back(page);
    return pages;
}

std::vector<int> Picked(const LockMap& map, bool PageLock::*field)
{
    std::vector<int> pages;
    for (std::size_t page = 0; page < map.pages.size(); ++page)
        if (map.pages[page].*field)
            pages.push_back(static_cast<int>(page));
    return pages;
}

struct LockCase {
    const char* name;
    int kindPages; // 0: no kind
    Bytes memory;
    Runs locked;
    Runs frozen;
    std::vector<std::string> notes;
};

const Bytes NtagCc = {0xE1, 0x10, 0x12, 0x00};

void Check(const LockCase& c)
{
    SCOPED_TRACE(c.name);
    const TagKind* kind = c.kindPages == 0 ? nullptr : TagKindOfSize(c.kindPages);
    ASSERT_EQ(kind == nullptr, c.kindPages == 0);
    const LockMap map = DecodeLocks(kind, TagMemory(c.memory));
    EXPECT_EQ(map.pages.size(), c.memory.size() / 4);
    EXPECT_EQ(Picked(map, &PageLock::locked), PagesOf(c.locked));
    EXPECT_EQ(Picked(map, &PageLock::frozen), PagesOf(c.frozen));
    QStringList notes;
    for (const std::string& note : c.notes)
        notes << QString::fromStdString(note);
    EXPECT_EQ(LockNotes(map), notes);
}

TEST(LockNotes, StaticLockBytesLockAndFreezePagesThreeToFifteen)
{
    const LockCase cases[] = {
        {"blank Ultralight",
         16,
         Memory(16, {}),
         {{0, 1}},
         {{0, 1}},
         {"Static lock 00 00: no pages locked", "OTP bits: 00 00 00 00 (0 of 32 set)"}},
        {"L7..L-OTP",
         16,
         Memory(16, {{2, {0, 0, 0xF8, 0x00}}}),
         {{0, 1}, {3, 7}},
         {{0, 1}},
         {"Static lock F8 00: pages 3-7 locked", "OTP bits: 00 00 00 00 (0 of 32 set)"}},
        {"every block-lock bit, L-OTP",
         16,
         Memory(16, {{2, {0, 0, 0x0F, 0x00}}}),
         {{0, 1}, {3, 3}},
         {{0, 1}, {3, 15}},
         {"Static lock 0F 00: page 3 locked; block-locked: OTP, 4-9, 10-15",
          "OTP bits: 00 00 00 00 (0 of 32 set)"}},
        {"L4, BL9-4, L8 and L15",
         16,
         Memory(16, {{2, {0, 0, 0x12, 0x81}}}),
         {{0, 1}, {4, 4}, {8, 8}, {15, 15}},
         {{0, 1}, {4, 9}},
         {"Static lock 12 81: pages 4, 8, 15 locked; block-locked: 4-9",
          "OTP bits: 00 00 00 00 (0 of 32 set)"}},
        {"BL15-10 alone, L10..L15",
         16,
         Memory(16, {{2, {0, 0, 0x04, 0xFC}}}),
         {{0, 1}, {10, 15}},
         {{0, 1}, {10, 15}},
         {"Static lock 04 FC: pages 10-15 locked; block-locked: 10-15",
          "OTP bits: 00 00 00 00 (0 of 32 set)"}},
        {"BL-OTP alone",
         16,
         Memory(16, {{2, {0, 0, 0x01, 0x00}}}),
         {{0, 1}},
         {{0, 1}, {3, 3}},
         {"Static lock 01 00: no pages locked; block-locked: OTP",
          "OTP bits: 00 00 00 00 (0 of 32 set)"}},
        {"bytes 0-1 of page 2 play no part",
         16,
         Memory(16, {{2, {0xFF, 0xFF, 0x00, 0x00}}}),
         {{0, 1}},
         {{0, 1}},
         {"Static lock 00 00: no pages locked", "OTP bits: 00 00 00 00 (0 of 32 set)"}},
        {"OTP bits counted",
         16,
         Memory(16, {{3, {0x80, 0x00, 0x01, 0x03}}}),
         {{0, 1}},
         {{0, 1}},
         {"Static lock 00 00: no pages locked", "OTP bits: 80 00 01 03 (4 of 32 set)"}},
        {"no kind: static bytes only, past page 15 nothing",
         0,
         Memory(45, {{2, {0, 0, 0x08, 0x01}}, {3, NtagCc}, {0x28, {0xFF, 0xFF, 0xFF, 0}}}),
         {{0, 1}, {3, 3}, {8, 8}},
         {{0, 1}},
         {"Static lock 08 01: pages 3, 8 locked",
          "Page 3 holds a capability container: E1 10 12 00"}},
    };
    for (const LockCase& c : cases)
        Check(c);
}

TEST(LockNotes, DynamicLockBitsCoverTheirGroupsUpToTheLockPage)
{
    const LockCase cases[] = {
        {"NTAG213 as delivered",
         45,
         Memory(45, {{3, NtagCc}, {0x28, {0, 0, 0, 0xBD}}, {0x2A, {0, 0x05, 0, 0}}}),
         {{0, 1}},
         {{0, 1}},
         {"Static lock 00 00: no pages locked", "Page 3 holds a capability container: E1 10 12 00",
          "Dynamic lock 00 00 00: no pages locked",
          "CFGLCK clear (ACCESS 00): pages 41-42 not locked"}},
        {"NTAG213 first bit",
         45,
         Memory(45, {{3, NtagCc}, {0x28, {0x01, 0, 0, 0}}}),
         {{0, 1}, {16, 17}},
         {{0, 1}},
         {"Static lock 00 00: no pages locked", "Page 3 holds a capability container: E1 10 12 00",
          "Dynamic lock 01 00 00: pages 16-17 locked",
          "CFGLCK clear (ACCESS 00): pages 41-42 not locked"}},
        {"NTAG213 last bit, every block-lock bit",
         45,
         Memory(45, {{3, NtagCc}, {0x28, {0x00, 0x08, 0x3F, 0}}}),
         {{0, 1}, {38, 39}},
         {{0, 1}, {16, 39}},
         {"Static lock 00 00: no pages locked", "Page 3 holds a capability container: E1 10 12 00",
          "Dynamic lock 00 08 3F: pages 38-39 locked; block-locked: 16-39",
          "CFGLCK clear (ACCESS 00): pages 41-42 not locked"}},
        {"NTAG213 block-lock bit 1 freezes lock bits 2 and 3",
         45,
         Memory(45, {{3, NtagCc}, {0x28, {0x05, 0x00, 0x02, 0}}}),
         {{0, 1}, {16, 17}, {20, 21}},
         {{0, 1}, {20, 23}},
         {"Static lock 00 00: no pages locked", "Page 3 holds a capability container: E1 10 12 00",
          "Dynamic lock 05 00 02: pages 16-17, 20-21 locked; block-locked: 20-23",
          "CFGLCK clear (ACCESS 00): pages 41-42 not locked"}},
        {"NTAG215 last group ends before the lock page",
         135,
         Memory(135, {{3, NtagCc}, {0x82, {0x80, 0x00, 0x00, 0}}}),
         {{0, 1}, {128, 129}},
         {{0, 1}},
         {"Static lock 00 00: no pages locked", "Page 3 holds a capability container: E1 10 12 00",
          "Dynamic lock 80 00 00: pages 128-129 locked",
          "CFGLCK clear (ACCESS 00): pages 131-132 not locked"}},
        {"NTAG216 first and fourteenth bits",
         231,
         Memory(231, {{3, NtagCc}, {0xE2, {0x01, 0x20, 0x00, 0}}}),
         {{0, 1}, {16, 31}, {224, 225}},
         {{0, 1}},
         {"Static lock 00 00: no pages locked", "Page 3 holds a capability container: E1 10 12 00",
          "Dynamic lock 01 20 00: pages 16-31, 224-225 locked",
          "CFGLCK clear (ACCESS 00): pages 227-228 not locked"}},
        // MF0ICU2, lock bytes 2 and 3 (page 0x28): byte 0 bits 5-7 lock
        // pages 28-31, 32-35, 36-39.
        {"Ultralight C E0 00: pages 28-39 locked, 16-27 writable",
         44,
         Memory(44, {{0x28, {0xE0, 0x00, 0x00, 0x00}}}),
         {{0, 1}, {28, 39}},
         {{0, 1}},
         {"Static lock 00 00: no pages locked", "OTP bits: 00 00 00 00 (0 of 32 set)",
          "Dynamic lock E0 00: pages 28-39 locked"}},
        // Byte 0 bit 0 is the block-lock bit of pages 16-27: it locks none.
        {"Ultralight C 01 00: lock bits of 16-27 frozen, no page locked",
         44,
         Memory(44, {{0x28, {0x01, 0x00, 0xFF, 0xFF}}}),
         {{0, 1}},
         {{0, 1}, {16, 27}},
         {"Static lock 00 00: no pages locked", "OTP bits: 00 00 00 00 (0 of 32 set)",
          "Dynamic lock 01 00: no pages locked; block-locked: 16-27"}},
        // Byte 1: bits 4-7 lock 0x29, 0x2A, 0x2B and the key pages (past
        // the readable pages); bits 0-3 freeze those lock bits.
        {"Ultralight C byte 1: counter and AUTH0 locked, AUTH1 frozen",
         44,
         Memory(44, {{0x28, {0x12, 0x34, 0x00, 0x00}}}),
         {{0, 1}, {16, 19}, {41, 42}},
         {{0, 1}, {28, 39}, {43, 43}},
         {"Static lock 00 00: no pages locked", "OTP bits: 00 00 00 00 (0 of 32 set)",
          "Dynamic lock 12 34: pages 16-19, 41-42 locked; block-locked: 28-39, 43"}},
        {"Ultralight EV1 41: second bit",
         41,
         Memory(41, {{0x24, {0x02, 0x00, 0x00, 0}}}),
         {{0, 1}, {18, 19}},
         {{0, 1}},
         {"Static lock 00 00: no pages locked", "OTP bits: 00 00 00 00 (0 of 32 set)",
          "Dynamic lock 02 00 00: pages 18-19 locked",
          "CFGLCK clear (ACCESS 00): pages 37-38 not locked"}},
    };
    for (const LockCase& c : cases)
        Check(c);
}

TEST(LockNotes, CfgLckMakesTheConfigurationPagesReadOnly)
{
    const LockCase cases[] = {
        {"NTAG213 ACCESS 40",
         45,
         Memory(45, {{3, NtagCc}, {0x2A, {0x40, 0x05, 0, 0}}}),
         {{0, 1}, {41, 42}},
         {{0, 1}, {41, 42}},
         {"Static lock 00 00: no pages locked", "Page 3 holds a capability container: E1 10 12 00",
          "Dynamic lock 00 00 00: no pages locked", "CFGLCK set (ACCESS 40): pages 41-42 locked"}},
        {"NTAG213 PROT alone",
         45,
         Memory(45, {{3, NtagCc}, {0x2A, {0x80, 0x05, 0, 0}}}),
         {{0, 1}},
         {{0, 1}},
         {"Static lock 00 00: no pages locked", "Page 3 holds a capability container: E1 10 12 00",
          "Dynamic lock 00 00 00: no pages locked",
          "CFGLCK clear (ACCESS 80): pages 41-42 not locked"}},
        {"Ultralight EV1 20 ACCESS C0",
         20,
         Memory(20, {{0x11, {0xC0, 0x05, 0, 0}}}),
         {{0, 1}, {16, 17}},
         {{0, 1}, {16, 17}},
         {"Static lock 00 00: no pages locked", "OTP bits: 00 00 00 00 (0 of 32 set)",
          "CFGLCK set (ACCESS C0): pages 16-17 locked"}},
        {"Ultralight C has no CFGLCK",
         44,
         Memory(44, {{0x2A, {0x40, 0x40, 0x40, 0x40}}}),
         {{0, 1}},
         {{0, 1}},
         {"Static lock 00 00: no pages locked", "OTP bits: 00 00 00 00 (0 of 32 set)",
          "Dynamic lock 00 00: no pages locked"}},
    };
    for (const LockCase& c : cases)
        Check(c);
}

// An incomplete read: the map ends where the memory does, and what lies
// past it is named, not decoded.
TEST(LockNotes, MemoryCutShortIsDecodedAsFarAsItGoes)
{
    const LockCase cases[] = {
        {"NTAG213, 20 pages",
         45,
         Memory(20, {{2, {0, 0, 0xF8, 0}}, {3, NtagCc}}),
         {{0, 1}, {3, 7}},
         {{0, 1}},
         {"Static lock F8 00: pages 3-7 locked", "Page 3 holds a capability container: E1 10 12 00",
          "Dynamic lock: page 40 not read", "Configuration lock: page 42 not read"}},
        {"NTAG213 up to CFG0",
         45,
         Memory(42, {{3, NtagCc}, {0x28, {0x01, 0, 0, 0}}}),
         {{0, 1}, {16, 17}},
         {{0, 1}},
         {"Static lock 00 00: no pages locked", "Page 3 holds a capability container: E1 10 12 00",
          "Dynamic lock 01 00 00: pages 16-17 locked", "Configuration lock: page 42 not read"}},
        {"three pages, lock bits past the memory",
         16,
         Memory(3, {{2, {0, 0, 0xF8, 0xFF}}}),
         {{0, 1}},
         {{0, 1}},
         {"Static lock F8 FF: pages 3-15 locked"}},
        {"two and a half pages", 16, Bytes(10, 0xFF), {{0, 1}}, {{0, 1}}, {}},
        {"nothing read", 16, Bytes{}, {}, {}, {}},
    };
    for (const LockCase& c : cases)
        Check(c);
}

} // namespace
