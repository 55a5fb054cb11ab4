// Writing a batch of tags, one after the other, on one reader: wait for a
// tag, write it, read it back and check it, lock it when asked, then wait
// for it to leave the field before the next. The window's batch mode and
// `orvanta-cli batch` both drive it, a look at the field at a time (Step),
// and show and log what each tag's TagResult says. No widgets, no text.
//
// A tag is not written again when it was written earlier in this run (by its
// UID) or already holds exactly the content it would get; a tag of another
// kind, a locked or read-only one, one whose user memory is too small, or
// one protected by a password is refused, and the run goes on with the next.
// The running number goes up by one for every tag that got its content.
#pragma once

#include "tags/NdefCompose.h"
#include "tags/NdefLock.h"
#include "tags/NdefPlan.h"
#include "tags/TagRead.h"
#include "tags/TagWrite.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class ReaderCommands;

enum class BatchContent {
    Uri,     // a URI record from the template
    Text,    // a Text record from the template, in language
    Message, // a whole NDEF message, the same on every tag
    Dump,    // a dump's pages (data pages only), the same on every tag
};

struct BatchJob {
    BatchContent content = BatchContent::Uri;
    std::string pattern;                                  // Uri, Text: production/BatchTemplate.h
    std::string language = "en";                          // Text
    std::vector<std::uint8_t> bytes;                      // Message: the message
    TagMemory dump;                                       // Dump: the pages
    std::vector<std::map<std::string, std::string>> rows; // CSV rows, one a tag; may be empty
    std::uint64_t start = 1;                              // the first running number
    std::uint64_t count = 0; // tags to write; 0: until stopped (or the rows run out)
    bool lock = false;       // make each tag read-only once it verified
    bool mayFormat = false;  // a blank tag may get a capability container (one-way)
};

enum class BatchOutcome {
    Verified, // written and read back as asked
    Locked,   // verified, then made read-only
    Written,  // written, but the read-back found other content or the tag left before it
    Skipped,  // not written: see the reason
    Refused,  // not written: this tag cannot take the content
    Failed,   // the write did not go through: see the report
};

enum class BatchReason {
    None,
    WrittenThisRun,   // Skipped: this UID got its content earlier in the run
    HoldsContent,     // Skipped: the tag holds exactly this content
    NotType2,         // Refused: another kind of card
    ReadFailed,       // Refused: the tag could not be read whole (read.end says why)
    PlanRefused,      // Refused: the NDEF or dump plan says no (planError)
    TemplateFailed,   // Refused: the template cannot be filled for this tag (templateError)
    WriteIncomplete,  // Failed: pages failed, got no answer or were not reached (report)
    VerifyDiffers,    // Written: the message read back is not the one written
    VerifyReadFailed, // Written: the read-back did not read the tag whole
    LockRefused,      // Verified, but the lock plan says no (planError)
    LockIncomplete,   // Verified, but the lock writes did not all go through (report)
};

// A dump's plan that needs pages the tag shows as locked.
constexpr int BatchDumpPagesLocked = -60;

// What became of one tag, with what the front ends need to say why.
struct BatchTagResult {
    BatchOutcome outcome = BatchOutcome::Failed;
    BatchReason reason = BatchReason::None;
    std::vector<std::uint8_t> uid;
    std::uint8_t sak = 0;
    std::uint64_t number = 0; // the running number it got (or would have got)
    std::string content;      // the URI or text, or "" for a message or a dump
    int planError = 0;        // NdefPlanError, WritePlanError, NdefLockError or a compose error
    int templateError = 0;    // BatchTemplateError
    std::string templateField;
    TagRead read;             // the card as read, or the read that failed
    ComposedMessage composed; // PlanRefused by the composition
    NdefPlan ndef;            // the content's plan (URI, text, message)
    WritePlan dump;           // the content's plan (dump)
    int dumpPages = 0;        // the dump's pages
    NdefLockPlan lock;        // the lock's plan
    WriteReport report;       // of the content's write, or of the lock's
    int exchanges = 0;
};

class BatchRun {
public:
    explicit BatchRun(BatchJob job);

    // One look at the field. While the last tag still lies there, or no tag
    // does, nothing happens (nullopt); a new tag is handled whole and its
    // result returned.
    std::optional<BatchTagResult> Step(ReaderCommands& reader);

    // Every tag asked for has its content (or the CSV rows ran out).
    bool Done() const;
    std::uint64_t NextNumber() const { return next_; }
    std::uint64_t TagsWritten() const { return written_; }
    bool WaitingForRemoval() const { return !present_.empty(); }

private:
    BatchTagResult Handle(ReaderCommands& reader, const std::vector<std::uint8_t>& uid);

    BatchJob job_;
    std::uint64_t next_;
    std::uint64_t written_ = 0;
    std::vector<std::vector<std::uint8_t>> done_; // the UIDs that got their content
    std::vector<std::uint8_t> present_;           // the tag handled last, while it lies there
};
