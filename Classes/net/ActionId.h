#pragma once
// An action ID as the wire carries it: unsigned 16 bits, so the pushes 49990–50000 stay positive through
// the link, the dispatch, the decoders and the log lines.

#include <cstdint>

using ActionId = std::uint16_t;
