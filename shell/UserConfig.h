// What the workbench remembers for the user beyond the six check marks of
// "Orvanta.ini" (the port chosen last, the folder of each file action): one
// INI file in the user's XDG config folder ($XDG_CONFIG_HOME/orvanta/orvanta.conf,
// ~/.config/orvanta/orvanta.conf by default), never the working folder, so
// the settings file stays as it is. Each user of it keeps its own group
// ([port], [folders]).
//
// The file is read and saved through the file layer as every file the user
// names is (files/UserFile.h): a link of another user, a FIFO, a device
// node or a file larger than MaxUserConfigBytes is never opened or
// replaced; such a file reads as empty, and a save says why it failed. The
// format is the INI files QSettings writes: "[group]" lines, then
// "key=value" lines, a value in double quotes when it has to be, with
// backslash escapes.
#pragma once

#include "files/UserFile.h"

#include <QString>
#include <map>

// The file's path.
QString UserConfigPath();

// The file's size that is read at most: far more than the few lines it holds.
inline constexpr std::size_t MaxUserConfigBytes = 64 * 1024;

class UserConfig {
public:
    // The file as it is now; an unusable one reads as empty (see LoadResult).
    static UserConfig Load();

    // "group/key"; an empty string for a key the file does not hold.
    QString Value(const QString& key) const;
    void SetValue(const QString& key, const QString& value);
    void Remove(const QString& key);

    // The file layer's result of the read (FileOk also for no file yet),
    // and what it found for the message.
    int LoadResult() const { return loadResult_; }
    const FileFacts& LoadFacts() const { return loadFacts_; }
    // Saves every key, making the config folder when it is missing: the
    // file layer's result (FileOk, a refusal, an errno value). A file that
    // could not be read is not replaced: its read's result.
    int Save(FileFacts* facts = nullptr) const;

    // The INI text of the keys, and the keys of an INI text.
    QByteArray Text() const;
    static UserConfig FromText(const QByteArray& text);

private:
    std::map<QString, QString> values_; // "group/key" -> value
    int loadResult_ = 0;
    FileFacts loadFacts_;
};
