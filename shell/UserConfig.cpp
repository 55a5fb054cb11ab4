#include "shell/UserConfig.h"

#include <QStandardPaths>

QString UserConfigPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/orvanta/orvanta.conf");
}

std::unique_ptr<QSettings> OpenUserConfig()
{
    return std::make_unique<QSettings>(UserConfigPath(), QSettings::IniFormat);
}
