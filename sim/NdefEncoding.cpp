#include "sim/NdefEncoding.h"

#include <cstdint>

namespace sim {

namespace {

constexpr std::uint8_t MessageBegin = 0x80;
constexpr std::uint8_t MessageEnd = 0x40;
constexpr std::uint8_t ShortRecord = 0x10;
constexpr std::uint8_t WellKnown = 0x01; // TNF
constexpr std::uint8_t UriType = 0x55;   // "U"
constexpr std::uint8_t TextType = 0x54;  // "T"
constexpr std::string_view Language = "en";

constexpr std::uint8_t MessageTlv = 0x03;
constexpr std::uint8_t TerminatorTlv = 0xFE;
constexpr std::size_t LongTlvLength = 0xFF;

struct UriPrefix {
    std::uint8_t code;
    std::string_view text;
};

constexpr UriPrefix UriPrefixes[] = {
    {0x01, "http://www."}, {0x02, "https://www."}, {0x03, "http://"},
    {0x04, "https://"},    {0x05, "tel:"},         {0x06, "mailto:"},
};

// The one record of a message: well known, type length 1.
Bytes WellKnownRecord(std::uint8_t type, BytesView payload)
{
    const bool isShort = payload.size() <= 0xFF;
    Bytes record{static_cast<std::uint8_t>(MessageBegin | MessageEnd | WellKnown
                                           | (isShort ? ShortRecord : 0)),
                 0x01};
    if (isShort) {
        record.push_back(static_cast<std::uint8_t>(payload.size()));
    } else {
        for (int shift = 24; shift >= 0; shift -= 8)
            record.push_back(static_cast<std::uint8_t>(payload.size() >> shift));
    }
    record.push_back(type);
    record.insert(record.end(), payload.begin(), payload.end());
    return record;
}

void Append(Bytes& bytes, std::string_view text)
{
    bytes.insert(bytes.end(), text.begin(), text.end());
}

} // namespace

Bytes NdefUriRecord(std::string_view uri)
{
    UriPrefix best{0x00, {}};
    for (const UriPrefix& prefix : UriPrefixes) {
        if (uri.starts_with(prefix.text) && prefix.text.size() > best.text.size())
            best = prefix;
    }
    Bytes payload{best.code};
    Append(payload, uri.substr(best.text.size()));
    return WellKnownRecord(UriType, payload);
}

Bytes NdefTextRecord(std::string_view text)
{
    // Status byte: bit 7 clear for UTF-8, the language code's length below.
    Bytes payload{static_cast<std::uint8_t>(Language.size())};
    Append(payload, Language);
    Append(payload, text);
    return WellKnownRecord(TextType, payload);
}

std::size_t NdefTlvSize(std::size_t messageBytes)
{
    return (messageBytes < LongTlvLength ? 2 : 4) + messageBytes + 1;
}

Bytes NdefMessageTlv(BytesView message)
{
    Bytes tlv{MessageTlv};
    if (message.size() < LongTlvLength) {
        tlv.push_back(static_cast<std::uint8_t>(message.size()));
    } else {
        tlv.push_back(static_cast<std::uint8_t>(LongTlvLength));
        tlv.push_back(static_cast<std::uint8_t>(message.size() >> 8));
        tlv.push_back(static_cast<std::uint8_t>(message.size() & 0xFF));
    }
    tlv.insert(tlv.end(), message.begin(), message.end());
    tlv.push_back(TerminatorTlv);
    return tlv;
}

} // namespace sim
