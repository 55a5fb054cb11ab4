// The payloads of the common records besides URI and Text, as fields:
//
// Wi-Fi (media type application/vnd.wfa.wsc): the attributes of the Wi-Fi
// Simple Configuration data elements, each a 2-byte id, a 2-byte length and
// its value, big-endian. A Credential (0x100E) holds SSID (0x1045),
// Authentication Type (0x1003), Encryption Type (0x100F), Network Key
// (0x1027) and MAC Address (0x1020); a token may hold several Credentials,
// one a network, each with its Network Index (0x1026).
// vCard (text/vcard, text/x-vcard): content lines as RFC 6350 (and 2426 for
// version 3.0) write them, folded lines joined; FN (else N), TEL, EMAIL.
// Android application record: external type android.com:pkg, the payload
// the package name.
#include "tags/Ndef.h"

#include "text/HexText.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::uint16_t WscCredential = 0x100E;
constexpr std::uint16_t WscSsid = 0x1045;
constexpr std::uint16_t WscAuthType = 0x1003;
constexpr std::uint16_t WscEncryptionType = 0x100F;
constexpr std::uint16_t WscNetworkKey = 0x1027;
constexpr std::uint16_t WscMacAddress = 0x1020;
constexpr std::uint16_t WscNetworkIndex = 0x1026;

struct Coded {
    std::uint16_t code;
    const char* name;
};

// Authentication Type and Encryption Type values of the Wi-Fi Simple
// Configuration data element table; 0x0022 and 0x000C are the mixed modes
// configuration tokens carry.
constexpr Coded AuthTypes[] = {
    {0x0001, "Open"},
    {0x0002, "WPA-Personal"},
    {0x0004, "Shared"},
    {0x0008, "WPA-Enterprise"},
    {0x0010, "WPA2-Enterprise"},
    {0x0020, "WPA2-Personal"},
    {0x0022, "WPA/WPA2-Personal"},
};
constexpr Coded EncryptionTypes[] = {
    {0x0001, "None"}, {0x0002, "WEP"}, {0x0004, "TKIP"}, {0x0008, "AES"}, {0x000C, "AES/TKIP"},
};

template <std::size_t N>
std::string CodeName(const Coded (&table)[N], const std::vector<std::uint8_t>& value)
{
    if (value.size() == 2) {
        const std::uint16_t code = std::uint16_t((value[0] << 8) | value[1]);
        for (const Coded& row : table) {
            if (row.code == code)
                return row.name;
        }
    }
    return "unknown (" + SpacedHex(value.data(), value.size()) + ")";
}

std::string Text(const std::vector<std::uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Valid UTF-8 with no control characters but tab, CR and LF.
bool ReadsAsText(const std::vector<std::uint8_t>& bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const std::uint8_t b = bytes[i];
        std::size_t more = 0;
        if (b < 0x80) {
            if ((b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F)
                return false;
        } else if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
        } else {
            return false;
        }
        if (more > bytes.size() - i - 1)
            return false;
        for (std::size_t k = 1; k <= more; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80)
                return false;
        }
        i += more + 1;
    }
    return true;
}

void AddBytes(NdefRecord& r, const std::vector<std::uint8_t>& bytes)
{
    if (!bytes.empty())
        r.fields.push_back({"Bytes", SpacedHex(bytes.data(), bytes.size())});
}

void AddTextOrBytes(NdefRecord& r)
{
    if (r.payload.empty())
        return;
    if (ReadsAsText(r.payload))
        r.fields.push_back({"Text", Text(r.payload)});
    else
        AddBytes(r, r.payload);
}

// The attributes of data, id by id; false when one runs past the end.
template <typename Each>
bool WalkAttributes(const std::vector<std::uint8_t>& data, Each each)
{
    std::size_t pos = 0;
    while (pos < data.size()) {
        if (data.size() - pos < 4)
            return false;
        const std::uint16_t id = std::uint16_t((data[pos] << 8) | data[pos + 1]);
        const std::size_t length = std::size_t(data[pos + 2] << 8) | data[pos + 3];
        pos += 4;
        if (length > data.size() - pos)
            return false;
        each(id, std::vector<std::uint8_t>(data.begin() + long(pos),
                                           data.begin() + long(pos + length)));
        pos += length;
    }
    return true;
}

std::string NetworkNumber(const std::vector<std::uint8_t>& credential, std::size_t place)
{
    std::string number = std::to_string(place);
    WalkAttributes(credential, [&number](std::uint16_t id, const std::vector<std::uint8_t>& v) {
        if (id == WscNetworkIndex && v.size() == 1)
            number = std::to_string(v[0]);
    });
    return number;
}

void DecodeWifi(NdefRecord& r, std::vector<NdefFinding>& findings, std::size_t at)
{
    r.kind = RecordKind::Wifi;
    bool credentialsWhole = true;
    const auto credentialField = [&r](std::uint16_t id, const std::vector<std::uint8_t>& v) {
        switch (id) {
        case WscSsid:
            r.fields.push_back({"SSID", Text(v)});
            break;
        case WscAuthType:
            r.fields.push_back({"Authentication", CodeName(AuthTypes, v)});
            break;
        case WscEncryptionType:
            r.fields.push_back({"Encryption", CodeName(EncryptionTypes, v)});
            break;
        case WscNetworkKey:
            r.fields.push_back({"Network key", Text(v)});
            break;
        case WscMacAddress:
            r.fields.push_back({"MAC address", SpacedHex(v.data(), v.size())});
            break;
        default:
            break;
        }
    };
    std::vector<std::vector<std::uint8_t>> credentials;
    const bool whole =
        WalkAttributes(r.payload, [&](std::uint16_t id, const std::vector<std::uint8_t>& value) {
            if (id == WscCredential)
                credentials.push_back(value);
        });
    // A token with several networks names each before its fields, by its
    // Network Index (0x1026, one byte) or else by its place.
    for (std::size_t n = 0; n < credentials.size(); ++n) {
        if (credentials.size() > 1)
            r.fields.push_back({"Network", NetworkNumber(credentials[n], n + 1)});
        if (!WalkAttributes(credentials[n], credentialField))
            credentialsWhole = false;
    }
    if (!whole || !credentialsWhole)
        findings.push_back({NdefProblem::BadWifiRecord, at});
}

// The vCard's logical lines: physical lines joined where the next begins
// with a space or a tab (that one character dropped).
std::vector<std::string> UnfoldedLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!lines.empty() && !line.empty() && (line[0] == ' ' || line[0] == '\t'))
            lines.back() += line.substr(1);
        else
            lines.push_back(line);
        pos = end + 1;
    }
    return lines;
}

// A text value with its backslash escapes undone; "\n" becomes a space.
std::string Unescaped(const std::string& value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            out += (next == 'n' || next == 'N') ? ' ' : next;
        } else {
            out += value[i];
        }
    }
    return out;
}

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

// N is family;given;additional;prefixes;suffixes: shown given name first.
std::string StructuredName(const std::string& value)
{
    std::vector<std::string> parts;
    std::string part;
    for (std::size_t i = 0; i <= value.size(); ++i) {
        if (i == value.size() || (value[i] == ';' && (i == 0 || value[i - 1] != '\\'))) {
            parts.push_back(Unescaped(part));
            part.clear();
        } else {
            part += value[i];
        }
    }
    std::string name;
    for (const std::size_t index : {3u, 1u, 2u, 0u, 4u}) {
        if (index < parts.size() && !parts[index].empty())
            name += (name.empty() ? "" : " ") + parts[index];
    }
    return name;
}

void DecodeVcard(NdefRecord& r)
{
    r.kind = RecordKind::Vcard;
    std::string formatted, structured;
    std::vector<RecordField> contacts;
    for (const std::string& line : UnfoldedLines(Text(r.payload))) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = line.substr(0, colon);
        name = name.substr(0, name.find(';'));
        if (const std::size_t dot = name.find('.'); dot != std::string::npos)
            name = name.substr(dot + 1); // a group: "item1.TEL"
        name = Upper(name);
        const std::string value = line.substr(colon + 1);
        if (name == "FN" && formatted.empty())
            formatted = Unescaped(value);
        else if (name == "N" && structured.empty())
            structured = StructuredName(value);
        else if (name == "TEL")
            contacts.push_back({"Phone", Unescaped(value)});
        else if (name == "EMAIL")
            contacts.push_back({"Mail", Unescaped(value)});
    }
    const std::string shownName = formatted.empty() ? structured : formatted;
    if (!shownName.empty())
        r.fields.push_back({"Name", shownName});
    r.fields.insert(r.fields.end(), contacts.begin(), contacts.end());
}

bool SameLetters(const std::string& a, const char* b)
{
    return Upper(a) == Upper(b);
}

} // namespace

void DecodePayloadFields(NdefRecord& r, std::vector<NdefFinding>& findings, std::size_t at)
{
    switch (r.tnf) {
    case TnfEmpty:
        r.kind = RecordKind::Empty;
        AddBytes(r, r.payload);
        return;
    case TnfWellKnownType:
        r.kind = RecordKind::Other;
        AddBytes(r, r.payload);
        return;
    case TnfMediaType:
        // Media types compare without regard to case (RFC 2045).
        if (SameLetters(r.type, "application/vnd.wfa.wsc")) {
            DecodeWifi(r, findings, at);
        } else if (SameLetters(r.type, "text/vcard") || SameLetters(r.type, "text/x-vcard")) {
            DecodeVcard(r);
        } else {
            r.kind = RecordKind::Mime;
            AddTextOrBytes(r);
        }
        return;
    case TnfAbsoluteUri:
        r.kind = RecordKind::AbsoluteUri;
        r.uri = r.type;
        AddTextOrBytes(r);
        return;
    case TnfExternalType:
        // External type names compare without regard to case (NFC RTD).
        if (SameLetters(r.type, "android.com:pkg")) {
            r.kind = RecordKind::AndroidApp;
            r.fields.push_back({"Package", Text(r.payload)});
        } else {
            r.kind = RecordKind::External;
            AddTextOrBytes(r);
        }
        return;
    default:
        r.kind = RecordKind::Unknown;
        AddBytes(r, r.payload);
        return;
    }
}
