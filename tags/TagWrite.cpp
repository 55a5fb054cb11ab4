#include "tags/TagWrite.h"

#include "link/ReaderCommands.h"
#include "protocol/BoardStatus.h"
#include "tags/LockMap.h"
#include "tags/TagActivation.h"

#include <algorithm>

namespace {

constexpr int PageSize = 4;

std::array<std::uint8_t, 4> PageOf(const std::vector<std::uint8_t>& memory, int page)
{
    std::array<std::uint8_t, 4> bytes{};
    std::copy_n(memory.begin() + page * PageSize, PageSize, bytes.begin());
    return bytes;
}

int PagesOf(const std::vector<std::uint8_t>& memory)
{
    return static_cast<int>(memory.size() / PageSize);
}

// How a page of each role is written. Rank orders the writing: the one-way
// pages after the data, page 2 (whose lock bits lock the others) next to
// last, the AUTH0 page (ranked apart, AuthRank) last.
struct RoleRule {
    PageRole role;
    int rank;
    bool OneWayChoice::*chosenBy; // nullptr: an ordinary page
    bool orsBits;                 // the chip ORs the bits in
    std::array<std::uint8_t, 4> checked;
};

constexpr std::array<std::uint8_t, 4> AllBytes{0xFF, 0xFF, 0xFF, 0xFF};
constexpr int AccessRank = 3;
constexpr int AuthRank = 5;

constexpr RoleRule RoleRules[] = {
    {PageRole::UserData, 0, nullptr, false, AllBytes},
    {PageRole::Otp, 1, &OneWayChoice::otp, true, AllBytes},
    {PageRole::CapabilityContainer, 1, &OneWayChoice::otp, true, AllBytes},
    {PageRole::DynamicLock, 2, &OneWayChoice::lockBytes, true, {0xFF, 0xFF, 0xFF, 0x00}},
    {PageRole::Configuration, AccessRank, &OneWayChoice::configuration, false, AllBytes},
    {PageRole::Authentication, AccessRank, &OneWayChoice::configuration, false, AllBytes},
    // Bytes 0 and 1 (BCC1, internal) are the chip's own: sent as they are, not checked.
    {PageRole::InternalLock, 4, &OneWayChoice::lockBytes, true, {0x00, 0x00, 0xFF, 0xFF}},
};

const RoleRule* RuleFor(PageRole role)
{
    for (const RoleRule& rule : RoleRules) {
        if (rule.role == role)
            return &rule;
    }
    return nullptr; // serial number, password, PACK, key, counter, unknown
}

// ACCESS (byte 0 of CFG1) of NTAG and EV1: PROT (bit 7) protects reads as
// well as writes from AUTH0 on, CFGLCK (bit 6) freezes CFG0 and CFG1 for good.
constexpr std::uint8_t AccessProt = 0x80;
constexpr std::uint8_t AccessCfgLck = 0x40;

// Where a kind keeps AUTH0 and its access byte: the first page of its
// configuration (CFG0, byte 3) or authentication pages (AUTH0, byte 0), and
// the page after it.
struct AuthPages {
    int auth0Page = -1;
    std::size_t auth0Byte = 0;
    int accessPage = -1;
    bool accessHasLockBits = false; // ACCESS of NTAG and EV1; not the Ultralight C's AUTH1

    explicit AuthPages(const TagKind* kind)
    {
        for (int page = 0; kind && page < kind->pages; ++page) {
            const PageRole role = RoleOfPage(kind, page);
            if (role == PageRole::Configuration || role == PageRole::Authentication) {
                auth0Page = page;
                auth0Byte = role == PageRole::Configuration ? 3 : 0;
                accessPage = page + 1;
                accessHasLockBits = role == PageRole::Configuration;
                return;
            }
        }
    }

    // AUTH0 in memory (a dump or a card), or a value past every page.
    int Auth0(const std::vector<std::uint8_t>& memory) const
    {
        const std::size_t at = static_cast<std::size_t>(auth0Page) * PageSize + auth0Byte;
        return auth0Page >= 0 && at < memory.size() ? memory[at] : 0x100;
    }
};

// The bytes to send for page: the wanted bytes where the rule checks them,
// the card's own elsewhere.
PlannedPage Planned(int page, const RoleRule& rule, const std::array<std::uint8_t, 4>& wanted,
                    const std::array<std::uint8_t, 4>& held, const TagKind* kind)
{
    PlannedPage planned{page, held, rule.checked, rule.orsBits, rule.orsBits};
    // The Ultralight C's dynamic lock page has no block-lock byte.
    if (rule.role == PageRole::DynamicLock && kind && !kind->blockLockByte)
        planned.checked[2] = 0x00;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (planned.checked[i] != 0)
            planned.bytes[i] = wanted[i];
    }
    return planned;
}

// True when the card already holds what page would write.
bool Holds(const PlannedPage& planned, const std::array<std::uint8_t, 4>& held)
{
    for (std::size_t i = 0; i < held.size(); ++i) {
        const auto want = static_cast<std::uint8_t>(planned.bytes[i] & planned.checked[i]);
        const auto have = static_cast<std::uint8_t>(held[i] & planned.checked[i]);
        if (planned.orsBits ? (have & want) != want : have != want)
            return false;
    }
    return true;
}

} // namespace

bool WritePlan::HasOneWayPages() const
{
    return std::any_of(pages.begin(), pages.end(), [](const PlannedPage& p) { return p.oneWay; });
}

namespace {

// Plans pages of wanted onto card one at a time, ranked for writing. A page
// of a one-way role is planned when choice allows it; without a choice
// (content the caller placed page by page) every page but page 2 may be.
class PagePlanner {
public:
    PagePlanner(const std::vector<std::uint8_t>& wanted, const std::vector<std::uint8_t>& card)
        : wanted_(wanted), card_(card), kind_(TagKindOfSize(PagesOf(card))),
          locks_(DecodeLocks(kind_, card)), auth_(kind_)
    {
    }

    void Plan(int page, const OneWayChoice* choice)
    {
        const PageRole role = RoleOfPage(kind_, page, card_.data() + 3 * PageSize);
        const RoleRule* rule = RuleFor(role);
        if (role == PageRole::SerialNumber)
            return Skip(page, SkipReason::SerialNumber);
        if (choice == nullptr && role != PageRole::UserData && page != 3)
            return Skip(page, SkipReason::NotUserData);
        if (rule == nullptr)
            return Skip(page, SkipReason::NotReadable);
        PlannedPage planned =
            Planned(page, *rule, PageOf(wanted_, page), PageOf(card_, page), kind_);
        if (Holds(planned, PageOf(card_, page)))
            return Skip(page, SkipReason::Unchanged);
        if (choice && rule->chosenBy && !(choice->*(rule->chosenBy)))
            return Skip(page, SkipReason::NotChosen);
        if (locks_.pages[static_cast<std::size_t>(page)].locked)
            return Skip(page, SkipReason::Locked);
        int rank = rule->rank;
        if (page == auth_.auth0Page) {
            rank = AuthRank;
            planned.oneWay = LowersAuth0(planned);
        } else if (page == auth_.accessPage && auth_.accessHasLockBits) {
            const std::uint8_t set = planned.bytes[0] & ~card_[static_cast<std::size_t>(page) * 4];
            planned.oneWay = (set & (AccessProt | AccessCfgLck)) != 0;
        }
        ranked_.emplace_back(rank, planned);
    }

    // The pages in writing order: by rank, in page order within a rank;
    // refused when a page comes at or above the AUTH0 in force at its turn.
    WritePlan Finish()
    {
        std::stable_sort(ranked_.begin(), ranked_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        int auth0 = auth_.Auth0(card_);
        std::uint8_t access = auth_.accessPage >= 0 && auth_.accessPage < PagesOf(card_)
                                  ? card_[static_cast<std::size_t>(auth_.accessPage) * PageSize]
                                  : 0;
        for (auto& [rank, planned] : ranked_) {
            if (planned.page >= auth0) {
                plan_.protectedPages.push_back(planned.page);
                plan_.auth0 = auth0;
            }
            if (planned.page == auth_.accessPage)
                access = planned.bytes[0];
            if (planned.page == auth_.auth0Page) {
                auth0 = planned.bytes[auth_.auth0Byte];
                planned.readBack = !ProtectsItsOwnReads(planned, access);
            }
            plan_.pages.push_back(planned);
        }
        if (!plan_.protectedPages.empty()) {
            plan_.error = WritePlanProtected;
            plan_.pages.clear();
        }
        return std::move(plan_);
    }

private:
    void Skip(int page, SkipReason reason) { plan_.skipped.emplace_back(page, reason); }

    // True when the page moves AUTH0 down to a page of the memory.
    bool LowersAuth0(const PlannedPage& planned) const
    {
        const int wanted = planned.bytes[auth_.auth0Byte];
        return wanted < PagesOf(card_) && wanted < auth_.Auth0(card_);
    }

    // True when the AUTH0 page, once written, lies at or above its AUTH0
    // with reads protected by access, the byte the card then holds: PROT
    // (NTAG, EV1), or AUTH1 bit 0 clear (Ultralight C).
    bool ProtectsItsOwnReads(const PlannedPage& planned, std::uint8_t access) const
    {
        if (planned.bytes[auth_.auth0Byte] > auth_.auth0Page)
            return false;
        return auth_.accessHasLockBits ? (access & AccessProt) != 0 : (access & 0x01) == 0;
    }

    const std::vector<std::uint8_t>& wanted_;
    const std::vector<std::uint8_t>& card_;
    const TagKind* kind_;
    LockMap locks_;
    AuthPages auth_;
    WritePlan plan_;
    std::vector<std::pair<int, PlannedPage>> ranked_;
};

// The Ultralight C's 3DES key pages (2Ch-2Fh, MF0ICU2 datasheet) are written,
// never read: the chip's readable memory ends with AUTH1 at 2Bh. Tools that
// read them as zeros keep 48 pages in their dumps; the four past the card's
// end are never written.
constexpr int KeyPages = 4;

bool KeyPagesAppended(const TagKind& kind, const std::vector<std::uint8_t>& dump,
                      const std::vector<std::uint8_t>& card)
{
    return RoleOfPage(&kind, kind.pages - 1) == PageRole::Authentication
           && dump.size() == card.size() + KeyPages * PageSize;
}

WritePlan Refused(int error)
{
    WritePlan plan;
    plan.error = error;
    return plan;
}

} // namespace

std::vector<int> WritePlan::PageNumbers() const
{
    std::vector<int> numbers;
    for (const PlannedPage& p : pages)
        numbers.push_back(p.page);
    return numbers;
}

std::vector<int> WritePlan::Skipped(SkipReason reason) const
{
    std::vector<int> numbers;
    for (const auto& [page, why] : skipped) {
        if (why == reason)
            numbers.push_back(page);
    }
    return numbers;
}

WritePlan PlanDumpWrite(const std::vector<std::uint8_t>& dump,
                        const std::vector<std::uint8_t>& card, const OneWayChoice& choice)
{
    const int pages = PagesOf(card);
    const TagKind* kind = TagKindOfSize(pages);
    if (kind == nullptr)
        return Refused(WritePlanUnknownKind);
    const bool keyPagesAppended = KeyPagesAppended(*kind, dump, card);
    if (dump.size() != card.size() && !keyPagesAppended)
        return Refused(WritePlanSizeDiffers);
    PagePlanner planner(dump, card);
    for (int page = 0; page < pages; ++page)
        planner.Plan(page, &choice);
    WritePlan plan = planner.Finish();
    for (int page = pages; keyPagesAppended && page < PagesOf(dump); ++page)
        plan.skipped.emplace_back(page, SkipReason::NotReadable);
    return plan;
}

WritePlan PlanPageWrite(const std::vector<std::uint8_t>& card, int page,
                        const std::array<std::uint8_t, 4>& bytes)
{
    if (TagKindOfSize(PagesOf(card)) == nullptr)
        return Refused(WritePlanUnknownKind);
    if (page < 0 || page >= PagesOf(card))
        return Refused(WritePlanSizeDiffers);
    if (page < 2)
        return Refused(WritePlanSerialNumber);
    std::vector<std::uint8_t> image = card;
    std::copy(bytes.begin(), bytes.end(), image.begin() + page * PageSize);
    const OneWayChoice asked{true, true, true};
    PagePlanner planner(image, card);
    planner.Plan(page, &asked);
    return planner.Finish();
}

WritePlan PlanPagesWrite(const std::vector<std::uint8_t>& image,
                         const std::vector<std::uint8_t>& card, int first, int count)
{
    if (image.size() != card.size() || first < 0 || first + count > PagesOf(card))
        return Refused(WritePlanSizeDiffers);
    PagePlanner planner(image, card);
    for (int page = first; page < first + count; ++page)
        planner.Plan(page, nullptr);
    return planner.Finish();
}

namespace {

// The card of the write: activated at the start and again after a NAK.
class WriteTarget {
public:
    WriteTarget(ReaderCommands& reader, const std::vector<std::uint8_t>& uid, WriteReport& report)
        : reader_(reader), uid_(uid), report_(report)
    {
    }

    bool Activate()
    {
        ActivatedTag found;
        ++report_.exchanges;
        if (const ReaderResult result = ActivateTag(reader_, found); result != 0) {
            report_.stopResult = result;
            return false;
        }
        if (found.uid != uid_) {
            report_.otherCard = true;
            return false;
        }
        return true;
    }

    enum class Outcome { Written, Failed, Stopped };

    Outcome Write(const PlannedPage& planned)
    {
        ++report_.exchanges;
        const ReaderResult written =
            reader_.WritePage(static_cast<std::uint8_t>(planned.page), planned.bytes);
        if (written != 0)
            return Refused(planned.page, written);
        if (!planned.readBack) {
            report_.unchecked.push_back(planned.page);
            return Outcome::Written;
        }
        std::array<std::uint8_t, 16> data{};
        ++report_.exchanges;
        const ReaderResult read = reader_.ReadPages(static_cast<std::uint8_t>(planned.page), data);
        if (read != 0)
            return Refused(planned.page, read);
        std::array<std::uint8_t, 4> back{};
        std::copy_n(data.begin(), back.size(), back.begin());
        if (!Holds(planned, back)) {
            report_.failed.push_back({planned.page, 0});
            return Outcome::Failed;
        }
        report_.written.push_back(planned.page);
        return Outcome::Written;
    }

private:
    Outcome Refused(int page, ReaderResult result)
    {
        report_.failed.push_back({page, result});
        if (result == BoardStatus::CardNak && Activate())
            return Outcome::Failed;
        if (result != BoardStatus::CardNak)
            report_.stopResult = result;
        return Outcome::Stopped;
    }

    ReaderCommands& reader_;
    const std::vector<std::uint8_t>& uid_;
    WriteReport& report_;
};

} // namespace

WriteReport WritePlannedPages(ReaderCommands& reader, const std::vector<std::uint8_t>& uid,
                              const std::vector<PlannedPage>& plan,
                              const TagWriteProgress& progress)
{
    WriteReport report;
    WriteTarget target(reader, uid, report);
    std::size_t next = 0;
    if (target.Activate()) {
        for (; next < plan.size(); ++next) {
            const WriteTarget::Outcome outcome = target.Write(plan[next]);
            if (progress)
                progress(static_cast<int>(next + 1), static_cast<int>(plan.size()));
            if (outcome == WriteTarget::Outcome::Stopped) {
                ++next;
                break;
            }
        }
    }
    for (; next < plan.size(); ++next)
        report.notReached.push_back(plan[next].page);
    return report;
}

int Auth0Of(const TagKind& kind, const std::vector<std::uint8_t>& memory)
{
    const AuthPages auth(&kind);
    const int auth0 = auth.Auth0(memory);
    return auth0 > 0xFF ? -1 : auth0;
}

std::string PageListText(const std::vector<int>& pages)
{
    std::string text;
    for (std::size_t i = 0; i < pages.size();) {
        std::size_t end = i;
        while (end + 1 < pages.size() && pages[end + 1] == pages[end] + 1)
            ++end;
        if (!text.empty())
            text += ", ";
        text += std::to_string(pages[i]);
        // Appended piece by piece: GCC 12 at -O3 takes a literal prepended
        // to a temporary string for an overlapping copy (a -Wrestrict false
        // positive).
        if (end > i) {
            text += '-';
            text += std::to_string(pages[end]);
        }
        i = end + 1;
    }
    return text;
}
