// Decoding of a Type 2 tag's memory: the capability container, the TLVs of
// the data area and the NDEF records of each message. Nothing is read
// outside the bytes given; whatever is malformed becomes a finding.
//
// The TLVs as the NFC Forum Type 2 Tag specification lays them out: a NULL
// TLV is one byte of padding; a Lock Control TLV (01) and a Memory Control
// TLV (02) name bytes of the data area that hold lock bits or are reserved,
// and the walk steps over those bytes wherever they lie, inside a later TLV
// too; a TLV of a type it does not know is stepped over by its length. Their
// three-byte value: byte 0 the position (high nibble the page, low nibble
// the byte in it), byte 1 the size (lock bits, or reserved bytes; 0 means
// 256), byte 2 high nibble the bytes each lock bit locks (2^n), low nibble
// the page size the position counts in (2^n bytes).
#pragma once

#include "tags/TagMemory.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr std::size_t NdefPageSize = TagPageSize;
constexpr std::size_t NdefDataAreaStart = TagMemory::StartOf(4);
constexpr std::uint8_t NdefMagic = 0xE1;

struct CapabilityContainer {
    std::uint8_t magic = 0;
    std::uint8_t version = 0;
    std::size_t dataAreaSize = 0; // byte 2 times 8
    std::uint8_t readAccess = 0;  // high nibble of byte 3
    std::uint8_t writeAccess = 0; // low nibble of byte 3

    bool Formatted() const { return magic == NdefMagic; }
    bool ReadOnly() const { return writeAccess != 0; }
};

CapabilityContainer ReadCapabilityContainer(const std::uint8_t page[NdefPageSize]);

enum class TlvType : std::uint8_t {
    Null = 0x00,
    LockControl = 0x01,
    MemoryControl = 0x02,
    NdefMessage = 0x03,
    Proprietary = 0xFD,
    Terminator = 0xFE,
};

// The record header (NFC Forum NDEF): flags, and the TNF in its low bits.
constexpr std::uint8_t NdefFlagMB = 0x80;
constexpr std::uint8_t NdefFlagME = 0x40;
constexpr std::uint8_t NdefFlagCF = 0x20;
constexpr std::uint8_t NdefFlagSR = 0x10;
constexpr std::uint8_t NdefFlagIL = 0x08;
constexpr std::uint8_t TnfEmpty = 0x00;
constexpr std::uint8_t TnfWellKnownType = 0x01;
constexpr std::uint8_t TnfMediaType = 0x02;
constexpr std::uint8_t TnfAbsoluteUri = 0x03;
constexpr std::uint8_t TnfExternalType = 0x04;

enum class RecordKind {
    Other, // a well-known type without a decoder here: its bytes
    Uri,
    Text,
    SmartPoster,
    Wifi,        // application/vnd.wfa.wsc
    Vcard,       // text/vcard, text/x-vcard
    AndroidApp,  // urn:nfc:ext:android.com:pkg
    Mime,        // any other media type: its payload as text or bytes
    External,    // any other external type
    AbsoluteUri, // the type field is the URI
    Empty,       // TNF 0
    Unknown,     // TNF 5 (and the reserved 7)
};

// One decoded piece of a payload: "SSID", "Phone", "Action" and the like,
// the value as UTF-8 (untrusted: escape it before showing it).
struct RecordField {
    std::string name;
    std::string value;
};

struct NdefRecord {
    bool messageBegin = false;
    bool messageEnd = false;
    bool chunked = false;
    bool shortRecord = false;
    bool idPresent = false;
    std::uint8_t tnf = 0;
    std::string type;
    std::vector<std::uint8_t> id;
    std::size_t payloadLength = 0;
    std::vector<std::uint8_t> payload;

    RecordKind kind = RecordKind::Other;
    std::string uri;      // URI, or a Smart Poster's URI
    std::string text;     // Text (as UTF-8), or a Smart Poster's first title
    std::string language; // Text, or the Smart Poster title's language
    bool utf16 = false;
    // The payload's decoded fields, in the order found. Every kind but URI
    // and Text has some; bytes no decoder reads come as "Bytes" in hex.
    std::vector<RecordField> fields;
};

struct Tlv {
    std::uint8_t tag = 0;
    std::size_t offset = 0;          // of the tag byte in the memory
    std::size_t length = 0;          // as the length field says
    std::vector<std::uint8_t> value; // what of it lies inside the data area
    std::vector<NdefRecord> records; // NDEF Message only
    // Lock or Memory Control with a three-byte value: the bytes it sets
    // aside, from areaFirst on (in the memory).
    std::size_t areaFirst = 0;
    std::size_t areaSize = 0;
};

enum class NdefProblem {
    MemoryTooShort,        // no whole capability container
    NotFormatted,          // page 3 is not a capability container (blank, or no E1)
    DataAreaPastTag,       // the CC's data area is larger than the tag's user memory
    TlvLengthMissing,      // a TLV tag at the end of the data area
    TlvLengthPastTag,      // a TLV value runs past the memory given
    TlvLengthPastDataArea, // a TLV value runs past the data area
    MissingTerminator,     // the data area ends without a Terminator TLV
    RecordPastMessage,     // a record header or field runs past its message
    ChunkedRecord,         // CF set: chunks are not reassembled
    MissingMessageBegin,   // the first record lacks MB
    MissingMessageEnd,     // the message ends before a record with ME
    BytesAfterMessageEnd,  // the message goes on after the ME record
    UnknownUriPrefix,      // a URI prefix code past 0x23
    BadTextRecord,         // a Text payload too short for its language code
    NestingTooDeep,        // Smart Posters nested beyond reason
    BadWifiRecord,         // a Wi-Fi attribute runs past its payload or credential
};

struct NdefFinding {
    NdefProblem problem;
    std::size_t offset; // in the memory for TLVs; in the message for records
};

struct NdefContent {
    CapabilityContainer cc;
    // One past the last byte the TLVs may use: the end of the container's
    // data area, or of the tag's user memory when that ends first.
    std::size_t dataAreaEnd = 0;
    std::vector<Tlv> tlvs;
    std::vector<NdefFinding> findings;

    bool Has(NdefProblem p) const;
};

// memory: the tag's pages from page 0. A memory the size of a known kind
// (tags/TagKind.h) limits the data area to that kind's user pages: the
// dynamic lock and configuration pages behind them are never content.
NdefContent DecodeType2(const TagMemory& memory);

// True for a message TLV of length 0, what a tag formatted for NDEF holds
// before anything is written to it.
bool IsEmptyMessage(const Tlv& tlv);

// The records of one NDEF message (a TLV's value or a Smart Poster payload).
std::vector<NdefRecord> DecodeNdefMessage(const std::uint8_t* data, std::size_t size,
                                          std::vector<NdefFinding>& findings);

// Fills the fields of a record of the kinds whose payload is not a URI or
// a text (tags/NdefPayloads.cpp): Wi-Fi, vCard, Android application, MIME,
// external, absolute URI, empty, unknown and other well-known records.
void DecodePayloadFields(NdefRecord& record, std::vector<NdefFinding>& findings, std::size_t at);

// The prefix of a URI record's identifier code, or nullptr past the table.
const char* UriPrefix(std::uint8_t code);
constexpr std::uint8_t UriPrefixCount = 0x24;
