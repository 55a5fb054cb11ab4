#include "DemoField.h"

#include "Card.h"
#include "CardProfile.h"
#include "ReaderBoard.h"
#include "UltralightMemory.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {
constexpr std::string_view UltralightText = "Hello from Orvanta!  Ultralight  ";
constexpr int FirstDataPage = 4;
} // namespace

void PlaceDemoField(sim::ReaderBoard& board)
{
    const sim::Bytes ultralightUid = {0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6};
    board.PlaceCard(sim::MakeCard(sim::CardKind::Ultralight, ultralightUid));
    board.PlaceCard(sim::MakeCard(sim::CardKind::Classic1K, {0x5A, 0x3C, 0x11, 0x7E}));

    sim::Card* card = board.FindCard(ultralightUid);
    sim::UltralightMemory* memory = card ? card->Ultralight() : nullptr;
    if (!memory)
        return;
    const int pages = static_cast<int>(
        std::min<std::size_t>((UltralightText.size() + 3) / 4,
                              sim::UltralightMemory::PageCount - FirstDataPage));
    for (int page = 0; page < pages; ++page) {
        const std::string_view part = UltralightText.substr(static_cast<std::size_t>(page) * 4, 4);
        sim::Bytes data(4, ' ');
        for (std::size_t i = 0; i < part.size() && i < data.size(); ++i)
            data[i] = static_cast<std::uint8_t>(part[i]);
        memory->SetPage(FirstDataPage + page, data);
    }
}
