/*
 * Turns page bytes already read into two independent results: how the tag guards its pages, and
 * its serial number with maker and check bytes. DecodeProtection picks a decoder by the kind's
 * protection scheme, and that decoder first makes sure memory reaches the configuration pages.
 * SummariseTag needs no kind, just the first three pages. Nothing here talks to the reader or
 * keeps state between calls, so partly read memory can be passed in.
 */
#include "tags/TagSummary.h"

#include "protocol/Iso14443.h"
#include "tags/TagMemory.h"
#include "text/HexText.h"

#include <algorithm>
#include <iterator>

namespace {

// BCC1 is in page 2, so with fewer pages the serial number could not be checked.
constexpr int HeaderPages = 3; // pages 0-2

// ACCESS, byte 0 of CFG1.
constexpr std::uint8_t Prot = 0x80;
constexpr std::uint8_t CfgLck = 0x40;
constexpr std::uint8_t NfcCntEn = 0x10;
constexpr std::uint8_t NfcCntPwdProt = 0x08;
// A three-bit field rather than a flag: its value runs from 0 to 7.
constexpr std::uint8_t AuthLim = 0x07;

// The Ultralight C's AUTH0 and AUTH1 (MF0ICU2 "Configuration for memory
// access via 3DES Authentication").
constexpr int Auth0Page = 0x2A;
constexpr int Auth1Page = 0x2B;
constexpr int FirstAuth0 = 0x03;
// One past the chip's last page, 0x2F: an AUTH0 from here up protects nothing.
constexpr int NoAuth0 = 0x30;
// With this bit of AUTH1 set reads stay open; clear, they need authentication too.
constexpr std::uint8_t WritesOnly = 0x01;

struct Manufacturer {
    std::uint8_t code;
    const char* name;
};

// The register of IC manufacturers of ISO/IEC 7816-6 (kept by ISO/IEC JTC 1/SC 17
// as its Standing Document 5), by code, the company name without its country.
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
    {0x17, "KSW Microtec"},
    {0x18, "ZMD"},
    {0x19, "Xicor"},
    {0x1A, "Sony"},
    {0x1B, "Malaysia Microelectronic Solutions"},
    {0x1C, "Emosyn"},
    {0x1D, "Shanghai Fudan Microelectronics"},
    {0x1E, "Magellan Technology"},
    {0x1F, "Melexis"},
    {0x20, "Renesas Technology"},
    {0x21, "TAGSYS"},
    {0x22, "Transcore"},
    {0x23, "Shanghai Belling"},
    {0x24, "Masktech"},
    {0x25, "Innovision Research and Technology"},
    {0x26, "Hitachi ULSI Systems"},
    {0x27, "Cypak"},
    {0x28, "Ricoh"},
    {0x29, "ASK"},
    {0x2A, "Unicore Microsystems"},
    {0x2B, "Dallas Semiconductor/Maxim"},
    {0x2C, "Impinj"},
    {0x2D, "RightPlug Alliance"},
    {0x2E, "Broadcom"},
    {0x2F, "MStar Semiconductor"},
    {0x30, "BeeDar Technology"},
    {0x31, "RFIDsec"},
    {0x32, "Schweizer Electronic"},
    {0x33, "AMIC Technology"},
    {0x34, "Mikron JSC"},
    {0x35, "Fraunhofer Institute for Photonic Microsystems"},
    {0x36, "IDS Microchip"},
    {0x37, "Kovio"},
    {0x38, "HMT Microelectronic"},
    {0x39, "Silicon Craft Technology"},
    {0x3A, "Advanced Film Device"},
    {0x3B, "Nitecrest"},
    {0x3C, "Verayo"},
    {0x3D, "HID Global"},
    {0x3E, "Productivity Engineering"},
    {0x3F, "Austriamicrosystems"},
    {0x40, "Gemalto"},
    {0x41, "Renesas Electronics"},
    {0x42, "3Alogics"},
    {0x43, "Top TroniQ Asia"},
    {0x44, "Gentag"},
    {0x45, "Invengo Information Technology"},
    {0x46, "Guangzhou Sysur Microelectronics"},
    {0x47, "CEITEC"},
    {0x48, "Shanghai Quanray Electronics"},
    {0x49, "MediaTek"},
    {0x4A, "Angstrem"},
    {0x4B, "Celisic Semiconductor"},
    {0x4C, "LEGIC Identsystems"},
    {0x4D, "Balluff"},
    {0x4E, "Oberthur Technologies"},
    {0x4F, "Silterra Malaysia"},
    {0x50, "DELTA Danish Electronics, Light & Acoustics"},
    {0x51, "Giesecke & Devrient"},
    {0x52, "Shenzhen China Vision Microelectronics"},
    {0x53, "Shanghai Feiju Microelectronics"},
    {0x54, "Intel"},
    {0x55, "Microsensys"},
    {0x56, "Sonix Technology"},
    {0x57, "Qualcomm Technologies"},
    {0x58, "Realtek Semiconductor"},
    {0x59, "Freevolt Technologies"},
    {0x5A, "Giantec Semiconductor"},
    {0x5B, "JSC Angstrem-T"},
    {0x5C, "STARCHIP"},
    {0x5D, "SPIRTECH"},
    {0x5E, "GANTNER Electronic"},
    {0x5F, "Nordic Semiconductor"},
    {0x60, "Verisiti"},
    {0x61, "Wearlinks Technology"},
    {0x62, "Userstar Information Systems"},
    {0x63, "Pragmatic Printing"},
    {0x64, "LSI-TEC"},
    {0x65, "Tendyron"},
    {0x66, "MUTO Smart"},
    {0x67, "ON Semiconductor"},
    {0x68, "TUBITAK BILGEM"},
    {0x69, "Huada Semiconductor"},
    {0x6A, "SEVENEY"},
    {0x6B, "ISSM"},
    {0x6C, "Wisesec"},
    {0x7E, "Holtek"},
};

// "BCC0 88 ok", "BCC0 wrong: 3A, expected 3B".
std::string CheckText(const char* label, std::uint8_t read, std::uint8_t expected)
{
    if (read == expected)
        return std::string(label) + " " + HexByte(read) + " ok";
    return std::string(label) + " wrong: " + HexByte(read) + ", expected " + HexByte(expected);
}

// Takes the position from RoleOfPage instead of a table of its own, so the two cannot disagree.
// Scanning upwards makes the first hit CFG0, for instance 0x83 on an NTAG215; the caller takes the
// page after it as CFG1. A kind without such pages gives -1.
int FirstConfigurationPage(const TagKind& kind)
{
    for (int page = 0; page < kind.pages; ++page) {
        if (RoleOfPage(&kind, page) == PageRole::Configuration)
            return page;
    }
    return -1;
}

void DecodePassword(const TagKind& kind, const TagMemory& memory, TagProtection& p)
{
    const int cfg0 = FirstConfigurationPage(kind);
    // Memory has no gaps, so holding CFG1 means holding CFG0 as well. When reads stopped earlier,
    // p.read stays false and the fields below keep their defaults, so callers must test read
    // first.
    p.read = cfg0 >= 0 && memory.Has(cfg0 + 1);
    if (!p.read)
        return;
    p.auth0 = memory.Byte(cfg0, 3).value_or(0);
    p.access = memory.Byte(cfg0 + 1, 0).value_or(0);
    // An AUTH0 past the last readable page switches protection off: on an NTAG215 with its 135
    // pages, 0xFF is inactive and 0x04 active. from is filled in either way and means something
    // only together with active.
    p.active = p.auth0 < kind.pages;
    p.from = p.auth0;
    p.reads = (p.access & Prot) != 0;
    p.cfgLock = (p.access & CfgLck) != 0;
    // An EV1 has no NFC counter bits in ACCESS, so its two counter fields keep their defaults.
    if (kind.protection == Protection::NtagPassword) {
        p.nfcCounter = (p.access & NfcCntEn) != 0;
        p.nfcCounterProtected = (p.access & NfcCntPwdProt) != 0;
    }
    p.authLimit = p.access & AuthLim;
}

void DecodeTripleDes(const TagMemory& memory, TagProtection& p)
{
    // AUTH1 is the later of the two pages, so this covers AUTH0 too. A tag that refuses reads from
    // 0x2A on yields neither page, and its protection then has to be told by other means.
    p.read = memory.Has(Auth1Page);
    if (!p.read)
        return;
    p.auth0 = memory.Byte(Auth0Page, 0).value_or(0);
    p.active = p.auth0 < NoAuth0;
    // An AUTH0 of 0 to 2 counts as 3, so pages 0-2 are not reported as protected.
    p.from = std::max(p.auth0, FirstAuth0);
    p.reads = (memory.Byte(Auth1Page, 0).value_or(0) & WritesOnly) == 0;
}

} // namespace

// The kind may be larger than memory: WhyReadsEndAt tries each larger kind on the pages it got,
// and relies on read being false where the configuration lies beyond them. A null kind gives the
// defaults.
TagProtection DecodeProtection(const TagKind* kind, const TagMemory& memory)
{
    TagProtection p;
    if (kind == nullptr)
        return p;
    // Set before decoding, so the scheme is known even when the configuration was not read.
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

// Searches by code because the table has gaps, such as 0x6D to 0x7D, and cannot be indexed. An
// unlisted code gives nullptr, which callers must handle.
const char* ManufacturerName(std::uint8_t code)
{
    const auto* row = std::find_if(std::begin(Manufacturers), std::end(Manufacturers),
                                   [code](const Manufacturer& m) { return m.code == code; });
    return row == std::end(Manufacturers) ? nullptr : row->name;
}

TagSummary SummariseTag(const TagMemory& memory)
{
    TagSummary summary;
    // This test is what makes the unchecked dereferences below valid.
    if (memory.Pages() < HeaderPages)
        return summary;
    summary.valid = true;
    // SN0-SN2 and BCC0 in page 0, SN3-SN6 in page 1, BCC1 first in page 2.
    const PageBytes p0 = *memory.Page(0);
    const PageBytes p1 = *memory.Page(1);
    const std::uint8_t readBcc1 = *memory.Byte(2, 0);
    // p0[3] is left out: it is BCC0, not part of the seven-byte serial number.
    summary.uid = {p0[0], p0[1], p0[2], p1[0], p1[1], p1[2], p1[3]};
    const char* name = ManufacturerName(p0[0]);
    summary.manufacturer = name != nullptr ? name : "unknown (0x" + HexByte(p0[0]) + ")";
    // BCC0 also covers the cascade tag, which is sent ahead of SN0 but not stored in the page. For
    // 04 A1 B2: 88 ^ 04 ^ A1 ^ B2 = 9F. BCC1 covers just its four serial bytes.
    const auto bcc0 = static_cast<std::uint8_t>(Iso14443::CascadeTag ^ p0[0] ^ p0[1] ^ p0[2]);
    const auto bcc1 = static_cast<std::uint8_t>(p1[0] ^ p1[1] ^ p1[2] ^ p1[3]);
    // A wrong check byte is reported here and in the text, but leaves valid true.
    summary.bcc0Ok = p0[3] == bcc0;
    summary.bcc1Ok = readBcc1 == bcc1;
    summary.bcc0 = CheckText("BCC0", p0[3], bcc0);
    summary.bcc1 = CheckText("BCC1", readBcc1, bcc1);
    return summary;
}
