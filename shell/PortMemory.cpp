#include "shell/PortMemory.h"

#include "shell/UserConfig.h"

namespace {
constexpr char Key[] = "port/name";
}

QString RememberedPort()
{
    return OpenUserConfig()->value(QLatin1String(Key)).toString();
}

void RememberPort(const QString& port, bool stable)
{
    const auto config = OpenUserConfig();
    if (stable && !port.isEmpty())
        config->setValue(QLatin1String(Key), port);
    else
        config->remove(QLatin1String(Key));
    config->sync();
}
