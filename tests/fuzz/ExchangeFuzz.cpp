// Arbitrary answer bytes, split arbitrarily across exchanges, for every
// command of the command set. Checked on every exchange: the result is 0,
// a status byte, FrameError or LinkError; outputs change only on success
// (ReadPages: on any valid full answer); nothing is read or written outside
// a buffer (the sanitizers watch that).
#include "link/ReaderCommands.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/ScriptedDevice.h"

#include <array>
#include <cstdlib>

namespace {

bool ValidResult(ReaderResult r)
{
    return (r >= 0 && r <= 0xFF) || r == FrameError || r == LinkError;
}

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Runs one command; its outputs start as 0xEE and must stay so unless the
// rules allow a write.
void RunCommand(ReaderCommands& reader, std::uint8_t which, FuzzInput& in)
{
    constexpr std::uint8_t Fill = 0xEE;
    std::array<std::uint8_t, 3> atqa{};
    std::array<std::uint8_t, 9> uid{};
    std::array<std::uint8_t, 16> data{};
    std::array<std::uint8_t, 4> part{};
    atqa.fill(Fill);
    uid.fill(Fill);
    data.fill(Fill);
    part.fill(Fill);
    std::uint8_t value = Fill, sak = Fill, uidLength = Fill;
    const auto untouched = [&] {
        for (auto b : atqa)
            if (b != Fill)
                return false;
        for (std::size_t i = 0; i < uid.size(); ++i)
            if (uid[i] != Fill)
                return false;
        for (auto b : part)
            if (b != Fill)
                return false;
        return value == Fill && sak == Fill && uidLength == Fill;
    };

    ReaderResult r = 0;
    switch (which % 11) {
    case 0:
        r = reader.SendControlCommand(in.Byte());
        break;
    case 1:
        r = reader.ReadConfigByte(in.Word(), value);
        break;
    case 2:
        r = reader.WriteConfigByte(in.Word(), in.Byte());
        break;
    case 3:
        r = reader.ResetRf();
        break;
    case 4:
        r = reader.ActivateCard(in.Byte(), atqa, uid, uidLength, sak);
        break;
    case 5:
        r = reader.RequestCard(in.Byte(), atqa);
        break;
    case 6:
        r = reader.Anticollision(in.Byte(), part);
        break;
    case 7:
        r = reader.SelectCard(in.Byte(), part, sak);
        break;
    case 8:
        r = reader.HaltCard();
        break;
    case 9: {
        r = reader.ReadPages(in.Byte(), data);
        // Only a valid full answer may fill the data, whatever its status.
        bool dataTouched = false;
        for (auto b : data)
            dataTouched |= b != Fill;
        Require(!dataTouched || (r >= 0 && r <= 0xFF));
        break;
    }
    default:
        r = reader.WritePage(in.Byte(), data);
        break;
    }
    Require(ValidResult(r));
    if (r != 0)
        Require(untouched());
    // The 9th UID byte is never written: an answer carries 8.
    Require(uid[8] == Fill);
    Require(atqa[2] == Fill);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzInput in(bytes, size);
    ScriptedDevice device;
    UsbLink link(device);
    ReaderCommands reader(link);
    if (link.OpenLink() != FtOk)
        return 0;

    for (int exchange = 0; exchange < 16 && !in.Empty(); ++exchange) {
        const std::uint8_t op = in.Byte();
        // Now and then the link fails at some step of the exchange.
        if (op & 0x80) {
            static const char* steps[] = {"FT_Write", "FT_SetTimeouts", "FT_Read"};
            device.FailCall(steps[(op >> 4) % 3], FtIoError);
        }
        // The bytes the reader sends this time: an answer, several frames,
        // half a frame or nothing; what is not read stays for the next one.
        device.QueueAnswer(in.Chunk(in.Byte() % 40));
        RunCommand(reader, op, in);
    }
    return 0;
}
