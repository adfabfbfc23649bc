// The loader's only global state: eight words behind the image, zeroed by `startup`.
#pragma once

#include <stdint.h>

struct DecoderParameters {
    uint32_t lzma_lc;     // literal context bits, 0 to 8
    uint32_t lzma_lp;     // literal position bits, 0 to 4
    uint32_t lzma_pb;     // position bits, 0 to 4
    uint32_t* lzma_probs; // the workspace's base, for the record: the decoder has it from the link
};

struct LoaderVariables {
    // Together the stream cursor. Their sum is always the stream's end.
    uint32_t stream_remaining;
    const uint8_t* stream_cursor;

    DecoderParameters decoder;
    uint32_t kernel_size;      // unpacked, as the stream's header declares it
    uint32_t kernel_load_addr; // where the kernel is unpacked and entered
};

extern "C" LoaderVariables loader_variables;
