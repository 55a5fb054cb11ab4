// NDEF images for writing: one short or long well-known record in one TLV.
#include "tags/NdefWrite.h"

#include <cstring>

namespace {

constexpr std::uint8_t TnfWellKnown = 0x01;
constexpr std::uint8_t HeaderMbMe = 0xC0;
constexpr std::uint8_t FlagSR = 0x10;

std::vector<std::uint8_t> Record(char type, const std::vector<std::uint8_t>& payload)
{
    std::vector<std::uint8_t> r;
    const bool shortRecord = payload.size() < 256;
    r.push_back(HeaderMbMe | (shortRecord ? FlagSR : 0) | TnfWellKnown);
    r.push_back(1);
    if (shortRecord) {
        r.push_back(std::uint8_t(payload.size()));
    } else {
        for (int shift = 24; shift >= 0; shift -= 8)
            r.push_back(std::uint8_t(payload.size() >> shift));
    }
    r.push_back(std::uint8_t(type));
    r.insert(r.end(), payload.begin(), payload.end());
    return r;
}

NdefImage Image(const CapabilityContainer& cc, const std::vector<std::uint8_t>& record)
{
    NdefImage image;
    if (!cc.Formatted()) {
        image.error = NdefWriteNotFormatted;
        return image;
    }
    if (cc.ReadOnly()) {
        image.error = NdefWriteReadOnly;
        return image;
    }
    const std::size_t lengthBytes = record.size() < 0xFF ? 1 : 3;
    image.needed = 1 + lengthBytes + record.size() + 1;
    if (record.size() > 0xFFFE || image.needed > cc.dataAreaSize) {
        image.error = NdefWriteDoesNotFit;
        return image;
    }
    std::vector<std::uint8_t>& b = image.bytes;
    b.push_back(std::uint8_t(TlvType::NdefMessage));
    if (lengthBytes == 1) {
        b.push_back(std::uint8_t(record.size()));
    } else {
        b.push_back(0xFF);
        b.push_back(std::uint8_t(record.size() >> 8));
        b.push_back(std::uint8_t(record.size()));
    }
    b.insert(b.end(), record.begin(), record.end());
    b.push_back(std::uint8_t(TlvType::Terminator));
    while (b.size() % NdefPageSize != 0)
        b.push_back(0x00);
    return image;
}

// The longest prefix of the table that the URI starts with.
std::uint8_t PrefixCode(const std::string& uri)
{
    std::uint8_t best = 0;
    std::size_t bestLength = 0;
    for (std::uint8_t code = 1; code < UriPrefixCount; ++code) {
        const std::size_t n = std::strlen(UriPrefix(code));
        if (n > bestLength && uri.compare(0, n, UriPrefix(code)) == 0) {
            best = code;
            bestLength = n;
        }
    }
    return best;
}

} // namespace

NdefImage BuildUriImage(const CapabilityContainer& cc, const std::string& uri)
{
    const std::uint8_t code = PrefixCode(uri);
    std::vector<std::uint8_t> payload{code};
    payload.insert(payload.end(), uri.begin() + std::strlen(UriPrefix(code)), uri.end());
    return Image(cc, Record('U', payload));
}

NdefImage BuildTextImage(const CapabilityContainer& cc, const std::string& text,
                         const std::string& language)
{
    if (language.empty() || language.size() > 0x3F) {
        NdefImage refused;
        refused.error = NdefWriteBadLanguage;
        return refused;
    }
    std::vector<std::uint8_t> payload{std::uint8_t(language.size())}; // UTF-8
    payload.insert(payload.end(), language.begin(), language.end());
    payload.insert(payload.end(), text.begin(), text.end());
    return Image(cc, Record('T', payload));
}

std::vector<std::uint8_t> BlankCapabilityContainer(std::size_t dataAreaSize)
{
    return {NdefMagic, 0x10, std::uint8_t(dataAreaSize / 8), 0x00};
}
