#pragma once

// The command language of orvanta-reader-sim's standard input, one command a
// line. Each command answers some lines, the last of which is "ok" or starts
// with "error: ". Lines starting with "# " are notes the program prints of
// its own accord (the end of a stream); they are never part of an answer.
//
// The commands and what they do are listed by "help" (the table in
// SimConsole.cpp). "stream" sends the pattern of StreamPatternByte; when it is
// over the program notes "# stream done N bytes" (N queued for the port),
// with ", M dropped" added when the board's send buffer was full for M of
// them.
//
// UIDs and other hex values may be written with or without spaces between
// the bytes when they are the last argument, else without.
//
// The program takes lines ending in LF or CR LF; a line of more than 65536
// bytes is not run but answered "error: line longer than 65536 bytes,
// ignored" (ConsoleLines.h).

#include "sim/Bytes.h"
#include "sim/ReaderBoard.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct StreamRequest {
    // Far beyond what a pseudo-terminal carries, and a stream that ends
    // within a fortnight.
    static constexpr double MaxBytesPerSecond = 100'000'000;
    static constexpr double MaxSeconds = 1'000'000;

    double bytesPerSecond = 0;
    double seconds = 0;
};

struct ConsoleReply {
    std::vector<std::string> lines; // the answer, "ok" or "error: ..." last
    bool quit = false;
    std::optional<StreamRequest> stream; // for the host to carry out
};

class SimConsole {
public:
    explicit SimConsole(ReaderBoard& board) : board_(board) {}

    ConsoleReply Execute(std::string_view line);

    // The lines of the help text, one or more a command.
    static std::vector<std::string> HelpLines();

private:
    ReaderBoard& board_;
};

// Parses a card as the program's --card flag takes it: KIND[:UID] or
// custom:ATQA:SAK:UID. Also used by "place". Empty problem text = valid.
std::optional<CardProfile> ParseCardFlag(std::string_view text, const ReaderBoard& board,
                                         std::string& problem);
// The next default UID of a kind that no card in the field has.
Bytes NextDefaultUid(CardKind kind, const ReaderBoard& board);

// The stream's test pattern: byte number index of the endless pattern of
// 64-byte lines, "NNNNNNNN " + 53 letters and digits + CR LF, NNNNNNNN the
// line number from 00000000.
std::uint8_t StreamPatternByte(std::uint64_t index);

// "IDLE", "READY", "ACTIVE", "HALT".
std::string_view CardStateName(CardState state);
std::string_view BoardModeName(BoardMode mode);

} // namespace sim
