#pragma once

#include <chrono>
#include <cstddef>

namespace sim {

// When the bytes the board sends become readable at the PC.
//
// With wire time on, the board's line carries one thing at a time at 115200
// baud (WireTime.h): an answer starts once its request has crossed the wire
// and the line is free, and is in when its own bytes have crossed; unasked
// bytes start at once (or when the line is free). The USB latency comes on
// top of that. Without wire time, bytes are readable when they are sent
// plus the latency. Either way nothing becomes readable before what was
// sent earlier: the line keeps its order.
//
// Times are on the caller's clock, in microseconds; they only have to grow.
class LinePacing {
public:
    using Micros = std::chrono::microseconds;

    struct Options {
        bool wireTime = false;
        Micros latency{0};
    };

    LinePacing() = default;
    explicit LinePacing(Options options) : options_(options) {}

    // The answer to a request of requestBytes that arrived at `arrived`.
    Micros Answer(Micros arrived, std::size_t requestBytes, std::size_t answerBytes);
    // Bytes the board sends of its own accord at `sent`.
    Micros Unasked(Micros sent, std::size_t bytes);

    // The line is idle again (the port was closed): nothing earlier holds
    // back what comes next.
    void Reset();

    const Options& GetOptions() const { return options_; }

private:
    Micros Ready(Micros start, std::size_t bytes);

    Options options_;
    Micros lineFree_{Micros::min()};
    Micros lastReady_{Micros::min()};
};

} // namespace sim
