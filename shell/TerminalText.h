#pragma once

#include "protocol/ByteBuffer.h"

#include <QString>

// The text one terminal tick adds for the bytes it received.
//
// ASCII: the bytes as they came, each as its ISO 8859-1 character; control
// codes pass through and no line end is added.
// HEX: two upper-case hex digits and a space per byte; after every 16th byte
// three spaces, the 16 bytes as characters ("." below 32) and CR LF; after the
// last byte one more CR LF. Groups of 16 start afresh with every tick.
QString FormatTerminalText(ByteView bytes, bool asciiMode);
