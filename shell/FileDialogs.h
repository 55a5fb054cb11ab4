// The file dialogs of the windows' file actions, through the message-box
// seam: each action has its name filter and the suffix a name typed without
// one gets, opens in the folder of the file last chosen for it (kept in the
// user's config file, group [folders], one key per action; an action that
// saves and the one that reads the same files back share a key), and a save
// proposes a name.
#pragma once

#include <QDateTime>
#include <QString>

class MessageBoxes;
class QWidget;

struct FileAction {
    const char* folderKey; // the key in [folders]
    QString title;         // the dialog's title
    QString filter;        // e.g. "CSV files (*.csv);;All files (*)"
    QString suffix;        // without the dot; added to a name that has none
    bool confirmReplace = true;
};

// The actions, with the window each belongs to.
namespace FileActions {
FileAction TerminalLogToFile(); // "Log to File": appends, never asks to replace
FileAction SaveLogAs();
FileAction ExportHistory();
FileAction BackUpEeprom();
FileAction RestoreEeprom();
FileAction ExportCardList();
FileAction ImportCardList();
FileAction Dumps(); // Card Memory's "Save Dump..." and "Load Dump..." (their own filters)
} // namespace FileActions

// The folder of the file last chosen for action (empty: none yet), and the
// chosen path's folder made that folder: for dialogs that choose their
// files themselves.
QString RememberedFolder(const FileAction& action);
void RememberFolder(const FileAction& action, const QString& path);

// "stem-YYYYMMDD-HHMMSS.suffix": the name a save proposes for a file of
// the moment, in local time.
QString NameByTime(const QString& stem, const QDateTime& time, const QString& suffix);

// The chosen path, the action's suffix added where the file name has no
// suffix of its own and names no file that exists; empty when the user
// cancelled. A chosen path's folder
// becomes the action's folder.
QString ChooseFileToSave(MessageBoxes& messages, QWidget* parent, const FileAction& action,
                         const QString& proposedName);
QString ChooseFileToOpen(MessageBoxes& messages, QWidget* parent, const FileAction& action);
