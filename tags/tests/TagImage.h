// Type 2 tag images for the NDEF tests: pages 0-2 zero, a capability
// container, then the data area bytes, zero-padded to the tag's size.
#pragma once

#include "tags/Ndef.h"
#include "tags/NdefCompose.h"
#include "tags/tests/MemoryBytes.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

inline Bytes TagImage(std::size_t pages, Bytes cc, const Bytes& data)
{
    Bytes memory(pages * NdefPageSize, 0x00);
    std::copy(cc.begin(), cc.end(), memory.begin() + 3 * NdefPageSize);
    for (std::size_t i = 0; i < data.size() && NdefDataAreaStart + i < memory.size(); ++i)
        memory[NdefDataAreaStart + i] = data[i];
    return memory;
}

// An NTAG213-sized tag (45 pages, 144-byte data area) holding `data`.
inline Bytes Ntag213(const Bytes& data)
{
    return TagImage(45, {0xE1, 0x10, 0x12, 0x00}, data);
}

inline Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The bytes of a text, as a record's type or payload carries them.
inline Bytes TextBytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

inline Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// One record to compose: its kind, content and (Text) language.
inline NdefRecordRequest RecordRequest(ComposeKind kind, const std::string& content,
                                       const std::string& language = "en")
{
    NdefRecordRequest r;
    r.kind = kind;
    r.content = content;
    r.language = language;
    return r;
}
