/*
 * Runs the decoder on a stream and reports what it wrote. decode() lets read_stream_header() fill
 * the global loader_variables, opens just as much of the two static arrays as the header calls
 * for, and then starts decode_kernel_stream(). All calls share these globals, so decodings must
 * not overlap.
 */
#include "tests/lzma/host_decoder.h"

#include "boot/loader_variables.h"
#include "lzma/decoder.h"
#include "lzma/stream_header.h"

#include <sanitizer/asan_interface.h>

#include <cstring>
#include <stdexcept>
#include <tuple>

extern "C" {
alignas(8) uint8_t kernel_area[24'772'608];
// The largest lc + lp is 8 + 4, hence the shift by 12.
alignas(8) uint32_t probability_workspace[1846 + (768 << 12)];
}

namespace {

// Fills the front of an array with dirt, and makes the rest a fault to touch.
template <typename T, size_t size> std::span<T> prepare(T (&array)[size], size_t used, int dirt) {
    // There is one for each array, as the instantiations differ. The first call poisons the whole
    // array, later ones only what the last call had opened.
    static size_t open = size;
    ASAN_POISON_MEMORY_REGION(array, open * sizeof(T));
    ASAN_UNPOISON_MEMORY_REGION(array, used * sizeof(T));
    open = used;
    std::memset(array, dirt, used * sizeof(T));
    return {array, used};
}

auto values(const LoaderVariables& all) {
    return std::tuple(all.stream_remaining, all.stream_cursor, all.decoder.lzma_lc,
                      all.decoder.lzma_lp, all.decoder.lzma_pb, all.decoder.lzma_probs,
                      all.kernel_size, all.kernel_load_addr);
}

} // namespace

Decoding decode(const std::vector<uint8_t>& stream) {
    const std::vector<uint8_t> input(stream.begin(), stream.end()); // without spare capacity
    loader_variables = {};
    loader_variables.stream_cursor = input.data();
    loader_variables.stream_remaining = uint32_t(input.size());
    if (!read_stream_header()) {
        throw std::logic_error("the header is not valid");
    }
    const LoaderVariables before = loader_variables;

    // With lc 3 and lp 0 this is 1846 + 768 * 8 = 7990 entries.
    const size_t entries = 1846 + (768U << (before.decoder.lzma_lc + before.decoder.lzma_lp));
    const auto area = prepare(kernel_area, before.kernel_size, unwritten);
    // The dirt shows up a decoder that relies on entries it has not set.
    const auto workspace = prepare(probability_workspace, entries, 0xff);

    const bool success = decode_kernel_stream() == DecodeResult::success;
    if (values(loader_variables) != values(before)) {
        throw std::logic_error("the decoder changed a loader variable");
    }
    return {success, {area.begin(), area.end()}, workspace};
}
