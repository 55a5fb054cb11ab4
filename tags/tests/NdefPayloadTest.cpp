// The common record payloads decoded into fields, from the formats' own
// documents: the Wi-Fi Simple Configuration data elements (attribute ids
// and the Authentication/Encryption Type values), the vCard examples of
// RFC 6350 (section 8) and RFC 2426 (section 7), the Smart Poster RTD's
// action, size and type records, the Android application record (external
// type android.com:pkg), and the NDEF format's TNF values.
#include "tags/Ndef.h"
#include "tags/NdefView.h"

#include "tags/tests/TagImage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A short record, MB and ME set.
Bytes Record(std::uint8_t tnf, const std::string& type, const Bytes& payload)
{
    // 0xD0 is MB (0x80), ME (0x40) and SR (0x10), with the TNF in the low three bits. Type and
    // payload lengths are one byte each and are cast without a check, so a payload above 255 bytes
    // would be cut to its low byte here; such a payload goes through LongRecord.
    return Cat({{std::uint8_t(0xD0 | tnf), std::uint8_t(type.size()), std::uint8_t(payload.size())},
                TextBytes(type),
                payload});
}

// A long record (SR clear), MB and ME set.
Bytes LongRecord(std::uint8_t tnf, const std::string& type, const Bytes& payload)
{
    // Without SR the payload length takes four bytes, most significant first: 300 bytes give 00 00
    // 01 2C. Both vCard examples are longer than 255 bytes and need this form.
    const auto n = payload.size();
    return Cat({{std::uint8_t(0xC0 | tnf), std::uint8_t(type.size()), std::uint8_t(n >> 24),
                 std::uint8_t(n >> 16), std::uint8_t(n >> 8), std::uint8_t(n)},
                TextBytes(type),
                payload});
}

// A WSC attribute: id, length, value, big-endian.
Bytes Attr(std::uint16_t id, const Bytes& value)
{
    // The length counts the value alone, not the four header bytes: Attr(0x1045, "Home") gives 10
    // 45 00 04 and then the four letters. An empty value is a valid attribute of four bytes, which
    // is how the open network carries its empty key.
    return Cat({{std::uint8_t(id >> 8), std::uint8_t(id), std::uint8_t(value.size() >> 8),
                 std::uint8_t(value.size())},
                value});
}

using Fields = std::vector<std::pair<std::string, std::string>>;

// Turns the decoder's fields into plain pairs, which the test macros can compare with == and print
// when they differ. Order and repeated names are kept, since two Phone or two SSID fields are part
// of what is checked.
Fields FieldsOf(const NdefRecord& r)
{
    Fields out;
    for (const RecordField& f : r.fields)
        out.emplace_back(f.name, f.value);
    return out;
}

// One record and what it must decode to. The message has to be a complete NDEF message holding
// exactly one record, because the loop over the cases asserts that count.
struct PayloadCase {
    // Shown through SCOPED_TRACE when a check fails, to tell which row it was.
    const char* name;
    Bytes message;
    RecordKind kind;
    // Compared as a whole, so a missing, extra or reordered field fails the case. An empty list
    // means the record must yield no fields.
    Fields fields;
};

// The example covers several parsing rules at once. ADR and KEY are folded, going on in a line
// that starts with a space. TEL has quoted parameters with commas in them, and its value starts
// after the colon that ends the parameters, so "tel:" stays part of the value. It has both FN and
// N, yet one Name is expected, the text of FN.
const std::string Rfc6350Example =
    "BEGIN:VCARD\r\n"
    "VERSION:4.0\r\n"
    "FN:Simon Perreault\r\n"
    "N:Perreault;Simon;;;ing. jr,M.Sc.\r\n"
    "BDAY:--0203\r\n"
    "ANNIVERSARY:20090808T1430-0500\r\n"
    "GENDER:M\r\n"
    "LANG;PREF=1:fr\r\n"
    "LANG;PREF=2:en\r\n"
    "ORG;TYPE=work:Viagenie\r\n"
    "ADR;TYPE=work:;Suite D2-630;2875 Laurier;\r\n"
    " Quebec;QC;G1V 2M2;Canada\r\n"
    "TEL;VALUE=uri;TYPE=\"work,voice\";PREF=1:tel:+1-418-656-9254;ext=102\r\n"
    "TEL;VALUE=uri;TYPE=\"work,cell,voice,video,text\":tel:+1-418-262-6501\r\n"
    "EMAIL;TYPE=work:simon.perreault@viagenie.ca\r\n"
    "GEO;TYPE=work:geo:46.772673,-71.282945\r\n"
    "KEY;TYPE=work;VALUE=uri:\r\n"
    " http://www.viagenie.ca/simon.perreault/simon.asc\r\n"
    "TZ:-0500\r\n"
    "URL;TYPE=home:http://nomis80.org\r\n"
    "END:VCARD\r\n";

// Differs from the 4.0 example in ways the decoder must accept: "vCard" in mixed case in BEGIN and
// END, no N property, telephone numbers without a "tel:" prefix, and two EMAIL lines that must
// both come out, in order.
const std::string Rfc2426Example = "BEGIN:vCard\r\n"
                                   "VERSION:3.0\r\n"
                                   "FN:Frank Dawson\r\n"
                                   "ORG:Lotus Development Corporation\r\n"
                                   "ADR;TYPE=WORK,POSTAL,PARCEL:;;6544 Battleford Drive\r\n"
                                   " ;Raleigh;NC;27613-3502;U.S.A.\r\n"
                                   "TEL;TYPE=VOICE,MSG,WORK:+1-919-676-9515\r\n"
                                   "TEL;TYPE=FAX,WORK:+1-919-676-9564\r\n"
                                   "EMAIL;TYPE=INTERNET,PREF:Frank_Dawson@Lotus.com\r\n"
                                   "EMAIL;TYPE=INTERNET:fdawson@earthlink.net\r\n"
                                   "URL:http://home.earthlink.net/~fdawson\r\n"
                                   "END:vCard\r\n";

// A configuration token: Version 1.0 (0x104A = 10), a Credential (0x100E)
// with Network Index 1, SSID, Authentication Type 0x0020 (WPA2-Personal),
// Encryption Type 0x0008 (AES), Network Key, MAC Address, then the WFA
// vendor extension (0x1049, 00 37 2A, Version2 2.0).
Bytes WifiToken(const Bytes& ssid, std::uint16_t auth, std::uint16_t encryption, const Bytes& key)
{
    // The attributes stand in the order in which the fields are expected back. The two type values
    // are two bytes each, high byte first, so 0x0020 is written 00 20.
    const Bytes credential =
        Cat({Attr(0x1026, {0x01}), Attr(0x1045, ssid),
             Attr(0x1003, {std::uint8_t(auth >> 8), std::uint8_t(auth)}),
             Attr(0x100F, {std::uint8_t(encryption >> 8), std::uint8_t(encryption)}),
             Attr(0x1027, key), Attr(0x1020, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC})});
    // Version and the vendor extension sit beside the Credential, not inside it, and the cases
    // expect no field for them. With "Home" and "secret-key" the Credential's value is 49 bytes
    // and the whole token 5 + 53 + 10 = 68, well within a short record.
    return Cat({Attr(0x104A, {0x10}), Attr(0x100E, credential),
                Attr(0x1049, {0x00, 0x37, 0x2A, 0x00, 0x01, 0x20})});
}

// Runs each row through DecodeNdefMessage and compares kind and fields. The poster's inner records
// form a message of their own: 0x91 begins it, 0x11 marks the middle ones and 0x51 ends it. Its
// URI and title are not among the expected fields, which hold the action, the size (0x00001000 =
// 4096) and the type.
TEST(NdefPayloads, EachCommonRecordIsDecodedIntoItsFields)
{
    // A Smart Poster (Smart Poster RTD): a URI, a title, the action "act"
    // 01 (save for later), the size "s" 00 00 10 00 and the type "t".
    const Bytes posterPayload = Cat({{0x91, 0x01, 0x0D, 'U', 0x04},
                                     TextBytes("example.org/"),
                                     {0x11, 0x01, 0x06, 'T', 0x02},
                                     TextBytes("enDoc"),
                                     {0x11, 0x03, 0x01},
                                     TextBytes("act"),
                                     {0x01},
                                     {0x11, 0x01, 0x04, 's', 0x00, 0x00, 0x10, 0x00},
                                     {0x51, 0x01, 0x0F, 't'},
                                     TextBytes("application/pdf")});
    // Points the rows pin down: Network fields appear when a token holds two credentials, not for
    // a single one, even if it carries an index. In "N:M\;uller;Anna;;Dr.;" the escaped semicolon
    // does not split the family name, so the parts are "M;uller", "Anna", "" and "Dr.", put
    // together as "Dr. Anna M;uller". Payloads without a decoder come out as Text when readable,
    // line feed included, and otherwise as Bytes in hex. An absolute URI is carried in the type,
    // so its payload and fields are empty.
    const PayloadCase cases[] = {
        {"Wi-Fi, WPA2-Personal with AES",
         Record(2, "application/vnd.wfa.wsc",
                WifiToken(TextBytes("Home"), 0x0020, 0x0008, TextBytes("secret-key"))),
         RecordKind::Wifi,
         {{"SSID", "Home"},
          {"Authentication", "WPA2-Personal"},
          {"Encryption", "AES"},
          {"Network key", "secret-key"},
          {"MAC address", "12 34 56 78 9A BC"}}},
        {"Wi-Fi, open, the media type in capitals",
         Record(2, "application/VND.WFA.WSC", WifiToken(TextBytes("Cafe"), 0x0001, 0x0001, {})),
         RecordKind::Wifi,
         {{"SSID", "Cafe"},
          {"Authentication", "Open"},
          {"Encryption", "None"},
          {"Network key", ""},
          {"MAC address", "12 34 56 78 9A BC"}}},
        // Two networks in one token, each a Credential with its Network
        // Index; the second names its index 3, the first none (its place).
        {"Wi-Fi, two networks",
         Record(2, "application/vnd.wfa.wsc",
                Cat({Attr(0x104A, {0x10}),
                     Attr(0x100E, Cat({Attr(0x1045, TextBytes("Home")),
                                       Attr(0x1027, TextBytes("home-key"))})),
                     Attr(0x100E, Cat({Attr(0x1026, {0x03}), Attr(0x1045, TextBytes("Office")),
                                       Attr(0x1027, TextBytes("office-key"))}))})),
         RecordKind::Wifi,
         {{"Network", "1"},
          {"SSID", "Home"},
          {"Network key", "home-key"},
          {"Network", "3"},
          {"SSID", "Office"},
          {"Network key", "office-key"}}},
        {"Wi-Fi, an authentication value past the table",
         Record(2, "application/vnd.wfa.wsc",
                Attr(0x100E, Cat({Attr(0x1045, TextBytes("X")), Attr(0x1003, {0x40, 0x00})}))),
         RecordKind::Wifi,
         {{"SSID", "X"}, {"Authentication", "unknown (40 00)"}}},
        {"vCard 4.0, RFC 6350 section 8",
         LongRecord(2, "text/vcard", TextBytes(Rfc6350Example)),
         RecordKind::Vcard,
         {{"Name", "Simon Perreault"},
          {"Phone", "tel:+1-418-656-9254;ext=102"},
          {"Phone", "tel:+1-418-262-6501"},
          {"Mail", "simon.perreault@viagenie.ca"}}},
        {"vCard 3.0, RFC 2426 section 7, as text/x-vcard",
         LongRecord(2, "text/x-vcard", TextBytes(Rfc2426Example)),
         RecordKind::Vcard,
         {{"Name", "Frank Dawson"},
          {"Phone", "+1-919-676-9515"},
          {"Phone", "+1-919-676-9564"},
          {"Mail", "Frank_Dawson@Lotus.com"},
          {"Mail", "fdawson@earthlink.net"}}},
        {"vCard with N only: given name first, escapes undone",
         Record(2, "text/vcard",
                TextBytes("BEGIN:VCARD\nVERSION:3.0\nN:M\\;uller;Anna;;Dr.;\nEND:VCARD\n")),
         RecordKind::Vcard,
         {{"Name", "Dr. Anna M;uller"}}},
        {"Android application record",
         Record(4, "android.com:pkg", TextBytes("com.example.reader")),
         RecordKind::AndroidApp,
         {{"Package", "com.example.reader"}}},
        {"Smart Poster with action, size and type",
         Record(1, "Sp", posterPayload),
         RecordKind::SmartPoster,
         {{"Action", "save for later"}, {"Size", "4096 bytes"}, {"Type", "application/pdf"}}},
        {"MIME text",
         Record(2, "text/plain", TextBytes("hello\nworld")),
         RecordKind::Mime,
         {{"Text", "hello\nworld"}}},
        {"MIME bytes",
         Record(2, "application/octet-stream", {0x00, 0xFF, 0x10}),
         RecordKind::Mime,
         {{"Bytes", "00 FF 10"}}},
        {"external type",
         Record(4, "example.com:t", TextBytes("42")),
         RecordKind::External,
         {{"Text", "42"}}},
        {"absolute URI", Record(3, "http://example.org/a", {}), RecordKind::AbsoluteUri, {}},
        // NDEF: TNF 0 has type, id and payload lengths of zero.
        {"empty record", {0xD0, 0x00, 0x00}, RecordKind::Empty, {}},
        {"unknown record", Record(5, "", {0xCA, 0xFE}), RecordKind::Unknown, {{"Bytes", "CA FE"}}},
        {"well-known type without a decoder",
         Record(1, "Hs", {0x12, 0x00}),
         RecordKind::Other,
         {{"Bytes", "12 00"}}},
    };
    for (const PayloadCase& t : cases) {
        SCOPED_TRACE(t.name);
        // Declared inside the loop, so findings from one case cannot make the next one fail.
        std::vector<NdefFinding> findings;
        const std::vector<NdefRecord> records =
            DecodeNdefMessage(t.message.data(), t.message.size(), findings);
        // A fatal check, because records[0] below would be out of range on an empty result. It
        // ends the test, so later cases do not run after it fails.
        ASSERT_EQ(records.size(), 1u);
        EXPECT_TRUE(findings.empty());
        // Compared through their names, so a failure prints readable text instead of a number.
        EXPECT_STREQ(RecordKindName(records[0].kind), RecordKindName(t.kind));
        EXPECT_EQ(FieldsOf(records[0]), t.fields);
    }
}

// Checks a length that is too large at two levels, the Credential within the record and an
// attribute within the Credential. Each must give exactly one finding.
TEST(NdefPayloads, AWifiAttributeRunningPastItsRecordIsAFindingAndWhatCameBeforeIsKept)
{
    // The Credential claims 0x20 bytes, the record holds 9 of them.
    const Bytes payload = Cat({{0x10, 0x0E, 0x00, 0x20}, Attr(0x1045, TextBytes("Home"))});
    const Bytes message = Record(2, "application/vnd.wfa.wsc", payload);
    std::vector<NdefFinding> findings;
    const std::vector<NdefRecord> records =
        DecodeNdefMessage(message.data(), message.size(), findings);
    // The NDEF record itself is well formed, so it is still returned although its payload is
    // damaged.
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].problem, NdefProblem::BadWifiRecord);

    // Inside the Credential: the SSID's length runs past it.
    const Bytes inner =
        Attr(0x100E, Cat({Attr(0x1003, {0x00, 0x20}), {0x10, 0x45, 0x00, 0x09, 'H'}}));
    // Here the Credential's own length is right: 6 bytes of Authentication Type and 5 of SSID make
    // 11. The SSID claims 9 bytes where one is left.
    const Bytes second = Record(2, "application/vnd.wfa.wsc", inner);
    // The vector is used again, so it is emptied first; the count of one below then belongs to the
    // second message alone.
    findings.clear();
    const std::vector<NdefRecord> kept = DecodeNdefMessage(second.data(), second.size(), findings);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].problem, NdefProblem::BadWifiRecord);
    // The attribute read before the damaged one survives, and no SSID field is made from the
    // single "H". The parentheses around Fields keep the preprocessor from splitting the macro's
    // argument at the comma inside the braces.
    EXPECT_EQ(FieldsOf(kept.at(0)), (Fields{{"Authentication", "WPA2-Personal"}}));
}

// The view shows every field under its record, escaped: a network key is
// text from the tag like any other.
TEST(NdefPayloads, TheViewShowsTheFieldsEscaped)
{
    // ESC in the SSID and CR LF in the key are control characters that would act on a terminal if
    // printed raw.
    const Bytes message =
        Record(2, "application/vnd.wfa.wsc",
               WifiToken(TextBytes("Ho\x1bme"), 0x0020, 0x0008, TextBytes("k\r\n")));
    // An NTAG213 image of 45 pages, 180 bytes, since this test goes through the whole tag decoding
    // and not just the message.
    Bytes memory(45 * 4, 0x00);
    // The third byte gives the data area in units of 8 bytes: 0x12 * 8 = 144, the user memory of
    // this size of tag.
    const Bytes cc = {0xE1, 0x10, 0x12, 0x00};
    // Byte 12 is the start of page 3, where the capability container belongs.
    std::copy(cc.begin(), cc.end(), memory.begin() + 12);
    // The data area starts at page 4, byte 16, with an NDEF Message TLV.
    memory[16] = 0x03;
    // The one-byte length form holds up to 254. The message is 3 + 23 + 62 = 88 bytes, so it fits.
    memory[17] = std::uint8_t(message.size());
    std::copy(message.begin(), message.end(), memory.begin() + 18);
    // The Terminator TLV directly follows the message, at byte 18 + 88 = 106, still inside the
    // user memory that ends at byte 160.
    memory[18 + message.size()] = 0xFE;
    const std::vector<NdefViewRow> rows = DescribeNdef(DecodeType2(TagMemory(memory)));
    std::vector<std::pair<std::string, std::string>> shown;
    for (const NdefViewRow& row : rows)
        shown.emplace_back(row.label, row.value);
    // The record's own row carries the SSID as its value. The expected string has a literal
    // backslash, so ESC must appear as the four characters \x1B.
    EXPECT_NE(std::find(shown.begin(), shown.end(),
                        std::make_pair(std::string("Wi-Fi record"), std::string("Ho\\x1Bme"))),
              shown.end());
    // Searched for by label and value together and not by position, so other rows may be added or
    // moved without breaking the test.
    EXPECT_NE(std::find(shown.begin(), shown.end(),
                        std::make_pair(std::string("Network key"), std::string("k\\x0D\\x0A"))),
              shown.end());
}

} // namespace
