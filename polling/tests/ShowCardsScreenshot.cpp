// Saves a picture of the Show Cards window with two cards listed and the
// lamp lit, over the in-process board. Run by hand under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb
//     ./polling_screenshot /tmp/showcards.png
#include "sim/ReaderBoard.h"
#include "sim/SimDevice.h"

#include "polling/Form_ShowCards.h"
#include "shell/widgets/FilledShape.h"
#include "tests/support/FakeWorkbench.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString path =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/showcards.png");

    SimDevice device(SimDevice::Options{SimDevice::Clock::Virtual, false, 0});
    device.Board().PlaceCard(sim::MakeCard(sim::CardKind::Classic1K, {0x1A, 0x2B, 0x3C, 0x4D}));
    device.Board().PlaceCard(
        sim::MakeCard(sim::CardKind::Ultralight, {0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}));
    FakeWorkbench bench(device);
    if (!bench.OpenLink())
        return 1;
    Form_ShowCards window(bench, nullptr);
    window.resize(900, 480);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    // The picture's own ticks, until one has left the lamp green.
    if (auto* timer = window.findChild<QTimer*>(QStringLiteral("Timer_ShowCards")))
        timer->stop();
    const auto* light = window.findChild<const FilledShape*>(QStringLiteral("Shape_PollStatus"));
    do
        window.PollCards();
    while (light && light->GetFillStyle() != FilledShape::FillStyle::Solid);
    QTest::qWait(20);

    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}
