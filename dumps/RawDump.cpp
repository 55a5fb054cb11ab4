// Raw pages: 4 bytes a page from page 0, nothing else.
#include "dumps/DumpLayouts.h"

LoadedDump ReadRawDump(const QByteArray& bytes)
{
    const qsizetype size = bytes.size();
    if (size == 0)
        return FailedDump(DumpFormat::Raw, DumpBadSize, QStringLiteral("the file is empty"));
    if (size % DumpPageSize != 0)
        return FailedDump(DumpFormat::Raw, DumpBadSize,
                          QStringLiteral("the file holds %1 bytes, not whole 4-byte pages, and no "
                                         "header of a known layout")
                              .arg(size));
    if (static_cast<std::size_t>(size) > TagMemory::BytesOf(DumpMaxPages))
        return FailedDump(DumpFormat::Raw, DumpBadSize,
                          QStringLiteral("the file holds %1 pages, more than the %2 of any tag")
                              .arg(size / DumpPageSize)
                              .arg(DumpMaxPages));
    LoadedDump dump;
    dump.format = DumpFormat::Raw;
    dump.layout = QStringLiteral("raw pages");
    dump.memory = TagMemory(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    return dump;
}

QByteArray WriteRawDump(const TagMemory& memory)
{
    return QByteArray(reinterpret_cast<const char*>(memory.Bytes().data()),
                      static_cast<qsizetype>(memory.Bytes().size()));
}
