// Text that came from outside (a card, a file, a port name the user typed)
// made safe to show: every control character and every Unicode format
// character (bidirectional overrides and isolates, zero-width characters,
// the byte-order mark) is written as an escape, so nothing it holds can move
// the caret, start a terminal sequence or reorder what is shown after it.
// Standard C++ only.
#pragma once

#include <string>
#include <string_view>

enum class EscapeDigits { Upper, Lower };

// utf8 with C0 controls, DEL and bytes that are not UTF-8 as "\x1B", C1
// controls, line and paragraph separators and format characters as "\u202E"
// (or "\U000E0001" above the first plane); everything else as it came. With
// EscapeDigits::Lower the hex digits are small ("\x1b", "\u202e").
std::string EscapeControls(std::string_view utf8, EscapeDigits digits = EscapeDigits::Upper);

// Whether code point c is shown escaped.
bool IsEscapedCodePoint(char32_t c);
