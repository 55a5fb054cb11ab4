#include "readerconfig/CardEnrolment.h"

#include "tags/TagActivation.h"
#include "text/HexText.h"

#include <algorithm>
#include <array>

ByteBuffer SlotContentOf(ByteView uid)
{
    if (uid.size() == static_cast<std::size_t>(Iso14443::DoubleUidSize)) {
        ByteBuffer content{Iso14443::CascadeTag};
        content.insert(content.end(), uid.begin(), uid.end());
        return content;
    }
    const std::size_t written = std::min<std::size_t>(uid.size(), ConfigImage::SlotSize);
    return ByteBuffer(uid.begin(), uid.begin() + static_cast<std::ptrdiff_t>(written));
}

ByteBuffer SlotView(ByteView content)
{
    if (content.empty())
        return {};
    const std::size_t written = std::min<std::size_t>(content.size(), ConfigImage::SlotSize);
    const auto shown = static_cast<std::size_t>(
        ConfigImage::ShownBytes(ConfigImage::ClassifySlot(content.front())));
    return ByteBuffer(content.begin(),
                      content.begin() + static_cast<std::ptrdiff_t>(std::min(written, shown)));
}

UidListing ListingOf(ByteView uid)
{
    if (uid.empty() || uid.size() > static_cast<std::size_t>(ConfigImage::SlotSize))
        return UidListing::BadSize;
    if (uid.front() == ConfigImage::EmptySlotByte)
        return UidListing::FreeSlotByte;
    return UidListing::Listable;
}

std::string ListedUidHex(const ByteBuffer& shown)
{
    const bool cascade = shown.size() == ConfigImage::SlotSize && shown[0] == Iso14443::CascadeTag;
    return cascade ? CompactHex(shown.data() + 1, shown.size() - 1)
                   : CompactHex(shown.data(), shown.size());
}

Enrolment AddCardsToUidList(ReaderCommands& reader, const std::vector<ByteBuffer>& uids,
                            const TransferProgress& progress)
{
    Enrolment enrolment;
    std::array<ByteBuffer, ConfigImage::SlotCount> listed;
    if (!ReadUidSlots(reader, listed, progress))
        return enrolment;

    // What each slot holds now: the shown bytes, written back as they are.
    UidSlots list;
    for (std::size_t slot = 0; slot < listed.size(); ++slot)
        if (!listed[slot].empty())
            list[slot] = listed[slot];

    for (const ByteBuffer& uid : uids) {
        const ByteBuffer content = SlotContentOf(uid);
        const ByteBuffer view = SlotView(content);
        const bool known =
            view.empty() || std::any_of(list.begin(), list.end(), [&](const UidSlot& s) {
                return s && SlotView(*s) == view;
            });
        if (known) {
            ++enrolment.alreadyListed;
            continue;
        }
        const auto free = std::find(list.begin(), list.end(), std::nullopt);
        if (free == list.end()) {
            enrolment.result = EnrolmentResult::ListFull;
            enrolment.added = 0;
            return enrolment;
        }
        *free = content;
        ++enrolment.added;
    }

    if (enrolment.added == 0) {
        enrolment.result = EnrolmentResult::Added;
        return enrolment;
    }
    enrolment.result = WriteUidList(reader, list, progress) ? EnrolmentResult::Added
                                                            : EnrolmentResult::WriteFailed;
    return enrolment;
}

Enrolment EnrolCardInField(ReaderCommands& reader, const TransferProgress& progress)
{
    ActivatedTag card;
    if (const ReaderResult result = ActivateTag(reader, card); result != 0) {
        Enrolment refused;
        refused.result = EnrolmentResult::NoCard;
        refused.activation = result;
        return refused;
    }
    Enrolment enrolment = AddCardsToUidList(reader, {card.uid}, progress);
    enrolment.fieldUid = card.uid;
    return enrolment;
}

RemovalResult RemoveCardFromUidList(ReaderCommands& reader, ByteView uid,
                                    const TransferProgress& progress)
{
    std::array<ByteBuffer, ConfigImage::SlotCount> shown;
    if (!ReadUidSlots(reader, shown, progress))
        return RemovalResult::ListIncomplete;
    const ByteBuffer view = SlotView(SlotContentOf(uid));
    const auto found = std::find(shown.begin(), shown.end(), view);
    if (view.empty() || found == shown.end())
        return RemovalResult::NotListed;
    found->clear();
    UidSlots list;
    for (std::size_t slot = 0; slot < shown.size(); ++slot)
        if (!shown[slot].empty())
            list[slot] = shown[slot];
    return WriteUidList(reader, list, progress) ? RemovalResult::Removed
                                                : RemovalResult::WriteFailed;
}
