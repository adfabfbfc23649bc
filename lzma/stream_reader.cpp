#include "lzma/stream_reader.h"

#include "boot/loader_variables.h"

uint32_t stream_read_byte() {
    --loader_variables.stream_remaining;
    return *loader_variables.stream_cursor++;
}
