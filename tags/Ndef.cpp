// The capability container and the TLV walk of a Type 2 tag's data area.
#include "tags/Ndef.h"

#include <algorithm>

namespace {

bool KnownTlv(std::uint8_t tag)
{
    switch (TlvType(tag)) {
    case TlvType::Null:
    case TlvType::LockControl:
    case TlvType::MemoryControl:
    case TlvType::NdefMessage:
    case TlvType::Proprietary:
    case TlvType::Terminator:
        return true;
    }
    return false;
}

// Walks the TLVs in [start, end) of the memory; `end` lies inside it.
void WalkTlvs(const std::vector<std::uint8_t>& memory, std::size_t end, NdefContent& out)
{
    std::size_t pos = NdefDataAreaStart;
    while (pos < end) {
        Tlv tlv;
        tlv.offset = pos;
        tlv.tag = memory[pos++];
        if (tlv.tag == std::uint8_t(TlvType::Null)) {
            out.tlvs.push_back(std::move(tlv));
            continue;
        }
        if (tlv.tag == std::uint8_t(TlvType::Terminator)) {
            out.tlvs.push_back(std::move(tlv));
            return;
        }
        if (!KnownTlv(tlv.tag)) {
            out.findings.push_back({NdefProblem::UnknownTlv, tlv.offset});
            out.tlvs.push_back(std::move(tlv));
            return;
        }
        if (pos >= end || (memory[pos] == 0xFF && end - pos < 3)) {
            out.findings.push_back({NdefProblem::TlvLengthMissing, tlv.offset});
            out.tlvs.push_back(std::move(tlv));
            return;
        }
        if (memory[pos] == 0xFF) {
            tlv.length = std::size_t(memory[pos + 1] << 8) | memory[pos + 2];
            pos += 3;
        } else {
            tlv.length = memory[pos++];
        }
        const std::size_t inside = std::min(tlv.length, end - pos);
        tlv.value.assign(memory.begin() + pos, memory.begin() + pos + inside);
        if (inside < tlv.length) {
            const bool pastTag = tlv.length > memory.size() - pos;
            out.findings.push_back(
                {pastTag ? NdefProblem::TlvLengthPastTag : NdefProblem::TlvLengthPastDataArea,
                 tlv.offset});
            out.tlvs.push_back(std::move(tlv));
            return;
        }
        if (tlv.tag == std::uint8_t(TlvType::NdefMessage)) {
            if (tlv.value.empty())
                out.findings.push_back({NdefProblem::EmptyMessage, tlv.offset});
            else
                tlv.records = DecodeNdefMessage(tlv.value.data(), tlv.value.size(), out.findings);
        }
        pos += tlv.length;
        out.tlvs.push_back(std::move(tlv));
    }
    out.findings.push_back({NdefProblem::MissingTerminator, end});
}

} // namespace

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

NdefContent DecodeType2(const std::vector<std::uint8_t>& memory)
{
    NdefContent out;
    if (memory.size() < NdefDataAreaStart) {
        out.findings.push_back({NdefProblem::MemoryTooShort, memory.size()});
        return out;
    }
    out.cc = ReadCapabilityContainer(memory.data() + 3 * NdefPageSize);
    if (!out.cc.Formatted()) {
        out.findings.push_back({NdefProblem::NotFormatted, 3 * NdefPageSize});
        return out;
    }
    std::size_t end = NdefDataAreaStart + out.cc.dataAreaSize;
    if (end > memory.size()) {
        out.findings.push_back({NdefProblem::DataAreaPastTag, memory.size()});
        end = memory.size();
    }
    WalkTlvs(memory, end, out);
    return out;
}
