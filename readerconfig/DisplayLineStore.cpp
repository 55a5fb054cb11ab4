#include "readerconfig/DisplayLineStore.h"

#include "link/ReaderCommands.h"
#include "protocol/ReaderProtocol.h"
#include "readerconfig/ConfigTransfer.h"

bool StoreDisplayLine(ReaderCommands& reader, const DisplayLine& line,
                      const std::optional<ByteBuffer>& bytes)
{
    const bool stored =
        bytes ? WriteDisplayLine(reader, line.address, *bytes, {})
              : reader.WriteConfigByte(line.address, ConfigImage::DefaultTextMark) == 0;
    reader.SendControlCommand(ReaderProtocol::Command::ControlAccessConfig);
    return stored;
}
