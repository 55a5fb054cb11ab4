#pragma once

#include "link/FrameExchange.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// The texts of the Ultralight window that do not depend on its widgets.

inline constexpr int UltralightPageCount = 16;

// "  <- Error: 0x" + the result in upper-case hex without leading zeros +
// the suffix the result calls for + CR LF.
QString ReaderErrorLine(ReaderResult result);

// The entries of both page lists; an entry's position is its page number.
// Made at each call, in the language of the moment.
QStringList PageListEntries();

// The page a page list's text names: an entry's text or a decimal number,
// either within 0 to 15 (surrounding blanks and letter case do not matter).
std::optional<int> PageFromListText(const QString& text);

// The 23-character caption of a 16-byte read starting at page 0 to 15.
QString PageReadCaption(int page);

// The byte a hex box stands for, or nothing when its text is not a hex pair:
// empty (0), or one or two of the digits 0-9 and A-F.
std::optional<std::uint8_t> HexBoxByte(const QString& text);

// The ASCII box's character for a hex box: bytes 0x21 to 0x7F as themselves,
// every other byte, and a box that is not a hex pair, as a space.
QChar AsciiBoxChar(const QString& hexBoxText);

// A hex box's text for a character of the ASCII box: its 8-bit code in
// upper-case hex without a leading zero. A character outside the 8-bit code
// page stands for "?", as the code page's conversion gives it.
QString HexBoxTextFor(QChar c);
