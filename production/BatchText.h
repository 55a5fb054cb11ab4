// What the batch window and `orvanta-cli batch` say about each tag of a
// batch, and the word its log keeps. Qt Core only (tr() through
// QCoreApplication::translate), no widgets.
#pragma once

#include "production/BatchLog.h"
#include "production/BatchRun.h"
#include "production/BatchTemplate.h"
#include "production/CsvTable.h"

#include <QString>

// The log's result column: "verified", "locked", "written", "skipped",
// "refused", "failed" (the same in every language: the log is for programs too).
const char* BatchResultWord(BatchOutcome outcome);
// The outcome for the user, in the user's language: "verified", "locked" ...
QString BatchOutcomeText(BatchOutcome outcome);

// Why the tag got what it got, one sentence; empty for a tag that simply
// verified or locked.
QString BatchReasonText(const BatchTagResult& result);

// "17  04A1B2C3D4E5F6  verified  https://x.example/t/17" and the reason behind
// a dash: the line orvanta-cli prints for each tag.
QString BatchTagLine(const BatchTagResult& result);

// The log's row of the tag, handled at time: its result word and the reason
// as BatchReasonText tells it.
BatchLogRow BatchLogRowOf(const BatchTagResult& result, std::time_t time);

// Why a template or a CSV file cannot serve a batch.
QString BatchTemplateErrorText(int error, const std::string& field);
QString CsvErrorText(const CsvTable& table);

// The one question before a batch with --lock / the Lock box: it cannot be
// undone on any of the tags.
QString BatchLockQuestion(std::uint64_t count);

// "12 tags written (11 verified, 1 locked), 2 skipped, 1 refused, 0 failed".
struct BatchTally {
    std::uint64_t verified = 0, locked = 0, written = 0, skipped = 0, refused = 0, failed = 0;
    void Count(BatchOutcome outcome);
};
QString BatchTallyText(const BatchTally& tally);
