// Where everything lies. Read by the C++, the assembly and the linker scripts alike.
//
//   KERNEL_LOAD_ADDRESS   the image as loaded; later the kernel, unpacked over it
//   LINK_ADDRESS          code, strings and stream, once moved
//                         0 to 31 bytes of alignment gap
//                         loader variables
//                         stack
//                         probability workspace, as long as the stream's properties make it
#pragma once

#define KERNEL_LOAD_ADDRESS 0x80060000
#define LINK_ADDRESS 0x81800000
#define KERNEL_AREA_ROOM (LINK_ADDRESS - KERNEL_LOAD_ADDRESS)

#define LOADER_VARIABLES_SIZE 32
#define STACK_SIZE 8192
#define CACHE_LINE_SIZE 32

// RAM is reached through the cached window, devices through the uncached one.
#define CACHED_WINDOW 0x80000000
#define UNCACHED_WINDOW 0xa0000000
#define UART_ADDRESS (UNCACHED_WINDOW + 0x18020000)

#ifdef __cplusplus

#include <stdint.h>

// The regions that the link places.
extern "C" {
extern uint8_t kernel_area[];
extern const uint8_t stream_start[];
extern const uint8_t stream_end[];
extern uint32_t probability_workspace[];
}

// Whether a kernel of this size can be unpacked without reaching the running loader, and entered.
constexpr bool fits_kernel_area(uint64_t size) {
    return size != 0 && size <= KERNEL_AREA_ROOM;
}

#endif
