#include "tags/TagActivation.h"

#include "link/ReaderCommands.h"
#include "protocol/ReaderProtocol.h"

#include <algorithm>

ReaderResult ActivateTag(ReaderCommands& reader, ActivatedTag& tag)
{
    std::array<std::uint8_t, 2> atqa{};
    std::array<std::uint8_t, ReaderProtocol::ActivateAnswer::UidField> uid{};
    std::uint8_t uidLength = 0;
    std::uint8_t sak = 0;
    const ReaderResult result =
        reader.ActivateCard(ReaderProtocol::Command::ActivateResetReqa, atqa, uid, uidLength, sak);
    if (result != 0)
        return result;
    const std::size_t length = std::min<std::size_t>(uidLength, uid.size());
    tag.atqa = atqa;
    tag.uid.assign(uid.begin(), uid.begin() + static_cast<std::ptrdiff_t>(length));
    tag.sak = sak;
    return 0;
}
