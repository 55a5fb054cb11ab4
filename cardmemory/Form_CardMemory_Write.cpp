// "Write to Card" and "Write NDEF": a fresh read of the card first, then the
// plan with its guards, a confirmation, the writes with their read-back, a
// summary, and the card read again to show what it now holds.
#include "cardmemory/Form_CardMemory.h"

#include "cardmemory/CardMemoryText.h"
#include "tags/NdefWrite.h"
#include "tags/TagKind.h"
#include "tags/TagWrite.h"
#include "shell/widgets/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr int PageSize = 4;
constexpr int NdefFirstPage = 4;

QString OneWayWarning(const WritePlan& plan)
{
    std::vector<int> pages;
    for (const PlannedPage& p : plan.pages) {
        if (p.oneWay)
            pages.push_back(p.page);
    }
    if (pages.empty())
        return {};
    return QStringLiteral("\n\nPages %1 hold one-way bits (lock bits, OTP bits, the capability "
                          "container): once set they can never be cleared, and a page locked "
                          "can never be written again. They are written last.")
        .arg(QString::fromStdString(PageListText(pages)));
}

} // namespace

std::optional<TagRead> Form_CardMemory::ReadForWrite(const QString& operation)
{
    AppendLog(operation + QStringLiteral("\r\n"));
    TagRead read = ReadWithProgress();
    if (!read.memory.empty()) {
        card_ = read;
        ShowMemory(read.memory, read.pages,
                   read.Complete() ? QStringLiteral("Card") : QStringLiteral("Card: INCOMPLETE"));
    }
    if (!read.Complete()) {
        Inform(QStringLiteral("%1: the card could not be read completely, so nothing was "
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
    const QString summary = WriteSummary(plan, report);
    AppendLog(QStringLiteral("  <- ")
              + QString(summary).replace(QLatin1Char('\n'), QStringLiteral("\r\n  <- "))
              + QStringLiteral("\r\n"));
    RunReadCard(); // what the card holds now
    Inform(summary);
}

void Form_CardMemory::RunWriteToCard()
{
    if (!dump_) {
        Inform(QStringLiteral("Load a dump first: Write to Card writes a loaded dump."));
        return;
    }
    const std::optional<TagRead> card = ReadForWrite(QStringLiteral("Write to Card"));
    if (!card)
        return;
    const OneWayChoice choice{Check_WriteLockBytes->isChecked(), Check_WriteOtp->isChecked(),
                              Check_WriteConfiguration->isChecked()};
    const WritePlan plan = PlanDumpWrite(dump_->memory, card->memory, choice);
    if (plan.error == WritePlanSizeDiffers) {
        Inform(QStringLiteral("The dump holds %1 pages, the card %2: a dump is written only to a "
                              "card of its own size. Nothing was written.")
                   .arg(dump_->memory.size() / PageSize)
                   .arg(card->pages));
        return;
    }
    if (plan.error == WritePlanUnknownKind) {
        Inform(QStringLiteral("The card is a %1 of no known kind: where its lock and configuration "
                              "pages lie is unknown. Nothing was written.")
                   .arg(QString::fromStdString(TagKindName(card->pages))));
        return;
    }
    if (plan.pages.empty()) {
        const QString summary = WriteSummary(plan, {});
        AppendLog(QStringLiteral("  <- nothing to write\r\n"));
        Inform(QStringLiteral("Nothing to write.\n\n%1").arg(summary));
        return;
    }
    if (!Confirm(QStringLiteral("Write pages %1 of %2 to the card %3?%4")
                     .arg(QString::fromStdString(PageListText(plan.PageNumbers())), dumpName_,
                          HexText(card->uid), OneWayWarning(plan)))) {
        AppendLog(QStringLiteral("  <- cancelled\r\n"));
        return;
    }
    WritePlanned(plan, card->uid);
}

void Form_CardMemory::RunWriteNdef()
{
    const bool uri = Combo_NdefType->currentIndex() == 0;
    const std::string content = Text_NdefContent->text().toStdString();
    if (content.empty()) {
        Inform(uri ? QStringLiteral("Type the URI to write first.")
                   : QStringLiteral("Type the text to write first."));
        return;
    }
    const std::optional<TagRead> card = ReadForWrite(QStringLiteral("Write NDEF"));
    if (!card)
        return;
    const TagKind* kind = TagKindOfSize(card->pages);
    if (!kind) {
        Inform(QStringLiteral("The card is a %1 of no known kind: its data area is unknown. "
                              "Nothing was written.")
                   .arg(QString::fromStdString(TagKindName(card->pages))));
        return;
    }

    // A capability container first: the card's, or a new one on a blank page 3.
    std::vector<std::uint8_t> image = card->memory;
    const std::uint8_t* pageThree = card->memory.data() + 3 * PageSize;
    CapabilityContainer cc = ReadCapabilityContainer(pageThree);
    bool newContainer = false;
    if (!cc.Formatted()) {
        if (std::any_of(pageThree, pageThree + PageSize, [](std::uint8_t b) { return b != 0; })) {
            Inform(QStringLiteral("Page 3 holds OTP bits (%1) and no capability container: NDEF "
                                  "cannot be written to this card. Nothing was written.")
                       .arg(HexText({pageThree, pageThree + PageSize})));
            return;
        }
        const std::vector<std::uint8_t> blank = BlankCapabilityContainer(
            static_cast<std::size_t>(kind->userEnd - NdefFirstPage) * PageSize);
        if (!Confirm(QStringLiteral("The card has no capability container. NDEF needs one in page "
                                    "3: %1. Page 3 is one-way (its bits can never be cleared). "
                                    "Write it?")
                         .arg(HexText(blank)))) {
            AppendLog(QStringLiteral("  <- cancelled\r\n"));
            return;
        }
        std::copy(blank.begin(), blank.end(), image.begin() + 3 * PageSize);
        cc = ReadCapabilityContainer(blank.data());
        newContainer = true;
    }

    const NdefImage ndef =
        uri ? BuildUriImage(cc, content)
            : BuildTextImage(cc, content, Text_NdefLanguage->text().toStdString());
    switch (ndef.error) {
    case NdefWriteOk:
        break;
    case NdefWriteReadOnly:
        Inform(QStringLiteral("The capability container says the tag is read-only (write access "
                              "%1). Nothing was written.")
                   .arg(cc.writeAccess));
        return;
    case NdefWriteDoesNotFit:
        Inform(QStringLiteral("The record does not fit the card's data area of %1 bytes. Nothing "
                              "was written.")
                   .arg(cc.dataAreaSize));
        return;
    case NdefWriteBadLanguage:
        Inform(
            QStringLiteral("The language code must be 1 to 63 characters. Nothing was written."));
        return;
    default:
        Inform(QStringLiteral("The card is not formatted for NDEF. Nothing was written."));
        return;
    }
    const int pages = static_cast<int>(ndef.bytes.size()) / PageSize;
    if (NdefFirstPage + pages > card->pages) {
        Inform(QStringLiteral("The record does not fit the card. Nothing was written."));
        return;
    }
    std::copy(ndef.bytes.begin(), ndef.bytes.end(), image.begin() + NdefFirstPage * PageSize);

    const int first = newContainer ? 3 : NdefFirstPage;
    const WritePlan plan =
        PlanPagesWrite(image, card->memory, first, NdefFirstPage + pages - first);
    if (const std::vector<int> locked = plan.Skipped(SkipReason::Locked); !locked.empty()) {
        Inform(QStringLiteral("%1 %2 locked: the record cannot be written. Nothing was written.")
                   .arg(locked.size() == 1 ? QStringLiteral("Page %1").arg(locked[0])
                                           : QStringLiteral("Pages %1")
                                                 .arg(QString::fromStdString(PageListText(locked))),
                        locked.size() == 1 ? QStringLiteral("is") : QStringLiteral("are")));
        return;
    }
    if (plan.pages.empty()) {
        AppendLog(QStringLiteral("  <- the card holds this record already\r\n"));
        Inform(QStringLiteral("The card holds this record already: nothing to write."));
        return;
    }
    if (!Confirm(QStringLiteral("Write the %1 record \"%2\" to pages %3 of the card %4? What the "
                                "pages hold now is lost.")
                     .arg(uri ? QStringLiteral("URI") : QStringLiteral("Text"),
                          Text_NdefContent->text(),
                          QString::fromStdString(PageListText(plan.PageNumbers())),
                          HexText(card->uid)))) {
        AppendLog(QStringLiteral("  <- cancelled\r\n"));
        return;
    }
    WritePlanned(plan, card->uid);
}
