// Saves a picture of the Show Cards window with two cards listed and the
// lamp lit. Run by hand under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb
//     ./polling_screenshot /tmp/showcards.png
#include "FakeWorkbench.h"
#include "FilledShape.h"
#include "Form_ShowCards.h"
#include "ReaderAnswers.h"
#include "ScriptedDevice.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/showcards.png");

    // Two cards in the field: the field reset wakes both, each activation
    // selects the first one not halted, HALT sends it to sleep.
    const TestCard field[] = {Mifare1K, Ultralight};
    int selected = -1;
    int halted = 0;
    ScriptedDevice device;
    device.SetResponder([&](const ByteBuffer& request) {
        switch (request.at(1)) {
        case 0x42:
            halted = 0;
            [[fallthrough]];
        case 0x40:
            if (halted >= 2)
                return StatusOnly(0x01);
            selected = halted;
            return ActivationAnswer(field[selected]);
        case 0x50:
            if (selected == halted)
                ++halted;
            return Ack();
        default:
            return Ack();
        }
    });
    FakeWorkbench bench(device);
    if (!bench.OpenLink())
        return 1;
    Form_ShowCards window(bench, nullptr);
    window.resize(900, 480);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    // Until a tick has left the lamp green.
    window.PollCards();
    const auto* light = window.findChild<const FilledShape*>(QStringLiteral("Shape_PollStatus"));
    if (light && light->GetFillStyle() != FilledShape::FillStyle::Solid)
        window.PollCards();
    QTest::qWait(20);

    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}
