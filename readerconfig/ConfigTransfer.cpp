#include "readerconfig/ConfigTransfer.h"

#include "link/ReaderCommands.h"
#include "protocol/ReaderProtocol.h"

#include <algorithm>

using ReaderProtocol::Command::ControlAccessConfig;

namespace {
void Report(const TransferProgress& progress, int percent)
{
    if (progress)
        progress(percent);
}

void ReadLineTexts(ReaderCommands& reader, ConfigRead& read)
{
    for (int k = 0; k < ConfigImage::LineLength; ++k) {
        for (DisplayLineRead& line : read.lines) {
            std::uint8_t byte = 0;
            if (reader.ReadConfigByte(line.address + k, byte) == 0)
                line.text.push_back(byte);
        }
    }
}

void CheckDefaultTexts(ReaderCommands& reader, ConfigRead& read)
{
    for (DisplayLineRead& line : read.lines) {
        std::uint8_t first = 0;
        if (reader.ReadConfigByte(line.address, first) == 0)
            line.defaultText = first == ConfigImage::DefaultTextMark;
    }
}
} // namespace

// All eight bytes of every slot are read; the first one decides how many of
// them the slot shows.
bool ReadUidSlots(ReaderCommands& reader, std::array<ByteBuffer, ConfigImage::SlotCount>& uids,
                  const TransferProgress& progress)
{
    for (int slot = 0; slot < ConfigImage::SlotCount; ++slot) {
        ByteBuffer& shownBytes = uids[static_cast<std::size_t>(slot)];
        int shown = 0;
        for (int j = 0; j < ConfigImage::SlotSize; ++j) {
            std::uint8_t byte = 0;
            if (reader.ReadConfigByte(ConfigImage::SlotAddress(slot) + j, byte) != 0)
                return false;
            if (j == 0)
                shown = ConfigImage::ShownBytes(ConfigImage::ClassifySlot(byte));
            if (j < shown)
                shownBytes.push_back(byte);
        }
        Report(progress, (slot + 1) * 100 / ConfigImage::SlotCount);
    }
    return true;
}

ConfigRead ReadConfiguration(ReaderCommands& reader, const TransferProgress& progress)
{
    ConfigRead read;
    for (std::size_t i = 0; i < read.lines.size(); ++i)
        read.lines[i].address = DisplayLineReadOrder[i];

    Report(progress, 0);
    read.uidListComplete = ReadUidSlots(reader, read.uids, progress);
    if (!read.uidListComplete)
        return read;
    ReadLineTexts(reader, read);
    CheckDefaultTexts(reader, read);
    std::uint8_t flag = 0;
    read.modeActive =
        reader.ReadConfigByte(ConfigImage::ModeFlag, flag) == 0 && flag == ConfigImage::ModeActive;
    reader.SendControlCommand(ControlAccessConfig);
    return read;
}

bool WriteUidList(ReaderCommands& reader, const UidSlots& uidSlots,
                  const TransferProgress& progress)
{
    Report(progress, 0);
    for (int slot = 0; slot < ConfigImage::SlotCount; ++slot) {
        const ConfigImage::Address base = ConfigImage::SlotAddress(slot);
        const UidSlot& content = uidSlots[static_cast<std::size_t>(slot)];
        const ByteBuffer erased(ConfigImage::SlotSize, ConfigImage::EmptySlotByte);
        const ByteBuffer& bytes = content ? *content : erased;
        const int count = std::min<int>(static_cast<int>(bytes.size()), ConfigImage::SlotSize);
        for (int j = 0; j < count; ++j)
            if (reader.WriteConfigByte(base + j, bytes[static_cast<std::size_t>(j)]) != 0)
                return false;
        Report(progress, (slot + 1) * 100 / ConfigImage::SlotCount);
    }
    reader.SendControlCommand(ControlAccessConfig);
    return true;
}

bool WriteDisplayLine(ReaderCommands& reader, ConfigImage::Address firstAddress, ByteView text,
                      const TransferProgress& progress)
{
    Report(progress, 0);
    for (int i = 0; i < ConfigImage::LineLength; ++i) {
        const std::uint8_t byte = i < static_cast<int>(text.size())
                                      ? text[static_cast<std::size_t>(i)]
                                      : ConfigImage::PaddingByte;
        if (reader.WriteConfigByte(firstAddress + i, byte) != 0)
            return false;
        Report(progress, (i + 1) * 100 / ConfigImage::LineLength);
    }
    return true;
}
