#include "cards/CardPoll.h"

#include "cards/CardLine.h"
#include "link/ReaderCommands.h"
#include "protocol/ReaderProtocol.h"

#include <algorithm>

namespace Cmd = ReaderProtocol::Command;

namespace {
// The UID bytes that tell the cards of a pass apart: those a card line shows.
ByteBuffer ShownUid(const FoundCard& card)
{
    return ByteBuffer(card.uid.begin(), card.uid.begin() + ShownUidLength(card.uidLength));
}

bool AlreadyFound(const std::vector<FoundCard>& cards, const FoundCard& card)
{
    const ByteBuffer uid = ShownUid(card);
    return std::any_of(cards.begin(), cards.end(),
                       [&uid](const FoundCard& found) { return ShownUid(found) == uid; });
}
} // namespace

PollPass PollField(ReaderCommands& reader, int maxCards)
{
    PollPass pass;
    std::uint8_t code = Cmd::ActivateResetReqa;
    while (static_cast<int>(pass.cards.size()) < maxCards) {
        FoundCard card{ByteBuffer(3, 0),
                       ByteBuffer(ReaderProtocol::ActivateAnswer::UidField + 1, 0), 0, 0};
        const ReaderResult result =
            reader.ActivateCard(code, card.atqa, card.uid, card.uidLength, card.sak);
        code = Cmd::ActivateReqa;
        if (result != 0) {
            pass.failure = result;
            pass.end = PollEnd::NoFurtherCard;
            return pass;
        }
        if (AlreadyFound(pass.cards, card)) {
            pass.end = PollEnd::CardAnsweredAgain;
            return pass;
        }
        pass.cards.push_back(std::move(card));
        reader.HaltCard();
    }
    pass.end = PollEnd::CardLimit;
    return pass;
}
