// What the workbench remembers for the user beyond the six check marks of
// "Orvanta.ini" (the port chosen last, the folder of each file action): one
// INI file in the user's XDG config folder ($XDG_CONFIG_HOME/orvanta/orvanta.conf,
// ~/.config/orvanta/orvanta.conf by default), never the working folder, so
// the settings file stays as it is. Each user of it keeps its own group
// ([port], [folders]).
#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// The file's path.
QString UserConfigPath();

// The file, opened for reading and writing through QSettings (INI format).
std::unique_ptr<QSettings> OpenUserConfig();
