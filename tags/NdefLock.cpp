#include "tags/NdefLock.h"

#include "tags/LockMap.h"
#include "tags/Ndef.h"

#include <algorithm>

namespace {

constexpr int FirstDynamicPage = 16;
constexpr std::uint8_t ReadOnlyAccess = 0x0F;

bool Verified(const NdefContent& content)
{
    const bool message = std::any_of(content.tlvs.begin(), content.tlvs.end(), [](const Tlv& t) {
        return t.tag == std::uint8_t(TlvType::NdefMessage);
    });
    return message && content.findings.empty();
}

// The dynamic lock bits of the user pages from 16 on.
void SetDynamicBits(const TagKind& kind, PageBytes& lock)
{
    if (kind.dynamicLocks == DynamicLocks::UltralightC) {
        lock[0] = 0xFF; // pages 16-39 and the two block-lock bits
        return;
    }
    int bits = 0;
    for (int page = FirstDynamicPage; page < kind.userEnd; page += kind.pagesPerLockBit)
        ++bits;
    for (int n = 0; n < bits; ++n)
        lock[n / 8] |= std::uint8_t(1u << (n % 8));
    if (kind.blockLockByte) {
        for (int n = 0; n < (bits + 1) / 2; ++n)
            lock[2] |= std::uint8_t(1u << n);
    }
}

} // namespace

NdefLockPlan PlanNdefLock(const TagMemory& card)
{
    NdefLockPlan plan;
    plan.kind = TagKindOfSize(card.Pages());
    if (!plan.kind) {
        plan.error = NdefLockUnknownKind;
        return plan;
    }
    const NdefContent content = DecodeType2(card);
    if (!content.cc.Formatted()) {
        plan.error = NdefLockNotFormatted;
        return plan;
    }
    if (!Verified(content)) {
        plan.error = NdefLockNotVerified;
        return plan;
    }
    TagMemory image = card;
    PageBytes container = image.PageOrZeros(3);
    container[3] |= ReadOnlyAccess;
    image.SetPage(3, container);
    PageBytes staticLock = image.PageOrZeros(2);
    staticLock[2] = 0xFF;
    staticLock[3] = 0xFF;
    image.SetPage(2, staticLock);
    if (const int lockPage = plan.kind->dynamicLockPage; lockPage >= 0) {
        PageBytes dynamicLock = image.PageOrZeros(lockPage);
        SetDynamicBits(*plan.kind, dynamicLock);
        image.SetPage(lockPage, dynamicLock);
    }
    plan.pages = PlanDumpWrite(image, card, {true, true, false});
    for (int page = 3; page < plan.kind->userEnd; ++page)
        plan.readOnly.push_back(page);
    if (plan.pages.error == WritePlanProtected)
        plan.error = NdefLockProtected;
    else if (plan.pages.pages.empty())
        plan.error = NdefLockAlreadyLocked;
    return plan;
}
