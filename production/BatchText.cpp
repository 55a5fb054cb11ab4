#include "production/BatchText.h"

#include "tagtext/NdefText.h"
#include "tagtext/ReaderText.h"
#include "tagtext/TagReadText.h"
#include "tagtext/TagWriteText.h"
#include "text/HexText.h"
#include "text/ShownText.h"

#include <QCoreApplication>

namespace {

QString Shown(const std::string& text)
{
    return Quoted(QString::fromStdString(EscapeControls(text)));
}

struct OutcomeRow {
    BatchOutcome outcome;
    const char* word;
    const char* text;
};
constexpr OutcomeRow Outcomes[] = {
    {BatchOutcome::Verified, "verified", QT_TRANSLATE_NOOP("Batch", "verified")},
    {BatchOutcome::Locked, "locked", QT_TRANSLATE_NOOP("Batch", "locked")},
    {BatchOutcome::Written, "written", QT_TRANSLATE_NOOP("Batch", "written")},
    {BatchOutcome::Skipped, "skipped", QT_TRANSLATE_NOOP("Batch", "skipped")},
    {BatchOutcome::Refused, "refused", QT_TRANSLATE_NOOP("Batch", "refused")},
    {BatchOutcome::Failed, "failed", QT_TRANSLATE_NOOP("Batch", "failed")},
};

const OutcomeRow& RowOf(BatchOutcome outcome)
{
    for (const OutcomeRow& row : Outcomes) {
        if (row.outcome == outcome)
            return row;
    }
    return Outcomes[std::size(Outcomes) - 1];
}

QString PlanRefusal(const BatchTagResult& r)
{
    if (r.composed.error != NdefComposeOk)
        return NdefComposeRefusalText(r.composed);
    if (r.planError == BatchDumpPagesLocked)
        return QCoreApplication::translate("Batch", "The tag shows %1 as locked.")
            .arg(PagesPhrase(r.dump.Skipped(SkipReason::Locked)));
    if (r.dump.error != WritePlanOk)
        return RestoreRefusalText(r.dump, r.dumpPages, r.read.pages);
    return NdefRefusalText(r.ndef, r.read.memory);
}

} // namespace

const char* BatchResultWord(BatchOutcome outcome)
{
    return RowOf(outcome).word;
}

QString BatchOutcomeText(BatchOutcome outcome)
{
    return QCoreApplication::translate("Batch", RowOf(outcome).text);
}

QString BatchReasonText(const BatchTagResult& r)
{
    switch (r.reason) {
    case BatchReason::None:
        return {};
    case BatchReason::WrittenThisRun:
        return QCoreApplication::translate("Batch", "This tag was written earlier in this run.");
    case BatchReason::HoldsContent:
        return QCoreApplication::translate("Batch", "The tag holds this content already.");
    case BatchReason::NotType2:
        return QCoreApplication::translate("Batch", "Not a tag of the Ultralight family (SAK %1).")
            .arg(HexText({r.sak}));
    case BatchReason::ReadFailed:
        return ReadProblemText(r.read);
    case BatchReason::PlanRefused:
        return PlanRefusal(r);
    case BatchReason::TemplateFailed:
        return BatchTemplateErrorText(r.templateError, r.templateField);
    case BatchReason::WriteIncomplete:
        return WriteSummary(r.dump.pages.empty() ? r.ndef.pages : r.dump, r.report);
    case BatchReason::VerifyDiffers:
        return QCoreApplication::translate(
            "Batch", "Read back, the tag holds other content than was written.");
    case BatchReason::VerifyReadFailed:
        return QCoreApplication::translate("Batch", "The tag could not be read back: %1")
            .arg(ReadProblemText(r.read));
    case BatchReason::LockRefused:
        return NdefLockRefusalText(r.lock);
    case BatchReason::LockIncomplete:
        return QCoreApplication::translate("Batch", "Not made read-only: %1")
            .arg(WriteSummary(r.lock.pages, r.report));
    }
    return {};
}

QString BatchTagLine(const BatchTagResult& r)
{
    QString line = QStringLiteral("%1  %2  %3")
                       .arg(r.number)
                       .arg(QString::fromStdString(CompactHex(r.uid)), BatchOutcomeText(r.outcome));
    if (!r.content.empty())
        line += QStringLiteral("  ") + Shown(r.content);
    if (const QString why = BatchReasonText(r); !why.isEmpty())
        line += QStringLiteral(" - ") + why;
    return line;
}

BatchLogRow BatchLogRowOf(const BatchTagResult& r, std::time_t time)
{
    return {time,
            r.uid,
            r.number,
            r.content,
            BatchResultWord(r.outcome),
            BatchReasonText(r).toStdString()};
}

QString BatchTemplateErrorText(int error, const std::string& field)
{
    switch (error) {
    case BatchTemplateUnclosed:
        return QCoreApplication::translate("Batch", "The template has a { without its }: %1.")
            .arg(Shown(field));
    case BatchTemplateStrayBrace:
        return QCoreApplication::translate(
                   "Batch", "The template has a } that closes nothing (write }} for one): %1.")
            .arg(Shown(field));
    case BatchTemplateBadWidth:
        return QCoreApplication::translate("Batch",
                                           "The width of {%1} is not a number from 1 to 19.")
            .arg(Shown(field));
    case BatchTemplateUnknownField:
        return QCoreApplication::translate(
                   "Batch",
                   "The template names {%1}, which is neither uid, n nor a column of the CSV "
                   "file.")
            .arg(Shown(field));
    case BatchTemplateEmptyField:
        return QCoreApplication::translate("Batch",
                                           "The template has an empty {} (write {{ for a brace).");
    }
    return {};
}

QString CsvErrorText(const CsvTable& t)
{
    switch (t.error) {
    case CsvEmpty:
        return QCoreApplication::translate(
            "Batch", "The CSV file is empty: its first line names the columns.");
    case CsvUnclosedQuote:
        return QCoreApplication::translate(
                   "Batch", "Line %1 of the CSV file opens a quote that is never closed.")
            .arg(t.line);
    case CsvTextAfterQuote:
        return QCoreApplication::translate(
                   "Batch", "Line %1 of the CSV file has text after a closing quote.")
            .arg(t.line);
    case CsvWrongFieldCount:
        return QCoreApplication::translate(
                   "Batch", "Line %1 of the CSV file has another number of fields than its header.")
            .arg(t.line);
    case CsvBadHeader:
        return QCoreApplication::translate(
            "Batch", "The CSV file's header names a column twice or leaves one without a name.");
    case CsvNoRows:
        return QCoreApplication::translate("Batch", "The CSV file has a header and no rows.");
    }
    return {};
}

QString BatchLockQuestion(std::uint64_t count)
{
    const QString tags =
        count == 0
            ? QCoreApplication::translate("Batch", "every tag of this run")
            : QCoreApplication::translate("Batch", "each of the %1 tags of this run").arg(count);
    return QCoreApplication::translate(
               "Batch",
               "After it verified, %1 is made read-only: its capability container and its lock "
               "bits are set for good. This cannot be undone on those tags. Go on?")
        .arg(tags);
}

void BatchTally::Count(BatchOutcome outcome)
{
    switch (outcome) {
    case BatchOutcome::Verified:
        ++verified;
        break;
    case BatchOutcome::Locked:
        ++locked;
        break;
    case BatchOutcome::Written:
        ++written;
        break;
    case BatchOutcome::Skipped:
        ++skipped;
        break;
    case BatchOutcome::Refused:
        ++refused;
        break;
    case BatchOutcome::Failed:
        ++failed;
        break;
    }
}

QString BatchTallyText(const BatchTally& t)
{
    return QCoreApplication::translate(
               "Batch", "%1 tags written (%2 verified, %3 locked, %4 not verified), %5 skipped, %6 "
                        "refused, %7 failed")
        .arg(t.verified + t.locked + t.written)
        .arg(t.verified)
        .arg(t.locked)
        .arg(t.written)
        .arg(t.skipped)
        .arg(t.refused)
        .arg(t.failed);
}
