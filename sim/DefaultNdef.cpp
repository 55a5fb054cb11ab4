#include "sim/DefaultNdef.h"

#include <string_view>

namespace sim {

namespace {

constexpr std::uint8_t MessageTlv = 0x03;
constexpr std::uint8_t TerminatorTlv = 0xFE;
constexpr std::uint8_t ShortWellKnownRecord = 0xD1; // MB, ME, SR, TNF 1
constexpr std::uint8_t UriType = 0x55;              // "U"
constexpr std::uint8_t HttpsPrefix = 0x04;          // "https://"
constexpr std::string_view Host = "orvanta.example";

} // namespace

Bytes DefaultNdef()
{
    const auto payloadSize = static_cast<std::uint8_t>(1 + Host.size());
    const auto recordSize = static_cast<std::uint8_t>(4 + payloadSize);
    Bytes tlv;
    for (std::uint8_t b : {MessageTlv, recordSize, ShortWellKnownRecord, std::uint8_t{0x01},
                           payloadSize, UriType, HttpsPrefix})
        tlv.push_back(b);
    for (char c : Host)
        tlv.push_back(static_cast<std::uint8_t>(c));
    tlv.push_back(TerminatorTlv);
    return tlv;
}

void WriteDefaultNdef(UltralightMemory& memory)
{
    Bytes bytes = DefaultNdef();
    bytes.resize((bytes.size() + UltralightMemory::PageSize - 1) / UltralightMemory::PageSize
                     * UltralightMemory::PageSize,
                 0);
    for (std::size_t at = 0; at < bytes.size(); at += UltralightMemory::PageSize)
        memory.SetPage(NdefFirstPage + static_cast<int>(at / UltralightMemory::PageSize),
                       BytesView(bytes.data() + at, UltralightMemory::PageSize));
}

} // namespace sim
