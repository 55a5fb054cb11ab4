#include "tags/NdefPlan.h"

#include "tags/NdefWrite.h"
#include "tags/TagKind.h"

#include <algorithm>

namespace {

constexpr int PageSize = 4;
constexpr int FirstPage = 4;
constexpr int ContainerPage = 3;

} // namespace

NdefPlan PlanNdefWrite(const std::vector<std::uint8_t>& card, const NdefRequest& request)
{
    NdefPlan plan;
    plan.kind = TagKindOfSize(static_cast<int>(card.size() / PageSize));
    if (plan.kind == nullptr) {
        plan.error = NdefPlanUnknownKind;
        return plan;
    }
    plan.userBytes = static_cast<std::size_t>(plan.kind->userEnd - FirstPage) * PageSize;

    // A capability container first: the card's, or a new one on a blank page 3.
    std::vector<std::uint8_t> image = card;
    const auto pageThree = card.begin() + ContainerPage * PageSize;
    plan.cc = ReadCapabilityContainer(&*pageThree);
    if (!plan.cc.Formatted()) {
        if (std::any_of(pageThree, pageThree + PageSize, [](std::uint8_t b) { return b != 0; })) {
            plan.error = NdefPlanOtpBits;
            return plan;
        }
        plan.container = BlankCapabilityContainer(plan.userBytes);
        std::copy(plan.container.begin(), plan.container.end(),
                  image.begin() + ContainerPage * PageSize);
        plan.cc = ReadCapabilityContainer(plan.container.data());
    }
    plan.containerClaimsTooMuch = plan.cc.dataAreaSize > plan.userBytes;
    plan.room = std::min(plan.cc.dataAreaSize, plan.userBytes);

    CapabilityContainer room = plan.cc;
    room.dataAreaSize = plan.room;
    const NdefImage ndef = request.uri ? BuildUriImage(room, request.content)
                                       : BuildTextImage(room, request.content, request.language);
    plan.needed = ndef.needed;
    if (ndef.error != NdefWriteOk) {
        plan.error = ndef.error;
        return plan;
    }
    std::copy(ndef.bytes.begin(), ndef.bytes.end(), image.begin() + FirstPage * PageSize);

    const int first = plan.container.empty() ? FirstPage : ContainerPage;
    const int end = FirstPage + static_cast<int>(ndef.bytes.size()) / PageSize;
    plan.pages = PlanPagesWrite(image, card, first, end - first);
    if (plan.pages.error == WritePlanProtected)
        plan.error = NdefPlanProtected;
    else if (!plan.pages.Skipped(SkipReason::Locked).empty())
        plan.error = NdefPlanLocked;
    return plan;
}
