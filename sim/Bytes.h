#pragma once

#include "protocol/ByteBuffer.h"

namespace sim {

// The board's names for the one byte-buffer type.
using Bytes = ByteBuffer;
using BytesView = ByteView;

} // namespace sim
