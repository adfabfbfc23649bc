/*
 * Decodes a stream with liblzma in one call and keeps the output even when the stream is rejected.
 */
#include "tests/lzma/reference.h"

#include <lzma.h>

#include <stdexcept>

Reference decode_with_liblzma(std::vector<uint8_t> stream, uint32_t room) {
    // Bytes 1 to 4 of the header hold the dictionary size, lowest byte first. The stream is a
    // copy, so the caller's stays unchanged.
    for (uint32_t i = 0; i < 4; ++i) {
        stream.at(1 + i) = uint8_t(room >> 8 * i);
    }
    lzma_stream decoder = LZMA_STREAM_INIT;
    if (lzma_alone_decoder(&decoder, UINT64_MAX) != LZMA_OK) {
        throw std::runtime_error("liblzma did not start");
    }
    std::vector<uint8_t> output(room + 1); // with a full buffer, it would not look for the end
    decoder.next_in = stream.data();
    decoder.avail_in = stream.size();
    decoder.next_out = output.data();
    decoder.avail_out = output.size();
    const bool accepted = lzma_code(&decoder, LZMA_FINISH) == LZMA_STREAM_END;
    output.resize(decoder.total_out);
    lzma_end(&decoder);
    return {accepted, output};
}
