#pragma once

// The characters of the reader's LC display and the bytes that stand for
// them in its display lines. The display's controller is HD44780-compatible
// with character ROM A00 (the HD44780U datasheet, table 4): codes 0x20 to
// 0x7D are ASCII, except that 0x5C shows a yen sign and 0x7E a right arrow;
// 0x7F a left arrow; 0xA1 to 0xDF the JIS X 0201 katakana and marks;
// 0xE0 to 0xFF Greek letters, a few accented ones and signs.
//
// A line stores one byte per character. Characters 0x20 to 0x7E are stored
// as their own code, as they always were (a typed "\" and "~" show as the
// ROM's yen sign and arrow); every other character is stored as the code of
// the same character in the ROM, and a character the ROM lacks (among
// others the upper-case umlauts, the sharp s and the euro sign) has no byte.

#include "protocol/ByteBuffer.h"

#include <QString>
#include <optional>

// The byte the display shows the character as, or nothing.
std::optional<std::uint8_t> DisplayCodeOf(QChar c);

// The character the display shows for the byte; U+FFFD for a code that
// shows a user-defined pattern (0x00 to 0x0F) or a glyph with no character
// of its own (0xE9, 0xEB, 0xF8), a space for a blank code.
QChar DisplayCharacterOf(std::uint8_t code);

struct DisplayLineBytes {
    bool ok = false;
    int refusedAt = -1;     // the first refused character's index (when !ok)
    QChar refused;          // that character
    bool markFirst = false; // refused because the byte would be the default-text mark
    ByteBuffer bytes;       // one per character (when ok)
};

// The bytes of a display line's text, at most the line's 16 characters. A
// character the display cannot show is refused, and so is a first character
// stored as 0xFF (the full block), which the reader takes for the mark that
// hands the line back to its own text.
DisplayLineBytes DisplayLineBytesOf(const QString& text);

// The text the display shows for a line's bytes.
QString DisplayLineTextOf(ByteView bytes);
