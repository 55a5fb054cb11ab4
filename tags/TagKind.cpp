#include "tags/TagKind.h"

#include "text/HexText.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

constexpr unsigned char CapabilityContainerMagic = 0xE1;

using D = DynamicLocks;
using P = Protection;
constexpr TagKind Kinds[] = {
    {"MIFARE Ultralight", 16, 16, -1, 0, false, false, D::None, 16, P::None, 0},
    {"MIFARE Ultralight EV1", 20, 16, -1, 0, false, false, D::None, 20, P::Ev1Password, 0},
    {"MIFARE Ultralight EV1", 41, 36, 0x24, 2, true, false, D::PerBit, 41, P::Ev1Password, 0},
    {"NTAG203", 42, 40, 0x28, 4, false, true, D::UltralightC, 42, P::None, 44},
    {"MIFARE Ultralight C", 44, 40, 0x28, 4, false, false, D::UltralightC, 48, P::TripleDes, 0},
    {"NTAG213", 45, 40, 0x28, 2, true, true, D::PerBit, 45, P::NtagPassword, 0},
    {"NTAG215", 135, 130, 0x82, 16, true, true, D::PerBit, 135, P::NtagPassword, 0},
    {"NTAG216", 231, 226, 0xE2, 16, true, true, D::PerBit, 231, P::NtagPassword, 0},
};

// The pages after the user data and the dynamic lock page, in the order of
// Kinds; the default span holds no page.
struct PageSpan {
    int first = 0;
    int last = -1;
    PageRole role = PageRole::Unknown;
};
using Tail = std::array<PageSpan, 3>;

constexpr Tail NtagStyle(int cfg0)
{
    return {{{cfg0, cfg0 + 1, PageRole::Configuration},
             {cfg0 + 2, cfg0 + 2, PageRole::Password},
             {cfg0 + 3, cfg0 + 3, PageRole::Pack}}};
}

constexpr Tail Tails[] = {
    {},
    NtagStyle(0x10),
    NtagStyle(0x25),
    {{{0x29, 0x29, PageRole::Counter}}},
    {{{0x29, 0x29, PageRole::Counter},
      {0x2A, 0x2B, PageRole::Authentication},
      {0x2C, 0x2F, PageRole::Key}}},
    NtagStyle(0x29),
    NtagStyle(0x83),
    NtagStyle(0xE3),
};
static_assert(std::size(Kinds) == std::size(Tails));

const Tail* TailOf(const TagKind* kind)
{
    for (std::size_t i = 0; i < std::size(Kinds); ++i) {
        if (&Kinds[i] == kind)
            return &Tails[i];
    }
    return nullptr;
}

PageRole RoleInTail(const TagKind* kind, int page)
{
    const Tail* tail = TailOf(kind);
    if (tail == nullptr)
        return PageRole::Unknown;
    for (const PageSpan& span : *tail) {
        if (page >= span.first && page <= span.last)
            return span.role;
    }
    return PageRole::Unknown;
}

} // namespace

std::span<const TagKind> TagKinds()
{
    return Kinds;
}

const TagKind* TagKindOfSize(int pages)
{
    const auto* kind = std::find_if(std::begin(Kinds), std::end(Kinds),
                                    [pages](const TagKind& k) { return k.pages == pages; });
    return kind == std::end(Kinds) ? nullptr : kind;
}

std::string TagKindName(int pages)
{
    const TagKind* kind = TagKindOfSize(pages);
    if (kind == nullptr)
        return "Type 2 tag, " + std::to_string(pages) + " pages";
    std::string name = kind->name;
    name += " (" + std::to_string(pages) + " pages)";
    if (const TagKind* like = TagKindOfSize(kind->protectedLookalike); like != nullptr)
        name += std::string(", or ") + like->name + " read-protected from page 0x"
                + HexByte(static_cast<std::uint8_t>(pages));
    return name;
}

PageRole RoleOfPage(const TagKind* kind, int page, const unsigned char* pageThree)
{
    if (page < 0 || (kind != nullptr && page >= kind->memoryPages))
        return PageRole::Unknown;
    if (page <= 1)
        return PageRole::SerialNumber;
    if (page == 2)
        return PageRole::InternalLock;
    if (page == 3) {
        const bool formatted = pageThree != nullptr && pageThree[0] == CapabilityContainerMagic;
        const bool asDelivered = kind != nullptr && kind->capabilityContainer;
        return formatted || asDelivered ? PageRole::CapabilityContainer : PageRole::Otp;
    }
    if (kind == nullptr || page < kind->userEnd)
        return PageRole::UserData;
    if (page == kind->dynamicLockPage)
        return PageRole::DynamicLock;
    return RoleInTail(kind, page);
}

PageRole RoleOfPage(const TagKind* kind, int page, const TagMemory& memory)
{
    const std::optional<PageBytes> pageThree = memory.Page(3);
    return RoleOfPage(kind, page, pageThree ? pageThree->data() : nullptr);
}

bool PageReadable(const TagKind* kind, int page)
{
    if (kind == nullptr)
        return true;
    if (page < 0 || page >= kind->pages)
        return false;
    const PageRole role = RoleOfPage(kind, page);
    return role != PageRole::Password && role != PageRole::Pack && role != PageRole::Key;
}

std::vector<int> ReadableOnly(const TagKind* kind, const std::vector<int>& pages)
{
    std::vector<int> readable;
    std::copy_if(pages.begin(), pages.end(), std::back_inserter(readable),
                 [kind](int page) { return PageReadable(kind, page); });
    return readable;
}

const char* PageRoleName(PageRole role)
{
    switch (role) {
    case PageRole::SerialNumber:
        return "serial number";
    case PageRole::InternalLock:
        return "internal/lock";
    case PageRole::Otp:
        return "OTP";
    case PageRole::CapabilityContainer:
        return "capability container";
    case PageRole::UserData:
        return "user data";
    case PageRole::DynamicLock:
        return "dynamic lock";
    case PageRole::Configuration:
        return "configuration";
    case PageRole::Password:
        return "password";
    case PageRole::Pack:
        return "PACK";
    case PageRole::Counter:
        return "counter";
    case PageRole::Authentication:
        return "authentication";
    case PageRole::Key:
        return "3DES key";
    case PageRole::Unknown:
        break;
    }
    return "unknown";
}
