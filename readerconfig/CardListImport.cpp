#include "readerconfig/CardListImport.h"

#include "link/ByteText.h"
#include "readerconfig/CardEnrolment.h"

#include <algorithm>

namespace {
QString BoxText(const ByteBuffer& bytes)
{
    return bytes.empty() ? QString() : BytesToHex(bytes, static_cast<int>(bytes.size()), true);
}

} // namespace

UidSlot SlotOfBoxText(const QString& box)
{
    const QString hex = RemoveSpaces(box);
    if (hex.isEmpty())
        return std::nullopt;
    ByteBuffer bytes;
    const int count = std::min<int>(static_cast<int>(hex.size()) / 2, ConfigImage::SlotSize);
    for (int j = 0; j < count; ++j)
        bytes.push_back(static_cast<std::uint8_t>(HexPairToByte(hex.mid(2 * j, 2))));
    return bytes;
}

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
        const UidSlot uid = SlotOfBoxText(import.parse.boxes[slot]);
        if (!uid)
            continue;
        const ByteBuffer content = SlotContentOf(*uid);
        import.list[slot] = content;
        import.boxes[slot] = BoxText(content);
    }
    import.removed = CardsRemoved(now, import.boxes);
    import.blank = CardCount(import.boxes) == 0;
    return import;
}
