/*
 * Feeds read_stream_header() headers that differ in the properties byte, and checks its result and
 * the loader variables it leaves.
 */
#include "boot/loader_variables.h"
#include "lzma/stream_header.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Split = std::array<uint32_t, 3>; // lc, lp, pb

TEST(StreamHeader, TakesThirteenBytesAndTheLowHalfOfTheSizeWhateverTheProperties) {
    // No valid byte yields 77, so these values survive only if nothing was stored. 0xe0 is 224,
    // the last valid byte, and 0xe1 the first invalid one.
    constexpr Split untouched = {77, 77, 77};
    const std::pair<uint8_t, Split> cases[] = {
        {0x00, {0, 0, 0}}, {0x08, {8, 0, 0}}, {0x09, {0, 1, 0}}, {0x2c, {8, 4, 0}},
        {0x2d, {0, 0, 1}}, {0x5d, {3, 0, 2}}, {0x6d, {1, 2, 2}}, {0xe0, {8, 4, 4}},
        {0xe1, untouched}, {0xff, untouched},
    };
    for (const auto& [properties, split] : cases) {
        SCOPED_TRACE(+properties);
        // The size is little-endian: e5 80 f1 92 reads as 0x92f180e5, and the 1 after it belongs
        // to the high half, which is dropped.
        const uint8_t header[13] = {properties, 0xff, 0xff, 0xff, 0xff, 0xe5, 0x80, 0xf1, 0x92, 1};
        DecoderParameters& parameters = loader_variables.decoder;
        loader_variables = {};
        loader_variables.stream_cursor = header;
        loader_variables.stream_remaining = 13;
        parameters = {77, 77, 77, nullptr};

        EXPECT_EQ(read_stream_header(), split != untouched);
        EXPECT_EQ((Split{parameters.lzma_lc, parameters.lzma_lp, parameters.lzma_pb}), split);
        EXPECT_EQ(loader_variables.kernel_size, 0x92f180e5U);
        EXPECT_EQ(loader_variables.stream_cursor, std::end(header));
        EXPECT_EQ(loader_variables.stream_remaining, 0U);
    }
}

} // namespace
