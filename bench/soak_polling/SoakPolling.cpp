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
// With --new-cards N the field is a stream of cards never seen before: at
// every tick N new cards replace the last tick's, so the card history grows
// until it reaches its bound (16 a tick: after 6,250 ticks, 26 simulated
// minutes) and from then on drops its oldest entries. The history must never
// hold more than its bound, and resident memory must not grow from the tick
// it first dropped to the end.
//
//   soak_polling [--seconds N] [--change-every-ticks N] [--new-cards N]
//
// Exit status 0 when no line was stale or missing and resident memory grew
// by less than 4 MB from half way to the end (with --new-cards: the bound
// reached and held, and less than 4 MB from then to the end); 1 otherwise; 2
// on bad usage.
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
#include <vector>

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
    long newCards = 0;         // a stream of that many new cards a tick instead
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
        } else if (std::strcmp(argv[i], "--new-cards") == 0) {
            if (!number(options.newCards) || options.newCards > Form_ShowCards::MaxCardsPerTick)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// The three cards, each put down or taken away now and then.
class RandomField {
public:
    explicit RandomField(long changeEveryTicks) : changeEveryTicks_(changeEveryTicks) {}

    void Change(sim::ReaderBoard& board)
    {
        if (chance_() % static_cast<unsigned>(changeEveryTicks_) != 0)
            return;
        const std::size_t which = chance_() % Cards.size();
        if (inField_[which]) {
            board.RemoveCard(Cards[which].card.uid);
            ++removed;
        } else {
            board.PlaceCard(Cards[which].card);
            ++placed;
        }
        inField_[which] = !inField_[which];
    }
    // The list's lines for the cards in the field, in anticollision order.
    QStringList Expected() const
    {
        QStringList lines;
        for (std::size_t i = 0; i < Cards.size(); ++i)
            if (inField_[i])
                lines << QString::fromLatin1(Cards[i].line).chopped(1);
        return lines;
    }
    long placed = 0, removed = 0;

private:
    long changeEveryTicks_;
    std::mt19937 chance_{20261230u};
    std::array<bool, Cards.size()> inField_{};
};

// A stream of cards never seen before: at every tick the last tick's cards
// go and as many new ones come (4-byte UIDs 20 nn nn nn, numbered upwards, so
// their numbers are their anticollision order).
class CardStream {
public:
    explicit CardStream(long perTick) : perTick_(perTick) {}

    void Change(sim::ReaderBoard& board)
    {
        for (const ByteBuffer& uid : inField_) {
            board.RemoveCard(uid);
            ++removed;
        }
        inField_.clear();
        for (long i = 0; i < perTick_; ++i, ++next_) {
            const ByteBuffer uid{0x20, static_cast<std::uint8_t>(next_ >> 16),
                                 static_cast<std::uint8_t>(next_ >> 8),
                                 static_cast<std::uint8_t>(next_)};
            board.PlaceCard(sim::MakeCard(sim::CardKind::Classic1K, uid));
            inField_.push_back(uid);
            ++placed;
        }
    }
    QStringList Expected() const
    {
        QStringList lines;
        for (const ByteBuffer& uid : inField_) {
            QString line = QStringLiteral("Philips Mifare 1K      UID: ");
            for (std::uint8_t byte : uid)
                line += QStringLiteral("%1 ").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
            lines << line;
        }
        return lines;
    }
    long placed = 0, removed = 0;

private:
    long perTick_;
    long next_ = 0;
    std::vector<ByteBuffer> inField_;
};

struct Tally {
    long ticks = 0, linesShown = 0, stale = 0, missing = 0;
    long largestHistory = 0;
    long firstDropTick = 0; // 0: the history never dropped an entry
    long rssStart = 0, rssMiddle = 0, rssAtFirstDrop = 0;
    std::uint64_t simulatedMs = 0;
};

// A shown line of a card not in the field is stale, a card in the field
// without its line is missing; the same cards in the wrong order or text
// count as missing once.
void CheckList(const QString& shown, const QStringList& expected, Tally& tally)
{
    const QStringList lines = shown.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines)
        tally.stale += !expected.contains(line);
    for (const QString& line : expected)
        tally.missing += !lines.contains(line);
    if (lines != expected && lines.size() == expected.size())
        ++tally.missing;
    tally.linesShown += lines.size();
}

// Polls for the simulated time the options give, the loop playing the
// timer: a tick longer than the interval delays the next.
template <typename Field>
Tally Soak(const Options& options, SimDevice& device, Form_ShowCards& window, Field& field)
{
    const auto* list = window.findChild<QPlainTextEdit*>(QStringLiteral("Text_Log"));
    const std::uint64_t endMs = static_cast<std::uint64_t>(options.seconds) * 1000;
    Tally tally;
    std::uint64_t& simulatedMs = tally.simulatedMs;
    while (simulatedMs < endMs) {
        field.Change(device.Board());
        const std::uint64_t before = device.NowMs();
        window.PollCards();
        QCoreApplication::processEvents(); // paint, as the event loop would between ticks
        simulatedMs +=
            std::max<std::uint64_t>(Form_ShowCards::PollIntervalMs, device.NowMs() - before);
        ++tally.ticks;

        CheckList(list->toPlainText(), field.Expected(), tally);
        const CardHistory& history = window.History();
        tally.largestHistory = std::max<long>(tally.largestHistory, history.Size());
        if (tally.firstDropTick == 0 && history.Dropped() > 0) {
            tally.firstDropTick = tally.ticks;
            tally.rssAtFirstDrop = ResidentKb();
        }
        if (tally.ticks == 1)
            tally.rssStart = ResidentKb();
        if (tally.rssMiddle == 0 && simulatedMs >= endMs / 2)
            tally.rssMiddle = ResidentKb();
    }
    return tally;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fputs(
            "usage: soak_polling [--seconds N] [--change-every-ticks N] [--new-cards N<=16]\n",
            stderr);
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

    RandomField randomField(options.changeEveryTicks);
    CardStream stream(options.newCards);
    const auto realStart = std::chrono::steady_clock::now();
    const Tally tally = options.newCards > 0 ? Soak(options, device, window, stream)
                                             : Soak(options, device, window, randomField);
    const long rssEnd = ResidentKb();
    const double realSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
    const long placed = options.newCards > 0 ? stream.placed : randomField.placed;
    const long removed = options.newCards > 0 ? stream.removed : randomField.removed;

    std::printf("simulated %.1f s of polling in %.1f s real time\n", tally.simulatedMs / 1000.0,
                realSeconds);
    std::printf("ticks %ld, lines shown %ld, cards placed %ld, removed %ld\n", tally.ticks,
                tally.linesShown, placed, removed);
    std::printf("board frames %llu\n",
                static_cast<unsigned long long>(device.Board().FramesHandled()));
    std::printf("stale lines %ld, missing lines %ld\n", tally.stale, tally.missing);
    std::printf("resident memory: start %ld kB, middle %ld kB, end %ld kB (end - middle %+ld kB)\n",
                tally.rssStart, tally.rssMiddle, rssEnd, rssEnd - tally.rssMiddle);
    bool ok = tally.stale == 0 && tally.missing == 0;
    if (options.newCards > 0) {
        const long bound = window.History().CapacityLimit();
        std::printf("history: largest %ld entries (bound %ld), first drop at tick %ld\n",
                    tally.largestHistory, bound, tally.firstDropTick);
        if (tally.firstDropTick > 0)
            std::printf("resident memory: at the first drop %ld kB, end %ld kB (%+ld kB)\n",
                        tally.rssAtFirstDrop, rssEnd, rssEnd - tally.rssAtFirstDrop);
        else
            std::puts("the history never reached its bound: run longer");
        ok = ok && tally.firstDropTick > 0 && tally.largestHistory <= bound
             && rssEnd - tally.rssAtFirstDrop < 4096;
    } else {
        ok = ok && rssEnd - tally.rssMiddle < 4096;
    }

    window.close();
    std::puts(ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
