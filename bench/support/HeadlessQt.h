#pragma once

#include <QByteArray>
#include <QtGlobal>

// Benchmarks run without a display unless the caller chose a platform.
inline void DefaultToOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
