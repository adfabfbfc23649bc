// Stands in for the board's resident boot loader.
#pragma once

#include "sim/board.h"

#include <array>

namespace sim {

using Arguments = std::array<uint32_t, 4>;

// Places the file's one segment `displacement` bytes above its own address, sets a0 to a3 and
// returns where to start. Throws if the file is not a big-endian MIPS executable of that kind.
uint32_t load_elf(Board& board, std::span<const uint8_t> file, const Arguments& arguments,
                  uint32_t displacement = 0);

} // namespace sim
