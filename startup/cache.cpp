#include "startup/cache.h"

#include "boot/memory_map.h"

namespace {

constexpr uint32_t line_of(uint32_t address) {
    return address & ~uint32_t{CACHE_LINE_SIZE - 1};
}

template <int operation> void cache_operation(uint32_t line) {
    asm volatile("cache %0, 0(%1)" : : "i"(operation), "r"(line) : "memory");
}

} // namespace

void cache_sync_range(uint32_t start, uint32_t length) {
    if (length == 0) {
        return;
    }
    const uint32_t end = line_of(start + length - 1) + CACHE_LINE_SIZE;
    for (uint32_t line = line_of(start); line != end; line += CACHE_LINE_SIZE) {
        cache_operation<HIT_WRITEBACK_INV_D>(line);
        cache_operation<HIT_INVALIDATE_I>(line);
    }
}
