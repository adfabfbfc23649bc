#include "lzma/stream_header.h"

#include "boot/loader_variables.h"
#include "lzma/stream_reader.h"

namespace {

uint32_t read_little_endian_word() {
    uint32_t word = 0;
    for (uint32_t shift = 0; shift < 32; shift += 8) {
        word |= stream_read_byte() << shift;
    }
    return word;
}

} // namespace

bool read_stream_header() {
    const uint32_t properties = stream_read_byte();
    read_little_endian_word(); // the dictionary size
    loader_variables.kernel_size = read_little_endian_word();
    read_little_endian_word(); // the unpacked size's high half

    if (properties >= properties_values) {
        return false;
    }
    loader_variables.decoder.lzma_pb = properties / (lc_values * lp_values);
    loader_variables.decoder.lzma_lp = properties / lc_values % lp_values;
    loader_variables.decoder.lzma_lc = properties % lc_values;
    return true;
}
