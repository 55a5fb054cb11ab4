// AUTH0, PROT, AUTH1 and CFGLCK on the simulated chips. This board cannot
// authenticate, so protected pages stay protected; each setting takes effect
// as soon as it is written (the strictest reading of the datasheets, so that
// a write order that works here works on every real tag).
//   NTAG213/215/216 8.5.7 "Configuration pages", 8.8 "Password verification
//   protection"; MF0ULX1 "Configuration pages", "Password verification
//   protection": AUTH0 (CFG0 byte 3) is the first protected page; PROT
//   (ACCESS bit 7) protects reads too; CFGLCK (ACCESS bit 6) makes CFG0 and
//   CFG1 read-only.
//   MF0ICU2 7.5.8: AUTH0 (2Ah byte 0, 03h-30h), AUTH1 (2Bh byte 0) bit 0 = 1
//   writes only, 0 reads and writes; 9.2 READ: a page at or past AUTH0 is
//   refused, a READ below it rolls over just before it.
#include "sim/Card.h"
#include "sim/tests/BoardTestSupport.h"

#include <optional>
#include <vector>

namespace sim::test {
namespace {

const Bytes Uid = Hex("04 11 22 33 44 55 66");

struct Step {
    enum Op { Write, Read } op;
    int page;
    std::string_view data; // Write: the bytes; Read: the first bytes expected
    bool ok;               // the chip answers (false: NAK)
};

struct ProtectionCase {
    const char* name;
    CardKind kind;
    std::vector<Step> steps; // in order, on one card, without a new activation
};

using S = Step;

const ProtectionCase Cases[] = {
    {"NTAG213 AUTH0 10h protects writes from page 10h on at once",
     CardKind::Ntag213,
     {{S::Write, 0x29, "04 00 00 10", true},
      {S::Write, 0x10, "11 11 11 11", false},
      {S::Write, 0x0F, "22 22 22 22", true},
      {S::Read, 0x10, "00 00 00 00", true},
      {S::Write, 0x2A, "80 05 00 00", false},
      {S::Write, 0x29, "04 00 00 FF", false}}},
    {"NTAG213 PROT then AUTH0: reads refused too, rolling over before AUTH0",
     CardKind::Ntag213,
     {{S::Write, 0x2A, "80 05 00 00", true},
      {S::Read, 0x10, "00 00 00 00", true},
      {S::Write, 0x29, "04 00 00 10", true},
      {S::Read, 0x10, "", false},
      {S::Read, 0x0F, "00 00 00 00 04 11 22 BF 33 44 55 66", true},
      {S::Read, 0x2C, "", false}}},
    {"NTAG213 CFGLCK makes CFG0 and CFG1 read-only",
     CardKind::Ntag213,
     {{S::Write, 0x2A, "40 05 00 00", true},
      {S::Write, 0x29, "04 00 00 10", false},
      {S::Write, 0x2A, "00 05 00 00", false},
      {S::Write, 0x2B, "12 34 56 78", true},
      {S::Write, 0x10, "33 33 33 33", true}}},
    {"NTAG216 AUTH0 past the user configuration protects nothing",
     CardKind::Ntag216,
     {{S::Write, 0xE3, "04 00 00 E7", true},
      {S::Write, 0xE4, "80 05 00 00", true},
      {S::Read, 0xE6, "00 00 00 00", true}}},
    {"Ultralight EV1 20 pages: AUTH0 08h",
     CardKind::UltralightEv1Small,
     {{S::Write, 0x10, "00 00 00 08", true},
      {S::Write, 0x08, "11 11 11 11", false},
      {S::Write, 0x07, "22 22 22 22", true},
      {S::Write, 0x11, "C0 05 00 00", false}}},
    {"Ultralight C AUTH0 10h with AUTH1 00h: reads and writes refused",
     CardKind::UltralightC,
     {{S::Write, 0x2A, "10 00 00 00", true},
      {S::Read, 0x10, "", false},
      {S::Read, 0x0E, "00 00 00 00 00 00 00 00 04 11 22 BF", true},
      {S::Write, 0x10, "11 11 11 11", false},
      {S::Write, 0x2B, "01 00 00 00", false},
      {S::Write, 0x0F, "22 22 22 22", true}}},
    {"Ultralight C AUTH1 bit 0 first: writes only",
     CardKind::UltralightC,
     {{S::Write, 0x2B, "01 00 00 00", true},
      {S::Write, 0x2A, "10 00 00 00", true},
      {S::Read, 0x10, "00 00 00 00", true},
      {S::Write, 0x10, "11 11 11 11", false},
      {S::Write, 0x2C, "00 00 00 00", false}}},
    {"Ultralight C AUTH0 30h: nothing protected, key pages writable",
     CardKind::UltralightC,
     {{S::Write, 0x2A, "30 00 00 00", true},
      {S::Write, 0x2C, "00 00 00 00", true},
      {S::Read, 0x28, "00 00 00 00 00 00 00 00 30 00 00 00 00 00 00 00", true}}},
};

TEST(Protection, TakesEffectAtOnceAsTheDatasheetsDescribe)
{
    for (const ProtectionCase& c : Cases) {
        SCOPED_TRACE(c.name);
        Card card(MakeCard(c.kind, Uid));
        const auto activate = [&card] {
            card.OnRfReset();
            ASSERT_TRUE(card.OnRequest(false));
            for (int level = 1; level <= CascadeLevels(card.Profile()); ++level)
                ASSERT_TRUE(card.OnSelect(level, LevelBytes(card.Profile(), level)).has_value());
        };
        activate();
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i + 1));
            bool ok = false;
            if (step.op == S::Write) {
                ok = card.OnWrite(step.page, Hex(step.data)) == Card::Answer::Ok;
            } else {
                std::array<std::uint8_t, 16> out{};
                ok = card.OnRead(step.page, out) == Card::Answer::Ok;
                const Bytes expected = Hex(step.data);
                if (ok && step.ok) {
                    EXPECT_EQ(SpacedHex(BytesView(out.data(), expected.size())),
                              SpacedHex(expected));
                }
            }
            EXPECT_EQ(ok, step.ok);
            if (!ok)
                activate(); // a NAK sends the card back to IDLE
        }
    }
}

} // namespace
} // namespace sim::test
