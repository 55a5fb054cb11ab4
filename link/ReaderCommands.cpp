#include "link/ReaderCommands.h"

#include "link/UsbLink.h"
#include "protocol/ReaderProtocol.h"

#include <algorithm>
#include <array>

namespace Cmd = ReaderProtocol::Command;
namespace Count = ReaderProtocol::DataCount;
namespace Payload = ReaderProtocol::PayloadCount;
namespace Answer = ReaderProtocol::ActivateAnswer;

namespace {
std::array<std::uint8_t, 2> AddressBytes(std::uint16_t address)
{
    return {static_cast<std::uint8_t>((address & 0x100) ? 1 : 0),
            static_cast<std::uint8_t>(address & 0xFF)};
}
} // namespace

ReaderResult ReaderCommands::SendControlCommand(std::uint8_t code)
{
    return ExchangeFrame(link_, code, {}, 0, {}, Count::Control);
}

ReaderResult ReaderCommands::ReadConfigByte(std::uint16_t address, std::uint8_t& value)
{
    const auto payload = AddressBytes(address);
    std::array<std::uint8_t, Count::ReadConfigByte> answer{};
    const ReaderResult r = ExchangeFrame(link_, Cmd::ReadConfigByte, payload,
                                         Payload::ReadConfigByte, answer, Count::ReadConfigByte);
    if (r == 0)
        value = answer[0];
    return r;
}

ReaderResult ReaderCommands::WriteConfigByte(std::uint16_t address, std::uint8_t value)
{
    const auto addr = AddressBytes(address);
    const std::array<std::uint8_t, Payload::WriteConfigByte> payload{addr[0], addr[1], value};
    return ExchangeFrame(link_, Cmd::WriteConfigByte, payload, Payload::WriteConfigByte, {},
                         Count::WriteConfigByte);
}

ReaderResult ReaderCommands::ResetRf()
{
    return ExchangeFrame(link_, Cmd::ResetRf, {}, 0, {}, Count::ResetRf);
}

ReaderResult ReaderCommands::ActivateCard(std::uint8_t code, ByteSpan atqa, ByteSpan uid,
                                          std::uint8_t& uidLength, std::uint8_t& sak)
{
    if (atqa.size() < Answer::AtqaSize || uid.size() < Answer::UidField)
        return LinkError;
    std::array<std::uint8_t, Count::Activate> answer{};
    const ReaderResult r = ExchangeFrame(link_, code, {}, 0, answer, Count::Activate);
    if (r != 0)
        return r;
    std::copy_n(answer.begin() + Answer::Atqa, Answer::AtqaSize, atqa.begin());
    std::copy_n(answer.begin() + Answer::Uid, Answer::UidField, uid.begin());
    uidLength = answer[Answer::UidLength];
    sak = answer[Answer::Sak];
    return 0;
}

ReaderResult ReaderCommands::RequestCard(std::uint8_t code, ByteSpan atqa)
{
    if (atqa.size() < 2)
        return LinkError;
    std::array<std::uint8_t, Count::Request> answer{};
    const ReaderResult r = ExchangeFrame(link_, code, {}, 0, answer, Count::Request);
    if (r == 0)
        std::copy_n(answer.begin(), 2, atqa.begin());
    return r;
}

ReaderResult ReaderCommands::Anticollision(std::uint8_t code, ByteSpan uidPart)
{
    if (uidPart.size() < 4)
        return LinkError;
    std::array<std::uint8_t, Count::Anticollision> answer{};
    const ReaderResult r = ExchangeFrame(link_, code, {}, 0, answer, Count::Anticollision);
    if (r == 0)
        std::copy_n(answer.begin(), 4, uidPart.begin());
    return r;
}

ReaderResult ReaderCommands::SelectCard(std::uint8_t code, ByteView uidPart, std::uint8_t& sak)
{
    std::array<std::uint8_t, Count::Select> answer{};
    const ReaderResult r =
        ExchangeFrame(link_, code, uidPart, Payload::Select, answer, Count::Select);
    if (r == 0)
        sak = answer[0];
    return r;
}

ReaderResult ReaderCommands::HaltCard()
{
    return ExchangeFrame(link_, Cmd::Halt, {}, 0, {}, Count::Halt);
}

ReaderResult ReaderCommands::ReadPages(std::uint8_t page, ByteSpan data)
{
    const std::array<std::uint8_t, Payload::ReadPages> payload{page};
    return ExchangeFrame(link_, Cmd::ReadPages, payload, Payload::ReadPages, data,
                         Count::ReadPages);
}

ReaderResult ReaderCommands::WritePage(std::uint8_t page, ByteView data)
{
    if (data.size() < 4)
        return LinkError;
    std::array<std::uint8_t, Payload::WritePage> payload{};
    payload[0] = page;
    std::copy_n(data.begin(), 4, payload.begin() + 1);
    return ExchangeFrame(link_, Cmd::WritePage, payload, Payload::WritePage, {}, Count::WritePage);
}
