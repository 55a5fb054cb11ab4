#include "app/DisplayCheck.h"

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>
#include <unistd.h>

namespace {

constexpr char Hint[] = "to run without a display, set QT_QPA_PLATFORM=offscreen";

// Platforms that need an X server (xcb) or a Wayland compositor. The others
// (offscreen, minimal, vnc, eglfs, linuxfb ...) need neither.
bool NeedsWindowSystem(const QString& platform)
{
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

QString Line(const QString& what)
{
    return QStringLiteral("orvanta: %1; %2").arg(what, QLatin1String(Hint));
}

struct HeldMessages {
    QtMessageHandler previous = nullptr;
    QString failureLine;
    struct Message {
        QtMsgType type;
        QByteArray category;
        QString text;
    };
    QList<Message> messages;
};
HeldMessages* held = nullptr;

// Holds the platform plugin's messages back until the start has succeeded;
// its fatal message ends the program with the one line.
void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        const QByteArray line = held->failureLine.toLocal8Bit() + '\n';
        (void)!::write(STDERR_FILENO, line.constData(), static_cast<std::size_t>(line.size()));
        ::_exit(NoDisplayExitStatus);
    }
    held->messages.append({type, QByteArray(context.category), text});
}

} // namespace

DisplayEnvironment DisplayEnvironment::FromProcess()
{
    return {qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
            qEnvironmentVariable("WAYLAND_DISPLAY")};
}

QString MissingDisplay(const DisplayEnvironment& environment)
{
    const QStringList platforms = environment.platform.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (platforms.isEmpty()) {
        if (environment.display.isEmpty() && environment.waylandDisplay.isEmpty())
            return Line(QStringLiteral("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"));
        return {};
    }
    // Qt tries each platform of the list in turn. Only xcb is known to need
    // a variable; Wayland has a default socket name.
    for (const QString& platform : platforms) {
        const QString name = platform.section(QLatin1Char(':'), 0, 0).trimmed();
        if (name != QLatin1String("xcb") || !environment.display.isEmpty())
            return {};
    }
    return Line(QStringLiteral("no X display (DISPLAY is not set)"));
}

QString PlatformFailure(const DisplayEnvironment& environment)
{
    if (!environment.platform.isEmpty() && !NeedsWindowSystem(environment.platform))
        return Line(
            QStringLiteral("the Qt platform \"%1\" could not start").arg(environment.platform));
    if (!environment.display.isEmpty())
        return Line(QStringLiteral("cannot connect to display \"%1\"").arg(environment.display));
    if (!environment.waylandDisplay.isEmpty())
        return Line(QStringLiteral("cannot connect to Wayland display \"%1\"")
                        .arg(environment.waylandDisplay));
    return Line(QStringLiteral("cannot open a display"));
}

PlatformFailureGuard::PlatformFailureGuard(const DisplayEnvironment& environment)
{
    held = new HeldMessages;
    held->failureLine = PlatformFailure(environment);
    held->previous = qInstallMessageHandler(HoldMessage);
}

PlatformFailureGuard::~PlatformFailureGuard()
{
    qInstallMessageHandler(held->previous);
    HeldMessages* const messages = held;
    held = nullptr;
    for (const HeldMessages::Message& message : messages->messages) {
        QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    delete messages;
}
