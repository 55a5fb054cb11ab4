#include "sim/DemoField.h"

#include "sim/Card.h"
#include "sim/CardProfile.h"
#include "sim/ReaderBoard.h"
#include "sim/SimConsole.h"
#include "sim/UltralightMemory.h"

namespace sim {

static_assert(DemoField::UltralightText.size()
                  == (UltralightMemory::PageCount - DemoField::FirstTextPage)
                         * UltralightMemory::PageSize,
              "the text fills the data pages exactly");

void PlaceDemoField(ReaderBoard& board)
{
    const Bytes ultralightUid = NextDefaultUid(CardKind::Ultralight, board);
    board.PlaceCard(MakeCard(CardKind::Ultralight, ultralightUid));
    board.PlaceCard(MakeCard(CardKind::Classic1K, NextDefaultUid(CardKind::Classic1K, board)));

    Card* card = board.FindCard(ultralightUid);
    UltralightMemory* memory = card ? card->Ultralight() : nullptr;
    if (!memory)
        return;
    constexpr std::size_t PageSize = UltralightMemory::PageSize;
    for (std::size_t at = 0; at < DemoField::UltralightText.size(); at += PageSize) {
        const auto* text = reinterpret_cast<const std::uint8_t*>(DemoField::UltralightText.data());
        memory->SetPage(DemoField::FirstTextPage + static_cast<int>(at / PageSize),
                        BytesView(text + at, PageSize));
    }
}

} // namespace sim
