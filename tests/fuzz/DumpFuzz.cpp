// Arbitrary bytes as a dump file: the loader never crashes, chooses one of
// the layouts or refuses with a reason, and what it accepts saves and loads
// back to the same pages in every layout.
#include "tests/fuzz/DumpCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const LoadedDump dump = ParseDump(bytes);
    RequireSound(dump);
    RequireRoundTrips(dump);
    return 0;
}
