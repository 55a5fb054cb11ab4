// NDEF messages composed for writing: the records "Write NDEF" and
// `orvanta-cli ndef write` offer, one or several in one message, encoded as
// the NFC Forum NDEF format lays records out (MB on the first, ME on the
// last, the short form for payloads under 256 bytes).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

constexpr std::uint8_t TnfWellKnownType = 0x01;
constexpr std::uint8_t TnfMediaType = 0x02;
constexpr std::uint8_t TnfExternalType = 0x04;

// One record as it goes into a message.
struct EncodedRecord {
    std::uint8_t tnf = TnfWellKnownType;
    std::string type;
    std::vector<std::uint8_t> payload;
};

// The records as one message, each flagged for its place in it. No records:
// the empty message (no bytes).
std::vector<std::uint8_t> EncodeNdefMessage(const std::vector<EncodedRecord>& records);

// A URI record's payload: the longest identifier code the URI starts with,
// then the rest of it.
std::vector<std::uint8_t> UriPayload(const std::string& uri);
// A Text record's payload, UTF-8 (the caller checks the language code).
std::vector<std::uint8_t> TextPayload(const std::string& text, const std::string& language);

// The authentication of a Wi-Fi network: "open", "wpa-personal",
// "wpa2-personal", "wpa-wpa2-personal" (WPA2 and WPA, as routers offer it).
enum class WifiAuth { Open, WpaPersonal, Wpa2Personal, WpaWpa2Personal };
std::span<const char* const> WifiAuthNames(); // in the order of the enum
bool ParseWifiAuth(const std::string& name, WifiAuth& auth);

enum class ComposeKind { Uri, Text, Wifi, Vcard, Mime };

// What the user asked for in one record.
struct NdefRecordRequest {
    ComposeKind kind = ComposeKind::Uri;
    std::string content;  // the URI, the text, the SSID, the vCard's name, the media type
    std::string language; // Text
    std::string key;      // Wi-Fi: the network key
    WifiAuth auth = WifiAuth::Wpa2Personal;
    std::string phone;               // vCard, may be empty
    std::string mail;                // vCard, may be empty
    std::vector<std::uint8_t> bytes; // MIME: the payload
};

enum NdefComposeError {
    NdefComposeOk = 0,
    // NdefWriteBadLanguage (-4) for a Text record's language code.
    NdefComposeEmpty = -20,        // a record's URI, text, SSID, name or media type is empty
    NdefComposeBadMediaType = -21, // not type "/" subtype of printable ASCII, or over 255
    NdefComposeBadKey = -22,       // a WPA key not of 8-63 characters (or 64 hex digits), or a key
                                   // for an open network
    NdefComposeTooLong = -23,      // the message is past what one TLV can hold (65534 bytes)
    NdefComposeBadMessage = -24,   // a message given as bytes does not decode as one, cleanly
    NdefComposeBadSsid = -25,      // an SSID over 32 bytes
};

struct ComposedMessage {
    int error = NdefComposeOk;
    std::size_t record = 0; // the record the error is about (0-based)
    std::vector<std::uint8_t> bytes;
};

// The message of the records asked for; no records: the empty message.
ComposedMessage ComposeNdefMessage(const std::vector<NdefRecordRequest>& records);

// A message given whole (`ndef write file`, a saved .ndef file): taken as it
// is when it decodes as one message without a finding, else refused
// (NdefComposeBadMessage; an empty file is the empty message).
ComposedMessage CheckedNdefMessage(const std::vector<std::uint8_t>& bytes);
