// Making freshly written code visible to instruction fetch.
#pragma once

// Operations of the CACHE instruction, by address, on the primary caches.
#define HIT_WRITEBACK_INV_D 0x15
#define HIT_INVALIDATE_I 0x10

#ifdef __cplusplus

#include <stdint.h>

// Writes back and invalidates the data cache's line, then invalidates the instruction cache's, for
// every line that holds a byte of the range, in ascending order. Issues no barrier.
//
// The range may be empty, but must not run past the top of the address space.
void cache_sync_range(uint32_t start, uint32_t length);

#endif
