#include "tags/TagSummary.h"

#include "protocol/Iso14443.h"
#include "tags/TagPages.h"
#include "text/HexText.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::size_t HeaderBytes = 12; // pages 0-2

// ACCESS, byte 0 of CFG1.
constexpr std::uint8_t Prot = 0x80;
constexpr std::uint8_t CfgLck = 0x40;
constexpr std::uint8_t NfcCntEn = 0x10;
constexpr std::uint8_t NfcCntPwdProt = 0x08;
constexpr std::uint8_t AuthLim = 0x07;

// The Ultralight C's AUTH0 and AUTH1 (MF0ICU2 "Configuration for memory
// access via 3DES Authentication").
constexpr int Auth0Page = 0x2A;
constexpr int Auth1Page = 0x2B;
constexpr int FirstAuth0 = 0x03;
constexpr int NoAuth0 = 0x30;
constexpr std::uint8_t WritesOnly = 0x01;

struct Manufacturer {
    std::uint8_t code;
    const char* name;
};

constexpr Manufacturer Manufacturers[] = {
    {0x01, "Motorola"},
    {0x02, "STMicroelectronics"},
    {0x03, "Hitachi"},
    {0x04, "NXP Semiconductors"},
    {0x05, "Infineon Technologies"},
    {0x06, "Cylink"},
    {0x07, "Texas Instruments"},
    {0x08, "Fujitsu"},
    {0x09, "Matsushita Electronics"},
    {0x0A, "NEC"},
    {0x0B, "Oki Electric"},
    {0x0C, "Toshiba"},
    {0x0D, "Mitsubishi Electric"},
    {0x0E, "Samsung Electronics"},
    {0x0F, "Hyundai Electronics"},
    {0x10, "LG Semiconductors"},
    {0x11, "Emosyn-EM Microelectronics"},
    {0x12, "INSIDE Technology"},
    {0x13, "ORGA Kartensysteme"},
    {0x14, "Sharp"},
    {0x15, "Atmel"},
    {0x16, "EM Microelectronic-Marin"},
};

// "BCC0 88 ok", "BCC0 wrong: 3A, expected 3B".
std::string CheckText(const char* label, std::uint8_t read, std::uint8_t expected)
{
    if (read == expected)
        return std::string(label) + " " + HexByte(read) + " ok";
    return std::string(label) + " wrong: " + HexByte(read) + ", expected " + HexByte(expected);
}

std::size_t BytesOfPages(int pages)
{
    return PageOffset(pages);
}

int FirstConfigurationPage(const TagKind& kind)
{
    for (int page = 0; page < kind.pages; ++page) {
        if (RoleOfPage(&kind, page) == PageRole::Configuration)
            return page;
    }
    return -1;
}

void DecodePassword(const TagKind& kind, const std::vector<std::uint8_t>& memory, TagProtection& p)
{
    const int cfg0 = FirstConfigurationPage(kind);
    p.read = cfg0 >= 0 && memory.size() >= BytesOfPages(cfg0 + 2);
    if (!p.read)
        return;
    p.auth0 = memory[BytesOfPages(cfg0) + 3];
    p.access = memory[BytesOfPages(cfg0 + 1)];
    p.active = p.auth0 < kind.pages;
    p.from = p.auth0;
    p.reads = (p.access & Prot) != 0;
    p.cfgLock = (p.access & CfgLck) != 0;
    if (kind.protection == Protection::NtagPassword) {
        p.nfcCounter = (p.access & NfcCntEn) != 0;
        p.nfcCounterProtected = (p.access & NfcCntPwdProt) != 0;
    }
    p.authLimit = p.access & AuthLim;
}

void DecodeTripleDes(const std::vector<std::uint8_t>& memory, TagProtection& p)
{
    p.read = memory.size() >= BytesOfPages(Auth1Page + 1);
    if (!p.read)
        return;
    p.auth0 = memory[BytesOfPages(Auth0Page)];
    p.active = p.auth0 < NoAuth0;
    p.from = std::max(p.auth0, FirstAuth0);
    p.reads = (memory[BytesOfPages(Auth1Page)] & WritesOnly) == 0;
}

} // namespace

TagProtection DecodeProtection(const TagKind* kind, const std::vector<std::uint8_t>& memory)
{
    TagProtection p;
    if (kind == nullptr)
        return p;
    p.scheme = kind->protection;
    switch (kind->protection) {
    case Protection::None:
        break;
    case Protection::Ev1Password:
    case Protection::NtagPassword:
        DecodePassword(*kind, memory, p);
        break;
    case Protection::TripleDes:
        DecodeTripleDes(memory, p);
        break;
    }
    return p;
}

const char* ManufacturerName(std::uint8_t code)
{
    const auto* row = std::find_if(std::begin(Manufacturers), std::end(Manufacturers),
                                   [code](const Manufacturer& m) { return m.code == code; });
    return row == std::end(Manufacturers) ? nullptr : row->name;
}

TagSummary SummariseTag(const std::vector<std::uint8_t>& memory)
{
    TagSummary summary;
    if (memory.size() < HeaderBytes)
        return summary;
    summary.valid = true;
    const std::uint8_t* m = memory.data();
    summary.uid = {m[0], m[1], m[2], m[4], m[5], m[6], m[7]};
    const char* name = ManufacturerName(m[0]);
    summary.manufacturer = name != nullptr ? name : "unknown (0x" + HexByte(m[0]) + ")";
    const auto bcc0 = static_cast<std::uint8_t>(Iso14443::CascadeTag ^ m[0] ^ m[1] ^ m[2]);
    const auto bcc1 = static_cast<std::uint8_t>(m[4] ^ m[5] ^ m[6] ^ m[7]);
    summary.bcc0Ok = m[3] == bcc0;
    summary.bcc1Ok = m[8] == bcc1;
    summary.bcc0 = CheckText("BCC0", m[3], bcc0);
    summary.bcc1 = CheckText("BCC1", m[8], bcc1);
    return summary;
}
