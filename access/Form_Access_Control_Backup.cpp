// The "Configuration" menu: the whole EEPROM to and from an image file, and
// the UID list to and from a text file.
#include "access/Form_Access_Control.h"

#include "readerconfig/CardListFile.h"
#include "readerconfig/CardListImport.h"
#include "readerconfig/EepromRestore.h"
#include "readerconfig/EepromTransfer.h"
#include "readerconfig/ReaderConfigText.h"
#include "shell/FileDialogs.h"
#include "shell/MessageBoxes.h"
#include "shell/QtUserFile.h"
#include "shell/Workbench.h"
#include "shell/widgets/WaitCursor.h"

#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <optional>

namespace {

QAction* NewEntry(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

// Saves the bytes through the file layer; the reason when it fails.
QString SaveWhole(const QString& path, const QByteArray& bytes)
{
    QString why;
    SaveUserFile(path, bytes, why);
    return why;
}

// A backup file's bytes (at most a backup's) and its whole size, or nothing
// and why not.
struct BackupFile {
    QByteArray bytes;
    std::uint64_t size = 0;
};
std::optional<BackupFile> ReadBackup(const QString& path, QString& failure)
{
    BackupFile file;
    QString why;
    FileFacts facts;
    const int result = ReadUserFile(path, EepromSize, file.bytes, why, &facts);
    if (result != FileOk && result != FileTooLarge) {
        failure = Form_Access_Control::tr("Opening the backup failed: ") + why;
        return std::nullopt;
    }
    file.size = result == FileTooLarge ? facts.size : static_cast<std::uint64_t>(file.bytes.size());
    return file;
}

ByteView AsView(const QByteArray& bytes)
{
    return ByteView(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                    static_cast<std::size_t>(bytes.size()));
}

QByteArray AsBytes(const ByteBuffer& buffer)
{
    return QByteArray(reinterpret_cast<const char*>(buffer.data()),
                      static_cast<qsizetype>(buffer.size()));
}
} // namespace

void Form_Access_Control::CreateConfigurationMenu()
{
    mnu_Configuration = new QMenu(tr("Configuration"), this);
    mnu_Configuration->setObjectName(QStringLiteral("mnu_Configuration"));
    mnu_Configuration->menuAction()->setObjectName(QStringLiteral("mnu_Configuration"));
    connect(NewEntry(mnu_Configuration, "mnu_BackUpToFile", tr("Back Up to File...")),
            &QAction::triggered, this, &Form_Access_Control::BackUpToFile);
    connect(NewEntry(mnu_Configuration, "mnu_RestoreFromFile", tr("Restore from File...")),
            &QAction::triggered, this, &Form_Access_Control::RestoreFromFile);
    mnu_Configuration->addSeparator();
    connect(NewEntry(mnu_Configuration, "mnu_ExportCardList", tr("Export Card List...")),
            &QAction::triggered, this, &Form_Access_Control::ExportCardList);
    connect(NewEntry(mnu_Configuration, "mnu_ImportCardList", tr("Import Card List...")),
            &QAction::triggered, this, &Form_Access_Control::ImportCardList);
    workbench_.OfferWindowMenu(mnu_Configuration);
}

void Form_Access_Control::Tell(const QString& text)
{
    workbench_.Messages().Inform(this, MessageBoxes::ApplicationTitle(), text);
}

void Form_Access_Control::BackUpToFile()
{
    const QString path =
        ChooseFileToSave(workbench_.Messages(), this, FileActions::BackUpEeprom(),
                         NameByTime(QStringLiteral("reader-eeprom"), QDateTime::currentDateTime(),
                                    QStringLiteral("bin")));
    if (path.isEmpty())
        return;
    const EepromTransfer read = [this] {
        WaitCursor wait;
        return ReadEeprom(workbench_.Reader(),
                          [this](int percent) { ProgressBar_LPC_EE_RDWR->setValue(percent); });
    }();
    if (!read.ok) {
        Tell(ReaderConfigText::BackupReadFailed(read.failedAt));
        return;
    }
    const QString failure = SaveWhole(path, AsBytes(read.image));
    Tell(failure.isEmpty() ? ReaderConfigText::BackupSaved(QDir::toNativeSeparators(path))
                           : tr("Saving the backup failed: ") + failure);
}

void Form_Access_Control::RestoreFromFile()
{
    MessageBoxes& messages = workbench_.Messages();
    const QString path = ChooseFileToOpen(messages, this, FileActions::RestoreEeprom());
    if (path.isEmpty())
        return;
    QString failure;
    const std::optional<BackupFile> file = ReadBackup(path, failure);
    if (!file) {
        Tell(failure);
        return;
    }
    const auto showProgress = [this](int percent) { ProgressBar_LPC_EE_RDWR->setValue(percent); };
    const RestorePlan plan = [&] {
        WaitCursor wait;
        return PlanEepromRestore(workbench_.Reader(), file->size, AsView(file->bytes),
                                 showProgress);
    }();
    if (plan.refusal != RestoreRefusal::None) {
        Tell(ReaderConfigText::RestoreRefused(plan));
        return;
    }
    if (!messages.ConfirmWarning(this, MessageBoxes::ApplicationTitle(),
                                 ReaderConfigText::RestoreQuestion(plan.differing)))
        return;
    // The file is read again at the last moment: what is written is what
    // the file holds now, and what the user agreed to.
    QByteArray again;
    QString why;
    if (ReadUserFile(path, EepromSize, again, why) != FileOk || again != file->bytes) {
        Tell(ReaderConfigText::RestoreFileChanged());
        return;
    }

    const EepromTransfer write = [&] {
        WaitCursor wait;
        return RunEepromRestore(workbench_.Reader(), plan, showProgress);
    }();
    if (!write.ok) {
        Tell(ReaderConfigText::RestoreWriteFailed(write.failedAt));
        return;
    }
    ReadConfigData();
    Tell(ReaderConfigText::Restored(write.written, QDir::toNativeSeparators(path)));
}

void Form_Access_Control::ExportCardList()
{
    if (RefuseIncompleteList())
        return;
    const QString path =
        ChooseFileToSave(workbench_.Messages(), this, FileActions::ExportCardList(),
                         NameByTime(QStringLiteral("card-list"), QDateTime::currentDateTime(),
                                    QStringLiteral("txt")));
    if (path.isEmpty())
        return;
    SlotTexts boxes;
    for (std::size_t slot = 0; slot < boxes.size(); ++slot)
        boxes[slot] = Text_Access_Ctrl_UID[slot]->text();
    const QString failure = SaveWhole(path, CardListText(boxes).toLatin1());
    if (!failure.isEmpty())
        Tell(tr("Exporting the card list failed: ") + failure);
}

void Form_Access_Control::ImportCardList()
{
    if (RefuseIncompleteList())
        return;
    MessageBoxes& messages = workbench_.Messages();
    const QString path = ChooseFileToOpen(messages, this, FileActions::ImportCardList());
    if (path.isEmpty())
        return;
    QByteArray bytes;
    QString why;
    if (ReadUserFile(path, MaxCardListBytes, bytes, why) != FileOk) {
        Tell(tr("Opening the card list failed: ") + why);
        return;
    }
    SlotTexts now;
    for (std::size_t slot = 0; slot < now.size(); ++slot)
        now[slot] = Text_Access_Ctrl_UID[slot]->text();
    const CardListImport import = PlanCardListImport(now, bytes);
    if (!import.parse.ok) {
        Tell(ReaderConfigText::CardListRefused(import.parse));
        return;
    }
    if (import.AsksFirst()
        && !messages.ConfirmWarning(this, MessageBoxes::ApplicationTitle(),
                                    ReaderConfigText::ImportQuestion(import.removed, import.blank)))
        return;
    for (std::size_t slot = 0; slot < import.boxes.size(); ++slot)
        Text_Access_Ctrl_UID[slot]->setText(import.boxes[slot]);
    WriteUIDList();
}
