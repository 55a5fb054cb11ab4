// Arbitrary Type 2 tag memory through the NDEF decoder: it never crashes and
// never reads outside the memory (the sanitizers watch that, the copy below
// makes its end the end of a heap block); what it reports lies inside the
// memory. A formatted, writable container also gets a URI written from the
// input's last bytes, which must decode back unchanged. The window's other
// readers of tag memory (the tree of the content, the lock map of every kind,
// the UID summary) take the same memory.
#include "tags/LockMap.h"
#include "tags/Ndef.h"
#include "tags/NdefView.h"
#include "tags/NdefWrite.h"
#include "tags/TagKind.h"
#include "tags/TagSummary.h"

#include <algorithm>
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
    written.resize(std::max(written.size(), NdefDataAreaStart + image.bytes.size()));
    std::copy(image.bytes.begin(), image.bytes.end(), written.begin() + NdefDataAreaStart);
    const NdefContent back = DecodeType2(written);
    Require(!back.tlvs.empty() && back.tlvs[0].records.size() == 1);
    Require(back.tlvs[0].records[0].uri == uri);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> memory(data, data + size);
    const NdefContent content = DecodeType2(memory);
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
        const LockMap locks = DecodeLocks(kind, memory);
        Require(locks.pages.size() <= pages);
        const TagProtection protection = DecodeProtection(kind, memory);
        Require(!protection.active || (protection.from >= 0 && protection.from < 256));
    }
    const TagSummary summary = SummariseTag(memory);
    Require(!summary.valid || summary.uid.size() == 7);
    return 0;
}
