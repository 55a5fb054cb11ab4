// orvanta-reader-sim: the simulated reader board on a pseudo-terminal.
//
// Prints the pty path as the first line of standard output, then serves the
// board on it until standard input closes (or "quit"). Commands on standard
// input: see SimConsole.h, or type "help".
//
//   --card CARD      a card in the field at start (repeatable): ul, 1k, 4k,
//                    desfire, optionally with :UID (hex, no spaces), or
//                    custom:ATQA:SAK:UID
//   --eeprom FILE    EEPROM image (512 bytes), loaded at start (erased when the
//                    file does not exist) and saved after every write; see
//                    EepromImageFile.h. An image that cannot be saved
//                    (read-only, not a regular file, in a missing or
//                    read-only folder) or that another simulator has in use
//                    is refused with exit status 2.
//   --wire-time      deliver bytes no faster than 115200 baud, 10 bits a byte
//                    each way
//   --latency MS     USB latency added to everything the board sends
//   --verbose        log every frame on standard error
//   --version        the name and version
//   --help

#include "ConsoleLines.h"
#include "EepromImageFile.h"
#include "HexText.h"
#include "ProgramVersion.h"
#include "ReaderBoard.h"
#include "SimConsole.h"
#include "WireTime.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <iostream>
#include <optional>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <string>
#include <string_view>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Micros = std::chrono::microseconds;

// What the board's send buffer holds when nobody reads the port; the rest is
// dropped, as a full chip buffer drops it.
constexpr std::size_t MaxPending = 1 << 20;

struct Settings {
    std::vector<std::string> cards;
    std::string eepromPath;
    bool wireTime = false;
    std::chrono::milliseconds latency{0};
    bool verbose = false;
};

void PrintUsage(std::FILE* to)
{
    std::fputs("usage: orvanta-reader-sim [--card CARD]... [--eeprom FILE] [--wire-time]\n"
               "                          [--latency MS] [--verbose]\n"
               "       orvanta-reader-sim --version | --help\n"
               "  CARD: ul|1k|4k|desfire[:UID] or custom:ATQA:SAK:UID (hex without spaces)\n"
               "  FILE: 512 bytes, saved after every write; refused when read-only (no write\n"
               "        bit), not a regular file, in a folder that cannot take it, or in use\n"
               "        by another orvanta-reader-sim (FILE.lock is its lock)\n"
               "Prints the pseudo-terminal path, then reads commands on stdin (try help).\n",
               to);
}

// 0 = go on, 1 = stop with success (--help, --version), 2 = usage error.
int ParseArguments(int argc, char** argv, Settings& settings)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout);
            return 1;
        }
        if (arg == "--version") {
            std::printf("orvanta-reader-sim (%s) %s\n", ProgramVersion::Name, ProgramVersion::Version);
            return 1;
        }
        if (arg == "--wire-time") {
            settings.wireTime = true;
        } else if (arg == "--verbose") {
            settings.verbose = true;
        } else if (arg == "--card" || arg == "--eeprom" || arg == "--latency") {
            const char* v = value();
            if (v == nullptr) {
                std::fprintf(stderr, "orvanta-reader-sim: %s needs a value\n", arg.c_str());
                return 2;
            }
            if (arg == "--card") {
                settings.cards.emplace_back(v);
            } else if (arg == "--eeprom") {
                settings.eepromPath = v;
            } else {
                char* end = nullptr;
                const long ms = std::strtol(v, &end, 10);
                if (*v == '\0' || *end != '\0' || ms < 0 || ms > 10000) {
                    std::fprintf(stderr, "orvanta-reader-sim: bad latency '%s'\n", v);
                    return 2;
                }
                settings.latency = std::chrono::milliseconds(ms);
            }
        } else {
            std::fprintf(stderr, "orvanta-reader-sim: unknown argument '%s'\n", arg.c_str());
            PrintUsage(stderr);
            return 2;
        }
    }
    return 0;
}

// Bytes on their way to the PC, each chunk readable from its time on.
class Outbox {
public:
    Outbox(const Settings& settings) : settings_(settings) {}

    // extraDelay: time before the board could start sending (the request on
    // the wire).
    void Add(const sim::Bytes& bytes, Clock::time_point now, Micros extraDelay = Micros{0})
    {
        if (bytes.empty())
            return;
        if (pending_ + bytes.size() > MaxPending) {
            dropped_ += bytes.size();
            return;
        }
        Clock::time_point start = now + extraDelay;
        Clock::time_point done = start;
        if (settings_.wireTime) {
            start = std::max(start, lineFree_);
            done = start + WireTime(bytes.size());
            lineFree_ = done;
        }
        Clock::time_point ready = done + settings_.latency;
        if (!chunks_.empty())
            ready = std::max(ready, chunks_.back().ready);
        chunks_.push_back({bytes, 0, ready});
        pending_ += bytes.size();
    }

    std::optional<Clock::time_point> NextReady() const
    {
        if (chunks_.empty())
            return std::nullopt;
        return chunks_.front().ready;
    }
    bool Due(Clock::time_point now) const { return !chunks_.empty() && chunks_.front().ready <= now; }

    // Writes what is due; false when the pty failed.
    bool Flush(int fd, Clock::time_point now)
    {
        while (Due(now)) {
            Chunk& c = chunks_.front();
            const ssize_t n = write(fd, c.bytes.data() + c.sent, c.bytes.size() - c.sent);
            if (n < 0)
                return errno == EAGAIN || errno == EINTR;
            c.sent += static_cast<std::size_t>(n);
            pending_ -= static_cast<std::size_t>(n);
            if (c.sent < c.bytes.size())
                return true;
            chunks_.pop_front();
        }
        return true;
    }
    std::size_t Pending() const { return pending_; }
    std::size_t Room() const { return MaxPending - pending_; }

private:
    struct Chunk {
        sim::Bytes bytes;
        std::size_t sent;
        Clock::time_point ready;
    };
    const Settings& settings_;
    std::deque<Chunk> chunks_;
    std::size_t pending_ = 0;
    std::uint64_t dropped_ = 0;
    Clock::time_point lineFree_{};
};

struct Stream {
    double rate = 0;
    Clock::time_point start;
    Clock::time_point end;
    std::uint64_t made = 0;    // of the pattern so far
    std::uint64_t queued = 0;  // of those, what went into the send buffer
    std::uint64_t dropped = 0; // and what found it full
};

class Server {
public:
    explicit Server(const Settings& settings) : settings_(settings), outbox_(settings) {}

    int Run()
    {
        if (!SetUpBoard())
            return 2;
        if (!OpenPty())
            return 3;
        std::printf("%s\n", slavePath_.c_str());
        std::fflush(stdout);

        bool stdinOpen = true;
        while (stdinOpen && !quit_) {
            const auto now = Clock::now();
            StepStream(now);
            if (!outbox_.Flush(master_, now)) {
                std::fprintf(stderr, "orvanta-reader-sim: pty write failed: %s\n", std::strerror(errno));
                return 4;
            }
            if (stream_ && now >= stream_->end && stream_->made >= Target(*stream_, stream_->end))
                EndStream();

            pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {master_, POLLIN, 0}};
            if (outbox_.Due(Clock::now()))
                fds[1].events |= POLLOUT;
            const timespec timeout = PollTimeout();
            if (ppoll(fds, 2, &timeout, nullptr) < 0) {
                if (errno == EINTR)
                    continue;
                return 4;
            }
            if (fds[1].revents & POLLIN)
                ReadPty();
            if (fds[0].revents & (POLLIN | POLLHUP | POLLERR))
                stdinOpen = ReadStdin();
        }
        return 0;
    }

private:
    bool SetUpBoard()
    {
        sim::BoardEeprom eeprom;
        if (!settings_.eepromPath.empty()) {
            const sim::ImageFileResult opened = image_.Open(settings_.eepromPath, eeprom);
            if (opened != sim::ImageFileResult::Ok && opened != sim::ImageFileResult::Missing) {
                std::fprintf(stderr, "orvanta-reader-sim: %s %s\n", settings_.eepromPath.c_str(),
                             std::string(sim::ImageFileProblem(opened)).c_str());
                return false;
            }
        }
        board_ = sim::ReaderBoard(eeprom);
        savedWrites_ = board_.Eeprom().WriteCount();
        for (const std::string& flag : settings_.cards) {
            std::string problem;
            const auto profile = sim::ParseCardFlag(flag, board_, problem);
            if (!profile) {
                std::fprintf(stderr, "orvanta-reader-sim: --card %s: %s\n", flag.c_str(), problem.c_str());
                return false;
            }
            if (board_.PlaceCard(*profile) != sim::PlaceResult::Placed) {
                std::fprintf(stderr, "orvanta-reader-sim: --card %s: UID already in the field\n",
                             flag.c_str());
                return false;
            }
        }
        return true;
    }

    bool OpenPty()
    {
        int master = -1;
        int slave = -1;
        char name[256] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
            std::fprintf(stderr, "orvanta-reader-sim: openpty: %s\n", std::strerror(errno));
            return false;
        }
        termios tio{};
        tcgetattr(slave, &tio);
        cfmakeraw(&tio);
        cfsetispeed(&tio, B115200);
        cfsetospeed(&tio, B115200);
        tcsetattr(slave, TCSANOW, &tio);
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
        master_ = master;
        // Holding the slave open keeps the master usable while the PC side
        // opens and closes the port.
        slaveKeepAlive_ = slave;
        slavePath_ = name;
        return true;
    }

    // Microsecond-exact, so wire-time pacing does not gain up to a
    // millisecond per frame from rounding.
    timespec PollTimeout() const
    {
        const auto now = Clock::now();
        auto next = now + std::chrono::milliseconds(500);
        // Output already due waits for POLLOUT (a port nobody reads must not
        // make us spin); output due later sets the timeout.
        if (const auto ready = outbox_.NextReady(); ready && *ready > now)
            next = std::min(next, *ready);
        if (stream_)
            next = std::min(next, Clock::now() + std::chrono::milliseconds(5));
        const auto ns = std::max<long long>(
            0, std::chrono::duration_cast<std::chrono::nanoseconds>(next - Clock::now()).count());
        return timespec{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    }

    void ReadPty()
    {
        std::uint8_t buf[4096];
        const ssize_t n = read(master_, buf, sizeof buf);
        if (n <= 0)
            return;
        const auto now = Clock::now();
        if (now - lastRx_ >= WireFrameGap)
            board_.FrameGap();
        lastRx_ = now;

        const sim::BytesView request(buf, static_cast<std::size_t>(n));
        const std::uint64_t framesBefore = board_.FramesHandled();
        board_.Receive(request);
        const sim::Bytes answer = board_.TakeOutput();
        if (settings_.verbose)
            std::fprintf(stderr, "rx %s | tx %s (%llu frames)\n", sim::HexWithSpaces(request).c_str(),
                         sim::HexWithSpaces(answer).c_str(),
                         static_cast<unsigned long long>(board_.FramesHandled() - framesBefore));
        outbox_.Add(answer, now, settings_.wireTime ? WireTime(request.size()) : Micros{0});
        SaveEepromIfWritten();
    }

    bool ReadStdin()
    {
        char buf[4096];
        const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0)
            return false;
        stdinLines_.Add(std::string_view(buf, static_cast<std::size_t>(n)));
        while (!quit_) {
            const auto line = stdinLines_.Next();
            if (!line)
                break;
            if (line->tooLong) {
                std::printf("%s\n", sim::ConsoleLines::TooLongReply().c_str());
                std::fflush(stdout);
            } else {
                RunCommand(line->text);
            }
        }
        return true;
    }

    void RunCommand(const std::string& line)
    {
        sim::SimConsole console(board_);
        const sim::ConsoleReply reply = console.Execute(line);
        for (const std::string& l : reply.lines)
            std::printf("%s\n", l.c_str());
        std::fflush(stdout);
        // "send", "text" and a card placed in terminal mode leave bytes to go.
        outbox_.Add(board_.TakeOutput(), Clock::now());
        if (reply.stream) {
            const auto now = Clock::now();
            stream_ = Stream{reply.stream->bytesPerSecond, now,
                             now + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(reply.stream->seconds))};
        }
        SaveEepromIfWritten();
        quit_ = reply.quit;
    }

    static std::uint64_t Target(const Stream& s, Clock::time_point now)
    {
        const auto until = std::min(now, s.end);
        const double seconds = std::chrono::duration<double>(until - s.start).count();
        return static_cast<std::uint64_t>(seconds * s.rate);
    }

    // What is due goes into the send buffer as far as it has room; the rest
    // of the pattern is dropped (never made), as a full chip buffer drops it.
    void StepStream(Clock::time_point now)
    {
        if (!stream_)
            return;
        const std::uint64_t target = Target(*stream_, now);
        if (target <= stream_->made)
            return;
        const std::uint64_t due = target - stream_->made;
        const std::uint64_t take = std::min<std::uint64_t>(due, outbox_.Room());
        sim::Bytes chunk;
        chunk.reserve(static_cast<std::size_t>(take));
        for (std::uint64_t i = stream_->made; i < stream_->made + take; ++i)
            chunk.push_back(sim::StreamPatternByte(i));
        outbox_.Add(chunk, now);
        stream_->made = target;
        stream_->queued += take;
        stream_->dropped += due - take;
    }

    void EndStream()
    {
        std::printf("# stream done %llu bytes", static_cast<unsigned long long>(stream_->queued));
        if (stream_->dropped > 0)
            std::printf(", %llu dropped", static_cast<unsigned long long>(stream_->dropped));
        std::printf("\n");
        std::fflush(stdout);
        stream_.reset();
    }

    void SaveEepromIfWritten()
    {
        if (settings_.eepromPath.empty() || board_.Eeprom().WriteCount() == savedWrites_)
            return;
        if (image_.Save(board_.Eeprom()) != sim::ImageFileResult::Ok)
            std::fprintf(stderr, "orvanta-reader-sim: cannot save %s\n", settings_.eepromPath.c_str());
        savedWrites_ = board_.Eeprom().WriteCount();
    }

    const Settings& settings_;
    sim::ReaderBoard board_;
    sim::EepromImageFile image_;
    sim::ConsoleLines stdinLines_;
    Outbox outbox_;
    std::optional<Stream> stream_;
    std::uint64_t savedWrites_ = 0;
    int master_ = -1;
    int slaveKeepAlive_ = -1;
    std::string slavePath_;
    Clock::time_point lastRx_{};
    bool quit_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    signal(SIGPIPE, SIG_IGN);
    Settings settings;
    if (const int r = ParseArguments(argc, argv, settings); r != 0)
        return r == 1 ? 0 : 2;
    Server server(settings);
    return server.Run();
}
