#include "readerconfig/CardListImport.h"

#include "link/ByteText.h"
#include "readerconfig/CardEnrolment.h"

namespace {
QString BoxText(const ByteBuffer& bytes)
{
    return bytes.empty() ? QString() : BytesToHex(bytes, static_cast<int>(bytes.size()), true);
}

// A box's pairs as bytes; the parse gives whole pairs only.
ByteBuffer BytesOf(const QString& box)
{
    const QString hex = RemoveSpaces(box);
    ByteBuffer bytes;
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(HexPairToByte(hex.mid(i, 2))));
    return bytes;
}
} // namespace

SlotTexts BoxTextsOf(const std::array<ByteBuffer, ConfigImage::SlotCount>& shown)
{
    SlotTexts boxes;
    for (std::size_t slot = 0; slot < shown.size(); ++slot)
        boxes[slot] = BoxText(shown[slot]);
    return boxes;
}

CardListImport PlanCardListImport(const SlotTexts& now, const QByteArray& file)
{
    CardListImport import;
    import.parse = ParseCardList(file);
    if (!import.parse.ok)
        return import;
    for (std::size_t slot = 0; slot < import.list.size(); ++slot) {
        const ByteBuffer uid = BytesOf(import.parse.boxes[slot]);
        if (uid.empty())
            continue;
        const ByteBuffer content = SlotContentOf(uid);
        import.list[slot] = content;
        import.boxes[slot] = BoxText(content);
    }
    import.removed = CardsRemoved(now, import.boxes);
    import.blank = CardCount(import.boxes) == 0;
    return import;
}
