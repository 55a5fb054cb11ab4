#include "sim/LinePacing.h"

#include "protocol/WireTime.h"

#include <algorithm>

namespace sim {

LinePacing::Micros LinePacing::Answer(Micros arrived, std::size_t requestBytes,
                                      std::size_t answerBytes)
{
    return Ready(options_.wireTime ? arrived + WireTime(requestBytes) : arrived, answerBytes);
}

LinePacing::Micros LinePacing::Unasked(Micros sent, std::size_t bytes)
{
    return Ready(sent, bytes);
}

LinePacing::Micros LinePacing::Ready(Micros start, std::size_t bytes)
{
    Micros done = start;
    if (options_.wireTime) {
        start = std::max(start, lineFree_);
        done = start + WireTime(bytes);
        lineFree_ = done;
    }
    lastReady_ = std::max(done + options_.latency, lastReady_);
    return lastReady_;
}

void LinePacing::Reset()
{
    lineFree_ = Micros::min();
    lastReady_ = Micros::min();
}

} // namespace sim
