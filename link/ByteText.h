#pragma once

#include "protocol/ByteBuffer.h"

#include <QString>
#include <cstdint>

// Conversions between reader bytes and the texts the windows show and take.
// The 8-bit code page is ISO 8859-1.

// The text without its space characters (code 32); other white space stays.
QString RemoveSpaces(const QString& text);

// Key filter of the hexadecimal entry boxes: keeps 0-9, A-F, backspace and the
// lower-case x, raises a-f to A-F, and turns every other code into 0.
void FilterHexKey(std::int16_t& keyCode);

// Reads up to two characters as a hex pair without checking them: a single
// character reads as "0" + it, the empty text as 0. Only digits and A-F give
// 0..255; anything else gives a value outside a byte.
std::int16_t HexPairToByte(const QString& text);

// Two upper-case hex digits per byte, a space after every byte when spaced.
QString BytesToHex(ByteView bytes, int count, bool spaced);

// "." for bytes below 32, otherwise the ISO 8859-1 character; a space after
// every byte when spaced.
QString BytesToAscii(ByteView bytes, int count, bool spaced);
