// Arbitrary bytes as a dump file: the loader never crashes; what it accepts
// is whole pages, no more than a tag can have; and what it accepts saves
// and loads back to the same pages in both layouts.
#include "dumps/DumpFile.h"

#include <cstdlib>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const LoadedDump dump = ParseDump(bytes);
    if (dump.error != DumpOk) {
        Require(dump.memory.empty() && !dump.why.isEmpty());
        return 0;
    }
    Require(!dump.memory.empty() && dump.memory.size() % DumpPageSize == 0);
    Require(dump.memory.size() <= DumpMaxPages * DumpPageSize);
    for (DumpFormat format : {DumpFormat::Raw, DumpFormat::Json}) {
        if (format == DumpFormat::Json && dump.memory.size() < 2 * DumpPageSize)
            continue; // the UID needs pages 0 and 1
        const LoadedDump back = ParseDump(DumpBytes(format, dump.memory));
        Require(back.error == DumpOk && back.memory == dump.memory);
    }
    return 0;
}
