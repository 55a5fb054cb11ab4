#include "readerconfig/CardEnrolment.h"

#include <algorithm>

ByteBuffer SlotView(ByteView uid)
{
    if (uid.empty())
        return {};
    const std::size_t written = std::min<std::size_t>(uid.size(), ConfigImage::SlotSize);
    const auto shown =
        static_cast<std::size_t>(ConfigImage::ShownBytes(ConfigImage::ClassifySlot(uid.front())));
    return ByteBuffer(uid.begin(),
                      uid.begin() + static_cast<std::ptrdiff_t>(std::min(written, shown)));
}

Enrolment AddCardsToUidList(ReaderCommands& reader, const std::vector<ByteBuffer>& uids,
                            const TransferProgress& progress)
{
    Enrolment enrolment;
    std::array<ByteBuffer, ConfigImage::SlotCount> listed;
    if (!ReadUidSlots(reader, listed, progress))
        return enrolment;

    // What each slot holds now: the shown bytes, written back as they are.
    UidSlots slots;
    for (std::size_t slot = 0; slot < listed.size(); ++slot)
        if (!listed[slot].empty())
            slots[slot] = listed[slot];

    for (const ByteBuffer& uid : uids) {
        const ByteBuffer view = SlotView(uid);
        const bool known =
            view.empty() || std::any_of(slots.begin(), slots.end(), [&](const UidSlot& s) {
                return s && SlotView(*s) == view;
            });
        if (known) {
            ++enrolment.alreadyListed;
            continue;
        }
        const auto free = std::find(slots.begin(), slots.end(), std::nullopt);
        if (free == slots.end()) {
            enrolment.result = EnrolmentResult::ListFull;
            enrolment.added = 0;
            return enrolment;
        }
        *free = ByteBuffer(uid.begin(), uid.begin()
                                            + static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                                                uid.size(), ConfigImage::SlotSize)));
        ++enrolment.added;
    }

    if (enrolment.added == 0) {
        enrolment.result = EnrolmentResult::Added;
        return enrolment;
    }
    enrolment.result = WriteUidList(reader, slots, progress) ? EnrolmentResult::Added
                                                             : EnrolmentResult::WriteFailed;
    return enrolment;
}
