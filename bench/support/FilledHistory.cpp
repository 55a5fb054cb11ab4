#include "bench/support/FilledHistory.h"

#include <vector>

CardHistory FilledHistory(int count)
{
    CardHistory history;
    std::vector<FoundCard> pass(1);
    for (int i = 0; i < count; ++i) {
        pass[0] = {{0x04, 0x00, 0x00},
                   {0x20, static_cast<std::uint8_t>(i >> 16), static_cast<std::uint8_t>(i >> 8),
                    static_cast<std::uint8_t>(i), 0, 0, 0, 0, 0},
                   4,
                   0x08};
        history.Record(pass);
    }
    history.Record({}); // the last one has left too
    return history;
}
