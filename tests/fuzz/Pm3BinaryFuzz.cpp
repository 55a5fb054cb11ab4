// Arbitrary bytes behind each Proxmark3 binary header, whether the check
// bytes fit there or not: the header reader never crashes or reads past the
// file, and what it accepts saves and loads back the same.
#include "tests/fuzz/DumpCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const Pm3Header header : {Pm3Header::Current, Pm3Header::Old}) {
        if (bytes.size() < static_cast<int>(header))
            continue; // the choice of layout never offers a header longer than the file
        const LoadedDump dump = ReadPm3BinaryDump(bytes, header);
        RequireSound(dump);
        RequireRoundTrip(dump, DumpFormat::Pm3Binary);
    }
    for (const Pm3Header header : Pm3HeadersFitting(bytes))
        Require(bytes.size() >= static_cast<int>(header) + 9);
    return 0;
}
