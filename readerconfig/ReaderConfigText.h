#pragma once

// What the windows and the command line say about the reader's
// configuration: enrolment, the card list import, the EEPROM backup and
// restore, the display lines. One wording for both front ends, translated
// with Qt Core (context "ReaderConfigText"). The contract's own texts stay
// with the windows that show them.

#include "readerconfig/CardEnrolment.h"
#include "readerconfig/CardListFile.h"
#include "readerconfig/DisplayCharacters.h"
#include "readerconfig/EepromRestore.h"

#include <QString>

namespace ReaderConfigText {

// Enrolment from the Show Cards history and the command line.
QString Enrolled(const Enrolment& enrolment);

// "1 card", "%1 cards".
QString Cards(int count);

// Why a card list file is refused, naming its line and column.
QString CardListRefused(const CardListParse& parse);
// The question before an import that takes cards off the reader.
QString ImportQuestion(int removed, bool blankList);

// The EEPROM backup and restore.
QString BackupReadFailed(int address);
QString BackupSaved(const QString& file);
// Why the plan refuses (plan.refusal is not None).
QString RestoreRefused(const RestorePlan& plan);
QString RestoreQuestion(int differing);
QString RestoreFileChanged();
QString RestoreWriteFailed(int address);
QString Restored(int written, const QString& file);

// A display line the display cannot show.
QString DisplayLineRefused(const DisplayLineBytes& line);

} // namespace ReaderConfigText
