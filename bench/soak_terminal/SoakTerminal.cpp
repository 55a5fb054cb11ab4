// Soak of the terminal window: the program's main window, the in-process
// board sending bytes of its own accord at the line's full rate (115200 baud,
// 10 bits a byte: 11,520 bytes/s), for an hour of line time, ticked as fast as
// the machine allows. Three inputs:
//
//   hex        every byte value, shown in HEX mode (dump lines of 69 characters)
//   line-ends  nothing but CR and LF in ASCII mode: a line (or two) per byte
//   endless    printable characters in ASCII mode and never a line end
//
//   soak_terminal [--input NAME|all] [--line-seconds S] [--seconds N] [--bound-mb M]
//
//   --input NAME      one of the inputs above; "all" (the default) runs each in
//                     a process of its own, one after the other
//   --line-seconds S  line time to stream per input (default 3600: one hour)
//   --seconds N       stop after N seconds of wall time even if the line time
//                     is not reached (for CI); with "all" each input gets a
//                     third; the figures then cover what ran
//   --bound-mb M      the text's memory bound in MB instead of the window's
//                     own, to reach it (and its trimming) sooner
//
// Each tick stands for 50 to 59 ms of line time (the timer's jitter), so
// ticks take varying counts of bytes. Every second tick is followed by a turn
// of the event loop that repaints the view, as the window repaints it every
// 100 ms while bytes keep coming; so the CPU time per second of line time is
// what the window needs at the line's rate.
// At the end every byte is accounted for: the received text is read back and
// compared with what the board sent (hex groups decoded and character
// columns checked; line ends counted; the endless line compared character by
// character). Reported, every 2 MB received and at the end: resident memory
// and its growth per MB received, and the CPU time the window spent per second
// of line time since the last report (the share of a core it needs at the
// line's rate); then the longest tick and the longest event-loop turn.
// Exit status 0 only when every byte sent was shown once, in order, but for
// the oldest ones past the bound.

#include "link/ReaderCommands.h"
#include "link/UsbLink.h"
#include "shell/Form_Terminal.h"
#include "shell/MDIForm_main.h"
#include "shell/MessageBoxes.h"
#include "shell/TerminalView.h"
#include "sim/SimDevice.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

namespace {

constexpr double BytesPerSecond = 115200.0 / 10.0;
constexpr int TickMs = Form_Terminal::TimerIntervalMs;
// The window repaints once per RepaintIntervalMs of its own time while bytes
// keep coming; the soak does so per that much line time.
constexpr int TicksPerRepaint = Form_Terminal::RepaintIntervalMs / TickMs;
constexpr double ReportEveryMb = 2.0;

enum class Input { Hex, LineEnds, Endless };

struct InputKind {
    Input input;
    const char* name;
    bool ascii;
};

constexpr InputKind Inputs[] = {
    {Input::Hex, "hex", false},
    {Input::LineEnds, "line-ends", true},
    {Input::Endless, "endless", true},
};

struct Options {
    const InputKind* input = nullptr; // nullptr: all, one after the other
    double lineSeconds = 3600;
    double wallSeconds = 0; // 0: no limit
    double boundMb = 0;     // 0: the window's own bound
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--input") == 0 && hasValue) {
            const char* name = argv[++i];
            options.input = nullptr;
            for (const InputKind& kind : Inputs) {
                if (std::strcmp(kind.name, name) == 0)
                    options.input = &kind;
            }
            if (!options.input && std::strcmp(name, "all") != 0)
                return false;
        } else if (std::strcmp(argv[i], "--line-seconds") == 0 && hasValue) {
            options.lineSeconds = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--seconds") == 0 && hasValue) {
            options.wallSeconds = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--bound-mb") == 0 && hasValue) {
            options.boundMb = std::atof(argv[++i]);
        } else {
            return false;
        }
    }
    return options.lineSeconds > 0 && options.wallSeconds >= 0 && options.boundMb >= 0;
}

// Byte number i of what the board sends: for HEX every value, in no simple
// order; otherwise drawn from the input's own alphabet.
std::uint8_t StreamByte(Input input, std::uint64_t i)
{
    const auto mixed = static_cast<std::uint8_t>((i * 167) ^ (i >> 9) ^ (i >> 17));
    switch (input) {
    case Input::Hex:
        return mixed;
    case Input::LineEnds:
        return mixed & 1 ? '\r' : '\n';
    case Input::Endless:
        return static_cast<std::uint8_t>(' ' + mixed % 95);
    }
    return 0;
}

double RssMb()
{
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * 4096.0 / 1e6;
}

double CpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

class NoMessageBoxes final : public MessageBoxes {
public:
    void Inform(QWidget*, const QString&, const QString&) override {}
    bool ConfirmWarning(QWidget*, const QString&, const QString&) override { return false; }
    QString ChooseSaveFile(QWidget*, const QString&, bool) override { return QString(); }
    QString ChooseOpenFile(QWidget*, const QString&) override { return QString(); }
};

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// What the received text holds, in units of the input: bytes for HEX and the
// endless line, line breaks for line ends.
struct Tally {
    std::uint64_t units = 0;      // units read back from the text
    std::uint64_t mismatches = 0; // units that differ from the stream
    std::uint64_t badLines = 0;   // lines the input cannot give
};

// Reads the dump back: every line is up to 16 hex groups, a full one followed
// by three spaces and the 16 characters; empty lines end the ticks. The first
// byte shown is byte firstByte of the stream (past the terminal's bound its
// oldest lines are gone).
Tally DecodeDump(const QStringList& lines, std::uint64_t firstByte)
{
    Tally tally;
    std::uint64_t next = firstByte;
    std::uint8_t line[16];
    for (const QString& text : lines) {
        qsizetype pos = 0;
        int groups = 0;
        while (groups < 16 && pos + 3 <= text.size() && HexDigit(text[pos]) >= 0
               && HexDigit(text[pos + 1]) >= 0 && text[pos + 2] == QLatin1Char(' ')) {
            line[groups] =
                static_cast<std::uint8_t>(HexDigit(text[pos]) << 4 | HexDigit(text[pos + 1]));
            if (line[groups] != StreamByte(Input::Hex, next))
                ++tally.mismatches;
            ++next;
            ++groups;
            pos += 3;
        }
        bool good = pos == text.size();
        if (groups == 16) {
            good = text.size() == pos + 3 + 16 && text.mid(pos, 3) == QLatin1String("   ");
            for (int i = 0; good && i < 16; ++i) {
                const QChar shown = text[pos + 3 + i];
                good = line[i] < 32 ? shown == QLatin1Char('.') : shown.unicode() == line[i];
            }
        }
        if (!good)
            ++tally.badLines;
    }
    tally.units = next - firstByte;
    return tally;
}

// Line breaks in the first `count` bytes of the line-end stream: CR LF, a
// lone CR and a lone LF are one each.
std::uint64_t BreaksSent(std::uint64_t count)
{
    std::uint64_t breaks = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (StreamByte(Input::LineEnds, i) == '\r' || i == 0
            || StreamByte(Input::LineEnds, i - 1) != '\r')
            ++breaks;
    }
    return breaks;
}

// The text of line-ends input is empty lines only: one break fewer than lines.
Tally CountBreaks(const QStringList& lines)
{
    Tally tally;
    tally.units = static_cast<std::uint64_t>(lines.size()) - 1;
    for (const QString& line : lines)
        tally.badLines += line.isEmpty() ? 0 : 1;
    return tally;
}

// The endless line: one line, the last characters sent.
Tally CompareLine(const QStringList& lines, std::uint64_t firstByte)
{
    Tally tally;
    tally.badLines = lines.size() == 1 ? 0 : 1;
    const QString& text = lines.front();
    tally.units = static_cast<std::uint64_t>(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode()
            != StreamByte(Input::Endless, firstByte + static_cast<std::uint64_t>(i)))
            ++tally.mismatches;
    }
    return tally;
}

int RunInput(const InputKind& kind, const Options& options)
{
    // The program's main window, in a working directory of its own.
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    SimDevice device(SimDevice::Options{SimDevice::Clock::Virtual, false, 0});
    UsbLink link(device);
    ReaderCommands reader(link);
    NoMessageBoxes messages;
    ChildWindowFactories factories;
    factories.terminal = [](Workbench& wb, QWidget* parent) -> QWidget* {
        return new Form_Terminal(wb, parent);
    };
    auto window = std::make_unique<MDIForm_main>(link, reader, messages, std::move(factories));
    window->Load();
    (kind.ascii ? window->mnu_ASCCI : window->mnu_HEX)->trigger();
    window->resize(1024, 768);
    window->show();
    Form_Terminal* terminal = window->Terminal();
    if (!terminal || !window->IsLinkOpen()) {
        std::fprintf(stderr, "soak_terminal: the terminal window or the link did not open\n");
        return 1;
    }
    if (options.boundMb > 0) {
        const auto bound = static_cast<qint64>(options.boundMb * 1e6);
        terminal->SetMemoryBound(bound, bound / 4 * 3);
    }
    terminal->Timer_Terminal->stop(); // the soak drives the ticks
    terminal->Timer_Terminal_Timer(); // whatever came before the stream
    terminal->ClearText();
    QApplication::processEvents();

    const double rssStart = RssMb();
    std::printf("soak_terminal: %s, %.0f s of line time at %.0f bytes/s in %s mode", kind.name,
                options.lineSeconds, BytesPerSecond, kind.ascii ? "ASCII" : "HEX");
    if (options.wallSeconds > 0)
        std::printf(" (for at most %.0f s)", options.wallSeconds);
    std::printf(", the text's bounds %.0f MB and %lld characters\n",
                static_cast<double>(terminal->MemoryBound()) / 1e6,
                static_cast<long long>(Form_Terminal::CharacterBound));
    std::printf("%10s %10s %12s %10s %10s %12s\n", "line_s", "wall_s", "received_MB", "rss_MB",
                "MB_per_MB", "cpu_pct_line");

    QElapsedTimer wall;
    wall.start();
    std::uint64_t lineMs = 0, sent = 0, ticks = 0;
    qint64 longestTickNs = 0, longestTurnNs = 0;
    std::uint64_t longestTickAtMs = 0, longestTurnAtMs = 0; // line time
    double nextReportMb = ReportEveryMb;
    double lastCpu = CpuSeconds(), lastCpuPct = 0;
    std::uint64_t lastLineMs = 0;
    ByteBuffer chunk;
    const auto report = [&] {
        const double mb = static_cast<double>(sent) / 1e6;
        const double rss = RssMb();
        const double cpu = CpuSeconds();
        if (lineMs > lastLineMs)
            lastCpuPct =
                100.0 * (cpu - lastCpu) / (static_cast<double>(lineMs - lastLineMs) / 1000.0);
        lastCpu = cpu;
        lastLineMs = lineMs;
        std::printf("%10.0f %10.1f %12.2f %10.1f %10.2f %12.2f\n",
                    static_cast<double>(lineMs) / 1000.0,
                    static_cast<double>(wall.elapsed()) / 1000.0, mb, rss,
                    mb > 0 ? (rss - rssStart) / mb : 0.0, lastCpuPct);
        std::fflush(stdout);
    };
    const auto tick = [&] {
        const qint64 start = wall.nsecsElapsed();
        terminal->Timer_Terminal_Timer();
        if (const qint64 ns = wall.nsecsElapsed() - start; ns > longestTickNs) {
            longestTickNs = ns;
            longestTickAtMs = lineMs;
        }
        if (++ticks % TicksPerRepaint == 0) {
            const qint64 turn = wall.nsecsElapsed();
            terminal->Text_Terminal->setUpdatesEnabled(true);
            QApplication::processEvents();
            if (const qint64 ns = wall.nsecsElapsed() - turn; ns > longestTurnNs) {
                longestTurnNs = ns;
                longestTurnAtMs = lineMs;
            }
        }
    };
    const auto lineLimitMs = static_cast<std::uint64_t>(options.lineSeconds * 1000.0);
    while (lineMs < lineLimitMs) {
        if (options.wallSeconds > 0 && wall.elapsed() >= options.wallSeconds * 1000.0)
            break;
        lineMs = std::min<std::uint64_t>(lineLimitMs, lineMs + TickMs + ticks * 7 % 10);
        const auto due =
            static_cast<std::uint64_t>(static_cast<double>(lineMs) * BytesPerSecond / 1000.0);
        chunk.resize(due - sent);
        for (std::size_t i = 0; i < chunk.size(); ++i)
            chunk[i] = StreamByte(kind.input, sent + i);
        device.Board().SendUnsolicited(chunk);
        sent = due;
        tick();
        if (static_cast<double>(sent) / 1e6 >= nextReportMb) {
            report();
            nextReportMb += ReportEveryMb;
        }
    }
    // A tick takes up to 1001 bytes and one tick's worth is at most 680, so
    // nothing should be left; a few more ticks show whatever was.
    for (int i = 0; i < 10; ++i)
        tick();
    QApplication::processEvents();
    report();
    const double wallSeconds = static_cast<double>(wall.elapsed()) / 1000.0;
    const double rssEnd = RssMb();

    QElapsedTimer decoding;
    decoding.start();
    const TerminalView& view = *terminal->Text_Terminal;
    const QStringList lines = view.ReceivedText().split(QLatin1Char('\n'));
    const std::uint64_t sentUnits = kind.input == Input::LineEnds ? BreaksSent(sent) : sent;
    Tally shown;
    std::uint64_t dropped = 0;
    switch (kind.input) {
    case Input::Hex:
        // Once to count what is shown, once to compare it with the end of the stream.
        dropped = sent - std::min(sent, DecodeDump(lines, 0).units);
        shown = DecodeDump(lines, dropped);
        break;
    case Input::LineEnds:
        shown = CountBreaks(lines);
        dropped = sentUnits - std::min(sentUnits, shown.units);
        break;
    case Input::Endless:
        dropped =
            sent - std::min<std::uint64_t>(sent, static_cast<std::uint64_t>(lines.front().size()));
        shown = CompareLine(lines, dropped);
        break;
    }
    const char* unit = kind.input == Input::LineEnds ? "line breaks" : "bytes";
    const double mb = static_cast<double>(sent) / 1e6;
    std::printf("line time        %.1f s of %.0f s (%.1f x real time)\n",
                static_cast<double>(lineMs) / 1000.0, options.lineSeconds,
                static_cast<double>(lineMs) / 1000.0 / wallSeconds);
    std::printf("ticks            %llu, the longest %.1f ms (at %.0f s); the longest event-loop "
                "turn %.1f ms (at %.0f s)\n",
                static_cast<unsigned long long>(ticks), static_cast<double>(longestTickNs) / 1e6,
                static_cast<double>(longestTickAtMs) / 1000.0,
                static_cast<double>(longestTurnNs) / 1e6,
                static_cast<double>(longestTurnAtMs) / 1000.0);
    std::printf("bytes sent       %llu (%llu %s)\n", static_cast<unsigned long long>(sent),
                static_cast<unsigned long long>(sentUnits), unit);
    std::printf("%s shown %llu, the last ones sent (%llu differ from what was sent, "
                "%llu malformed lines)\n",
                unit, static_cast<unsigned long long>(shown.units),
                static_cast<unsigned long long>(shown.mismatches),
                static_cast<unsigned long long>(shown.badLines));
    std::printf("text             %d blocks, %d characters, %lld bytes by the window's estimate "
                "(read back in %.1f s)\n",
                view.document()->blockCount(), view.document()->characterCount(),
                static_cast<long long>(terminal->MemoryEstimate()),
                static_cast<double>(decoding.elapsed()) / 1000.0);
    std::printf("dropped          %llu %s, the first ones sent, in %lld characters past the "
                "text's bound\n",
                static_cast<unsigned long long>(dropped), unit,
                static_cast<long long>(terminal->DroppedCharacters()));
    std::printf("memory           %.1f MB at start, %.1f MB at end: %.2f MB per MB received\n",
                rssStart, rssEnd, mb > 0 ? (rssEnd - rssStart) / mb : 0.0);

    // Nothing may go missing but the oldest, and those only past the bound.
    const bool accounted = shown.units + dropped == sentUnits && shown.mismatches == 0
                           && shown.badLines == 0
                           && (dropped == 0) == (terminal->DroppedCharacters() == 0);
    std::printf("%s\n\n", accounted ? "every byte sent was shown once, in order (the oldest "
                                      "dropped past the bound)"
                                    : "BYTES LOST, DOUBLED OR GARBLED");
    std::fflush(stdout);
    window.reset(); // ends without closing: no settings written
    return accounted ? 0 : 1;
}

// Each input in a process of its own, so that one's memory does not hide the
// next one's growth.
int RunAll(int argc, char** argv, Options options)
{
    options.wallSeconds /= static_cast<double>(std::size(Inputs));
    int failures = 0;
    for (const InputKind& kind : Inputs) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child < 0) {
            std::perror("soak_terminal: fork");
            return 1;
        }
        if (child == 0) {
            options.input = &kind;
            QApplication app(argc, argv);
            std::_Exit(RunInput(kind, options));
        }
        int status = 0;
        if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::printf("soak_terminal: %s FAILED\n", kind.name);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s [--input hex|line-ends|endless|all] [--line-seconds S] "
                     "[--seconds N] [--bound-mb M]\n",
                     argv[0]);
        return 2;
    }
    if (!options.input)
        return RunAll(argc, argv, options);
    QApplication app(argc, argv);
    return RunInput(*options.input, options);
}
