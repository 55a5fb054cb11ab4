// The forms in which access-control systems and desktop readers write a
// card's UID. The UID is the bytes in the order the card sends them in its
// anticollision (the order the card list shows); "the number" of some bytes
// is those bytes read as one unsigned big-endian number.
#pragma once

#include "protocol/ByteBuffer.h"

#include <QString>
#include <cstdint>
#include <optional>

enum class UidForm {
    // Two upper-case hex digits per byte with one space between bytes
    // ("1A 2B 3C 4D"): the card list's text without its trailing space.
    SpacedHex,
    // The same digits without spaces ("1A2B3C4D").
    PlainHex,
    // The number of all bytes in decimal, as many digits as it needs.
    Decimal,
    // Little-endian, as keyboard-emulating desktop readers type a UID: the
    // bytes in reverse order, as hex without spaces ("4D3C2B1A") and as the
    // number of the reversed bytes in decimal, zero-filled to the digits the
    // largest number of that many bytes has (10 for 4 bytes, 17 for 7).
    ReversedHex,
    ReversedDecimal,
    // The number of the first four bytes in ten decimal digits, zero-filled
    // (the "10-digit card number"); a shorter UID gives its number of all
    // bytes in ten digits.
    Decimal10,
    // "8H10D": the last eight hex digits of the UID (its last four bytes)
    // read as one number, in ten decimal digits. The same as Decimal10 for
    // a 4-byte UID; the two differ for 7-byte UIDs.
    Hex8Decimal10,
    // Wiegand numbers of a 4-byte UID, as "facility,card" with the digits
    // printed cards use (3+5 for 26 bits, 5+5 for 34 bits), and as the frame
    // of binary digits with its two parity bits. Empty for other lengths.
    // 26 bits (H10301): the last three bytes; facility code the second byte,
    // card number the third and fourth. 34 bits: all four bytes; facility
    // code the first two, card number the last two. See WiegandFrame.
    Wiegand26,
    Wiegand26Bits,
    Wiegand34,
    Wiegand34Bits,
};

// Every form, in the order menus and the history export list them.
inline constexpr UidForm AllUidForms[] = {
    UidForm::SpacedHex,       UidForm::PlainHex,  UidForm::Decimal,       UidForm::ReversedHex,
    UidForm::ReversedDecimal, UidForm::Decimal10, UidForm::Hex8Decimal10, UidForm::Wiegand26,
    UidForm::Wiegand26Bits,   UidForm::Wiegand34, UidForm::Wiegand34Bits,
};

// The form's name in English: the export's column header, the same in
// every language.
QString UidFormName(UidForm form);
// The form's caption in menus, in the user's language.
QString UidFormCaption(UidForm form);

// The UID in the form; empty where the form does not apply (Wiegand of a
// UID that is not four bytes long).
QString UidText(ByteView uid, UidForm form);

// A Wiegand frame: a leading even parity bit over the first half of the data
// bits, the data bits (most significant first), and a trailing odd parity
// bit over the second half.
struct WiegandFrame {
    int dataBits = 0; // 24 or 32
    std::uint32_t facility = 0;
    std::uint32_t card = 0;
    std::uint64_t bits = 0; // dataBits + 2 bits, the leading parity bit highest
};

// The 26-bit (24 data bits) or 34-bit (32 data bits) frame of a 4-byte UID;
// nothing for another length or another bit count.
std::optional<WiegandFrame> WiegandOf(ByteView uid, int frameBits);
