// How the protection of the tag shown is worded, from the decoded bytes.
#include "tagtext/ProtectionText.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* name;
    TagProtection protection;
    QStringList notes;
};

TEST(ProtectionNotes, WordAuthZeroAndEachAccessBit)
{
    using P = Protection;
    const TextCase cases[] = {
        {"no protection on the kind", {P::None}, {}},
        {"configuration not read",
         {P::NtagPassword, false},
         {"Password protection: configuration pages not read"}},
        {"NTAG as delivered",
         {P::NtagPassword, true, 0xFF, false, 0xFF, false, 0x00},
         {"Password protection: not protected (AUTH0 FF)",
          "ACCESS 00: PROT clear, CFGLCK clear, NFC counter off, AUTHLIM 0 (no limit)"}},
        {"NTAG every ACCESS bit",
         {P::NtagPassword, true, 0x04, true, 0x04, true, 0xDD, true, true, true, 5},
         {"Password protection from page 0x04, reads and writes",
          "ACCESS DD: PROT set, CFGLCK set, NFC counter on, NFC counter password-protected, "
          "AUTHLIM 5"}},
        {"EV1 has no NFC counter",
         {P::Ev1Password, true, 0x10, true, 0x10, false, 0x00},
         {"Password protection from page 0x10, writes only",
          "ACCESS 00: PROT clear, CFGLCK clear, AUTHLIM 0 (no limit)"}},
        {"Ultralight C reads and writes",
         {P::TripleDes, true, 0x2A, true, 0x2A, true},
         {"3DES authentication from page 0x2A, reads and writes"}},
        {"Ultralight C as delivered",
         {P::TripleDes, true, 0x30, false, 0x30, true},
         {"3DES authentication: not protected (AUTH0 30)"}},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProtectionNotes(c.protection), c.notes);
    }
}

} // namespace
