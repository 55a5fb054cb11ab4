#include "tags/NdefPlan.h"

#include "tags/NdefWrite.h"
#include "tags/TagKind.h"

#include <algorithm>

namespace {

constexpr int FirstPage = 4;
constexpr int ContainerPage = 3;

// Page 4 while the message is written: an NDEF Message TLV of length 0 and a
// Terminator.
constexpr std::array<std::uint8_t, 4> LengthCleared = {0x03, 0x00, 0xFE, 0x00};

bool ReadsEmpty(const TagMemory& card)
{
    const PageBytes four = card.PageOrZeros(FirstPage);
    return std::equal(LengthCleared.begin(), LengthCleared.begin() + 3, four.begin());
}

PlannedPage PageFour(const TagMemory& image, const PlannedPage& like)
{
    PlannedPage page = like;
    page.page = FirstPage;
    page.bytes = image.PageOrZeros(FirstPage);
    return page;
}

// Reorders a plan of data pages of a formatted card: page 4 with the length
// cleared (unless the card reads as the empty message already), the other
// data pages, page 4 with the length. Nothing changes when only page 4 is
// written: one write is whole or not at all.
void LengthLast(NdefPlan& plan, const TagMemory& image, const TagMemory& card)
{
    std::vector<PlannedPage>& pages = plan.pages.pages;
    const auto beyondFour = std::find_if(pages.begin(), pages.end(),
                                         [](const PlannedPage& p) { return p.page > FirstPage; });
    if (beyondFour == pages.end())
        return;
    const PlannedPage like = *beyondFour;
    std::vector<PlannedPage> ordered;
    if (!ReadsEmpty(card)) {
        PlannedPage cleared = PageFour(image, like);
        std::copy(LengthCleared.begin(), LengthCleared.end(), cleared.bytes.begin());
        ordered.push_back(cleared);
        plan.lengthCleared = 0;
    }
    for (const PlannedPage& p : pages) {
        if (p.page > FirstPage)
            ordered.push_back(p);
    }
    ordered.push_back(PageFour(image, like));
    pages = std::move(ordered);
}

// The last write of page 4 after other pages, or the new page 3; -1 for a
// plan of one write.
int CommittingWrite(const NdefPlan& plan)
{
    const std::vector<PlannedPage>& pages = plan.pages.pages;
    if (pages.size() < 2)
        return -1;
    const bool committing = pages.back().page == FirstPage || pages.back().page == ContainerPage;
    return committing ? static_cast<int>(pages.size()) - 1 : -1;
}

void Append(std::vector<int>& to, const std::vector<int>& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

enum class Took { No, Maybe, Yes };

// Which writes of the plan took: the report lists pages in the order they
// were tried, so each planned write is matched to its outcome in turn. A
// write acknowledged whose read-back failed took; one without an answer
// may have.
std::vector<Took> WritesTaken(const NdefPlan& plan, const WriteReport& report)
{
    std::vector<Took> took;
    std::size_t written = 0, unchecked = 0, failed = 0, unanswered = 0;
    const std::size_t tried = plan.pages.pages.size() - report.notReached.size();
    for (std::size_t i = 0; i < tried && i < plan.pages.pages.size(); ++i) {
        const int page = plan.pages.pages[i].page;
        if (written < report.written.size() && report.written[written] == page) {
            ++written;
            took.push_back(Took::Yes);
        } else if (unchecked < report.unchecked.size() && report.unchecked[unchecked] == page) {
            ++unchecked;
            took.push_back(Took::Yes);
        } else if (unanswered < report.unanswered.size() && report.unanswered[unanswered] == page) {
            ++unanswered;
            took.push_back(Took::Maybe);
        } else if (failed < report.failed.size() && report.failed[failed].page == page) {
            took.push_back(report.failed[failed++].acknowledged ? Took::Yes : Took::No);
        } else {
            took.push_back(Took::No);
        }
    }
    took.resize(plan.pages.pages.size(), Took::No);
    return took;
}

} // namespace

std::vector<int> NdefPlan::PageNumbers() const
{
    std::vector<int> numbers = pages.PageNumbers();
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

NdefPlan PlanNdefWrite(const TagMemory& card, const NdefRequest& request)
{
    NdefPlan plan;
    plan.kind = TagKindOfSize(card.Pages());
    if (plan.kind == nullptr) {
        plan.error = NdefPlanUnknownKind;
        return plan;
    }
    plan.userBytes = TagMemory::BytesOf(plan.kind->userEnd - FirstPage);

    // A capability container first: the card's, or a new one on a blank page 3.
    TagMemory image = card;
    const PageBytes pageThree = card.PageOrZeros(ContainerPage);
    plan.cc = ReadCapabilityContainer(pageThree.data());
    if (!plan.cc.Formatted()) {
        if (std::any_of(pageThree.begin(), pageThree.end(),
                        [](std::uint8_t b) { return b != 0; })) {
            plan.error = NdefPlanOtpBits;
            return plan;
        }
        plan.container = BlankCapabilityContainer(plan.userBytes);
        if (!request.mayFormat) {
            plan.error = NdefPlanNeedsContainer;
            return plan;
        }
        image.SetPages(ContainerPage, TagMemory(plan.container));
        plan.cc = ReadCapabilityContainer(plan.container.data());
    }
    plan.containerClaimsTooMuch = plan.cc.dataAreaSize > plan.userBytes;
    plan.room = std::min(plan.cc.dataAreaSize, plan.userBytes);

    CapabilityContainer room = plan.cc;
    room.dataAreaSize = plan.room;
    const NdefImage ndef = BuildMessageImage(room, request.message);
    plan.needed = ndef.needed;
    if (ndef.error != NdefWriteOk) {
        plan.error = ndef.error;
        return plan;
    }
    const TagMemory& message = ndef.pages;
    image.SetPages(FirstPage, message);

    const int first = plan.container.empty() ? FirstPage : ContainerPage;
    const int end = FirstPage + message.Pages();
    plan.pages = PlanPagesWrite(image, card, first, end - first);
    if (plan.pages.error == WritePlanProtected)
        plan.error = NdefPlanProtected;
    else if (!plan.pages.Skipped(SkipReason::Locked).empty())
        plan.error = NdefPlanLocked;
    else if (plan.container.empty())
        LengthLast(plan, image, card);
    plan.committing = CommittingWrite(plan);
    return plan;
}

WriteReport WriteNdefPlanned(ReaderCommands& reader, const std::vector<std::uint8_t>& uid,
                             const NdefPlan& plan, const TagWriteProgress& progress,
                             const TagWriteStop& stop)
{
    const std::vector<PlannedPage>& pages = plan.pages.pages;
    if (plan.committing <= 0)
        return WritePlannedPages(reader, uid, pages, progress, stop);
    const auto split = pages.begin() + plan.committing;
    const int all = static_cast<int>(pages.size());
    WriteReport report = WritePlannedPages(
        reader, uid, {pages.begin(), split},
        [&progress, all](int done, int) {
            if (progress)
                progress(done, all);
        },
        stop);
    if (!report.Complete() || report.otherCard || report.stopped || report.stopResult != 0) {
        for (auto p = split; p != pages.end(); ++p)
            report.notReached.push_back(p->page);
        return report;
    }
    const int before = plan.committing;
    const WriteReport rest = WritePlannedPages(
        reader, uid, {split, pages.end()},
        [&progress, all, before](int done, int) {
            if (progress)
                progress(before + done, all);
        },
        stop);
    Append(report.written, rest.written);
    Append(report.unchecked, rest.unchecked);
    report.failed.insert(report.failed.end(), rest.failed.begin(), rest.failed.end());
    Append(report.unanswered, rest.unanswered);
    Append(report.notReached, rest.notReached);
    report.stopResult = rest.stopResult;
    report.otherCard = rest.otherCard;
    report.stopped = rest.stopped;
    report.exchanges += rest.exchanges;
    return report;
}

NdefOutcome NdefWriteOutcome(const NdefPlan& plan, const WriteReport& report)
{
    for (const PageFailure& failure : report.failed) {
        if (failure.result == 0)
            return NdefOutcome::Unknown;
    }
    const std::vector<Took> took = WritesTaken(plan, report);
    if (took.empty())
        return NdefOutcome::New;
    // What the tag shows before the committing write: the old content, or the
    // empty message once the length was cleared.
    NdefOutcome before = NdefOutcome::Old;
    if (plan.lengthCleared >= 0) {
        const Took cleared = took[static_cast<std::size_t>(plan.lengthCleared)];
        if (cleared == Took::Yes)
            before = NdefOutcome::Empty;
        else if (cleared == Took::Maybe)
            before = NdefOutcome::OldOrEmpty;
    }
    const Took committed =
        took[plan.committing >= 0 ? static_cast<std::size_t>(plan.committing) : took.size() - 1];
    if (committed == Took::Yes)
        return NdefOutcome::New;
    if (committed == Took::Maybe)
        return before == NdefOutcome::Empty ? NdefOutcome::EmptyOrNew : NdefOutcome::OldOrNew;
    return before;
}
