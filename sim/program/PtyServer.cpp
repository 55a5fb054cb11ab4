#include "sim/program/PtyServer.h"

#include "sim/program/ImageSaver.h"

#include "protocol/WireTime.h"
#include "sim/ConsoleLines.h"
#include "sim/DemoField.h"
#include "sim/EepromImageFile.h"
#include "sim/LinePacing.h"
#include "sim/NdefCard.h"
#include "sim/NdefEncoding.h"
#include "sim/ReaderBoard.h"
#include "sim/SimConsole.h"
#include "text/HexText.h"
#include "text/ShownText.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <pty.h>
#include <string>
#include <string_view>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using Micros = std::chrono::microseconds;

// What the board's send buffer holds when nobody reads the port; the rest is
// dropped, as a full chip buffer drops it.
constexpr std::size_t MaxPending = 1 << 20;

// Bytes on their way to the PC, each chunk readable from its time on
// (LinePacing.h).
class Outbox {
public:
    explicit Outbox(const SimSettings& settings)
        : pacing_(sim::LinePacing::Options{settings.wireTime, settings.latency})
    {
    }

    // The answer to a request of requestBytes that came in at `now`.
    void AddAnswer(const sim::Bytes& bytes, Clock::time_point now, std::size_t requestBytes)
    {
        if (Fits(bytes))
            Push(bytes, pacing_.Answer(OnLine(now), requestBytes, bytes.size()));
    }
    // Bytes the board sends unasked at `now`.
    void AddUnasked(const sim::Bytes& bytes, Clock::time_point now)
    {
        if (Fits(bytes))
            Push(bytes, pacing_.Unasked(OnLine(now), bytes.size()));
    }

    std::optional<Clock::time_point> NextReady() const
    {
        if (chunks_.empty())
            return std::nullopt;
        return chunks_.front().ready;
    }
    bool Due(Clock::time_point now) const
    {
        return !chunks_.empty() && chunks_.front().ready <= now;
    }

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

    static Micros OnLine(Clock::time_point t)
    {
        return std::chrono::duration_cast<Micros>(t.time_since_epoch());
    }

    bool Fits(const sim::Bytes& bytes)
    {
        if (bytes.empty())
            return false;
        if (pending_ + bytes.size() > MaxPending) {
            dropped_ += bytes.size();
            return false;
        }
        return true;
    }

    void Push(const sim::Bytes& bytes, Micros ready)
    {
        chunks_.push_back({bytes, 0, Clock::time_point(ready)});
        pending_ += bytes.size();
    }

    sim::LinePacing pacing_;
    std::deque<Chunk> chunks_;
    std::size_t pending_ = 0;
    std::uint64_t dropped_ = 0;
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
    Server(const SimSettings& settings, const PtyServerIo& io)
        : settings_(settings), io_(io), outbox_(settings)
    {
    }

    int Run()
    {
        if (!SetUpBoard())
            return 2;
        if (!OpenPty())
            return 3;
        std::fprintf(io_.out, "%s\n", slavePath_.c_str());
        std::fflush(io_.out);

        bool stdinOpen = true;
        while (stdinOpen && !quit_) {
            const auto now = Clock::now();
            StepStream(now);
            if (!outbox_.Flush(master_, now)) {
                std::fprintf(io_.log, "orvanta-reader-sim: pty write failed: %s\n",
                             std::strerror(errno));
                return 4;
            }
            if (stream_ && now >= stream_->end && stream_->made >= Target(*stream_, stream_->end))
                EndStream();

            pollfd fds[2] = {{io_.commands, POLLIN, 0}, {master_, POLLIN, 0}};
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
                std::fprintf(io_.log, "orvanta-reader-sim: %s %s\n",
                             EscapeControls(settings_.eepromPath).c_str(),
                             image_.Problem(opened).c_str());
                return false;
            }
        }
        board_ = sim::ReaderBoard(eeprom);
        savedWrites_ = board_.Eeprom().WriteCount();
        if (settings_.demo)
            sim::PlaceDemoField(board_);
        bool typeTwoCard = false; // among the --card cards
        for (const std::string& flag : settings_.cards) {
            std::string problem;
            const auto profile = sim::ParseCardFlag(flag, board_, problem);
            if (!profile) {
                std::fprintf(io_.log, "orvanta-reader-sim: --card %s: %s\n", flag.c_str(),
                             problem.c_str());
                return false;
            }
            if (board_.PlaceCard(*profile) != sim::PlaceResult::Placed) {
                std::fprintf(io_.log, "orvanta-reader-sim: --card %s: UID already in the field\n",
                             flag.c_str());
                return false;
            }
            sim::UltralightMemory* memory = board_.FindCard(profile->uid)->Ultralight();
            if (!settings_.ndefUri.empty() && memory != nullptr && !GiveNdefUri(flag, *memory))
                return false;
            typeTwoCard = typeTwoCard || memory != nullptr;
        }
        if (!settings_.ndefUri.empty() && !typeTwoCard) {
            std::fprintf(io_.log, "orvanta-reader-sim: --ndef-uri: no --card is a Type 2 tag\n");
            return false;
        }
        return true;
    }

    // --ndef-uri: the URI record in the card's data area.
    bool GiveNdefUri(const std::string& flag, sim::UltralightMemory& memory)
    {
        const sim::Bytes record = sim::NdefUriRecord(settings_.ndefUri);
        if (sim::WriteNdefMessage(memory, record) == sim::NdefWriteResult::Written)
            return true;
        std::fprintf(io_.log, "orvanta-reader-sim: --ndef-uri on --card %s: %s\n", flag.c_str(),
                     sim::NdefTooLongText(memory, record).c_str());
        return false;
    }

    bool OpenPty()
    {
        int master = -1;
        int slave = -1;
        char name[256] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
            std::fprintf(io_.log, "orvanta-reader-sim: openpty: %s\n", std::strerror(errno));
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
            std::fprintf(io_.log, "rx %s | tx %s (%llu frames)\n", SpacedHex(request).c_str(),
                         SpacedHex(answer).c_str(),
                         static_cast<unsigned long long>(board_.FramesHandled() - framesBefore));
        outbox_.AddAnswer(answer, now, request.size());
        SaveEepromIfWritten();
    }

    bool ReadStdin()
    {
        char buf[4096];
        const ssize_t n = read(io_.commands, buf, sizeof buf);
        if (n <= 0)
            return false;
        stdinLines_.Add(std::string_view(buf, static_cast<std::size_t>(n)));
        while (!quit_) {
            const auto line = stdinLines_.Next();
            if (!line)
                break;
            if (line->tooLong) {
                std::fprintf(io_.out, "%s\n", sim::ConsoleLines::TooLongReply().c_str());
                std::fflush(io_.out);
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
            std::fprintf(io_.out, "%s\n", l.c_str());
        std::fflush(io_.out);
        // "send", "text" and a card placed in terminal mode leave bytes to go.
        outbox_.AddUnasked(board_.TakeOutput(), Clock::now());
        if (reply.stream) {
            const auto now = Clock::now();
            stream_ = Stream{reply.stream->bytesPerSecond, now,
                             now
                                 + std::chrono::duration_cast<Clock::duration>(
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
        outbox_.AddUnasked(chunk, now);
        stream_->made = target;
        stream_->queued += take;
        stream_->dropped += due - take;
    }

    void EndStream()
    {
        std::fprintf(io_.out, "# stream done %llu bytes",
                     static_cast<unsigned long long>(stream_->queued));
        if (stream_->dropped > 0)
            std::fprintf(io_.out, ", %llu dropped",
                         static_cast<unsigned long long>(stream_->dropped));
        std::fprintf(io_.out, "\n");
        std::fflush(io_.out);
        stream_.reset();
    }

    void SaveEepromIfWritten()
    {
        if (settings_.eepromPath.empty() || board_.Eeprom().WriteCount() == savedWrites_)
            return;
        if (!saver_)
            saver_.emplace(image_, io_.log, EscapeControls(settings_.eepromPath));
        saver_->Save(board_.Eeprom());
        savedWrites_ = board_.Eeprom().WriteCount();
    }

    const SimSettings& settings_;
    PtyServerIo io_;
    sim::ReaderBoard board_;
    sim::EepromImageFile image_;
    // After image_: saves end before the image's lock goes.
    std::optional<ImageSaver> saver_;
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

int ServeOnPty(const SimSettings& settings, const PtyServerIo& io)
{
    Server server(settings, io);
    return server.Run();
}
