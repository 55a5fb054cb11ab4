#pragma once

// The ten UID slots as a text file: one line per slot, "Card 1" first, each
// UID in the window's hex form ("04 A1 B2 C3"), a free slot as an empty line.

#include "protocol/ConfigImage.h"

#include <QString>
#include <array>

using SlotTexts = std::array<QString, ConfigImage::SlotCount>;

// The boxes' texts as the file holds them, a line end after every slot.
QString CardListText(const SlotTexts& boxes);

struct CardListParse {
    bool ok = false;
    int line = 0;  // the refused line, from 1 (when !ok)
    QString error; // why, for the user
    SlotTexts boxes;
};

// Reads a card list: CR LF or LF line ends, spaces anywhere, hex digits in
// either case. Refused: a UID after the tenth line, a UID of more than eight
// bytes, a character that is not a hex digit, an odd number of digits.
CardListParse ParseCardList(const QString& text);
