#include "shell/FileDialogs.h"

#include "shell/MessageBoxes.h"
#include "shell/UserConfig.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
QString FolderSetting(const FileAction& action)
{
    return QStringLiteral("folders/") + QLatin1String(action.folderKey);
}

FileDialogRequest RequestFor(const FileAction& action)
{
    FileDialogRequest request;
    request.title = action.title;
    request.filter = action.filter;
    request.suffix = action.suffix;
    request.confirmReplace = action.confirmReplace;
    request.folder = RememberedFolder(action);
    return request;
}

// A file that exists was picked, not typed: it is taken as it is.
QString WithSuffix(const QString& path, const QString& suffix)
{
    const QFileInfo file(path);
    if (suffix.isEmpty() || !file.suffix().isEmpty() || file.exists() || file.isSymLink())
        return path;
    return path.endsWith(QLatin1Char('.')) ? path + suffix : path + QLatin1Char('.') + suffix;
}

// Made when asked for, so that they are in the language of the moment.
QString AllFiles()
{
    return QStringLiteral(";;") + QCoreApplication::translate("FileActions", "All files (*)");
}
QString TextFiles()
{
    return QCoreApplication::translate("FileActions", "Text files (*.txt)") + AllFiles();
}
} // namespace

namespace FileActions {
FileAction TerminalLogToFile()
{
    return {"terminal-log", QCoreApplication::translate("FileActions", "Log to File"),
            QCoreApplication::translate("FileActions", "Log files (*.log);;Text files (*.txt)")
                + AllFiles(),
            QStringLiteral("log"), false};
}
FileAction SaveLogAs()
{
    return {"log", QCoreApplication::translate("FileActions", "Save Log As"), TextFiles(),
            QStringLiteral("txt")};
}
FileAction ExportHistory()
{
    return {"history", QCoreApplication::translate("FileActions", "Export History"),
            QCoreApplication::translate("FileActions", "CSV files (*.csv)") + AllFiles(),
            QStringLiteral("csv")};
}
FileAction BackUpEeprom()
{
    return {"eeprom", QCoreApplication::translate("FileActions", "Back Up to File"),
            QCoreApplication::translate("FileActions", "EEPROM images (*.bin)") + AllFiles(),
            QStringLiteral("bin")};
}
FileAction RestoreEeprom()
{
    FileAction action = BackUpEeprom();
    action.title = QCoreApplication::translate("FileActions", "Restore from File");
    return action;
}
FileAction ExportCardList()
{
    return {"card-list", QCoreApplication::translate("FileActions", "Export Card List"),
            TextFiles(), QStringLiteral("txt")};
}
FileAction ImportCardList()
{
    FileAction action = ExportCardList();
    action.title = QCoreApplication::translate("FileActions", "Import Card List");
    return action;
}
FileAction Dumps()
{
    return {"dump", QString(), QString(), QString()};
}
} // namespace FileActions

QString RememberedFolder(const FileAction& action)
{
    return OpenUserConfig()->value(FolderSetting(action)).toString();
}

void RememberFolder(const FileAction& action, const QString& path)
{
    OpenUserConfig()->setValue(FolderSetting(action), QFileInfo(path).absolutePath());
}

QString NameByTime(const QString& stem, const QDateTime& time, const QString& suffix)
{
    return stem + QLatin1Char('-') + time.toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))
           + QLatin1Char('.') + suffix;
}

QString ChooseFileToSave(MessageBoxes& messages, QWidget* parent, const FileAction& action,
                         const QString& proposedName)
{
    FileDialogRequest request = RequestFor(action);
    request.proposedName = proposedName;
    const QString chosen = messages.ChooseFileToSave(parent, request);
    if (chosen.isEmpty())
        return chosen;
    const QString path = WithSuffix(chosen, action.suffix);
    RememberFolder(action, path);
    return path;
}

QString ChooseFileToOpen(MessageBoxes& messages, QWidget* parent, const FileAction& action)
{
    const QString path = messages.ChooseFileToOpen(parent, RequestFor(action));
    if (!path.isEmpty())
        RememberFolder(action, path);
    return path;
}
