// The simulated chips against their datasheets (tests/support/Type2Datasheets.h):
// what a READ gives as delivered and at the end of memory, which pages read
// as zeros or not at all, and what each lock bit does to later writes.
#include "sim/Card.h"
#include "sim/tests/BoardTestSupport.h"
#include "tests/support/Type2Datasheets.h"

#include <algorithm>
#include <optional>
#include <string>

namespace sim::test {
namespace {

const Bytes Uid = Hex("04 11 22 33 44 55 66");

class Chip {
public:
    explicit Chip(const datasheet::Kind& kind) : card_(MakeCard(*CardKindFromKey(kind.simKey), Uid))
    {
        Activate();
    }

    // An RF reset and a full activation: lock bits in memory are latched anew.
    void Activate()
    {
        card_.OnRfReset();
        ASSERT_TRUE(card_.OnRequest(false));
        for (int level = 1; level <= CascadeLevels(card_.Profile()); ++level)
            ASSERT_TRUE(card_.OnSelect(level, LevelBytes(card_.Profile(), level)).has_value());
    }

    // The 16 bytes of a READ, or nothing for a NAK (the card is activated again).
    std::optional<std::array<std::uint8_t, 16>> Read(int page)
    {
        std::array<std::uint8_t, 16> out{};
        if (card_.OnRead(page, out) == Card::Answer::Ok)
            return out;
        Activate();
        return std::nullopt;
    }

    bool Write(int page, const std::array<std::uint8_t, 4>& data)
    {
        if (card_.OnWrite(page, data) == Card::Answer::Ok)
            return true;
        Activate();
        return false;
    }

    const UltralightMemory& Memory() const { return *card_.Ultralight(); }

private:
    Card card_;
};

class ChipFromDatasheet : public ::testing::TestWithParam<datasheet::Kind> {};

std::string Id(const ::testing::TestParamInfo<datasheet::Kind>& info)
{
    std::string id = info.param.simKey;
    std::replace(id.begin(), id.end(), '-', '_');
    return id;
}

bool Contains(const std::vector<int>& pages, int page)
{
    return std::find(pages.begin(), pages.end(), page) != pages.end();
}

TEST_P(ChipFromDatasheet, AsDeliveredAndAtTheEndOfMemory)
{
    const datasheet::Kind& d = GetParam();
    Chip chip(d);
    for (const datasheet::PageDefault& p : d.defaults) {
        SCOPED_TRACE("page " + std::to_string(p.page));
        const auto read = chip.Read(p.page);
        ASSERT_TRUE(read.has_value());
        EXPECT_TRUE(std::equal(p.bytes.begin(), p.bytes.begin() + p.count, read->begin()));
    }
    for (const datasheet::Rollover& r : d.rollovers) {
        SCOPED_TRACE("READ from " + std::to_string(r.from));
        const auto read = chip.Read(r.from);
        ASSERT_TRUE(read.has_value());
        for (std::size_t i = 0; i < 4; ++i) {
            const int page = r.pages[i];
            const auto expected = Contains(d.zeroPages, page) ? std::array<std::uint8_t, 4>{}
                                                              : chip.Memory().Page(page);
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), read->begin() + 4 * i))
                << "page " << page;
        }
    }
    EXPECT_FALSE(chip.Read(d.pages).has_value()) << "READ of the page past the end";
    EXPECT_TRUE(chip.Read(d.pages - 1).has_value());
}

TEST_P(ChipFromDatasheet, PasswordPackAndKeyPagesAreWrittenButNotReadBack)
{
    const datasheet::Kind& d = GetParam();
    Chip chip(d);
    for (int page : d.zeroPages) {
        EXPECT_TRUE(chip.Write(page, {0x12, 0x34, 0x56, 0x78})) << page;
        const auto read = chip.Read(page);
        ASSERT_TRUE(read.has_value()) << page;
        EXPECT_TRUE(std::all_of(read->begin(), read->begin() + 4, [](auto b) { return b == 0; }))
            << page;
    }
    for (int page : d.unreadablePages) {
        EXPECT_TRUE(chip.Write(page, {0x12, 0x34, 0x56, 0x78})) << page;
        EXPECT_FALSE(chip.Read(page).has_value()) << page;
    }
}

TEST_P(ChipFromDatasheet, UserPagesAreWritable)
{
    const datasheet::Kind& d = GetParam();
    Chip chip(d);
    for (int page : {d.userFirst, d.userLast}) {
        ASSERT_TRUE(chip.Write(page, {0xA1, 0xB2, 0xC3, 0xD4})) << page;
        const auto read = chip.Read(page);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(SpacedHex(BytesView(read->data(), 4)), "A1 B2 C3 D4");
    }
}

// A lock bit, once latched, makes its pages refuse writes. A block-lock bit
// makes later lock bits for its pages have no effect. An RFUI bit leaves
// every user page writable.
TEST_P(ChipFromDatasheet, EachLockBitDoesWhatItsDatasheetSays)
{
    const datasheet::Kind& d = GetParam();
    std::vector<datasheet::LockBit> bits = datasheet::StaticBits;
    bits.insert(bits.end(), d.dynamicBits.begin(), d.dynamicBits.end());
    for (const datasheet::LockBit& b : bits) {
        SCOPED_TRACE("page " + std::to_string(b.page) + " byte " + std::to_string(b.byte) + " bit "
                     + std::to_string(b.bit));
        Chip chip(d);
        std::array<std::uint8_t, 4> lock{};
        lock[static_cast<std::size_t>(b.byte)] = std::uint8_t(1u << b.bit);
        ASSERT_TRUE(chip.Write(b.page, lock));
        chip.Activate();
        const bool rfui = b.first > b.last;
        if (rfui) {
            for (int page = d.userFirst; page <= d.userLast; ++page)
                EXPECT_TRUE(chip.Write(page, {0x5A, 0x5A, 0x5A, 0x5A})) << page;
            continue;
        }
        if (b.blockLock) {
            // Every lock bit of the group asked for; the frozen ones stay clear.
            const bool statics = b.page == 2;
            std::array<std::uint8_t, 4> all{};
            all[statics ? 2 : 0] = 0xFF;
            all[statics ? 3 : 1] = 0xFF;
            ASSERT_TRUE(chip.Write(b.page, all));
            chip.Activate();
        }
        for (int page = b.first; page <= b.last; ++page)
            EXPECT_EQ(chip.Write(page, {0x01, 0x00, 0x00, 0x00}), b.blockLock) << page;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ChipFromDatasheet, ::testing::ValuesIn(datasheet::Kinds), Id);

} // namespace
} // namespace sim::test
