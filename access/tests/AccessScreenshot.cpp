// Saves a picture of the window after its timed configuration read from a
// prepared image, maximised in the main window as a user sees it. Not part
// of the test run:
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb
//       build/dev/access/tests/access_screenshot /tmp/access.png
#include "sim/SimDevice.h"

#include "access/Form_Access_Control.h"
#include "shell/MDIForm_main.h"
#include "tests/support/MainWindowRig.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <cstring>

namespace {

void PutText(sim::BoardEeprom& eeprom, int address, const char* text)
{
    const std::size_t n = std::strlen(text);
    for (int i = 0; i < 16; ++i)
        eeprom.Write(address + i,
                     static_cast<std::uint8_t>(static_cast<std::size_t>(i) < n ? text[i] : ' '));
}

void PutBytes(sim::BoardEeprom& eeprom, int address, std::initializer_list<std::uint8_t> bytes)
{
    for (std::uint8_t b : bytes)
        eeprom.Write(address++, b);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString path =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/access.png");

    SimDevice device(SimDevice::Options{SimDevice::Clock::Virtual, false, 0});
    sim::BoardEeprom& eeprom = device.Board().Eeprom();
    PutBytes(eeprom, 264, {0x04, 0xA1, 0xB2, 0xC3});
    PutBytes(eeprom, 272, {0x88, 0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
    PutBytes(eeprom, 288, {0xDE, 0xAD, 0xBE, 0xEF, 0x00, 0x11, 0x22, 0x33});
    PutText(eeprom, 344, "Hold card here..");
    PutText(eeprom, 408, "Access denied");
    PutText(eeprom, 424, "Unknown card");
    PutText(eeprom, 376, "Welcome!");
    eeprom.Write(256, 0xA5);
    device.Board().PowerCycle();

    MainWindowRig rig(device);
    ChildWindowFactories factories;
    factories.accessControl = FactoryOf<Form_Access_Control>();
    MDIForm_main& main = rig.Create(std::move(factories));
    main.resize(1024, 768);
    main.show();
    rig.Open();
    auto* window = rig.Show<Form_Access_Control>(MDIForm_main::AccessControlWindow);
    if (!window) {
        std::fprintf(stderr, "no access control window\n");
        return 1;
    }

    // After the timed read: a typed line that is not stored yet (white box,
    // label unchanged).
    QTimer::singleShot(Form_Access_Control::ReadDelayMs + 300, &app,
                       [&] { window->TextLCD_Display_CardPolling2->setText("and wait"); });
    QTimer::singleShot(Form_Access_Control::ReadDelayMs + 600, &app, [&] {
        const bool saved = main.grab().save(path);
        std::printf("%s %s (%dx%d)\n", saved ? "saved" : "could not save", qPrintable(path),
                    main.width(), main.height());
        app.exit(saved ? 0 : 1);
    });
    return app.exec();
}
