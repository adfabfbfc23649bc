#pragma once

#include <stdint.h>

// Jumps to `entry` with the four values in a0 to a3. No other register means anything to the
// kernel.
extern "C" [[noreturn]] void enter_kernel(uint32_t entry, uint32_t a0, uint32_t a1, uint32_t a2,
                                          uint32_t a3);
