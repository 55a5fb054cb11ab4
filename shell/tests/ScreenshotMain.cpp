// Saves pictures of the main window with the terminal and of the About
// window, as a user would see them. Not a test; run by hand under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb
//       build/<dir>/shell/tests/shell_screenshot /tmp [SECONDS]
#include "shell/Form_Info.h"
#include "shell/Form_Terminal.h"
#include "shell/MDIForm_main.h"
#include "tests/support/MainWindowRig.h"
#include "tests/support/ScriptedDevice.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

ByteBuffer Text(const char* text)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(text);
    return ByteBuffer(p, p + std::strlen(text));
}

void Tick(MDIForm_main& window, ScriptedDevice& device, const ByteBuffer& bytes)
{
    device.PushUnsolicited(bytes);
    window.Terminal()->Timer_Terminal_Timer();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    QTemporaryDir workDir;
    QDir::setCurrent(workDir.path());

    ScriptedDevice device;
    MainWindowRig rig(device);
    ChildWindowFactories factories;
    factories.terminal = FactoryOf<Form_Terminal>();
    MDIForm_main& window = rig.Start(std::move(factories));
    window.resize(1000, 640);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    Tick(window, device, Text("Mifare Ultralight UID: 04 A1 B2 C3 D4 E5 F6\r"));
    Tick(window, device, Text("\nMifare Classic 1K UID: 5A 3C 11 7E\r\n"));
    window.mnu_HEX->trigger();
    ByteBuffer dump;
    for (int i = 0; i < 40; ++i)
        dump.push_back(static_cast<std::uint8_t>(0x30 + i * 3));
    Tick(window, device, dump);
    Tick(window, device, {0x41, 0x42, 0x0D, 0x0A, 0x00, 0xE9});
    QTest::qWait(200);
    window.grab().save(out + QStringLiteral("/orvanta-main-terminal.png"));

    window.mnu_Terminal_BlackBackround->trigger();
    QTest::qWait(100);
    window.grab().save(out + QStringLiteral("/orvanta-main-terminal-black.png"));

    window.mnu_About->trigger();
    if (!QTest::qWaitForWindowExposed(window.About()))
        return 1;
    QTest::qWait(200);
    window.About()->grab().save(out + QStringLiteral("/orvanta-about.png"));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(out + QStringLiteral("/orvanta-screen.png"));
    window.About()->close();

    // Timestamps and the log file on, the Terminal menu open.
    window.mnu_Terminal_BlackBackround->trigger();
    window.mnu_ASCCI->trigger();
    window.mnu_TerminalTimestamps->trigger();
    rig.messages.QueueSaveFile(workDir.filePath(QStringLiteral("terminal.log")));
    window.mnu_TerminalLogToFile->trigger();
    Tick(window, device, Text("Mifare Classic 1K UID: 5A 3C 11 7E\r\n"));
    Tick(window, device, Text("Mifare Ultralight UID: 04 A1 B2 C3 D4 E5 F6\r\n"));
    window.activateWindow();
    window.menuBar()->setActiveAction(window.mnu_TerminalDisplay->menuAction());
    QTest::qWait(500);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(out + QStringLiteral("/orvanta-terminal-menu.png"));
    if (argc > 2) // seconds to stay on screen, e.g. for `import -window root`
        QTest::qWait(QString::fromLocal8Bit(argv[2]).toInt() * 1000);
    return 0;
}
