// The UID forms against numbers published by card vendors, reader makers
// and users; each case names where its numbers come from.
#include "cards/UidForms.h"

#include <gtest/gtest.h>

namespace {
struct Published {
    const char* source;
    ByteBuffer uid;
    UidForm form;
    const char* text;
};

// Sources:
// [LE]  buysmartcard.blog, "Understanding MIFARE Unique Identifier (UID)"
//       (2019): bytes 0..3 = E4 3A C9 D2, little-endian D2 C9 3A E4,
//       decimal 3536403172.
// [SO]  Stack Overflow question 70022011, "Wiegand 34 readers vs MFRC522,
//       different card UID": the MFRC522 reads 1E A6 86 71, a Wiegand-34
//       reader gives 7186A61E, decimal 1904649758.
// [SB]  Seabreeze RFID, "10-bit number and 8-bit number conversion
//       relationship of the access control card" (2018), and Sintronic's
//       "The principle and method of 10-digit EM card to 8-digit card
//       number": 10-digit 0013961168 = 00 D5 07 D0, the 8-digit (Wiegand 26)
//       print "213 02000".
// [ZG]  zgznk 09A-EMID-6H10D reader's output formats: "026F6C3A" as 8H10D is
//       "0040856634", as 2H+4H "111,27706", as 4H+4H "00623,27706".
// [CN]  Civintec CN56 series reader manual, 6.4.2 and 6.4.5: Wiegand 26 of
//       D4 1B 81 is 1 11010100 00011011 10000001 0; Wiegand 34 of
//       89 D4 1B 81 is 1 10001001 11010100 00011011 10000001 1.
// [H1]  HID H10301 (rfIDEAS learning centre, HID Tech Tip 5): even parity
//       over the first 12 data bits, odd over the last 12; facility code
//       0-255, card number 0-65535.
// [C15] The hex text of a UID: two upper-case digits per byte (the card
//       list's line "Philips Mifare 1K      UID: 1A 2B 3C 4D ").
const Published Cases[] = {
    {"C15", {0x1A, 0x2B, 0x3C, 0x4D}, UidForm::SpacedHex, "1A 2B 3C 4D"},
    {"C15", {0x1A, 0x2B, 0x3C, 0x4D}, UidForm::PlainHex, "1A2B3C4D"},
    {"LE", {0xE4, 0x3A, 0xC9, 0xD2}, UidForm::ReversedHex, "D2C93AE4"},
    {"LE", {0xE4, 0x3A, 0xC9, 0xD2}, UidForm::ReversedDecimal, "3536403172"},
    {"SO", {0x1E, 0xA6, 0x86, 0x71}, UidForm::ReversedHex, "7186A61E"},
    {"SO", {0x1E, 0xA6, 0x86, 0x71}, UidForm::ReversedDecimal, "1904649758"},
    {"SB", {0x00, 0xD5, 0x07, 0xD0}, UidForm::Decimal10, "0013961168"},
    {"SB", {0x00, 0xD5, 0x07, 0xD0}, UidForm::Hex8Decimal10, "0013961168"},
    {"SB", {0x00, 0xD5, 0x07, 0xD0}, UidForm::Wiegand26, "213,02000"},
    {"ZG", {0x02, 0x6F, 0x6C, 0x3A}, UidForm::Hex8Decimal10, "0040856634"},
    {"ZG", {0x02, 0x6F, 0x6C, 0x3A}, UidForm::Decimal10, "0040856634"},
    {"ZG", {0x02, 0x6F, 0x6C, 0x3A}, UidForm::Wiegand26, "111,27706"},
    {"ZG", {0x02, 0x6F, 0x6C, 0x3A}, UidForm::Wiegand34, "00623,27706"},
    {"CN",
     {0x00, 0xD4, 0x1B, 0x81},
     UidForm::Wiegand26Bits,
     "1"
     "110101000001101110000001"
     "0"},
    {"CN",
     {0x89, 0xD4, 0x1B, 0x81},
     UidForm::Wiegand34Bits,
     "1"
     "10001001110101000001101110000001"
     "1"},
    // [H1] with the parities at their other values: no ones in either half,
    // and an odd count in the first half only.
    {"H1", {0x00, 0x00, 0x00, 0x00}, UidForm::Wiegand26Bits, "00000000000000000000000001"},
    {"H1", {0x00, 0x01, 0x00, 0x01}, UidForm::Wiegand26Bits, "10000000100000000000000010"},
};
} // namespace

TEST(UidForms, PublishedValues)
{
    for (const Published& c : Cases) {
        SCOPED_TRACE(std::string(c.source) + " " + UidFormName(c.form).toStdString());
        EXPECT_EQ(UidText(c.uid, c.form), QLatin1String(c.text));
    }
}

// A 7-byte UID (the card list's "04 11 22 33 44 55 66"): the 10-digit form
// takes the first four bytes, 8H10D the last four, the reversed decimal is
// zero-filled to the 17 digits of 2^56 - 1, and the Wiegand forms, defined
// for four bytes, stay empty.
TEST(UidForms, SevenByteUid)
{
    const ByteBuffer uid{0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    EXPECT_EQ(UidText(uid, UidForm::Decimal10), QLatin1String("0068231731"));     // 0x04112233
    EXPECT_EQ(UidText(uid, UidForm::Hex8Decimal10), QLatin1String("0860116326")); // 0x33445566
    EXPECT_EQ(UidText(uid, UidForm::ReversedHex), QLatin1String("66554433221104"));
    EXPECT_EQ(UidText(uid, UidForm::ReversedDecimal),
              QLatin1String("28804199028494596")); // 0x66554433221104
    for (UidForm form :
         {UidForm::Wiegand26, UidForm::Wiegand26Bits, UidForm::Wiegand34, UidForm::Wiegand34Bits})
        EXPECT_TRUE(UidText(uid, form).isEmpty()) << UidFormName(form).toStdString();
    EXPECT_FALSE(WiegandOf(ByteBuffer{1, 2, 3}, 26));
    EXPECT_FALSE(WiegandOf(ByteBuffer{1, 2, 3, 4}, 32));
}

// What the card list's reader may hand over: no bytes at all, or a short UID.
TEST(UidForms, ShortAndEmptyUids)
{
    const ByteBuffer none;
    for (UidForm form : AllUidForms)
        (void)UidText(none, form); // must not read outside the bytes
    EXPECT_EQ(UidText(none, UidForm::SpacedHex), QString());
    EXPECT_EQ(UidText(none, UidForm::Decimal10), QLatin1String("0000000000"));
    EXPECT_EQ(UidText(ByteBuffer{0x01, 0x00}, UidForm::Hex8Decimal10), QLatin1String("0000000256"));
    EXPECT_EQ(UidText(ByteBuffer{0x01, 0x00}, UidForm::ReversedDecimal), QLatin1String("00001"));
}
