// Arbitrary text as a Flipper NFC file: the reader never crashes, refuses
// with a reason, and what it accepts saves and loads back to the same pages
// and fields.
#include "tests/fuzz/DumpCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const LoadedDump dump = ReadFlipperDump(bytes);
    RequireSound(dump);
    if (dump.error == DumpOk)
        Require(dump.pages >= dump.memory.Pages());
    RequireRoundTrip(dump, DumpFormat::Flipper);
    return 0;
}
