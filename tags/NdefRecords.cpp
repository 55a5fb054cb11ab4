// The records of an NDEF message, with URI, Text and Smart Poster payloads
// decoded here and the other common payloads in tags/NdefPayloads.cpp.
// Every field is bounds-checked against the message it lies in.
//
// A Smart Poster's own records besides URI and titles (Smart Poster RTD):
// "act" the action (one byte: 0 do it, 1 save for later, 2 open for
// editing), "s" the size of what the URI names (4 bytes, big-endian), "t"
// its media type.
#include "tags/Ndef.h"

#include <iterator>

namespace {

constexpr std::uint8_t FlagMB = 0x80;
constexpr std::uint8_t FlagME = 0x40;
constexpr std::uint8_t FlagCF = 0x20;
constexpr std::uint8_t FlagSR = 0x10;
constexpr std::uint8_t FlagIL = 0x08;
constexpr std::uint8_t TnfWellKnown = 0x01;
constexpr int MaxNesting = 4;

void AppendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// UTF-16 as the Text record carries it: big-endian unless a byte order mark
// says otherwise; an unpaired surrogate or odd last byte becomes U+FFFD.
std::string Utf16ToUtf8(const std::uint8_t* p, std::size_t n)
{
    bool little = false;
    std::size_t i = 0;
    if (n >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) {
        little = p[0] == 0xFF;
        i = 2;
    }
    auto unit = [&](std::size_t at) {
        return little ? std::uint32_t(p[at] | (p[at + 1] << 8))
                      : std::uint32_t((p[at] << 8) | p[at + 1]);
    };
    std::string out;
    for (; i + 1 < n; i += 2) {
        std::uint32_t u = unit(i);
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < n) {
            const std::uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        AppendUtf8(out, (u >= 0xD800 && u < 0xE000) ? 0xFFFD : u);
    }
    if (i < n)
        AppendUtf8(out, 0xFFFD);
    return out;
}

void DecodeUri(NdefRecord& r, std::vector<NdefFinding>& findings, std::size_t at)
{
    r.kind = RecordKind::Uri;
    if (r.payload.empty())
        return;
    const char* prefix = UriPrefix(r.payload[0]);
    if (!prefix) {
        findings.push_back({NdefProblem::UnknownUriPrefix, at});
        prefix = "";
    }
    r.uri = prefix + std::string(r.payload.begin() + 1, r.payload.end());
}

void DecodeText(NdefRecord& r, std::vector<NdefFinding>& findings, std::size_t at)
{
    r.kind = RecordKind::Text;
    if (r.payload.empty()) {
        findings.push_back({NdefProblem::BadTextRecord, at});
        return;
    }
    const std::uint8_t status = r.payload[0];
    const std::size_t langLength = status & 0x3F;
    r.utf16 = (status & 0x80) != 0;
    if (1 + langLength > r.payload.size()) {
        findings.push_back({NdefProblem::BadTextRecord, at});
        return;
    }
    r.language.assign(r.payload.begin() + 1, r.payload.begin() + 1 + langLength);
    const std::uint8_t* text = r.payload.data() + 1 + langLength;
    const std::size_t textLength = r.payload.size() - 1 - langLength;
    r.text = r.utf16 ? Utf16ToUtf8(text, textLength)
                     : std::string(reinterpret_cast<const char*>(text), textLength);
}

std::vector<NdefRecord> DecodeMessage(const std::uint8_t* data, std::size_t size,
                                      std::vector<NdefFinding>& findings, int depth);

const char* const PosterActions[] = {"do the action", "save for later", "open for editing"};

void AddPosterField(NdefRecord& poster, const NdefRecord& inner)
{
    const std::vector<std::uint8_t>& p = inner.payload;
    if (inner.type == "act" && p.size() == 1) {
        poster.fields.push_back({"Action", p[0] < std::size(PosterActions)
                                               ? PosterActions[p[0]]
                                               : "unknown (" + std::to_string(p[0]) + ")"});
    } else if (inner.type == "s" && p.size() == 4) {
        const std::uint32_t size = (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16)
                                   | (std::uint32_t(p[2]) << 8) | p[3];
        poster.fields.push_back({"Size", std::to_string(size) + " bytes"});
    } else if (inner.type == "t") {
        poster.fields.push_back({"Type", std::string(p.begin(), p.end())});
    }
}

void DecodeSmartPoster(NdefRecord& r, std::vector<NdefFinding>& findings, std::size_t at, int depth)
{
    r.kind = RecordKind::SmartPoster;
    if (depth >= MaxNesting) {
        findings.push_back({NdefProblem::NestingTooDeep, at});
        return;
    }
    bool titled = false;
    for (const NdefRecord& inner :
         DecodeMessage(r.payload.data(), r.payload.size(), findings, depth + 1)) {
        if (inner.kind == RecordKind::Uri && r.uri.empty()) {
            r.uri = inner.uri;
        } else if (inner.kind == RecordKind::Text && !titled) {
            r.text = inner.text;
            r.language = inner.language;
            r.utf16 = inner.utf16;
            titled = true;
        } else if (inner.tnf == TnfWellKnown) {
            AddPosterField(r, inner);
        }
    }
}

// Reads `count` big-endian bytes at `pos` when they lie before `end`.
bool ReadField(const std::uint8_t* data, std::size_t end, std::size_t& pos, std::size_t count,
               std::size_t& value)
{
    if (count > end - pos)
        return false;
    value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = (value << 8) | data[pos + i];
    pos += count;
    return true;
}

std::vector<NdefRecord> DecodeMessage(const std::uint8_t* data, std::size_t size,
                                      std::vector<NdefFinding>& findings, int depth)
{
    std::vector<NdefRecord> records;
    std::size_t pos = 0;
    while (pos < size) {
        const std::size_t start = pos;
        const std::uint8_t header = data[pos++];
        NdefRecord r;
        r.messageBegin = header & FlagMB;
        r.messageEnd = header & FlagME;
        r.chunked = header & FlagCF;
        r.shortRecord = header & FlagSR;
        r.idPresent = header & FlagIL;
        r.tnf = header & 0x07;
        if (records.empty() && !r.messageBegin)
            findings.push_back({NdefProblem::MissingMessageBegin, start});

        std::size_t typeLength = 0, idLength = 0;
        const bool fieldsInside =
            ReadField(data, size, pos, 1, typeLength)
            && ReadField(data, size, pos, r.shortRecord ? 1 : 4, r.payloadLength)
            && (!r.idPresent || ReadField(data, size, pos, 1, idLength)) && typeLength <= size - pos
            && idLength <= size - pos - typeLength
            && r.payloadLength <= size - pos - typeLength - idLength;
        if (!fieldsInside) {
            findings.push_back({NdefProblem::RecordPastMessage, start});
            return records;
        }
        r.type.assign(reinterpret_cast<const char*>(data + pos), typeLength);
        pos += typeLength;
        r.id.assign(data + pos, data + pos + idLength);
        pos += idLength;
        r.payload.assign(data + pos, data + pos + r.payloadLength);
        pos += r.payloadLength;

        if (r.chunked) {
            findings.push_back({NdefProblem::ChunkedRecord, start});
        } else if (r.tnf == TnfWellKnown && r.type == "U") {
            DecodeUri(r, findings, start);
        } else if (r.tnf == TnfWellKnown && r.type == "T") {
            DecodeText(r, findings, start);
        } else if (r.tnf == TnfWellKnown && r.type == "Sp") {
            DecodeSmartPoster(r, findings, start, depth);
        } else {
            DecodePayloadFields(r, findings, start);
        }
        const bool end = r.messageEnd;
        records.push_back(std::move(r));
        if (end) {
            if (pos < size)
                findings.push_back({NdefProblem::BytesAfterMessageEnd, pos});
            return records;
        }
    }
    findings.push_back({NdefProblem::MissingMessageEnd, pos});
    return records;
}

} // namespace

std::vector<NdefRecord> DecodeNdefMessage(const std::uint8_t* data, std::size_t size,
                                          std::vector<NdefFinding>& findings)
{
    return DecodeMessage(data, size, findings, 0);
}
