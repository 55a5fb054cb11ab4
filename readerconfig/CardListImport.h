#pragma once

// A card list file into the reader's UID list: what the import writes,
// what the boxes then show, and whether it takes cards off the reader (the
// removal guard: such an import, and that of an empty list, is asked first).

#include "readerconfig/CardListFile.h"
#include "readerconfig/ConfigTransfer.h"

#include <QByteArray>

struct CardListImport {
    CardListParse parse; // !parse.ok: the file is refused and nothing else is set
    // The boxes as the slot table reads the written slots back: a 7-byte
    // UID of the file behind the cascade tag, every other as the file has it.
    SlotTexts boxes;
    UidSlots list;      // the slots to write
    int removed = 0;    // listed cards the import takes off the reader
    bool blank = false; // the file lists no card
    bool AsksFirst() const { return blank || removed > 0; }
};

// now: the list as the reader holds it (the boxes' texts).
CardListImport PlanCardListImport(const SlotTexts& now, const QByteArray& file);

// A box's UID text as the slot content to write: empty text is a free slot;
// otherwise a byte per hex pair (RemoveSpaces, HexPairToByte), at most a
// slot's eight.
UidSlot SlotOfBoxText(const QString& box);

// The slots as the Access Control window's boxes show them.
SlotTexts BoxTextsOf(const std::array<ByteBuffer, ConfigImage::SlotCount>& shown);
