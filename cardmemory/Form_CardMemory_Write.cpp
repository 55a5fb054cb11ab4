// "Write to Card", "Write NDEF" and "Write Page": a fresh read of the card
// first, then the plan with its guards, a confirmation, the writes with their
// read-back, a summary, and the card read again to show what it now holds.
#include "cardmemory/Form_CardMemory.h"

#include "cardmemory/CardMemoryText.h"
#include "dumps/DumpHex.h"
#include "shell/widgets/WaitCursor.h"
#include "tags/NdefPlan.h"
#include "tags/NdefWrite.h"
#include "tags/TagKind.h"
#include "tags/TagWrite.h"
#include "text/ShownText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

constexpr int PageSize = 4;

QString Pages(const std::vector<int>& pages)
{
    return QString::fromStdString(PageListText(pages));
}

// "page 20", "pages 4-39, 41".
QString PagesPhrase(const std::vector<int>& pages)
{
    return (pages.size() == 1 ? Form_CardMemory::tr("page ") : Form_CardMemory::tr("pages "))
           + Pages(pages);
}

QString Capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QString OneWayWarning(const WritePlan& plan)
{
    const std::vector<int> pages = OneWayPages(plan);
    if (pages.empty())
        return {};
    return Form_CardMemory::tr(
               "\n\n%1 %2 one-way or locking bits (lock bits, OTP bits, the "
               "capability container, CFGLCK or PROT, a lower AUTH0): once set they "
               "can never be cleared, a page locked can never be written again, and "
               "pages from AUTH0 on take writes only with a password this reader "
               "cannot send. %3 written last.")
        .arg(Capitalised(PagesPhrase(pages)),
             pages.size() == 1 ? Form_CardMemory::tr("holds") : Form_CardMemory::tr("hold"),
             pages.size() == 1 ? Form_CardMemory::tr("It is") : Form_CardMemory::tr("They are"));
}

// For a plan refused because AUTH0 protects pages it would write.
QString ProtectedText(const WritePlan& plan)
{
    return Form_CardMemory::tr(
               "AUTH0 (0x%1) protects %2 against writes without the card's password, "
               "which this reader cannot send. Nothing was written.")
        .arg(QString::number(plan.auth0, 16).toUpper().rightJustified(2, QLatin1Char('0')),
             PagesPhrase(plan.protectedPages));
}

// The four bytes of a page typed as eight hex digits, spaces allowed
// anywhere between them (the dump files' rule: only 0-9, a-f, A-F).
bool ParsePageBytes(QString text, std::array<std::uint8_t, 4>& bytes)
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
    if (!read.memory.empty()) {
        card_ = read;
        ShowMemory(read.memory, read.pages, read.Complete() ? tr("Card") : tr("Card: INCOMPLETE"));
    }
    if (!read.Complete()) {
        Inform(tr("%1: the card could not be read completely, so nothing was "
                  "written.%2")
                   .arg(operation, read.memory.empty()
                                       ? QString()
                                       : QStringLiteral("\n\n") + ReadInterruptedMessage(read)));
        return std::nullopt;
    }
    return read;
}

void Form_CardMemory::WritePlanned(const WritePlan& plan, const std::vector<std::uint8_t>& uid)
{
    WriteReport report;
    {
        WaitCursor wait;
        SetProgress(0, static_cast<int>(plan.pages.size()));
        report = WritePlannedPages(workbench_.Reader(), uid, plan.pages,
                                   [this](int done, int all) { SetProgress(done, all); });
    }
    QString summary = WriteSummary(plan, report);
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
    if (plan.error == WritePlanSizeDiffers) {
        Inform(tr("The dump holds %1 pages, the card %2: a dump is written only to a "
                  "card of its own size. Nothing was written.")
                   .arg(dump_->memory.size() / PageSize)
                   .arg(card->pages));
        return;
    }
    if (plan.error == WritePlanUnknownKind) {
        Inform(tr("The card is a %1 of no known kind: where its lock and configuration "
                  "pages lie is unknown. Nothing was written.")
                   .arg(QString::fromStdString(TagKindName(card->pages))));
        return;
    }
    if (plan.error == WritePlanProtected) {
        Inform(ProtectedText(plan));
        return;
    }
    if (plan.pages.empty()) {
        const QString summary = WriteSummary(plan, {});
        AppendLog(tr("  <- nothing to write\r\n"));
        Inform(tr("Nothing to write.\n\n%1").arg(summary));
        return;
    }
    if (!Confirm(tr("Write %1 of %2 to the card %3?%4")
                     .arg(PagesPhrase(plan.PageNumbers()), dumpName_, HexText(card->uid),
                          OneWayWarning(plan)))) {
        AppendLog(tr("  <- cancelled\r\n"));
        return;
    }
    WritePlanned(plan, card->uid);
}

void Form_CardMemory::RunWriteNdef()
{
    const NdefRequest request{Combo_NdefType->currentIndex() == 0,
                              Text_NdefContent->text().toStdString(),
                              Text_NdefLanguage->text().toStdString()};
    if (request.content.empty()) {
        Inform(request.uri ? tr("Type the URI to write first.")
                           : tr("Type the text to write first."));
        return;
    }
    const std::optional<TagRead> card = ReadForWrite(tr("Write NDEF"));
    if (!card)
        return;
    const NdefPlan plan = PlanNdefWrite(card->memory, request);
    const QString kindName = plan.kind ? QString::fromLatin1(plan.kind->name)
                                       : QString::fromStdString(TagKindName(card->pages));
    const QString wrongContainer =
        plan.containerClaimsTooMuch
            ? tr(" The capability container (%1) is wrong: it claims %2 bytes, more "
                 "than the %3 bytes of user memory of this %4 (pages 4-%5).")
                  .arg(HexText(
                      {card->memory.begin() + 3 * PageSize, card->memory.begin() + 4 * PageSize}))
                  .arg(plan.cc.dataAreaSize)
                  .arg(plan.userBytes)
                  .arg(kindName)
                  .arg(plan.kind ? plan.kind->userEnd - 1 : 0)
            : QString();
    switch (plan.error) {
    case NdefPlanOk:
        break;
    case NdefPlanUnknownKind:
        Inform(tr("The card is a %1 of no known kind: its data area is unknown. "
                  "Nothing was written.")
                   .arg(kindName));
        return;
    case NdefPlanOtpBits:
        Inform(tr("Page 3 holds OTP bits (%1) and no capability container: NDEF "
                  "cannot be written to this card. Nothing was written.")
                   .arg(HexText({card->memory.begin() + 3 * PageSize,
                                 card->memory.begin() + 4 * PageSize})));
        return;
    case NdefWriteReadOnly:
        Inform(tr("The capability container says the tag is read-only (write access "
                  "%1). Nothing was written.")
                   .arg(plan.cc.writeAccess));
        return;
    case NdefWriteDoesNotFit:
        Inform(tr("The record does not fit: it needs %1 bytes, and there is room for "
                  "%2.%3 Nothing was written.")
                   .arg(plan.needed)
                   .arg(plan.room)
                   .arg(wrongContainer));
        return;
    case NdefWriteBadLanguage:
        Inform(tr("The language code must be 1 to 63 characters. Nothing was written."));
        return;
    case NdefPlanLocked: {
        const std::vector<int> locked = plan.pages.Skipped(SkipReason::Locked);
        Inform(tr("%1 %2 locked: the record cannot be written. Nothing was written.")
                   .arg(PagesPhrase(locked).replace(0, 1, QLatin1Char('P')),
                        locked.size() == 1 ? tr("is") : tr("are")));
        return;
    }
    case NdefPlanProtected:
        Inform(ProtectedText(plan.pages));
        return;
    default:
        Inform(tr("The card is not formatted for NDEF. Nothing was written."));
        return;
    }
    if (plan.pages.pages.empty()) {
        AppendLog(tr("  <- the card holds this record already\r\n"));
        Inform(tr("The card holds this record already: nothing to write."));
        return;
    }
    if (!plan.container.empty()
        && !Confirm(tr("The card has no capability container. NDEF needs one in page "
                       "3: %1. Page 3 is one-way (its bits can never be cleared). "
                       "Write it?")
                        .arg(HexText(plan.container)))) {
        AppendLog(tr("  <- cancelled\r\n"));
        return;
    }
    if (!Confirm(tr("Write the %1 record \"%2\" to %3 of the card %4? What the pages "
                    "hold now is lost.%5")
                     .arg(request.uri ? tr("URI") : tr("Text"),
                          QString::fromStdString(EscapeControls(request.content)),
                          PagesPhrase(plan.pages.PageNumbers()), HexText(card->uid),
                          wrongContainer))) {
        AppendLog(tr("  <- cancelled\r\n"));
        return;
    }
    WritePlanned(plan.pages, card->uid);
}

void Form_CardMemory::RunWritePage()
{
    const int page = Spin_Page->value();
    std::array<std::uint8_t, 4> bytes{};
    if (!ParsePageBytes(Text_PageData->text(), bytes)) {
        Inform(tr("Type the page's four bytes as eight hex digits (0-9, A-F), for "
                  "example \"E1 10 12 00\"."));
        return;
    }
    if (page < 2) {
        Inform(tr("Pages 0 and 1 hold the serial number: they are never written."));
        return;
    }
    const QString operation = tr("Write Page %1").arg(page);
    const std::optional<TagRead> card = ReadForWrite(operation);
    if (!card)
        return;
    const WritePlan plan = PlanPageWrite(card->memory, page, bytes);
    const QString role = QLatin1String(
        PageRoleName(RoleOfPage(TagKindOfSize(card->pages), page, card->memory.data() + 12)));
    switch (plan.error) {
    case WritePlanOk:
        break;
    case WritePlanSizeDiffers:
        Inform(tr("The card has %1 pages: there is no page %2. Nothing was written.")
                   .arg(card->pages)
                   .arg(page));
        return;
    case WritePlanUnknownKind:
        Inform(tr("The card is a %1 of no known kind: what page %2 holds is unknown. "
                  "Nothing was written.")
                   .arg(QString::fromStdString(TagKindName(card->pages)))
                   .arg(page));
        return;
    case WritePlanProtected:
        Inform(ProtectedText(plan));
        return;
    default:
        Inform(tr("Page %1 cannot be written. Nothing was written.").arg(page));
        return;
    }
    if (plan.pages.empty()) {
        const SkipReason why =
            plan.skipped.empty() ? SkipReason::Unchanged : plan.skipped[0].second;
        AppendLog(tr("  <- page %1 not written: %2\r\n").arg(page).arg(SkipReasonText(why)));
        Inform(
            why == SkipReason::Unchanged
                ? tr("Page %1 holds these bytes already: nothing to write.").arg(page)
                : tr("Page %1 (%2) is not written: %3.").arg(page).arg(role, SkipReasonText(why)));
        return;
    }
    if (!Confirm(tr("Write %1 to page %2 (%3) of the card %4?%5")
                     .arg(HexText({bytes.begin(), bytes.end()}))
                     .arg(page)
                     .arg(role, HexText(card->uid), OneWayWarning(plan)))) {
        AppendLog(tr("  <- cancelled\r\n"));
        return;
    }
    WritePlanned(plan, card->uid);
}
