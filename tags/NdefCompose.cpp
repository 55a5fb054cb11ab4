// The records of a message to write. Wi-Fi: a configuration token of the
// Wi-Fi Simple Configuration data elements (Version 0x104A, a Credential
// 0x100E with Network Index 0x1026, SSID 0x1045, Authentication Type
// 0x1003, Encryption Type 0x100F, Network Key 0x1027, MAC Address 0x1020 set
// to the broadcast address, and the WFA vendor extension 0x1049 naming
// version 2.0). vCard: version 3.0 (RFC 2426), text values escaped.
#include "tags/NdefCompose.h"

#include "tags/Ndef.h"
#include "tags/NdefWrite.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace {

constexpr std::uint8_t FlagMB = 0x80;
constexpr std::uint8_t FlagME = 0x40;
constexpr std::uint8_t FlagSR = 0x10;
constexpr std::size_t MaxMessage = 0xFFFE;

constexpr std::array<const char*, 4> AuthNames = {"open", "wpa-personal", "wpa2-personal",
                                                  "wpa-wpa2-personal"};

struct WifiCodes {
    std::uint16_t auth;
    std::uint16_t encryption;
};

// Authentication and Encryption Type values as the Wi-Fi Simple
// Configuration data element table gives them.
constexpr WifiCodes CodesOf[] = {
    {0x0001, 0x0001}, // Open, None
    {0x0002, 0x0004}, // WPA-Personal, TKIP
    {0x0020, 0x0008}, // WPA2-Personal, AES
    {0x0022, 0x000C}, // WPA-Personal | WPA2-Personal, TKIP | AES
};

void Attribute(std::vector<std::uint8_t>& out, std::uint16_t id,
               const std::vector<std::uint8_t>& value)
{
    out.push_back(std::uint8_t(id >> 8));
    out.push_back(std::uint8_t(id));
    out.push_back(std::uint8_t(value.size() >> 8));
    out.push_back(std::uint8_t(value.size()));
    out.insert(out.end(), value.begin(), value.end());
}

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> Word(std::uint16_t value)
{
    return {std::uint8_t(value >> 8), std::uint8_t(value)};
}

bool KeyFits(const NdefRecordRequest& r)
{
    if (r.auth == WifiAuth::Open)
        return r.key.empty();
    if (r.key.size() == 64)
        return std::all_of(r.key.begin(), r.key.end(),
                           [](unsigned char c) { return std::isxdigit(c) != 0; });
    return r.key.size() >= 8 && r.key.size() <= 63;
}

std::vector<std::uint8_t> WifiPayload(const NdefRecordRequest& r)
{
    const WifiCodes codes = CodesOf[static_cast<int>(r.auth)];
    std::vector<std::uint8_t> credential;
    Attribute(credential, 0x1026, {0x01});
    Attribute(credential, 0x1045, Bytes(r.content));
    Attribute(credential, 0x1003, Word(codes.auth));
    Attribute(credential, 0x100F, Word(codes.encryption));
    Attribute(credential, 0x1027, Bytes(r.key));
    Attribute(credential, 0x1020, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    std::vector<std::uint8_t> payload;
    Attribute(payload, 0x104A, {0x10});
    Attribute(payload, 0x100E, credential);
    Attribute(payload, 0x1049, {0x00, 0x37, 0x2A, 0x00, 0x01, 0x20});
    return payload;
}

// A text value of a vCard: backslash, comma, semicolon and line breaks
// escaped.
std::string VcardText(const std::string& value)
{
    std::string out;
    for (const char c : value) {
        if (c == '\\' || c == ',' || c == ';')
            out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c != '\r')
            out += c;
    }
    return out;
}

std::vector<std::uint8_t> VcardPayload(const NdefRecordRequest& r)
{
    std::string card = "BEGIN:VCARD\r\nVERSION:3.0\r\n";
    card += "N:" + VcardText(r.content) + ";;;;\r\n";
    card += "FN:" + VcardText(r.content) + "\r\n";
    if (!r.phone.empty())
        card += "TEL:" + VcardText(r.phone) + "\r\n";
    if (!r.mail.empty())
        card += "EMAIL:" + VcardText(r.mail) + "\r\n";
    card += "END:VCARD\r\n";
    return Bytes(card);
}

// type "/" subtype, printable ASCII without spaces (RFC 2045's token
// characters, loosely), at most 255 bytes as a type field holds.
bool MediaTypeFits(const std::string& type)
{
    const std::size_t slash = type.find('/');
    return type.size() <= 255 && slash != std::string::npos && slash > 0 && slash + 1 < type.size()
           && std::all_of(type.begin(), type.end(),
                          [](unsigned char c) { return c > 0x20 && c < 0x7F; });
}

int Check(const NdefRecordRequest& r)
{
    if (r.content.empty())
        return NdefComposeEmpty;
    switch (r.kind) {
    case ComposeKind::Text:
        if (r.language.empty() || r.language.size() > 0x3F)
            return NdefWriteBadLanguage;
        return NdefComposeOk;
    case ComposeKind::Wifi:
        if (r.content.size() > 32)
            return NdefComposeBadSsid;
        return KeyFits(r) ? NdefComposeOk : NdefComposeBadKey;
    case ComposeKind::Mime:
        return MediaTypeFits(r.content) ? NdefComposeOk : NdefComposeBadMediaType;
    case ComposeKind::Uri:
    case ComposeKind::Vcard:
        break;
    }
    return NdefComposeOk;
}

EncodedRecord Encoded(const NdefRecordRequest& r)
{
    switch (r.kind) {
    case ComposeKind::Uri:
        return {TnfWellKnownType, "U", UriPayload(r.content)};
    case ComposeKind::Text:
        return {TnfWellKnownType, "T", TextPayload(r.content, r.language)};
    case ComposeKind::Wifi:
        return {TnfMediaType, "application/vnd.wfa.wsc", WifiPayload(r)};
    case ComposeKind::Vcard:
        return {TnfMediaType, "text/vcard", VcardPayload(r)};
    case ComposeKind::Mime:
        break;
    }
    return {TnfMediaType, r.content, r.bytes};
}

} // namespace

std::vector<std::uint8_t> EncodeNdefMessage(const std::vector<EncodedRecord>& records)
{
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const EncodedRecord& r = records[i];
        const bool shortRecord = r.payload.size() < 256;
        std::uint8_t header = r.tnf & 0x07;
        if (i == 0)
            header |= FlagMB;
        if (i + 1 == records.size())
            header |= FlagME;
        if (shortRecord)
            header |= FlagSR;
        out.push_back(header);
        out.push_back(std::uint8_t(r.type.size()));
        if (shortRecord) {
            out.push_back(std::uint8_t(r.payload.size()));
        } else {
            for (int shift = 24; shift >= 0; shift -= 8)
                out.push_back(std::uint8_t(r.payload.size() >> shift));
        }
        out.insert(out.end(), r.type.begin(), r.type.end());
        out.insert(out.end(), r.payload.begin(), r.payload.end());
    }
    return out;
}

std::vector<std::uint8_t> UriPayload(const std::string& uri)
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
    std::vector<std::uint8_t> payload{best};
    payload.insert(payload.end(), uri.begin() + long(bestLength), uri.end());
    return payload;
}

std::vector<std::uint8_t> TextPayload(const std::string& text, const std::string& language)
{
    std::vector<std::uint8_t> payload{std::uint8_t(language.size() & 0x3F)}; // UTF-8
    payload.insert(payload.end(), language.begin(), language.end());
    payload.insert(payload.end(), text.begin(), text.end());
    return payload;
}

std::span<const char* const> WifiAuthNames()
{
    return AuthNames;
}

bool ParseWifiAuth(const std::string& name, WifiAuth& auth)
{
    for (std::size_t i = 0; i < AuthNames.size(); ++i) {
        if (name == AuthNames[i]) {
            auth = static_cast<WifiAuth>(i);
            return true;
        }
    }
    return false;
}

ComposedMessage ComposeNdefMessage(const std::vector<NdefRecordRequest>& records)
{
    ComposedMessage out;
    std::vector<EncodedRecord> encoded;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (const int error = Check(records[i]); error != NdefComposeOk) {
            out.error = error;
            out.record = i;
            return out;
        }
        encoded.push_back(Encoded(records[i]));
    }
    out.bytes = EncodeNdefMessage(encoded);
    if (out.bytes.size() > MaxMessage) {
        out.error = NdefComposeTooLong;
        out.bytes.clear();
    }
    return out;
}

ComposedMessage CheckedNdefMessage(const std::vector<std::uint8_t>& bytes)
{
    ComposedMessage out;
    std::vector<NdefFinding> findings;
    if (!bytes.empty())
        DecodeNdefMessage(bytes.data(), bytes.size(), findings);
    if (!findings.empty())
        out.error = NdefComposeBadMessage;
    else if (bytes.size() > MaxMessage)
        out.error = NdefComposeTooLong;
    else
        out.bytes = bytes;
    return out;
}
