#include "image/compress.h"

#include "lzma/stream_header.h"

#include <lzma.h>

#include <stdexcept>
#include <string>

namespace {

constexpr uint32_t dictionary_size = 8 << 20;

void check(lzma_ret result) {
    if (result != LZMA_OK) {
        throw std::runtime_error("liblzma failed with error " + std::to_string(result));
    }
}

} // namespace

std::vector<uint8_t> compress(std::span<const uint8_t> kernel, Properties properties) {
    lzma_options_lzma options{};
    lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT);
    options.dict_size = dictionary_size;
    options.lc = properties.lc;
    options.lp = properties.lp;
    options.pb = properties.pb;
    // Unlike the plain LZMA1 filter, this one writes no end marker unless asked to.
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};

    // Data that does not compress grows, but by a few percent only.
    std::vector<uint8_t> stream(stream_header_size + kernel.size() + kernel.size() / 2 + 128);

    check(lzma_properties_encode(filters, stream.data()));
    for (uint32_t i = 0; i < sizeof(uint64_t); ++i) {
        stream[unpacked_size_offset + i] = static_cast<uint8_t>(uint64_t{kernel.size()} >> 8 * i);
    }

    size_t length = stream_header_size;
    check(lzma_raw_buffer_encode(filters, nullptr, kernel.data(), kernel.size(), stream.data(),
                                 &length, stream.size()));
    stream.resize(length);
    return stream;
}
