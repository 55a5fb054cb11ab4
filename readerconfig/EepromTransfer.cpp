#include "readerconfig/EepromTransfer.h"

#include "link/ReaderCommands.h"
#include "protocol/ReaderProtocol.h"

using ReaderProtocol::Command::ControlAccessConfig;

namespace {
void Report(const TransferProgress& progress, int done, int total)
{
    if (progress)
        progress(total == 0 ? 100 : done * 100 / total);
}
} // namespace

EepromTransfer ReadEeprom(ReaderCommands& reader, const TransferProgress& progress)
{
    EepromTransfer read;
    Report(progress, 0, EepromSize);
    ByteBuffer image(EepromSize, 0);
    for (int address = 0; address < EepromSize; ++address) {
        const auto at = static_cast<ConfigImage::Address>(address);
        if (reader.ReadConfigByte(at, image[static_cast<std::size_t>(address)]) != 0) {
            read.failedAt = at;
            return read;
        }
        Report(progress, address + 1, EepromSize);
    }
    reader.SendControlCommand(ControlAccessConfig);
    read.ok = true;
    read.image = std::move(image);
    return read;
}

int CountDifferences(ByteView current, ByteView wanted)
{
    int count = 0;
    for (std::size_t i = 0; i < current.size() && i < wanted.size(); ++i)
        count += current[i] != wanted[i] ? 1 : 0;
    return count;
}

EepromTransfer WriteEepromDifferences(ReaderCommands& reader, ByteView current, ByteView wanted,
                                      const TransferProgress& progress)
{
    EepromTransfer write;
    const int total = CountDifferences(current, wanted);
    Report(progress, 0, total);
    for (std::size_t i = 0; i < current.size() && i < wanted.size(); ++i) {
        if (current[i] == wanted[i])
            continue;
        const auto at = static_cast<ConfigImage::Address>(i);
        std::uint8_t back = 0;
        if (reader.WriteConfigByte(at, wanted[i]) != 0 || reader.ReadConfigByte(at, back) != 0
            || back != wanted[i]) {
            write.failedAt = at;
            return write;
        }
        ++write.written;
        Report(progress, write.written, total);
    }
    reader.SendControlCommand(ControlAccessConfig);
    write.ok = true;
    return write;
}
