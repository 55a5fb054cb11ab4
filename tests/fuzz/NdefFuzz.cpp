// Arbitrary Type 2 tag memory through the NDEF decoder: it never crashes and
// never reads outside the memory (the sanitizers watch that, the copy below
// makes its end the end of a heap block); what it reports lies inside the
// memory. A formatted, writable container also gets a URI written from the
// input's last bytes, which must decode back unchanged. The window's other
// readers of tag memory (the tree of the content, the lock map of every kind,
// the UID summary) take the same memory. A Wi-Fi record and a MIME record
// composed from the input's first bytes decode back to the same SSID, key
// and payload.
#include "tags/LockMap.h"
#include "tags/Ndef.h"
#include "tags/NdefCompose.h"
#include "tags/NdefView.h"
#include "tags/NdefWrite.h"
#include "tags/TagKind.h"
#include "tags/TagSummary.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckRecords(const std::vector<NdefRecord>& records)
{
    for (const NdefRecord& r : records)
        Require(r.payload.size() == r.payloadLength);
}

void CheckWriteRoundTrip(const std::vector<std::uint8_t>& memory, const NdefContent& content)
{
    const std::size_t n = std::min<std::size_t>(memory.size(), 48);
    const std::string uri(memory.end() - n, memory.end());
    CapabilityContainer room = content.cc;
    room.dataAreaSize = content.dataAreaEnd - NdefDataAreaStart;
    const NdefImage image = BuildUriImage(room, uri);
    if (image.error != NdefWriteOk)
        return;
    std::vector<std::uint8_t> written = memory;
    written.resize(std::max(written.size(), NdefDataAreaStart + image.pages.Bytes().size()));
    std::copy(image.pages.Bytes().begin(), image.pages.Bytes().end(),
              written.begin() + NdefDataAreaStart);
    const NdefContent back = DecodeType2(TagMemory(written));
    Require(!back.tlvs.empty() && back.tlvs[0].records.size() == 1);
    Require(back.tlvs[0].records[0].uri == uri);
}

std::string FieldOf(const NdefRecord& r, const char* name)
{
    for (const RecordField& f : r.fields) {
        if (f.name == name)
            return f.value;
    }
    return "(none)";
}

void CheckComposeRoundTrip(const std::vector<std::uint8_t>& input)
{
    NdefRecordRequest wifi;
    wifi.kind = ComposeKind::Wifi;
    wifi.content.assign(input.begin(),
                        input.begin() + long(std::min<std::size_t>(input.size(), 32)));
    // Made whole and moved in: GCC 12's -O3 -Wrestrict misreads an assignment
    // of a short text to a string.
    char key[40];
    std::snprintf(key, sizeof key, "k%zu-secret", input.size());
    wifi.key = std::string(key);
    NdefRecordRequest mime;
    mime.kind = ComposeKind::Mime;
    mime.content = "application/octet-stream";
    mime.bytes = input;
    const ComposedMessage message = ComposeNdefMessage({wifi, mime});
    if (message.error != NdefComposeOk) {
        Require(wifi.content.empty() || input.size() > 0xFF00);
        return;
    }
    std::vector<NdefFinding> findings;
    const std::vector<NdefRecord> records =
        DecodeNdefMessage(message.bytes.data(), message.bytes.size(), findings);
    Require(findings.empty() && records.size() == 2);
    Require(records[0].kind == RecordKind::Wifi);
    Require(FieldOf(records[0], "SSID") == wifi.content);
    Require(FieldOf(records[0], "Network key") == wifi.key);
    Require(records[1].payload == input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> memory(data, data + size);
    const NdefContent content = DecodeType2(TagMemory(memory));
    for (const Tlv& tlv : content.tlvs) {
        Require(tlv.offset < memory.size());
        Require(tlv.value.size() <= tlv.length);
        CheckRecords(tlv.records);
    }
    for (const NdefFinding& f : content.findings)
        Require(f.offset <= memory.size());
    if (content.cc.Formatted() && !content.cc.ReadOnly())
        CheckWriteRoundTrip(memory, content);

    Require(!DescribeNdef(content).empty() || content.findings.empty());
    const std::size_t pages = memory.size() / NdefPageSize;
    for (const TagKind* kind :
         {static_cast<const TagKind*>(nullptr), TagKindOfSize(static_cast<int>(pages))}) {
        const LockMap locks = DecodeLocks(kind, TagMemory(memory));
        Require(locks.pages.size() <= pages);
        const TagProtection protection = DecodeProtection(kind, TagMemory(memory));
        Require(!protection.active || (protection.from >= 0 && protection.from < 256));
    }
    CheckComposeRoundTrip(memory);
    const TagSummary summary = SummariseTag(TagMemory(memory));
    Require(!summary.valid || summary.uid.size() == 7);
    return 0;
}
