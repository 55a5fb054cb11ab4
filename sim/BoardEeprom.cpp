#include "sim/BoardEeprom.h"

namespace sim {

void BoardEeprom::Write(int address, std::uint8_t value)
{
    bytes_[static_cast<std::size_t>(address)] = value;
    ++writeCount_;
}

void BoardEeprom::Fill(std::uint8_t value)
{
    bytes_.fill(value);
    ++writeCount_;
}

} // namespace sim
