// orvanta: the workbench program.
//
// The reader port: ORVANTA_PORT=sim selects the in-process simulated board,
// any other non-empty ORVANTA_PORT names a serial port (or a pseudo-terminal
// path), and without it device 0 is the first FTDI serial port.

#include "ChildWindowFactory.h"
#include "DemoField.h"
#include "Form_Access_Control.h"
#include "Form_MifareUltraLight.h"
#include "Form_ShowCards.h"
#include "Form_Terminal.h"
#include "MDIForm_main.h"
#include "MessageBoxes.h"
#include "ReaderCommands.h"
#include "SerialPortDevice.h"
#include "SimDevice.h"
#include "UsbLink.h"

#include <QApplication>
#include <memory>

namespace {

std::unique_ptr<FtDevice> MakeDevice()
{
    const QString port = qEnvironmentVariable("ORVANTA_PORT");
    if (port == QLatin1String("sim")) {
        auto device = std::make_unique<SimDevice>();
        PlaceDemoField(device->Board());
        return device;
    }
    return std::make_unique<SerialPortDevice>(port);
}

template <typename Window>
ChildWindowFactory Factory()
{
    return [](Workbench& workbench, QWidget* parent) -> QWidget* {
        return new Window(workbench, parent);
    };
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    QApplication::setApplicationVersion(QStringLiteral("2.0"));

    const std::unique_ptr<FtDevice> device = MakeDevice();
    UsbLink link(*device);
    ReaderCommands reader(link);
    QtMessageBoxes messages;

    ChildWindowFactories factories{
        Factory<Form_Terminal>(),
        Factory<Form_MifareUltraLight>(),
        Factory<Form_ShowCards>(),
        Factory<Form_Access_Control>(),
    };

    // The window's destructor runs CloseLink once more, after the event loop
    // and while the link still exists.
    MDIForm_main window(link, reader, messages, std::move(factories));
    window.Load();
    window.resize(1024, 720); // the size to restore to, and without a window manager
    window.showMaximized();
    return QApplication::exec();
}
