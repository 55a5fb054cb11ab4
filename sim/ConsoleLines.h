#pragma once

// Cuts orvanta-reader-sim's standard input into command lines. A line ends
// with LF or CR LF (the CR is dropped). A line of more than MaxLine bytes
// before its line end is not kept: it comes out once as tooLong, as soon as
// it is known to be too long, and the rest of it up to its LF is skipped.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

struct ConsoleLine {
    std::string text; // without the line end; empty when tooLong
    bool tooLong = false;
};

class ConsoleLines {
public:
    static constexpr std::size_t MaxLine = 64 * 1024;

    // The answer the program gives for a line that was too long.
    static std::string TooLongReply();

    // Takes bytes as they were read; any number, line ends anywhere.
    void Add(std::string_view bytes);
    // The next complete line, oldest first.
    std::optional<ConsoleLine> Next();

private:
    void EndLine();
    bool Overlong() const;

    std::string partial_;
    bool skipping_ = false; // the rest of a line already reported as too long
    std::deque<ConsoleLine> complete_;
};

} // namespace sim
