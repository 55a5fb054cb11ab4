// What every dump reader promises of what it accepts, for the dump fuzz
// targets: whole pages from page 0, no more than a tag can have, a reason
// for every refusal, and bytes that save and load back to the same pages.
#pragma once

#include "dumps/DumpFile.h"
#include "dumps/DumpLayouts.h"

#include <cstdlib>

inline void Require(bool condition)
{
    if (!condition)
        std::abort();
}

inline void RequireSound(const LoadedDump& dump)
{
    if (dump.error != DumpOk) {
        Require(dump.memory.Empty() && !dump.why.isEmpty());
        return;
    }
    Require(!dump.memory.Empty() && dump.memory.Pages() <= DumpMaxPages);
}

// memory saved in format and loaded again gives memory back, and the fields
// the layout holds beyond the pages.
inline void RequireRoundTrip(const LoadedDump& dump, DumpFormat format)
{
    if (dump.error != DumpOk || !DumpMemoryProblem(format, dump.memory).isEmpty())
        return;
    const QByteArray bytes = DumpBytes(format, dump.memory, dump.facts);
    // 48 pages are an Ultralight C with its key pages, which loading leaves out.
    TagMemory expected = dump.memory;
    if (expected.Pages() == 48)
        expected = expected.Pages(0, 44);
    // Raw pages whose bytes happen to fit a header after 48 or 56 bytes are
    // read as that header, as the other tool reads them.
    if (format == DumpFormat::Raw) {
        const std::vector<Pm3Header> fitting = Pm3HeadersFitting(bytes);
        if (!fitting.empty() && fitting.front() != Pm3Header::None)
            return;
    }
    const LoadedDump back = ParseDump(bytes);
    Require(back.error == DumpOk && back.format == format && back.memory == expected);
    const DumpFacts& facts = dump.facts;
    if (format == DumpFormat::Json) {
        Require(back.facts.version == facts.version && back.facts.signature == facts.signature);
        Require(back.facts.counters == facts.counters);
    }
    if (format != DumpFormat::Raw && facts.version.size() == 8)
        Require(back.facts.version == facts.version);
    if (format != DumpFormat::Raw && facts.signature.size() == 32)
        Require(back.facts.signature == facts.signature);
}

inline void RequireRoundTrips(const LoadedDump& dump)
{
    for (const DumpFormat format :
         {DumpFormat::Raw, DumpFormat::Json, DumpFormat::Pm3Binary, DumpFormat::Flipper})
        RequireRoundTrip(dump, format);
}
