// orvanta: the workbench program.
//
// The reader port: --port PATH, else ORVANTA_PORT; "sim" selects the
// in-process simulated board, any other name a serial port (or a
// pseudo-terminal path), and without either device 0 is the first FTDI
// serial port. The command line is read before the application object
// exists (CommandLine.h), and so is the display checked (DisplayCheck.h).
// SIGTERM, SIGINT and SIGHUP close the main window as "Exit" does.

#include "ProgramVersion.h"
#include "access/Form_Access_Control.h"
#include "app/CloseFromMainLoop.h"
#include "app/CommandLine.h"
#include "app/DisplayCheck.h"
#include "app/QuitSignals.h"
#include "cardmemory/Form_CardMemory.h"
#include "link/ReaderCommands.h"
#include "link/SerialPortDevice.h"
#include "link/UsbLink.h"
#include "polling/Form_ShowCards.h"
#include "shell/ChildWindowFactory.h"
#include "shell/Form_Terminal.h"
#include "shell/MDIForm_main.h"
#include "shell/MessageBoxes.h"
#include "sim/DemoField.h"
#include "sim/SimDevice.h"
#include "ultralight/Form_MifareUltraLight.h"

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// The device layer and, for a serial port, what it tells about its port.
struct ReaderDevice {
    std::unique_ptr<FtDevice> device;
    PortDescription* description = nullptr;
};

ReaderDevice MakeDevice(const QString& port)
{
    if (port == QLatin1String("sim")) {
        auto device = std::make_unique<SimDevice>();
        sim::PlaceDemoField(device->Board());
        return {std::move(device), nullptr};
    }
    auto device = std::make_unique<SerialPortDevice>(port);
    PortDescription* description = device.get();
    return {std::move(device), description};
}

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
    const CommandLine commandLine =
        ParseCommandLine(ArgumentList(argc, argv), qEnvironmentVariable("ORVANTA_PORT"));
    if (commandLine.exitStatus != CommandLine::Run) {
        Print(stdout, commandLine.standardOutput);
        Print(stderr, commandLine.standardError);
        return commandLine.exitStatus;
    }

    const DisplayEnvironment displayEnvironment = DisplayEnvironment::FromProcess();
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

    const ReaderDevice readerDevice = MakeDevice(commandLine.port);
    UsbLink link(*readerDevice.device);
    link.SetPortDescription(readerDevice.description);
    ReaderCommands reader(link);
    QtMessageBoxes messages;
    // A file that reaches the process's size limit fails its write (EFBIG),
    // which stops the terminal's log, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);

    ChildWindowFactories factories{
        Factory<Form_Terminal>(),       Factory<Form_MifareUltraLight>(), Factory<Form_ShowCards>(),
        Factory<Form_Access_Control>(), Factory<Form_CardMemory>(),
    };

    // The window's destructor runs CloseLink once more, after the event loop
    // and while the link still exists.
    MDIForm_main window(link, reader, messages, std::move(factories));
    window.Load();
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
