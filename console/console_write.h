#pragma once

#include <stdint.h>

// Sends `length` bytes, with a carriage return after each newline. Sends nothing for a length of
// zero or less, nor for a chunk that is one NUL alone. The first argument is never read.
void console_write(uint32_t unused, const char* chunk, int32_t length);
