// A program for the board that hands a0 and a1 to the firmware's cache_sync_range.

#include "console/hardware.h"
#include "startup/cache.h"

extern "C" [[noreturn]] void program_main(uint32_t start, uint32_t length) {
    cache_sync_range(start, length);
    halt();
}
