#include "readerconfig/ReaderConfigText.h"

#include "readerconfig/EepromTransfer.h"

#include <QCoreApplication>

// The translation context of every text here.
#define TR(text) QCoreApplication::translate("ReaderConfigText", text)

namespace ReaderConfigText {

QString Enrolled(const Enrolment& enrolment)
{
    switch (enrolment.result) {
    case EnrolmentResult::Added:
        return TR("Added to the reader's UID list: %1, already listed: %2.")
            .arg(enrolment.added)
            .arg(enrolment.alreadyListed);
    case EnrolmentResult::NoCard:
        return TR("Please present a card!");
    case EnrolmentResult::ListIncomplete:
        return TR("The card list could not be read completely. Nothing was added.");
    case EnrolmentResult::ListFull:
        return TR("All %1 slots of the card list are taken: remove a card first.")
            .arg(ConfigImage::SlotCount);
    case EnrolmentResult::WriteFailed:
        return TR("Writing the UID list to the reader failed.");
    }
    return {};
}

QString Cards(int count)
{
    return count == 1 ? TR("1 card") : TR("%1 cards").arg(count);
}

QString CardListRefused(const CardListParse& parse)
{
    const QString where = parse.column > 0
                              ? TR("Line %1, column %2").arg(parse.line).arg(parse.column)
                              : TR("Line %1").arg(parse.line);
    return TR("%1 of the card list: %2; nothing was imported.").arg(where, parse.error);
}

QString ImportQuestion(int removed, bool blankList)
{
    return (blankList ? TR("The card list is empty. Importing it removes %1 from the reader. "
                           "Import it?")
                      : TR("Importing this card list removes %1 from the reader. Import it?"))
        .arg(Cards(removed));
}

QString BackupReadFailed(int address)
{
    return TR("Reading the EEPROM failed at address %1; nothing was saved.").arg(address);
}

QString BackupSaved(const QString& file)
{
    return TR("The reader's %1 EEPROM bytes were saved to %2.").arg(EepromSize).arg(file);
}

QString RestoreRefused(const RestorePlan& plan)
{
    switch (plan.refusal) {
    case RestoreRefusal::WrongSize:
        return TR("The file holds %1 bytes, a backup %2; nothing was written.")
            .arg(plan.fileSize)
            .arg(EepromSize);
    case RestoreRefusal::ReadFailed:
        return TR("Reading the EEPROM failed at address %1; nothing was written.")
            .arg(plan.failedAt);
    case RestoreRefusal::NothingToWrite:
        return TR("The reader already holds this backup.");
    case RestoreRefusal::None:
        break;
    }
    return {};
}

QString RestoreQuestion(int differing)
{
    return TR("%1 of the %2 bytes differ from the reader's contents. Write them?")
        .arg(differing)
        .arg(EepromSize);
}

QString RestoreFileChanged()
{
    return TR("The backup file changed after it was chosen; nothing was written.");
}

QString RestoreWriteFailed(int address)
{
    return TR("Writing address %1 failed; the restore stopped there and left the rest as it "
              "was.")
        .arg(address);
}

QString Restored(int written, const QString& file)
{
    return TR("%1 bytes of %2 were written to the reader's EEPROM; every one was read back.")
        .arg(written)
        .arg(file);
}

QString DisplayLineRefused(const DisplayLineBytes& line)
{
    if (line.markFirst)
        return TR("A display line cannot begin with \"%1\": the reader takes its code for the "
                  "mark of its own text.")
            .arg(line.refused);
    return TR("The reader's display cannot show \"%1\" (character %2).")
        .arg(line.refused)
        .arg(line.refusedAt + 1);
}

} // namespace ReaderConfigText

#undef TR
