#pragma once

// The ten UID slots as a text file: one line per slot, "Card 1" first, each
// UID in the window's hex form ("04 A1 B2 C3"), a free slot as an empty line.

#include "protocol/ConfigImage.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>

using SlotTexts = std::array<QString, ConfigImage::SlotCount>;

// Ten lines of eight spaced bytes take about 250 bytes: a file of more than
// this is no card list and is not read.
inline constexpr std::size_t MaxCardListBytes = 4096;

// The boxes' texts as the file holds them, a line end after every slot.
QString CardListText(const SlotTexts& boxes);

struct CardListParse {
    bool ok = false;
    int line = 0;   // the refused line, from 1 (when !ok)
    int column = 0; // the refused character's column in it, from 1; 0 for the line as a whole
    QString error;  // why, for the user
    SlotTexts boxes;
};

// Reads a card list: LF, CR LF or CR line ends, a UTF-8 byte-order mark at
// the start, spaces and tabs anywhere, hex digits (ASCII 0-9, a-f, A-F
// only) in either case. Refused, naming line and column: a character that
// is not a hex digit (a NUL byte or any other that cannot be shown given as
// its code, 0x00), an odd number of digits, a UID of more than eight bytes;
// naming the line: a UID after the tenth line.
CardListParse ParseCardList(const QByteArray& bytes);

// How many of the cards in now are in none of the slots of next: the cards
// that writing next removes from the reader.
int CardsRemoved(const SlotTexts& now, const SlotTexts& next);
// How many slots hold a card.
int CardCount(const SlotTexts& boxes);
