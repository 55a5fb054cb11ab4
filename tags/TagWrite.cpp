#include "tags/TagWrite.h"

#include "link/ReaderCommands.h"
#include "protocol/BoardStatus.h"
#include "tags/LockMap.h"
#include "tags/TagActivation.h"
#include "tags/TagSummary.h"

#include <algorithm>

namespace {

// How a page of each role is written. Rank orders the writing: the one-way
// pages after the data, page 2 (whose lock bits lock the others) next to
// last, the AUTH0 page (ranked apart, AuthRank) last.
struct RoleRule {
    PageRole role;
    int rank;
    bool OneWayChoice::*chosenBy; // nullptr: an ordinary page
    bool orsBits;                 // the chip ORs the bits in
    PageBytes checked;
};

constexpr PageBytes AllBytes{0xFF, 0xFF, 0xFF, 0xFF};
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

// The page holding AUTH0: CFG0 of NTAG and EV1 (the first configuration
// page), the Ultralight C's AUTH0 (the first authentication page); the page
// after it holds ACCESS or AUTH1. -1 for a kind without them.
int Auth0PageAt(const TagKind* kind)
{
    for (int page = 0; kind && page < kind->pages; ++page) {
        const PageRole role = RoleOfPage(kind, page);
        if (role == PageRole::Configuration || role == PageRole::Authentication)
            return page;
    }
    return -1;
}

// True when after guards more than before: AUTH0 newly names a page or a
// lower one, reads newly protected (PROT set, AUTH1 bit 0 cleared), CFGLCK
// newly set. This reader cannot send a password, and CFGLCK is for good.
bool Guards(const TagProtection& before, const TagProtection& after)
{
    const bool lower = after.active && (!before.active || after.from < before.from);
    return lower || (after.reads && !before.reads) || (after.cfgLock && !before.cfgLock);
}

// The bytes to send for page: the wanted bytes where the rule checks them,
// the card's own elsewhere.
PlannedPage Planned(int page, const RoleRule& rule, const PageBytes& wanted, const PageBytes& held,
                    const TagKind* kind)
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
bool Holds(const PlannedPage& planned, const PageBytes& held)
{
    for (std::size_t i = 0; i < held.size(); ++i) {
        const auto want = static_cast<std::uint8_t>(planned.bytes[i] & planned.checked[i]);
        const auto have = static_cast<std::uint8_t>(held[i] & planned.checked[i]);
        if (planned.orsBits ? (have & want) != want : have != want)
            return false;
    }
    return true;
}

// Memory as the chip holds it once planned is written: the checked bytes
// set, or ORed in.
void Apply(TagMemory& memory, const PlannedPage& planned)
{
    PageBytes page = memory.PageOrZeros(planned.page);
    for (std::size_t i = 0; i < planned.bytes.size(); ++i) {
        std::uint8_t& byte = page[i];
        const auto wanted = static_cast<std::uint8_t>(planned.bytes[i] & planned.checked[i]);
        const auto kept = static_cast<std::uint8_t>(byte & ~planned.checked[i]);
        byte = planned.orsBits ? static_cast<std::uint8_t>(byte | wanted)
                               : static_cast<std::uint8_t>(kept | wanted);
    }
    memory.SetPage(planned.page, page);
}

} // namespace

bool WritePlan::HasOneWayPages() const
{
    return std::any_of(pages.begin(), pages.end(), [](const PlannedPage& p) { return p.oneWay; });
}

bool WritePlan::OnlyNotChosenDiffer() const
{
    return error == WritePlanOk && pages.empty() && !Skipped(SkipReason::NotChosen).empty();
}

namespace {

// Plans pages of wanted onto card one at a time, ranked for writing. A page
// of a one-way role is planned when choice allows it; without a choice
// (content the caller placed page by page) every page but page 2 may be.
class PagePlanner {
public:
    PagePlanner(const TagMemory& wanted, const TagMemory& card)
        : wanted_(wanted), card_(card), kind_(TagKindOfSize(card.Pages())),
          locks_(DecodeLocks(kind_, card)), auth0Page_(Auth0PageAt(kind_))
    {
    }

    void Plan(int page, const OneWayChoice* choice)
    {
        const PageRole role = RoleOfPage(kind_, page, card_);
        const RoleRule* rule = RuleFor(role);
        if (role == PageRole::SerialNumber)
            return Skip(page, SkipReason::SerialNumber);
        if (choice == nullptr && role != PageRole::UserData && page != 3)
            return Skip(page, SkipReason::NotUserData);
        if (rule == nullptr)
            return Skip(page, SkipReason::NotReadable);
        PlannedPage planned =
            Planned(page, *rule, wanted_.PageOrZeros(page), card_.PageOrZeros(page), kind_);
        if (Holds(planned, card_.PageOrZeros(page)))
            return Skip(page, SkipReason::Unchanged);
        if (choice && rule->chosenBy && !(choice->*(rule->chosenBy)))
            return Skip(page, SkipReason::NotChosen);
        if (locks_.pages[static_cast<std::size_t>(page)].locked)
            return Skip(page, SkipReason::Locked);
        if (role == PageRole::Configuration || role == PageRole::Authentication) {
            TagMemory after = card_;
            Apply(after, planned);
            planned.oneWay = Guards(DecodeProtection(kind_, card_), DecodeProtection(kind_, after));
        }
        ranked_.emplace_back(page == auth0Page_ ? AuthRank : rule->rank, planned);
    }

    // The pages in writing order: by rank, in page order within a rank, so
    // AUTH0 comes last. When CFGLCK set in ACCESS would freeze CFG0 before
    // it is written, ACCESS goes last instead. Refused when a page still
    // comes where the card, as written so far, guards it.
    WritePlan Finish()
    {
        std::stable_sort(ranked_.begin(), ranked_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<PlannedPage> order;
        for (const auto& [rank, planned] : ranked_)
            order.push_back(planned);
        if (!Writable(order)) {
            const auto access = std::find_if(order.begin(), order.end(), [this](const auto& p) {
                return p.page == auth0Page_ + 1;
            });
            if (access != order.end())
                std::rotate(access, access + 1, order.end());
        }
        if (!Writable(order)) {
            plan_.error = WritePlanProtected;
            return std::move(plan_);
        }
        plan_.protectedPages.clear();
        plan_.pages = std::move(order);
        return std::move(plan_);
    }

private:
    void Skip(int page, SkipReason reason) { plan_.skipped.emplace_back(page, reason); }

    // Walks order over the card as the chip would hold it: false (with the
    // pages in protectedPages) when a page comes at or above the AUTH0 in
    // force, or is a configuration page CFGLCK has frozen. Marks the pages
    // the chip will not give back once written.
    bool Writable(std::vector<PlannedPage>& order)
    {
        plan_.protectedPages.clear();
        plan_.auth0Set = -1;
        TagMemory memory = card_;
        for (PlannedPage& planned : order) {
            const TagProtection before = DecodeProtection(kind_, memory);
            const bool frozen = before.cfgLock && auth0Page_ >= 0
                                && (planned.page == auth0Page_ || planned.page == auth0Page_ + 1);
            if ((before.active && planned.page >= before.from) || frozen) {
                plan_.protectedPages.push_back(planned.page);
                plan_.auth0 = before.auth0;
            }
            Apply(memory, planned);
            const TagProtection after = DecodeProtection(kind_, memory);
            planned.readBack = !(after.active && after.reads && planned.page >= after.from);
            if (planned.page == auth0Page_)
                plan_.auth0Set = after.active ? after.auth0 : -1;
        }
        return plan_.protectedPages.empty();
    }

    const TagMemory& wanted_;
    const TagMemory& card_;
    const TagKind* kind_;
    LockMap locks_;
    int auth0Page_;
    WritePlan plan_;
    std::vector<std::pair<int, PlannedPage>> ranked_;
};

// The Ultralight C's 3DES key pages (2Ch-2Fh, MF0ICU2 datasheet) are written,
// never read: the chip's readable memory ends with AUTH1 at 2Bh. Tools that
// read them as zeros keep 48 pages in their dumps; the four past the card's
// end are never written.
constexpr int KeyPages = 4;

bool KeyPagesAppended(const TagKind& kind, const TagMemory& dump, const TagMemory& card)
{
    return RoleOfPage(&kind, kind.pages - 1) == PageRole::Authentication
           && dump.Pages() == card.Pages() + KeyPages;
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

WritePlan PlanDumpWrite(const TagMemory& dump, const TagMemory& card, const OneWayChoice& choice)
{
    const int pages = card.Pages();
    const TagKind* kind = TagKindOfSize(pages);
    if (kind == nullptr)
        return Refused(WritePlanUnknownKind);
    const bool keyPagesAppended = KeyPagesAppended(*kind, dump, card);
    if (dump.Pages() != card.Pages() && !keyPagesAppended)
        return Refused(WritePlanSizeDiffers);
    PagePlanner planner(dump, card);
    for (int page = 0; page < pages; ++page)
        planner.Plan(page, &choice);
    WritePlan plan = planner.Finish();
    for (int page = pages; keyPagesAppended && page < dump.Pages(); ++page)
        plan.skipped.emplace_back(page, SkipReason::NotReadable);
    return plan;
}

WritePlan PlanPageWrite(const TagMemory& card, int page, const PageBytes& bytes)
{
    if (TagKindOfSize(card.Pages()) == nullptr)
        return Refused(WritePlanUnknownKind);
    if (!card.Has(page))
        return Refused(WritePlanSizeDiffers);
    if (page < 2)
        return Refused(WritePlanSerialNumber);
    TagMemory image = card;
    image.SetPage(page, bytes);
    const OneWayChoice asked{true, true, true};
    PagePlanner planner(image, card);
    planner.Plan(page, &asked);
    return planner.Finish();
}

WritePlan PlanPagesWrite(const TagMemory& image, const TagMemory& card, int first, int count)
{
    if (image.Pages() != card.Pages() || first < 0 || first + count > card.Pages())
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
        if (const ReaderResult result = FindType2Tag(reader_, found, report_.exchanges);
            result != 0) {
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
            return Refused(planned.page, read, true);
        PageBytes back{};
        std::copy_n(data.begin(), back.size(), back.begin());
        if (!Holds(planned, back)) {
            report_.failed.push_back({planned.page, 0, true});
            return Outcome::Failed;
        }
        report_.written.push_back(planned.page);
        return Outcome::Written;
    }

private:
    // A write or read-back that was sent and got no valid answer, or one the
    // card refused.
    Outcome Refused(int page, ReaderResult result, bool acknowledged = false)
    {
        if (result == FrameError || result == LinkError) {
            report_.unanswered.push_back(page);
            report_.stopResult = result;
            return Outcome::Stopped;
        }
        report_.failed.push_back({page, result, acknowledged});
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
                              const TagWriteProgress& progress, const TagWriteStop& stop)
{
    WriteReport report;
    WriteTarget target(reader, uid, report);
    std::size_t next = 0;
    if (target.Activate()) {
        for (; next < plan.size(); ++next) {
            if (stop && stop()) {
                report.stopped = true;
                break;
            }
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

std::vector<int> OneWayPages(const WritePlan& plan)
{
    std::vector<int> pages;
    for (const PlannedPage& p : plan.pages) {
        if (p.oneWay)
            pages.push_back(p.page);
    }
    return pages;
}
