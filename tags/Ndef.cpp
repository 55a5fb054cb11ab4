// The capability container and the TLV walk of a Type 2 tag's data area.
#include "tags/Ndef.h"

#include "tags/TagKind.h"

#include <algorithm>

namespace {

constexpr std::size_t ControlValueSize = 3;

// The data area as the TLVs see it: its bytes in order, less those that
// Lock and Memory Control TLVs set aside.
class DataArea {
public:
    DataArea(std::span<const std::uint8_t> memory, std::size_t end) : memory_(memory), end_(end) {}

    std::size_t End() const { return end_; }
    std::uint8_t At(std::size_t pos) const { return memory_[pos]; }

    // The first byte at or after pos that is not set aside (End() when none).
    std::size_t Next(std::size_t pos) const
    {
        bool moved = true;
        while (moved && pos < end_) {
            moved = false;
            for (const auto& [first, size] : asides_) {
                if (pos >= first && pos - first < size) {
                    pos = first + size;
                    moved = true;
                }
            }
        }
        return std::min(pos, end_);
    }

    // The next count bytes from pos on, stepping over what is set aside;
    // fewer when the area ends first. pos moves past them.
    std::vector<std::uint8_t> Take(std::size_t& pos, std::size_t count) const
    {
        std::vector<std::uint8_t> bytes;
        while (bytes.size() < count && (pos = Next(pos)) < end_)
            bytes.push_back(memory_[pos++]);
        pos = Next(pos);
        return bytes;
    }

    void SetAside(std::size_t first, std::size_t size) { asides_.emplace_back(first, size); }

private:
    std::span<const std::uint8_t> memory_;
    std::size_t end_;
    std::vector<std::pair<std::size_t, std::size_t>> asides_;
};

// What a Lock or Memory Control TLV with a three-byte value sets aside.
void ReadControl(Tlv& tlv)
{
    if (tlv.value.size() != ControlValueSize)
        return;
    const std::size_t page = tlv.value[0] >> 4;
    const std::size_t byte = tlv.value[0] & 0x0F;
    const std::size_t size = tlv.value[1] == 0 ? 256 : tlv.value[1];
    const std::size_t pageSize = std::size_t(1) << (tlv.value[2] & 0x0F);
    tlv.areaFirst = page * pageSize + byte;
    tlv.areaSize = tlv.tag == std::uint8_t(TlvType::LockControl) ? (size + 7) / 8 : size;
}

// Walks the TLVs of the data area from page 4 on.
void WalkTlvs(std::span<const std::uint8_t> memory, DataArea& area, NdefContent& out)
{
    std::size_t pos = area.Next(NdefDataAreaStart);
    while (pos < area.End()) {
        Tlv tlv;
        tlv.offset = pos;
        tlv.tag = area.At(pos);
        pos = area.Next(pos + 1);
        if (tlv.tag == std::uint8_t(TlvType::Null)) {
            out.tlvs.push_back(std::move(tlv));
            continue;
        }
        if (tlv.tag == std::uint8_t(TlvType::Terminator)) {
            out.tlvs.push_back(std::move(tlv));
            return;
        }
        std::size_t at = pos;
        std::vector<std::uint8_t> length = area.Take(at, 1);
        const bool threeBytes = !length.empty() && length[0] == 0xFF;
        if (threeBytes)
            length = area.Take(at, 2);
        if (length.empty() || (threeBytes && length.size() < 2)) {
            out.findings.push_back({NdefProblem::TlvLengthMissing, tlv.offset});
            out.tlvs.push_back(std::move(tlv));
            return;
        }
        tlv.length = threeBytes ? (std::size_t(length[0]) << 8) | length[1] : length[0];
        pos = at;
        tlv.value = area.Take(pos, tlv.length);
        if (tlv.value.size() < tlv.length) {
            const std::size_t start = std::min(at, memory.size());
            const bool pastTag = tlv.length > memory.size() - start;
            out.findings.push_back(
                {pastTag ? NdefProblem::TlvLengthPastTag : NdefProblem::TlvLengthPastDataArea,
                 tlv.offset});
            out.tlvs.push_back(std::move(tlv));
            return;
        }
        if (tlv.tag == std::uint8_t(TlvType::LockControl)
            || tlv.tag == std::uint8_t(TlvType::MemoryControl)) {
            ReadControl(tlv);
            if (tlv.areaSize > 0)
                area.SetAside(tlv.areaFirst, tlv.areaSize);
        } else if (tlv.tag == std::uint8_t(TlvType::NdefMessage) && !tlv.value.empty()) {
            tlv.records = DecodeNdefMessage(tlv.value.data(), tlv.value.size(), out.findings);
        }
        out.tlvs.push_back(std::move(tlv));
    }
    // The walk ends at the end of the area, Terminator or not: a complete
    // NDEF Message TLV before it is the tag's message, as other readers take
    // it. Without one, the missing Terminator is worth saying.
    const bool message = std::any_of(out.tlvs.begin(), out.tlvs.end(), [](const Tlv& t) {
        return t.tag == std::uint8_t(TlvType::NdefMessage);
    });
    if (!message)
        out.findings.push_back({NdefProblem::MissingTerminator, area.End()});
}

// One past the last user data byte of the kind the memory's size names, or
// the memory's end.
std::size_t UserMemoryEnd(const TagMemory& memory)
{
    const TagKind* kind = TagKindOfSize(memory.Pages());
    return kind ? TagMemory::StartOf(kind->userEnd) : memory.Bytes().size();
}

} // namespace

bool IsEmptyMessage(const Tlv& tlv)
{
    return tlv.tag == std::uint8_t(TlvType::NdefMessage) && tlv.length == 0;
}

CapabilityContainer ReadCapabilityContainer(const std::uint8_t page[NdefPageSize])
{
    CapabilityContainer cc;
    cc.magic = page[0];
    cc.version = page[1];
    cc.dataAreaSize = std::size_t(page[2]) * 8;
    cc.readAccess = page[3] >> 4;
    cc.writeAccess = page[3] & 0x0F;
    return cc;
}

bool NdefContent::Has(NdefProblem p) const
{
    return std::any_of(findings.begin(), findings.end(),
                       [p](const NdefFinding& f) { return f.problem == p; });
}

NdefContent DecodeType2(const TagMemory& memory)
{
    NdefContent out;
    const std::optional<PageBytes> page3 = memory.Page(3);
    if (!page3) {
        out.findings.push_back({NdefProblem::MemoryTooShort, memory.Bytes().size()});
        return out;
    }
    out.cc = ReadCapabilityContainer(page3->data());
    if (!out.cc.Formatted()) {
        out.findings.push_back({NdefProblem::NotFormatted, TagMemory::StartOf(3)});
        return out;
    }
    out.dataAreaEnd = NdefDataAreaStart + out.cc.dataAreaSize;
    if (const std::size_t userEnd = UserMemoryEnd(memory); out.dataAreaEnd > userEnd) {
        out.findings.push_back({NdefProblem::DataAreaPastTag, userEnd});
        out.dataAreaEnd = userEnd;
    }
    DataArea area(memory.Bytes(), out.dataAreaEnd);
    WalkTlvs(memory.Bytes(), area, out);
    return out;
}
