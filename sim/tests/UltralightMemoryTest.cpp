#include "sim/UltralightMemory.h"
#include "sim/tests/BoardTestSupport.h"

#include <ostream>
#include <vector>

namespace sim::test {
namespace {

using Result = UltralightMemory::Result;

// One step on the memory: a write (expecting its result) or a latch.
struct Step {
    int page = -1; // -1: Latch()
    std::string_view data;
    Result expected = Result::Ok;
};

constexpr Step Latch{-1, "", Result::Ok};

struct LockCase {
    const char* name;
    std::vector<Step> steps;
    int page;                 // then read this page
    std::string_view content; // and expect these 4 bytes
};

class LockAndOtp : public ::testing::TestWithParam<LockCase> {};

// Test listings name the case instead of dumping its bytes.
void PrintTo(const LockCase& c, std::ostream* os)
{
    *os << c.name;
}

TEST_P(LockAndOtp, WritesAndContent)
{
    UltralightMemory memory(Hex("04 11 22 33 44 55 66"));
    int index = 0;
    for (const Step& step : GetParam().steps) {
        if (step.page < 0)
            memory.Latch();
        else
            EXPECT_EQ(memory.Write(step.page, Hex(step.data)), step.expected)
                << "step " << index << ", page " << step.page;
        ++index;
    }
    const auto page = memory.Page(GetParam().page);
    EXPECT_EQ(SpacedHex(page), SpacedHex(Hex(GetParam().content)));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, LockAndOtp,
    ::testing::Values(
        LockCase{"SerialNumberPagesReadOnly",
                 {{0, "00 00 00 00", Result::Nak}, {1, "00 00 00 00", Result::Nak}},
                 0,
                 "04 11 22 BF"},
        LockCase{"Page2KeepsBccAndInternalByte", {{2, "00 00 00 00"}}, 2, "44 48 00 00"},
        LockCase{"Page2OrsLockBytes", {{2, "FF FF 10 01"}, {2, "00 00 20 80"}}, 2, "44 48 30 81"},
        LockCase{"LockBitsNeverClear", {{2, "00 00 F8 FF"}, {2, "00 00 00 00"}}, 2, "44 48 F8 FF"},
        LockCase{"OtpIsOred", {{3, "01 00 00 F0"}, {3, "02 00 80 0F"}}, 3, "03 00 80 FF"},
        LockCase{
            "OtpBitsNeverReturnToZero", {{3, "FF FF FF FF"}, {3, "00 00 00 00"}}, 3, "FF FF FF FF"},
        LockCase{"DataPageOverwritten", {{4, "11 22 33 44"}, {4, "00 01 02 03"}}, 4, "00 01 02 03"},
        LockCase{"L4BeforeLatchStillWritable",
                 {{2, "00 00 10 00"}, {4, "AA BB CC DD"}},
                 4,
                 "AA BB CC DD"},
        LockCase{"L4AfterLatchReadOnly",
                 {{4, "AA BB CC DD"}, {2, "00 00 10 00"}, Latch, {4, "00 00 00 00", Result::Nak}},
                 4,
                 "AA BB CC DD"},
        LockCase{"L4LeavesPage5Writable",
                 {{2, "00 00 10 00"}, Latch, {5, "01 02 03 04"}},
                 5,
                 "01 02 03 04"},
        LockCase{"L7LocksPage7",
                 {{2, "00 00 80 00"}, Latch, {7, "01 02 03 04", Result::Nak}},
                 7,
                 "00 00 00 00"},
        LockCase{"L8LocksPage8",
                 {{2, "00 00 00 01"}, Latch, {8, "01 02 03 04", Result::Nak}},
                 8,
                 "00 00 00 00"},
        LockCase{"L15LocksPage15",
                 {{2, "00 00 00 80"}, Latch, {15, "01 02 03 04", Result::Nak}, {14, "01 02 03 04"}},
                 15,
                 "00 00 00 00"},
        LockCase{"LOtpLocksOtp",
                 {{3, "01 00 00 00"}, {2, "00 00 08 00"}, Latch, {3, "02 00 00 00", Result::Nak}},
                 3,
                 "01 00 00 00"},
        LockCase{"BlockLock9To4FreezesL4",
                 {{2, "00 00 02 00"}, Latch, {2, "00 00 10 02"}, Latch, {4, "01 02 03 04"}},
                 2,
                 "44 48 02 00"},
        LockCase{"BlockLock9To4LeavesL10",
                 {{2, "00 00 02 00"}, Latch, {2, "00 00 00 04"}},
                 2,
                 "44 48 02 04"},
        LockCase{"BlockLock15To10FreezesL10ToL15",
                 {{2, "00 00 04 00"}, Latch, {2, "00 00 00 FF"}},
                 2,
                 "44 48 04 03"},
        LockCase{"BlockLockOtpFreezesLOtp",
                 {{2, "00 00 01 00"}, Latch, {2, "00 00 08 00"}, Latch, {3, "01 00 00 00"}},
                 2,
                 "44 48 01 00"},
        LockCase{"BlockLockBeforeLatchFreezesNothing",
                 {{2, "00 00 02 00"}, {2, "00 00 10 00"}},
                 2,
                 "44 48 12 00"},
        LockCase{"PageAbove15Refused", {{16, "01 02 03 04", Result::Nak}}, 15, "00 00 00 00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UltralightMemory, FreshMemoryLayout)
{
    const UltralightMemory memory(Hex("04 A1 B2 C3 D4 E5 F6"));
    // BCC0 = 88^04^A1^B2 = 9F; BCC1 = C3^D4^E5^F6 = 04.
    EXPECT_EQ(SpacedHex(memory.Raw()), "04 A1 B2 9F C3 D4 E5 F6 04 48 00 00 00 00 00 00 "
                                       "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                       "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                       "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
}

struct ReadCase {
    int page;
    std::vector<int> pages; // the pages the 16 bytes come from
};

class ReadWrap : public ::testing::TestWithParam<ReadCase> {};

// Test listings name the case instead of dumping its bytes.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << "page " << c.page;
}

TEST_P(ReadWrap, FourPagesModulo16)
{
    UltralightMemory memory(Hex("04 11 22 33 44 55 66"));
    for (int p = 4; p < 16; ++p)
        memory.SetPage(p, Bytes(4, static_cast<std::uint8_t>(p)));
    std::array<std::uint8_t, 16> out{};
    ASSERT_EQ(memory.Read(GetParam().page, out), Result::Ok);
    for (std::size_t i = 0; i < 4; ++i) {
        const auto page = memory.Page(GetParam().pages[i]);
        EXPECT_TRUE(std::equal(page.begin(), page.end(), out.begin() + 4 * i)) << "group " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, ReadWrap,
                         ::testing::Values(ReadCase{0, {0, 1, 2, 3}},
                                           ReadCase{12, {12, 13, 14, 15}},
                                           ReadCase{13, {13, 14, 15, 0}},
                                           ReadCase{14, {14, 15, 0, 1}},
                                           ReadCase{15, {15, 0, 1, 2}}));

TEST(UltralightMemory, ReadAbove15Refused)
{
    const UltralightMemory memory(Hex("04 11 22 33 44 55 66"));
    std::array<std::uint8_t, 16> out{};
    EXPECT_EQ(memory.Read(16, out), Result::Nak);
    EXPECT_EQ(memory.Read(255, out), Result::Nak);
}

// MF0ICU2 (Ultralight C) Rev. 3.3, 7.5.11 "Counter": a 16-bit one-way counter
// in the first two bytes of page 29h, 0000h when delivered. The first valid
// WRITE sets it to any value 0001h-FFFFh; every later one adds the lower
// nibble of the first data byte (the rest is ignored), taken over after the
// mandatory RF reset; an increment past FFFFh is refused with a NAK and
// leaves the counter; an increment by 0 is always possible.
struct CounterCase {
    const char* name;
    std::vector<Step> steps;
    std::string_view page29; // then page 29h reads these 4 bytes
};

class UltralightCCounter : public ::testing::TestWithParam<CounterCase> {};

void PrintTo(const CounterCase& c, std::ostream* os)
{
    *os << c.name;
}

TEST_P(UltralightCCounter, CountsUpOnly)
{
    UltralightMemory memory(*TagLayoutOf(CardKind::UltralightC), Hex("04 11 22 33 44 55 66"));
    int index = 0;
    for (const Step& step : GetParam().steps) {
        if (step.page < 0)
            memory.Latch();
        else
            EXPECT_EQ(memory.Write(step.page, Hex(step.data)), step.expected) << "step " << index;
        ++index;
    }
    EXPECT_EQ(SpacedHex(memory.Page(0x29)), SpacedHex(Hex(GetParam().page29)));
}

INSTANTIATE_TEST_SUITE_P(
    Datasheet, UltralightCCounter,
    ::testing::Values(
        CounterCase{"DeliveredAsZero", {}, "00 00 00 00"},
        CounterCase{
            "FirstWriteSetsAnyValueAfterTheReset", {{0x29, "34 12 00 00"}, Latch}, "34 12 00 00"},
        CounterCase{"NothingChangesBeforeTheReset", {{0x29, "34 12 00 00"}}, "00 00 00 00"},
        CounterCase{"LaterWritesAddTheLowNibbleOfByte0",
                    {{0x29, "10 00 00 00"}, Latch, {0x29, "F3 FF FF FF"}, Latch},
                    "13 00 00 00"},
        CounterCase{"ASmallerValueNeverLowersIt",
                    {{0x29, "00 80 00 00"}, Latch, {0x29, "01 00 00 00"}, Latch},
                    "01 80 00 00"},
        CounterCase{"IncrementPastFFFFhRefused",
                    {{0x29, "FE FF 00 00"},
                     Latch,
                     {0x29, "02 00 00 00", Result::Nak},
                     Latch,
                     {0x29, "01 00 00 00"},
                     Latch,
                     {0x29, "01 00 00 00", Result::Nak},
                     {0x29, "00 00 00 00"},
                     Latch},
                    "FF FF 00 00"}));

} // namespace
} // namespace sim::test
