// NDEF images for writing: a message in one TLV.
#include "tags/NdefWrite.h"

#include "tags/NdefCompose.h"

namespace {

std::vector<std::uint8_t> Record(const char* type, const std::vector<std::uint8_t>& payload)
{
    return EncodeNdefMessage({{TnfWellKnownType, type, payload}});
}

} // namespace

NdefImage BuildMessageImage(const CapabilityContainer& cc, const std::vector<std::uint8_t>& message)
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
    const std::size_t lengthBytes = message.size() < 0xFF ? 1 : 3;
    image.needed = 1 + lengthBytes + message.size() + 1;
    if (message.size() > 0xFFFE || image.needed > cc.dataAreaSize) {
        image.error = NdefWriteDoesNotFit;
        return image;
    }
    std::vector<std::uint8_t> b;
    b.push_back(std::uint8_t(TlvType::NdefMessage));
    if (lengthBytes == 1) {
        b.push_back(std::uint8_t(message.size()));
    } else {
        b.push_back(0xFF);
        b.push_back(std::uint8_t(message.size() >> 8));
        b.push_back(std::uint8_t(message.size()));
    }
    b.insert(b.end(), message.begin(), message.end());
    b.push_back(std::uint8_t(TlvType::Terminator));
    // The last page's bytes after the Terminator are zeros.
    b.resize(TagMemory::BytesOf(static_cast<int>((b.size() + NdefPageSize - 1) / NdefPageSize)));
    image.pages = TagMemory(b);
    return image;
}

NdefImage BuildUriImage(const CapabilityContainer& cc, const std::string& uri)
{
    return BuildMessageImage(cc, Record("U", UriPayload(uri)));
}

NdefImage BuildTextImage(const CapabilityContainer& cc, const std::string& text,
                         const std::string& language)
{
    if (language.empty() || language.size() > 0x3F) {
        NdefImage refused;
        refused.error = NdefWriteBadLanguage;
        return refused;
    }
    return BuildMessageImage(cc, Record("T", TextPayload(text, language)));
}

std::vector<std::uint8_t> BlankCapabilityContainer(std::size_t dataAreaSize)
{
    return {NdefMagic, 0x10, std::uint8_t(dataAreaSize / 8), 0x00};
}
