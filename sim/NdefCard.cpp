#include "sim/NdefCard.h"

#include "sim/NdefEncoding.h"

#include <algorithm>
#include <array>

namespace sim {

namespace {

constexpr int CapabilityPage = 3;
constexpr std::uint8_t NdefMagic = 0xE1;
constexpr std::uint8_t MappingVersion = 0x10; // 1.0
constexpr std::size_t SizeUnit = 8;           // of the CC's size byte

// The user pages' bytes: from page 4 to the dynamic lock page or the first
// configuration page.
std::size_t UserBytes(const TagLayout& layout)
{
    const int end = layout.dynamicLockPage >= 0 ? layout.dynamicLockPage : FirstConfigPage(layout);
    return static_cast<std::size_t>(end - NdefFirstPage) * UltralightMemory::PageSize;
}

bool HasCapabilityContainer(const UltralightMemory& memory)
{
    return memory.Page(CapabilityPage)[0] == NdefMagic;
}

} // namespace

std::size_t NdefDataBytes(const UltralightMemory& memory)
{
    const std::size_t user = UserBytes(memory.Layout());
    if (!HasCapabilityContainer(memory))
        return user / SizeUnit * SizeUnit;
    return std::min(user, memory.Page(CapabilityPage)[2] * SizeUnit);
}

NdefWriteResult WriteNdefMessage(UltralightMemory& memory, BytesView message)
{
    const std::size_t room = NdefDataBytes(memory);
    if (message.size() > MaxNdefMessage || NdefTlvSize(message.size()) > room)
        return NdefWriteResult::TooLong;
    if (!HasCapabilityContainer(memory)) {
        const std::array<std::uint8_t, 4> cc = {NdefMagic, MappingVersion,
                                                static_cast<std::uint8_t>(room / SizeUnit), 0x00};
        memory.SetPage(CapabilityPage, cc);
    }
    Bytes area = NdefMessageTlv(message);
    area.resize(room, 0);
    for (std::size_t at = 0; at < area.size(); at += UltralightMemory::PageSize)
        memory.SetPage(NdefFirstPage + static_cast<int>(at / UltralightMemory::PageSize),
                       BytesView(area.data() + at, UltralightMemory::PageSize));
    return NdefWriteResult::Written;
}

std::string NdefTooLongText(const UltralightMemory& memory, BytesView message)
{
    return "the message takes " + std::to_string(NdefTlvSize(message.size()))
           + " bytes, the data area holds " + std::to_string(NdefDataBytes(memory));
}

} // namespace sim
