// The "Configuration" menu: the whole EEPROM to and from an image file, and
// the UID list to and from a text file.
#include "access/Form_Access_Control.h"

#include "readerconfig/CardListFile.h"
#include "readerconfig/EepromTransfer.h"
#include "shell/FileDialogs.h"
#include "shell/MessageBoxes.h"
#include "shell/Workbench.h"
#include "shell/widgets/WaitCursor.h"

#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSaveFile>

namespace {

QAction* NewEntry(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

// Writes the bytes whole or not at all; the reason when it fails.
QString SaveWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return {};
    return file.errorString();
}

QByteArray AsBytes(const ByteBuffer& buffer)
{
    return QByteArray(reinterpret_cast<const char*>(buffer.data()),
                      static_cast<qsizetype>(buffer.size()));
}
} // namespace

void Form_Access_Control::CreateConfigurationMenu()
{
    mnu_Configuration = new QMenu(QStringLiteral("Configuration"), this);
    mnu_Configuration->setObjectName(QStringLiteral("mnu_Configuration"));
    mnu_Configuration->menuAction()->setObjectName(QStringLiteral("mnu_Configuration"));
    connect(NewEntry(mnu_Configuration, "mnu_BackUpToFile", QStringLiteral("Back Up to File...")),
            &QAction::triggered, this, &Form_Access_Control::BackUpToFile);
    connect(
        NewEntry(mnu_Configuration, "mnu_RestoreFromFile", QStringLiteral("Restore from File...")),
        &QAction::triggered, this, &Form_Access_Control::RestoreFromFile);
    mnu_Configuration->addSeparator();
    connect(
        NewEntry(mnu_Configuration, "mnu_ExportCardList", QStringLiteral("Export Card List...")),
        &QAction::triggered, this, &Form_Access_Control::ExportCardList);
    connect(
        NewEntry(mnu_Configuration, "mnu_ImportCardList", QStringLiteral("Import Card List...")),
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
        Tell(QStringLiteral("Reading the EEPROM failed at address %1; nothing was saved.")
                 .arg(read.failedAt));
        return;
    }
    const QString failure = SaveWhole(path, AsBytes(read.image));
    if (!failure.isEmpty())
        Tell(QStringLiteral("Saving the backup failed: ") + failure);
}

void Form_Access_Control::RestoreFromFile()
{
    MessageBoxes& messages = workbench_.Messages();
    const QString path = ChooseFileToOpen(messages, this, FileActions::RestoreEeprom());
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Tell(QStringLiteral("Opening the backup failed: ") + file.errorString());
        return;
    }
    const QByteArray bytes = file.read(EepromSize + 1);
    if (bytes.size() != EepromSize) {
        Tell(QStringLiteral("The file holds %1 bytes, a backup %2; nothing was written.")
                 .arg(bytes.size())
                 .arg(EepromSize));
        return;
    }
    const ByteBuffer wanted(bytes.begin(), bytes.end());
    const auto showProgress = [this](int percent) { ProgressBar_LPC_EE_RDWR->setValue(percent); };

    const EepromTransfer current = [&] {
        WaitCursor wait;
        return ReadEeprom(workbench_.Reader(), showProgress);
    }();
    if (!current.ok) {
        Tell(QStringLiteral("Reading the EEPROM failed at address %1; nothing was written.")
                 .arg(current.failedAt));
        return;
    }
    const int differing = CountDifferences(current.image, wanted);
    if (differing == 0) {
        Tell(QStringLiteral("The reader already holds this backup."));
        return;
    }
    if (!messages.ConfirmWarning(
            this, MessageBoxes::ApplicationTitle(),
            QStringLiteral("%1 of the %2 bytes differ from the reader's contents. Write them?")
                .arg(differing)
                .arg(EepromSize)))
        return;

    const EepromTransfer write = [&] {
        WaitCursor wait;
        return WriteEepromDifferences(workbench_.Reader(), current.image, wanted, showProgress);
    }();
    if (!write.ok) {
        Tell(QStringLiteral("Writing address %1 failed; the restore stopped there and left the "
                            "rest as it was.")
                 .arg(write.failedAt));
        return;
    }
    ReadConfigData();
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
        Tell(QStringLiteral("Exporting the card list failed: ") + failure);
}

void Form_Access_Control::ImportCardList()
{
    if (RefuseIncompleteList())
        return;
    const QString path =
        ChooseFileToOpen(workbench_.Messages(), this, FileActions::ImportCardList());
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Tell(QStringLiteral("Opening the card list failed: ") + file.errorString());
        return;
    }
    const CardListParse parse = ParseCardList(QString::fromLatin1(file.readAll()));
    if (!parse.ok) {
        Tell(QStringLiteral("Line %1 of the card list: %2; nothing was imported.")
                 .arg(parse.line)
                 .arg(parse.error));
        return;
    }
    for (std::size_t slot = 0; slot < parse.boxes.size(); ++slot)
        Text_Access_Ctrl_UID[slot]->setText(parse.boxes[slot]);
    WriteUIDList();
}
