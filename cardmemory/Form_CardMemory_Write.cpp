// "Write to Card", "Write NDEF" and "Write Page": a fresh read of the card
// first, then the plan with its guards, a confirmation, the writes with their
// read-back, a summary, and the card read again to show what it now holds.
#include "cardmemory/Form_CardMemory.h"

#include "dumps/DumpHex.h"
#include "shell/widgets/WaitCursor.h"
#include "tags/NdefCompose.h"
#include "tags/NdefPlan.h"
#include "tags/TagKind.h"
#include "tags/TagPages.h"
#include "tags/TagWrite.h"
#include "tagtext/NdefText.h"
#include "tagtext/ReaderText.h"
#include "tagtext/TagReadText.h"
#include "tagtext/TagWriteText.h"
#include "text/ShownText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// The four bytes of a page typed as eight hex digits, spaces allowed
// anywhere between them (the dump files' rule: only 0-9, a-f, A-F).
bool ParsePageBytes(QString text, PageBytes& bytes)
{
    std::vector<std::uint8_t> parsed;
    if (!ParseHexRun(text.remove(QLatin1Char(' ')), parsed) || parsed.size() != bytes.size())
        return false;
    std::copy(parsed.begin(), parsed.end(), bytes.begin());
    return true;
}

} // namespace

std::optional<TagRead> Form_CardMemory::ReadForWrite(const QString& operation)
{
    AppendLog(operation + QStringLiteral("\r\n"));
    TagRead read = ReadWithProgress();
    if (!read.memory.Empty()) {
        card_ = read;
        ShowMemory(read.memory, read.pages, read.Complete() ? tr("Card") : tr("Card: INCOMPLETE"));
    }
    if (!read.Complete()) {
        Inform(tr("%1: the card could not be read completely, so nothing was "
                  "written.%2")
                   .arg(operation, read.memory.Empty()
                                       ? QString()
                                       : QStringLiteral("\n\n") + ReadInterruptedMessage(read)));
        return std::nullopt;
    }
    return read;
}

void Form_CardMemory::WritePlanned(const WritePlan& plan, const std::vector<std::uint8_t>& uid,
                                   const NdefPlan* ndef)
{
    WriteReport report;
    {
        WaitCursor wait;
        SetProgress(0, static_cast<int>(plan.pages.size()));
        const auto progress = [this](int done, int all) { SetProgress(done, all); };
        report = ndef ? WriteNdefPlanned(workbench_.Reader(), uid, *ndef, progress)
                      : WritePlannedPages(workbench_.Reader(), uid, plan.pages, progress);
        ShowProgress();
    }
    QString summary = WriteSummary(plan, report);
    if (ndef && NdefWriteOutcome(*ndef, report) != NdefOutcome::New)
        summary += QLatin1Char('\n') + NdefOutcomeText(NdefWriteOutcome(*ndef, report));
    AppendLog(QStringLiteral("  <- ")
              + QString(summary).replace(QLatin1Char('\n'), QStringLiteral("\r\n  <- "))
              + QStringLiteral("\r\n"));
    // What the card holds now; when another card answers, the summary keeps
    // the written card's results apart from the memory now shown.
    const TagRead after = ReadAndShow();
    if (!after.uid.empty() && after.uid != uid) {
        summary = tr("The card written was %1:\n%2\n\nThe card now in the field is "
                     "another one, %3: the memory shown is that card's, not what "
                     "was written.")
                      .arg(HexText(uid), summary, HexText(after.uid));
        AppendLog(tr("  <- the card now in the field is %1, not the card written "
                     "(%2)\r\n")
                      .arg(HexText(after.uid), HexText(uid)));
    }
    Inform(summary);
}

void Form_CardMemory::RunWriteToCard()
{
    if (!dump_) {
        Inform(tr("Load a dump first: Write to Card writes a loaded dump."));
        return;
    }
    const std::optional<TagRead> card = ReadForWrite(tr("Write to Card"));
    if (!card)
        return;
    const OneWayChoice choice{Check_WriteLockBytes->isChecked(), Check_WriteOtp->isChecked(),
                              Check_WriteConfiguration->isChecked()};
    const WritePlan plan = PlanDumpWrite(dump_->memory, card->memory, choice);
    if (plan.error != WritePlanOk) {
        Inform(RestoreRefusalText(plan, dump_->memory.Pages(), card->pages));
        return;
    }
    if (plan.pages.empty()) {
        AppendLog(tr("  <- nothing to write\r\n"));
        Inform(NothingToWriteText(plan, dumpName_) + QStringLiteral("\n\n")
               + WriteSummary(plan, {}));
        return;
    }
    if (!Confirm(RestoreQuestion(plan, dumpName_, card->uid))) {
        AppendLog(tr("  <- cancelled\r\n"));
        return;
    }
    WritePlanned(plan, card->uid);
}

void Form_CardMemory::RunWritePage()
{
    const int page = Spin_Page->value();
    PageBytes bytes{};
    if (!ParsePageBytes(Text_PageData->text(), bytes)) {
        Inform(tr("Type the page's four bytes as eight hex digits (0-9, A-F), for "
                  "example \"E1 10 12 00\"."));
        return;
    }
    if (page < 2) {
        WritePlan refused;
        refused.error = WritePlanSerialNumber;
        Inform(PageWriteRefusalText(refused, page, 0, PageRole::SerialNumber));
        return;
    }
    const QString operation = tr("Write Page %1").arg(page);
    const std::optional<TagRead> card = ReadForWrite(operation);
    if (!card)
        return;
    const WritePlan plan = PlanPageWrite(card->memory, page, bytes);
    const PageRole role = RoleOfPage(TagKindOfSize(card->pages), page, card->memory);
    if (plan.error != WritePlanOk || plan.pages.empty()) {
        if (plan.error == WritePlanOk) {
            const SkipReason why =
                plan.skipped.empty() ? SkipReason::Unchanged : plan.skipped[0].second;
            AppendLog(tr("  <- page %1 not written: %2\r\n").arg(page).arg(SkipReasonText(why)));
        }
        Inform(PageWriteRefusalText(plan, page, card->pages, role));
        return;
    }
    if (!Confirm(PageWriteQuestion(plan, page, bytes, role, card->uid))) {
        AppendLog(tr("  <- cancelled\r\n"));
        return;
    }
    WritePlanned(plan, card->uid);
}
