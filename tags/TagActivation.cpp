#include "tags/TagActivation.h"

#include "link/ReaderCommands.h"
#include "protocol/ReaderProtocol.h"

#include <algorithm>

namespace {

// Cards of other kinds halted on the way to a Type 2 tag; a card that keeps
// answering after its halt must not keep the search going.
constexpr int MostCardsPassed = 8;

ReaderResult Activate(ReaderCommands& reader, std::uint8_t code, ActivatedTag& tag)
{
    std::array<std::uint8_t, 2> atqa{};
    std::array<std::uint8_t, ReaderProtocol::ActivateAnswer::UidField> uid{};
    std::uint8_t uidLength = 0;
    std::uint8_t sak = 0;
    const ReaderResult result = reader.ActivateCard(code, atqa, uid, uidLength, sak);
    if (result != 0)
        return result;
    const std::size_t length = std::min<std::size_t>(uidLength, uid.size());
    tag.atqa = atqa;
    tag.uid.assign(uid.begin(), uid.begin() + static_cast<std::ptrdiff_t>(length));
    tag.sak = sak;
    return 0;
}

} // namespace

ReaderResult ActivateTag(ReaderCommands& reader, ActivatedTag& tag)
{
    return Activate(reader, ReaderProtocol::Command::ActivateResetReqa, tag);
}

ReaderResult FindType2Tag(ReaderCommands& reader, ActivatedTag& tag, int& exchanges)
{
    ++exchanges;
    if (const ReaderResult result = ActivateTag(reader, tag); result != 0)
        return result;
    for (int passed = 0; tag.sak != Type2Sak && passed < MostCardsPassed; ++passed) {
        exchanges += 2;
        reader.HaltCard(); // a failed halt shows in the next activation
        ActivatedTag next;
        if (Activate(reader, ReaderProtocol::Command::ActivateReqa, next) != 0)
            break;
        if (next.sak == Type2Sak)
            tag = next;
    }
    return 0;
}

bool AnotherType2TagAnswers(ReaderCommands& reader, int& exchanges)
{
    for (int passed = 0; passed <= MostCardsPassed; ++passed) {
        exchanges += 2;
        reader.HaltCard();
        ActivatedTag next;
        if (Activate(reader, ReaderProtocol::Command::ActivateReqa, next) != 0)
            return false;
        if (next.sak == Type2Sak)
            return true;
    }
    return false;
}
