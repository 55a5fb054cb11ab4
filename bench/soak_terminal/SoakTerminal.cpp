// Soak of the terminal window: the program's main window in HEX mode, the
// in-process board sending bytes of its own accord at the line's full rate
// (115200 baud, 10 bits a byte: 11,520 bytes/s), for an hour of line time,
// ticked as fast as the machine allows.
//
//   soak_terminal [--line-seconds S] [--seconds N]
//
//   --line-seconds S  line time to stream (default 3600: one hour)
//   --seconds N       stop after N seconds of wall time even if the line time
//                     is not reached (for CI); the figures then cover what ran
//
// Each tick stands for 50 to 59 ms of line time (the timer's jitter), so
// ticks take varying counts of bytes. About ten ticks of line time pass
// between two turns of the event loop, as the window's repaints come.
// At the end every byte is accounted for: the text is read back line by line,
// the hex groups decoded and compared with what the board sent, the
// character columns checked. Reported: bytes sent, read by the ticks and
// shown; lines; resident memory at the start, every 4 MB and at the end, and
// its growth per MB received. Exit status 0 only when every byte sent was
// shown once, in order.

#include "Form_Terminal.h"
#include "MDIForm_main.h"
#include "MessageBoxes.h"
#include "ReaderCommands.h"
#include "SimDevice.h"
#include "UsbLink.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr double BytesPerSecond = 115200.0 / 10.0;
constexpr int TickMs = Form_Terminal::TimerIntervalMs;
constexpr int TicksPerEventTurn = 10;
constexpr double ReportEveryMb = 4.0;

struct Options {
    double lineSeconds = 3600;
    double wallSeconds = 0; // 0: no limit
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--line-seconds") == 0 && hasValue)
            options.lineSeconds = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--seconds") == 0 && hasValue)
            options.wallSeconds = std::atof(argv[++i]);
        else
            return false;
    }
    return options.lineSeconds > 0 && options.wallSeconds >= 0;
}

// Byte number i of what the board sends: every value, in no simple order.
std::uint8_t StreamByte(std::uint64_t i)
{
    return static_cast<std::uint8_t>((i * 167) ^ (i >> 9) ^ (i >> 17));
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

class NoMessageBoxes final : public MessageBoxes {
public:
    void Inform(QWidget*, const QString&, const QString&) override {}
    bool ConfirmWarning(QWidget*, const QString&, const QString&) override { return false; }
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

struct Tally {
    std::uint64_t bytes = 0;      // bytes decoded from the text
    std::uint64_t mismatches = 0; // decoded bytes that differ from the stream
    std::uint64_t badLines = 0;   // lines the dump cannot have
};

// Reads the dump back: every line is up to 16 hex groups, a full one followed
// by three spaces and the 16 characters; empty lines end the ticks. The first
// byte shown is byte firstByte of the stream (past the terminal's bound its
// oldest lines are gone).
Tally DecodeDump(const QTextDocument& document, std::uint64_t firstByte)
{
    Tally tally;
    tally.bytes = firstByte;
    std::uint8_t line[16];
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        qsizetype pos = 0;
        int groups = 0;
        while (groups < 16 && pos + 3 <= text.size() && HexDigit(text[pos]) >= 0
               && HexDigit(text[pos + 1]) >= 0 && text[pos + 2] == QLatin1Char(' ')) {
            line[groups] = static_cast<std::uint8_t>(HexDigit(text[pos]) << 4 | HexDigit(text[pos + 1]));
            if (line[groups] != StreamByte(tally.bytes))
                ++tally.mismatches;
            ++tally.bytes;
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
    tally.bytes -= firstByte;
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
        std::fprintf(stderr, "usage: %s [--line-seconds S] [--seconds N]\n", argv[0]);
        return 2;
    }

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
    window->mnu_HEX->trigger();
    window->resize(1024, 768);
    window->show();
    Form_Terminal* terminal = window->Terminal();
    if (!terminal || !window->IsLinkOpen()) {
        std::fprintf(stderr, "soak_terminal: the terminal window or the link did not open\n");
        return 1;
    }
    terminal->Timer_Terminal->stop(); // the soak drives the ticks
    terminal->Timer_Terminal_Timer(); // whatever came before the stream
    terminal->ClearText();
    QApplication::processEvents();

    const double rssStart = RssMb();
    std::printf("soak_terminal: %.0f s of line time at %.0f bytes/s in HEX mode", options.lineSeconds,
                BytesPerSecond);
    if (options.wallSeconds > 0)
        std::printf(" (for at most %.0f s)", options.wallSeconds);
    std::printf("\n");
    std::printf("%10s %10s %12s %10s %10s\n", "line_s", "wall_s", "received_MB", "rss_MB",
                "MB_per_MB");

    QElapsedTimer wall;
    wall.start();
    std::uint64_t lineMs = 0, sent = 0, ticks = 0;
    qint64 longestTickNs = 0; // the ticks that drop old lines are the long ones
    double nextReportMb = ReportEveryMb;
    ByteBuffer chunk;
    const auto report = [&] {
        const double mb = static_cast<double>(sent) / 1e6;
        const double rss = RssMb();
        std::printf("%10.0f %10.1f %12.2f %10.1f %10.2f\n", static_cast<double>(lineMs) / 1000.0,
                    static_cast<double>(wall.elapsed()) / 1000.0, mb, rss,
                    mb > 0 ? (rss - rssStart) / mb : 0.0);
        std::fflush(stdout);
    };
    const auto lineLimitMs = static_cast<std::uint64_t>(options.lineSeconds * 1000.0);
    while (lineMs < lineLimitMs) {
        if (options.wallSeconds > 0 && wall.elapsed() >= options.wallSeconds * 1000.0)
            break;
        lineMs = std::min<std::uint64_t>(lineLimitMs, lineMs + TickMs + ticks * 7 % 10);
        const auto due = static_cast<std::uint64_t>(static_cast<double>(lineMs) * BytesPerSecond / 1000.0);
        chunk.resize(due - sent);
        for (std::size_t i = 0; i < chunk.size(); ++i)
            chunk[i] = StreamByte(sent + i);
        device.Board().SendUnsolicited(chunk);
        sent = due;
        const qint64 tickStart = wall.nsecsElapsed();
        terminal->Timer_Terminal_Timer();
        longestTickNs = std::max(longestTickNs, wall.nsecsElapsed() - tickStart);
        if (++ticks % TicksPerEventTurn == 0)
            QApplication::processEvents();
        if (static_cast<double>(sent) / 1e6 >= nextReportMb) {
            report();
            nextReportMb += ReportEveryMb;
        }
    }
    // A tick takes up to 1001 bytes and one tick's worth is at most 680, so
    // nothing should be left; a few more ticks show whatever was.
    for (int i = 0; i < 10; ++i, ++ticks)
        terminal->Timer_Terminal_Timer();
    QApplication::processEvents();
    report();
    const double wallSeconds = static_cast<double>(wall.elapsed()) / 1000.0;
    const double rssEnd = RssMb();

    QElapsedTimer decoding;
    decoding.start();
    // Once to count what is shown, once to compare it with the end of the stream.
    const std::uint64_t shownBytes = DecodeDump(*terminal->Text_Terminal->document(), 0).bytes;
    const std::uint64_t dropped = sent - std::min(sent, shownBytes);
    const Tally shown = DecodeDump(*terminal->Text_Terminal->document(), dropped);
    const double mb = static_cast<double>(sent) / 1e6;
    std::printf("line time        %.1f s of %.0f s (%.1f x real time)\n",
                static_cast<double>(lineMs) / 1000.0, options.lineSeconds,
                static_cast<double>(lineMs) / 1000.0 / wallSeconds);
    std::printf("ticks            %llu, the longest %.1f ms\n", static_cast<unsigned long long>(ticks),
                static_cast<double>(longestTickNs) / 1e6);
    std::printf("bytes sent       %llu\n", static_cast<unsigned long long>(sent));
    std::printf("bytes shown      %llu, the last ones sent (%llu differ from what was sent, "
                "%llu malformed lines)\n",
                static_cast<unsigned long long>(shown.bytes),
                static_cast<unsigned long long>(shown.mismatches),
                static_cast<unsigned long long>(shown.badLines));
    std::printf("text             %d lines, %lld characters (read back in %.1f s)\n",
                terminal->Text_Terminal->document()->blockCount(),
                static_cast<long long>(terminal->Text_Terminal->document()->characterCount()),
                static_cast<double>(decoding.elapsed()) / 1000.0);
    std::printf("bytes dropped    %llu, the first ones sent, in %lld characters of whole lines "
                "past the text's bound of %d\n",
                static_cast<unsigned long long>(dropped),
                static_cast<long long>(terminal->DroppedCharacters()), Form_Terminal::MaxCharacters);
    std::printf("memory           %.1f MB at start, %.1f MB at end: %.2f MB per MB received\n",
                rssStart, rssEnd, mb > 0 ? (rssEnd - rssStart) / mb : 0.0);

    // Nothing may go missing but whole lines from the start, and those only
    // past the bound.
    const bool accounted = shown.bytes + dropped == sent && shown.mismatches == 0
                           && shown.badLines == 0
                           && (dropped == 0) == (terminal->DroppedCharacters() == 0);
    std::printf("%s\n", accounted ? "every byte sent was shown once, in order (the oldest lines "
                                    "dropped past the bound)"
                                  : "BYTES LOST, DOUBLED OR GARBLED");
    window.reset(); // ends without closing: no settings written
    return accounted ? 0 : 1;
}
