// orvanta: the workbench program.
//
// The reader port: --port PATH, else ORVANTA_PORT, else the port chosen last
// ("Choose Port...", remembered in the user's config file); "sim" selects the
// in-process simulated board, any other name a serial port (or a
// pseudo-terminal path), and without any of them device 0 is the one FTDI
// serial port. Qt's own options (-style, -platform, -reverse ...) are set
// apart first (QtOptions.h); ours are read before the application object
// exists (CommandLine.h), so --help and --version need no display, and so is
// the display checked (DisplayCheck.h). Once Qt has taken its options from
// argv, what it left is parsed again for the run.
// SIGTERM, SIGINT and SIGHUP close the main window as "Exit" does. The
// windows speak the user's language where a translation is built in
// (Translations.h).

#include "ProgramVersion.h"
#include "access/Form_Access_Control.h"
#include "app/CloseFromMainLoop.h"
#include "app/CommandLine.h"
#include "app/DisplayCheck.h"
#include "app/QtOptions.h"
#include "app/QuitSignals.h"
#include "app/Translations.h"
#include "cardmemory/Form_CardMemory.h"
#include "device/ReaderDevice.h"
#include "link/ReaderCommands.h"
#include "link/RememberedPortCheck.h"
#include "link/UsbLink.h"
#include "polling/Form_ShowCards.h"
#include "shell/ChildWindowFactory.h"
#include "shell/Form_Terminal.h"
#include "shell/MDIForm_main.h"
#include "shell/MessageBoxes.h"
#include "shell/PortMemory.h"
#include "shell/ReaderPort.h"
#include "ultralight/Form_MifareUltraLight.h"

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace {

template <typename Window>
ChildWindowFactory Factory()
{
    return [](Workbench& workbench, QWidget* parent) -> QWidget* {
        return new Window(workbench, parent);
    };
}

void Print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

int main(int argc, char** argv)
{
    const QString environmentPort = qEnvironmentVariable("ORVANTA_PORT");
    const QtOptions qtOptions = SplitQtOptions(ArgumentList(argc, argv));
    if (const CommandLine early = ParseCommandLine(qtOptions.rest, environmentPort);
        early.exitStatus != CommandLine::Run) {
        Print(stdout, early.standardOutput);
        Print(stderr, early.standardError);
        return early.exitStatus;
    }

    DisplayEnvironment displayEnvironment = DisplayEnvironment::FromProcess();
    // Qt's -platform and -display win over its variables.
    if (!qtOptions.platform.isEmpty())
        displayEnvironment.platform = qtOptions.platform;
    if (!qtOptions.display.isEmpty())
        displayEnvironment.display = qtOptions.display;
    if (const QString missing = MissingDisplay(displayEnvironment); !missing.isEmpty()) {
        Print(stderr, missing + QLatin1Char('\n'));
        return NoDisplayExitStatus;
    }

    QApplication::setApplicationName(QLatin1String(ProgramVersion::Name));
    QApplication::setApplicationVersion(QLatin1String(ProgramVersion::Version));
    QApplication::setOrganizationName(QLatin1String(ProgramVersion::Organisation));
    QGuiApplication::setDesktopFileName(QLatin1String(ProgramVersion::DesktopId));
    std::optional<PlatformFailureGuard> platformGuard(std::in_place, displayEnvironment);
    QApplication app(argc, argv);
    platformGuard.reset();
    // The windows in the user's language; standard error stays English.
    InstallTranslations(app, QLocale::system());

    // Qt has taken what it knows; options of another platform that it left
    // (-display under -platform offscreen) are still its, not ours.
    const CommandLine commandLine =
        ParseCommandLine(SplitQtOptions(QCoreApplication::arguments()).rest, environmentPort);
    if (commandLine.exitStatus != CommandLine::Run) {
        Print(stdout, commandLine.standardOutput);
        Print(stderr, commandLine.standardError);
        return commandLine.exitStatus;
    }

    // --port and ORVANTA_PORT win over the port chosen last, which is taken
    // only when it names what the chooser remembers and that is a serial port.
    std::string port = commandLine.port.toStdString();
    QString portNote;
    if (port.empty()) {
        const std::string remembered = RememberedPort().toStdString();
        if (!remembered.empty())
            portNote = ReaderPort::IgnoredPortNote(remembered, JudgeRememberedPort(remembered));
        if (portNote.isEmpty())
            port = remembered;
    }
    ReaderDevice readerDevice(port, PortRemedy::Window);
    UsbLink link(readerDevice.Chosen());
    link.SetPortDescription(&readerDevice.Chosen());
    ReaderCommands reader(link);
    QtMessageBoxes messages;
    // A file that reaches the process's size limit fails its write (EFBIG),
    // which stops the terminal's log, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);

    ChildWindowFactories factories{
        Factory<Form_Terminal>(),         Factory<Form_MifareUltraLight>(),
        Form_ShowCards::KeepingHistory(), // the history outlives each window
        Factory<Form_Access_Control>(),   Factory<Form_CardMemory>(),
    };

    // The window's destructor runs CloseLink once more, after the event loop
    // and while the link still exists.
    MDIForm_main window(link, reader, messages, std::move(factories));
    window.SetPortSelection(&readerDevice.Chosen());
    window.Load();
    if (!portNote.isEmpty())
        window.NotePort(portNote);
    window.resize(1024, 720); // the size to restore to, and without a window manager
    window.showMaximized();

    // Installed last: a signal before this point ends the program at once,
    // as before; from here on it closes the window from the event loop.
    QuitSignals quitSignals;
    if (const int error = quitSignals.Install(); error != 0)
        std::fprintf(stderr, "orvanta: signal handlers not installed: %s\n", std::strerror(error));
    QObject::connect(&quitSignals, &QuitSignals::Received, &window,
                     [&window](int) { CloseFromMainLoop(window); });
    return QApplication::exec();
}
