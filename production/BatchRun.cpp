#include "production/BatchRun.h"

#include "production/BatchTemplate.h"
#include "tags/Ndef.h"
#include "tags/TagActivation.h"

#include <algorithm>

namespace {

constexpr std::uint8_t NdefMessageTlv = 0x03;

// The first NDEF message of a tag's memory, or nullopt when it holds none.
std::optional<std::vector<std::uint8_t>> FirstMessage(const TagMemory& memory)
{
    const NdefContent content = DecodeType2(memory);
    for (const Tlv& tlv : content.tlvs) {
        if (tlv.tag == NdefMessageTlv)
            return tlv.value;
    }
    return std::nullopt;
}

// Every planned page of the write reads back as planned (the bits it checks).
bool PagesReadBack(const std::vector<PlannedPage>& pages, const TagMemory& memory)
{
    return std::all_of(pages.begin(), pages.end(), [&](const PlannedPage& p) {
        if (!p.readBack)
            return true;
        const std::optional<PageBytes> held = memory.Page(p.page);
        if (!held)
            return false;
        for (std::size_t i = 0; i < held->size(); ++i) {
            if (((*held)[i] & p.checked[i]) != (p.bytes[i] & p.checked[i]))
                return false;
        }
        return true;
    });
}

} // namespace

BatchRun::BatchRun(BatchJob job) : job_(std::move(job)), next_(job_.start) {}

bool BatchRun::Done() const
{
    if (job_.count != 0 && written_ >= job_.count)
        return true;
    return !job_.rows.empty() && written_ >= job_.rows.size();
}

std::optional<BatchTagResult> BatchRun::Step(ReaderCommands& reader)
{
    ActivatedTag tag;
    int exchanges = 0;
    const ReaderResult found = FindType2Tag(reader, tag, exchanges);
    if (!present_.empty()) {
        if (found == 0 && tag.uid == present_)
            return std::nullopt; // the last tag still lies there
        present_.clear();
    }
    if (found != 0 || Done())
        return std::nullopt;
    present_ = tag.uid;
    BatchTagResult result;
    if (tag.sak != Type2Sak) {
        result.outcome = BatchOutcome::Refused;
        result.reason = BatchReason::NotType2;
        result.uid = tag.uid;
        result.sak = tag.sak;
        result.number = next_;
    } else {
        result = Handle(reader, tag.uid);
    }
    result.exchanges += exchanges;
    return result;
}

BatchTagResult BatchRun::Handle(ReaderCommands& reader, const std::vector<std::uint8_t>& uid)
{
    BatchTagResult result;
    result.uid = uid;
    result.number = next_;
    const auto ends = [&](BatchOutcome outcome, BatchReason reason) {
        result.outcome = outcome;
        result.reason = reason;
        return result;
    };
    if (std::find(done_.begin(), done_.end(), uid) != done_.end())
        return ends(BatchOutcome::Skipped, BatchReason::WrittenThisRun);

    result.read = ReadWholeTag(reader);
    const TagRead& card = result.read;
    result.exchanges += card.exchanges;
    if (!card.Complete() || card.uid != uid)
        return ends(BatchOutcome::Refused, BatchReason::ReadFailed);

    // The content this tag gets.
    std::vector<std::uint8_t> message;
    if (job_.content == BatchContent::Uri || job_.content == BatchContent::Text) {
        const std::map<std::string, std::string>* row =
            job_.rows.empty() ? nullptr : &job_.rows[static_cast<std::size_t>(written_)];
        const ExpandedTemplate expanded = ExpandTemplate(job_.pattern, {uid, next_, row});
        if (expanded.error != BatchTemplateOk) {
            result.templateError = expanded.error;
            result.templateField = expanded.field;
            return ends(BatchOutcome::Refused, BatchReason::TemplateFailed);
        }
        result.content = expanded.text;
        NdefRecordRequest record;
        record.kind = job_.content == BatchContent::Uri ? ComposeKind::Uri : ComposeKind::Text;
        record.content = expanded.text;
        record.language = job_.language;
        result.composed = ComposeNdefMessage({record});
        if (result.composed.error != NdefComposeOk) {
            result.planError = result.composed.error;
            return ends(BatchOutcome::Refused, BatchReason::PlanRefused);
        }
        message = result.composed.bytes;
    } else if (job_.content == BatchContent::Message) {
        message = job_.bytes;
    }

    // The plan, or what makes the tag need none.
    std::vector<PlannedPage> pages;
    NdefPlan& ndef = result.ndef;
    if (job_.content == BatchContent::Dump) {
        result.dump = PlanDumpWrite(job_.dump, card.memory, OneWayChoice{});
        result.dumpPages = job_.dump.Pages();
        const WritePlan& plan = result.dump;
        result.planError = plan.error;
        if (plan.error != WritePlanOk)
            return ends(BatchOutcome::Refused, BatchReason::PlanRefused);
        if (!plan.Skipped(SkipReason::Locked).empty()) {
            result.planError = BatchDumpPagesLocked;
            return ends(BatchOutcome::Refused, BatchReason::PlanRefused);
        }
        if (plan.pages.empty())
            return ends(BatchOutcome::Skipped, BatchReason::HoldsContent);
        pages = plan.pages;
    } else {
        if (FirstMessage(card.memory) == message)
            return ends(BatchOutcome::Skipped, BatchReason::HoldsContent);
        ndef = PlanNdefWrite(card.memory, {message, job_.mayFormat});
        result.planError = ndef.error;
        if (ndef.error != NdefPlanOk)
            return ends(BatchOutcome::Refused, BatchReason::PlanRefused);
        pages = ndef.pages.pages;
    }

    result.report = job_.content == BatchContent::Dump ? WritePlannedPages(reader, uid, pages)
                                                       : WriteNdefPlanned(reader, uid, ndef);
    result.exchanges += result.report.exchanges;
    if (!result.report.Complete())
        return ends(BatchOutcome::Failed, BatchReason::WriteIncomplete);

    // The tag has its content: it counts, whatever the read-back finds.
    done_.push_back(uid);
    ++written_;
    ++next_;
    const TagRead back = ReadWholeTag(reader);
    result.exchanges += back.exchanges;
    if (!back.Complete() || back.uid != uid) {
        result.read = back;
        return ends(BatchOutcome::Written, BatchReason::VerifyReadFailed);
    }
    const bool same = job_.content == BatchContent::Dump ? PagesReadBack(pages, back.memory)
                                                         : FirstMessage(back.memory) == message;
    if (!same)
        return ends(BatchOutcome::Written, BatchReason::VerifyDiffers);
    if (!job_.lock)
        return ends(BatchOutcome::Verified, BatchReason::None);

    result.lock = PlanNdefLock(back.memory);
    const NdefLockPlan& lock = result.lock;
    if (lock.error != NdefLockOk) {
        result.planError = lock.error;
        return ends(BatchOutcome::Verified, BatchReason::LockRefused);
    }
    result.report = WritePlannedPages(reader, uid, lock.pages.pages);
    result.exchanges += result.report.exchanges;
    if (!result.report.Complete())
        return ends(BatchOutcome::Verified, BatchReason::LockIncomplete);
    return ends(BatchOutcome::Locked, BatchReason::None);
}
