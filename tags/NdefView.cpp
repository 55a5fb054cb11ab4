#include "tags/NdefView.h"

#include "tags/HexDigits.h"
#include "text/ShownText.h"

namespace {

struct Named {
    std::uint8_t code;
    const char* name;
};

constexpr Named TlvNames[] = {
    {0x00, "NULL TLV"},         {0x01, "Lock Control TLV"}, {0x02, "Memory Control TLV"},
    {0x03, "NDEF Message TLV"}, {0xFD, "Proprietary TLV"},  {0xFE, "Terminator TLV"},
};

constexpr Named TnfNames[] = {
    {0, "empty"},    {1, "well-known"}, {2, "media type"}, {3, "absolute URI"},
    {4, "external"}, {5, "unknown"},    {6, "unchanged"},  {7, "reserved"},
};

template <std::size_t N>
const char* NameOf(const Named (&table)[N], std::uint8_t code, const char* otherwise)
{
    for (const Named& row : table) {
        if (row.code == code)
            return row.name;
    }
    return otherwise;
}

std::string AccessText(std::uint8_t access)
{
    if (access == 0)
        return "granted";
    if (access == 0x0F)
        return "none";
    return "proprietary (" + HexByte(access).substr(1) + ")";
}

// "48-49", "28". Appended piece by piece: GCC 12 at -O3 takes a literal
// prepended to a temporary string for an overlapping copy (a -Wrestrict
// false positive).
std::string Bytes(std::size_t first, std::size_t size)
{
    const std::size_t last = first + size - 1;
    std::string text = std::to_string(first);
    if (last > first) {
        text += '-';
        text += std::to_string(last);
    }
    return text;
}

std::string FlagsText(const NdefRecord& r)
{
    std::string text;
    const auto flag = [&text](bool set, const char* name) {
        if (!set)
            return;
        if (!text.empty())
            text += ' ';
        text += name;
    };
    flag(r.messageBegin, "MB");
    flag(r.messageEnd, "ME");
    flag(r.chunked, "CF");
    flag(r.shortRecord, "SR");
    flag(r.idPresent, "IL");
    return text.empty() ? "none" : text;
}

std::string RecordTitle(const NdefRecord& r)
{
    switch (r.kind) {
    case RecordKind::Uri:
        return "URI record";
    case RecordKind::Text:
        return "Text record";
    case RecordKind::SmartPoster:
        return "Smart Poster record";
    case RecordKind::Wifi:
        return "Wi-Fi record";
    case RecordKind::Vcard:
        return "vCard record";
    case RecordKind::AndroidApp:
        return "Android application record";
    case RecordKind::Mime:
        return "MIME record, type \"" + r.type + "\"";
    case RecordKind::External:
        return "External record, type \"" + r.type + "\"";
    case RecordKind::AbsoluteUri:
        return "Absolute URI record";
    case RecordKind::Empty:
        return "Empty record";
    case RecordKind::Unknown:
        return "Unknown record";
    case RecordKind::Other:
        break;
    }
    return "Record, type \"" + r.type + "\"";
}

// A record's texts come from the tag: shown with their control and format
// characters escaped, so none can reorder or hide what follows.
void AddRecord(std::vector<NdefViewRow>& rows, const NdefRecord& record, EscapeDigits digits)
{
    NdefRecord r = record;
    for (std::string* text : {&r.type, &r.uri, &r.text, &r.language})
        *text = EscapeControls(*text, digits);
    for (RecordField& field : r.fields)
        field.value = EscapeControls(field.value, digits);
    std::string summary = std::to_string(r.payloadLength) + " bytes";
    if (r.kind == RecordKind::Wifi || r.kind == RecordKind::Vcard
        || r.kind == RecordKind::AndroidApp) {
        if (!r.fields.empty())
            summary = r.fields.front().value;
    } else if (r.kind == RecordKind::AbsoluteUri) {
        summary = r.uri;
    } else if (r.kind == RecordKind::Uri)
        summary = r.uri;
    else if (r.kind == RecordKind::Text)
        summary = r.text;
    else if (r.kind == RecordKind::SmartPoster)
        summary = r.uri.empty() ? r.text : r.uri;
    rows.push_back({1, RecordTitle(r), summary, false});
    rows.push_back({2, "Flags", FlagsText(r), false});
    rows.push_back({2, "TNF",
                    std::to_string(r.tnf) + " (" + NameOf(TnfNames, r.tnf, "reserved") + ")",
                    false});
    rows.push_back({2, "Type", "\"" + r.type + "\"", false});
    if (r.idPresent)
        rows.push_back({2, "ID", SpacedHex(r.id.data(), r.id.size()), false});
    rows.push_back({2, "Payload length", std::to_string(r.payloadLength), false});
    if (r.kind == RecordKind::Text || (r.kind == RecordKind::SmartPoster && !r.text.empty())) {
        rows.push_back({2, "Text", r.text, false});
        rows.push_back(
            {2, "Encoding",
             std::string(r.utf16 ? "UTF-16" : "UTF-8") + ", language \"" + r.language + "\"",
             false});
    }
    if (r.kind == RecordKind::Uri || (r.kind == RecordKind::SmartPoster && !r.uri.empty()))
        rows.push_back({2, "URI", r.uri, false});
    for (const RecordField& field : r.fields)
        rows.push_back({2, field.name, field.value, false});
}

} // namespace

const char* RecordKindName(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Uri:
        return "uri";
    case RecordKind::Text:
        return "text";
    case RecordKind::SmartPoster:
        return "smartposter";
    case RecordKind::Wifi:
        return "wifi";
    case RecordKind::Vcard:
        return "vcard";
    case RecordKind::AndroidApp:
        return "android-app";
    case RecordKind::Mime:
        return "mime";
    case RecordKind::External:
        return "external";
    case RecordKind::AbsoluteUri:
        return "absolute-uri";
    case RecordKind::Empty:
        return "empty";
    case RecordKind::Unknown:
        return "unknown";
    case RecordKind::Other:
        break;
    }
    return "other";
}

const char* NdefProblemText(NdefProblem problem)
{
    switch (problem) {
    case NdefProblem::MemoryTooShort:
        return "the memory ends before the capability container";
    case NdefProblem::NotFormatted:
        return "page 3 is no capability container: not formatted for NDEF";
    case NdefProblem::DataAreaPastTag:
        return "the capability container claims a data area larger than the tag's user memory";
    case NdefProblem::TlvLengthMissing:
        return "a TLV ends the data area without its length";
    case NdefProblem::TlvLengthPastTag:
        return "a TLV length runs past the tag's memory";
    case NdefProblem::TlvLengthPastDataArea:
        return "a TLV length runs past the data area";
    case NdefProblem::MissingTerminator:
        return "the data area ends without a Terminator TLV";
    case NdefProblem::RecordPastMessage:
        return "a record runs past its message";
    case NdefProblem::ChunkedRecord:
        return "a chunked record: chunks are not joined";
    case NdefProblem::MissingMessageBegin:
        return "the first record lacks its Message Begin flag";
    case NdefProblem::MissingMessageEnd:
        return "the message ends before a record with Message End";
    case NdefProblem::BytesAfterMessageEnd:
        return "bytes follow the Message End record";
    case NdefProblem::UnknownUriPrefix:
        return "a URI prefix code past the table";
    case NdefProblem::BadTextRecord:
        return "a Text record too short for its language code";
    case NdefProblem::NestingTooDeep:
        return "Smart Posters nested too deep";
    case NdefProblem::BadWifiRecord:
        return "a Wi-Fi attribute runs past its record";
    }
    return "malformed content";
}

std::vector<NdefViewRow> DescribeNdef(const NdefContent& content, EscapeDigits digits)
{
    std::vector<NdefViewRow> rows;
    const CapabilityContainer& cc = content.cc;
    if (cc.Formatted()) {
        rows.push_back({0, "Capability container",
                        "E1, version " + std::to_string(cc.version >> 4) + "."
                            + std::to_string(cc.version & 0x0F) + ", data area "
                            + std::to_string(cc.dataAreaSize) + " bytes, read "
                            + AccessText(cc.readAccess) + ", write " + AccessText(cc.writeAccess),
                        false});
    }
    for (const Tlv& tlv : content.tlvs) {
        std::string value = "at byte " + std::to_string(tlv.offset);
        if (tlv.tag != 0x00 && tlv.tag != 0xFE)
            value += ", length " + std::to_string(tlv.length);
        if (IsEmptyMessage(tlv))
            value += ": empty NDEF message (initialised)";
        if (tlv.areaSize > 0) {
            value += tlv.tag == 0x01 ? ": lock bits in bytes " : ": reserved bytes ";
            value += Bytes(tlv.areaFirst, tlv.areaSize);
        }
        rows.push_back(
            {0, NameOf(TlvNames, tlv.tag, "Unknown TLV") + std::string(" ") + HexByte(tlv.tag),
             value, false});
        for (const NdefRecord& record : tlv.records)
            AddRecord(rows, record, digits);
    }
    for (const NdefFinding& finding : content.findings) {
        std::string text = NdefProblemText(finding.problem);
        if (finding.problem == NdefProblem::DataAreaPastTag)
            text += " (" + std::to_string(cc.dataAreaSize) + " bytes claimed, "
                    + std::to_string(content.dataAreaEnd - NdefDataAreaStart)
                    + " bytes of user memory: read up to byte " + std::to_string(finding.offset)
                    + ")";
        else
            text += " (at " + std::to_string(finding.offset) + ")";
        rows.push_back({0, "Problem", text, true});
    }
    return rows;
}

std::string FirstRecordText(const NdefContent& content, EscapeDigits digits)
{
    for (const Tlv& tlv : content.tlvs) {
        for (const NdefRecord& r : tlv.records) {
            std::vector<NdefViewRow> rows;
            AddRecord(rows, r, digits);
            return rows.front().label + ": " + rows.front().value;
        }
    }
    return {};
}
