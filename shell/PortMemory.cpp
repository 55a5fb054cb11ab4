#include "shell/PortMemory.h"

#include "shell/UserConfig.h"

namespace {
const QString Key = QStringLiteral("port/name");
}

QString RememberedPort()
{
    return UserConfig::Load().Value(Key);
}

int RememberPort(const QString& port, bool stable, FileFacts* facts)
{
    UserConfig config = UserConfig::Load();
    if (stable && !port.isEmpty())
        config.SetValue(Key, port);
    else
        config.Remove(Key);
    return config.Save(facts);
}
