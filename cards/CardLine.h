#pragma once

#include "protocol/ByteBuffer.h"
#include "protocol/ReaderProtocol.h"

#include <QString>
#include <cstdint>

// How many UID bytes a card line shows for the length the reader reported:
// never more than the answer carries.
int ShownUidLength(std::uint8_t reportedLength);

// One line of the card list: the card's type name, "      UID: ", the shown
// UID bytes in hex with a space after each, then CR LF.
// "Philips Mifare 1K      UID: 1A 2B 3C 4D \r\n"
QString CardLine(ByteView atqa, std::uint8_t sak, ByteView uid, std::uint8_t uidLength);
