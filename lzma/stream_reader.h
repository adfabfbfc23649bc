#pragma once

#include <stdint.h>

// Returns the byte at the stream cursor, 0 to 255, and moves past it. Requires that one is left.
uint32_t stream_read_byte();
