#include "readerconfig/ReaderConfigText.h"

#include "readerconfig/EepromTransfer.h"

#include <QCoreApplication>

namespace ReaderConfigText {

QString Enrolled(const Enrolment& enrolment)
{
    switch (enrolment.result) {
    case EnrolmentResult::Added:
        return QCoreApplication::translate(
                   "ReaderConfigText", "Added to the reader's UID list: %1, already listed: %2.")
            .arg(enrolment.added)
            .arg(enrolment.alreadyListed);
    case EnrolmentResult::NoCard:
        return QCoreApplication::translate("ReaderConfigText", "Please present a card!");
    case EnrolmentResult::ListIncomplete:
        return QCoreApplication::translate(
            "ReaderConfigText", "The card list could not be read completely. Nothing was added.");
    case EnrolmentResult::ListFull:
        return QCoreApplication::translate(
                   "ReaderConfigText",
                   "All %1 slots of the card list are taken: remove a card first.")
            .arg(ConfigImage::SlotCount);
    case EnrolmentResult::WriteFailed:
        return QCoreApplication::translate("ReaderConfigText",
                                           "Writing the UID list to the reader failed.");
    }
    return {};
}

QString Cards(int count)
{
    return count == 1 ? QCoreApplication::translate("ReaderConfigText", "1 card")
                      : QCoreApplication::translate("ReaderConfigText", "%1 cards").arg(count);
}

QString CardListRefused(const CardListParse& parse)
{
    const QString where =
        parse.column > 0
            ? QCoreApplication::translate("ReaderConfigText", "Line %1, column %2")
                  .arg(parse.line)
                  .arg(parse.column)
            : QCoreApplication::translate("ReaderConfigText", "Line %1").arg(parse.line);
    return QCoreApplication::translate("ReaderConfigText",
                                       "%1 of the card list: %2; nothing was imported.")
        .arg(where, parse.error);
}

QString ImportQuestion(int removed, bool blankList)
{
    return (blankList ? QCoreApplication::translate(
                "ReaderConfigText",
                "The card list is empty. Importing it removes %1 from the reader. "
                "Import it?")
                      : QCoreApplication::translate(
                          "ReaderConfigText",
                          "Importing this card list removes %1 from the reader. Import it?"))
        .arg(Cards(removed));
}

QString BackupReadFailed(int address)
{
    return QCoreApplication::translate(
               "ReaderConfigText", "Reading the EEPROM failed at address %1; nothing was saved.")
        .arg(address);
}

QString BackupSaved(const QString& file)
{
    return QCoreApplication::translate("ReaderConfigText",
                                       "The reader's %1 EEPROM bytes were saved to %2.")
        .arg(EepromSize)
        .arg(file);
}

QString RestoreRefused(const RestorePlan& plan)
{
    switch (plan.refusal) {
    case RestoreRefusal::WrongSize:
        return QCoreApplication::translate(
                   "ReaderConfigText", "The file holds %1 bytes, a backup %2; nothing was written.")
            .arg(plan.fileSize)
            .arg(EepromSize);
    case RestoreRefusal::ReadFailed:
        return QCoreApplication::translate(
                   "ReaderConfigText",
                   "Reading the EEPROM failed at address %1; nothing was written.")
            .arg(plan.failedAt);
    case RestoreRefusal::NothingToWrite:
        return QCoreApplication::translate("ReaderConfigText",
                                           "The reader already holds this backup.");
    case RestoreRefusal::None:
        break;
    }
    return {};
}

QString RestoreQuestion(int differing)
{
    return QCoreApplication::translate(
               "ReaderConfigText",
               "%1 of the %2 bytes differ from the reader's contents. Write them? What "
               "they hold now is lost.")
        .arg(differing)
        .arg(EepromSize);
}

QString RestoreFileChanged()
{
    return QCoreApplication::translate(
        "ReaderConfigText", "The backup file changed after it was chosen; nothing was written.");
}

QString RestoreWriteFailed(int address)
{
    return QCoreApplication::translate(
               "ReaderConfigText",
               "Writing address %1 failed; the restore stopped there and left the rest as it "
               "was.")
        .arg(address);
}

QString Restored(int written, const QString& file)
{
    return QCoreApplication::translate(
               "ReaderConfigText",
               "%1 bytes of %2 were written to the reader's EEPROM; every one was read back.")
        .arg(written)
        .arg(file);
}

QString DisplayLineRefused(const DisplayLineBytes& line)
{
    if (line.markFirst)
        return QCoreApplication::translate(
                   "ReaderConfigText",
                   "A display line cannot begin with \"%1\": the reader takes its code for the "
                   "mark of its own text.")
            .arg(line.refused);
    return QCoreApplication::translate("ReaderConfigText",
                                       "The reader's display cannot show \"%1\" (character %2).")
        .arg(line.refused)
        .arg(line.refusedAt + 1);
}

} // namespace ReaderConfigText
