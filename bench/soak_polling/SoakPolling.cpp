// Soak of the Show Cards window: polls a field of up to three cards that are
// placed and removed at random, for an hour of polling (or --seconds N),
// faster than real time: the in-process board answers on a virtual clock,
// with the serial line's time emulated, and the 250 ms timer is played by
// the loop (a tick longer than the interval delays the next, as with the
// real timer).
//
// After every tick the list must hold exactly the cards in the field, in
// anticollision order: a line of a card that has gone is stale, a card
// without its line is missing. Resident memory is reported at the start
// (after the first tick), half way and at the end.
//
//   soak_polling [--seconds N] [--change-every-ticks N]
//
// Exit status 0 when no line was stale or missing and resident memory grew
// by less than 4 MB from half way to the end; 1 otherwise; 2 on bad usage.
#include "polling/Form_ShowCards.h"
#include "sim/ReaderBoard.h"
#include "sim/SimDevice.h"
#include "tests/support/FakeWorkbench.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <unistd.h>

namespace {

struct FieldCard {
    sim::CardProfile card;
    const char* line; // as the list shows it
};

// In anticollision order (ascending level-1 bytes; the 7-byte UID goes by
// its cascade tag 0x88).
const std::array<FieldCard, 3> Cards{{
    {sim::MakeCard(sim::CardKind::Classic4K, {0x10, 0x20, 0x30, 0x40}),
     "Philips Mifare 4K      UID: 10 20 30 40 \n"},
    {sim::MakeCard(sim::CardKind::Classic1K, {0x50, 0x2B, 0x3C, 0x4D}),
     "Philips Mifare 1K      UID: 50 2B 3C 4D \n"},
    {sim::MakeCard(sim::CardKind::Ultralight, {0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}),
     "Philips Mifare Ultra Light      UID: 04 11 22 33 44 55 66 \n"},
}};

long ResidentKb()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Options {
    long seconds = 3600;
    long changeEveryTicks = 8; // on average: one card placed or removed every 2 s
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const auto number = [&](long& into) {
            if (i + 1 >= argc)
                return false;
            char* end = nullptr;
            into = std::strtol(argv[++i], &end, 10);
            return *end == '\0' && into > 0;
        };
        if (std::strcmp(argv[i], "--seconds") == 0) {
            if (!number(options.seconds))
                return false;
        } else if (std::strcmp(argv[i], "--change-every-ticks") == 0) {
            if (!number(options.changeEveryTicks))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fputs("usage: soak_polling [--seconds N] [--change-every-ticks N]\n", stderr);
        return 2;
    }

    SimDevice device(SimDevice::Options{SimDevice::Clock::Virtual, true, 1});
    FakeWorkbench bench(device);
    if (!bench.OpenLink()) {
        std::fputs("soak_polling: cannot open the simulated board\n", stderr);
        return 1;
    }
    Form_ShowCards window(bench, nullptr);
    window.resize(900, 480);
    window.show();
    // The loop plays the timer, tick by tick.
    window.findChild<QTimer*>(QStringLiteral("Timer_ShowCards"))->stop();
    const auto* list = window.findChild<QPlainTextEdit*>(QStringLiteral("Text_Log"));

    std::mt19937 chance(20261230u);
    std::array<bool, Cards.size()> inField{};
    const std::uint64_t endMs = static_cast<std::uint64_t>(options.seconds) * 1000;
    std::uint64_t simulatedMs = 0;
    long ticks = 0, linesShown = 0, placed = 0, removed = 0, stale = 0, missing = 0;
    long rssStart = 0, rssMiddle = 0;
    const auto realStart = std::chrono::steady_clock::now();

    while (simulatedMs < endMs) {
        // A card put down or taken away, now and then.
        if (chance() % static_cast<unsigned>(options.changeEveryTicks) == 0) {
            const std::size_t which = chance() % Cards.size();
            if (inField[which]) {
                device.Board().RemoveCard(Cards[which].card.uid);
                ++removed;
            } else {
                device.Board().PlaceCard(Cards[which].card);
                ++placed;
            }
            inField[which] = !inField[which];
        }

        const std::uint64_t before = device.NowMs();
        window.PollCards();
        QCoreApplication::processEvents(); // paint, as the event loop would between ticks
        simulatedMs +=
            std::max<std::uint64_t>(Form_ShowCards::PollIntervalMs, device.NowMs() - before);
        ++ticks;

        QString expected;
        for (std::size_t i = 0; i < Cards.size(); ++i) {
            const QString line = QString::fromLatin1(Cards[i].line);
            const bool shown = list->toPlainText().contains(line);
            if (inField[i])
                expected += line;
            stale += shown && !inField[i];
            missing += !shown && inField[i];
        }
        if (list->toPlainText() != expected
            && list->toPlainText().count('\n') == expected.count('\n'))
            ++missing; // same cards, wrong order or text
        linesShown += list->toPlainText().count('\n');

        if (ticks == 1)
            rssStart = ResidentKb();
        if (rssMiddle == 0 && simulatedMs >= endMs / 2)
            rssMiddle = ResidentKb();
    }
    const long rssEnd = ResidentKb();
    const double realSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();

    std::printf("simulated %.1f s of polling in %.1f s real time\n", simulatedMs / 1000.0,
                realSeconds);
    std::printf("ticks %ld, lines shown %ld, cards placed %ld, removed %ld\n", ticks, linesShown,
                placed, removed);
    std::printf("board frames %llu\n",
                static_cast<unsigned long long>(device.Board().FramesHandled()));
    std::printf("stale lines %ld, missing lines %ld\n", stale, missing);
    std::printf("resident memory: start %ld kB, middle %ld kB, end %ld kB (end - middle %+ld kB)\n",
                rssStart, rssMiddle, rssEnd, rssEnd - rssMiddle);

    window.close();
    const bool ok = stale == 0 && missing == 0 && rssEnd - rssMiddle < 4096;
    std::puts(ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
