// The range decoder: input bytes in, bits out. All of it is inline, so that the four fields stay in
// registers through the whole of the decoding loop.
#pragma once

#include "boot/loader_variables.h"
#include "lzma/probability_model.h"

struct RangeDecoder {
    uint32_t range;       // the width of the coding interval
    uint32_t code;        // where in the interval the coded value lies
    const uint8_t* inPtr; // the next unread byte, in the stream itself
    const uint8_t* inEnd;
};

// A value, unless the input ran out on the way to it. After that the decoder is of no more use.
// Locals of this type are not const, because GCC 12 keeps a const one in memory.
struct [[nodiscard]] Decoded {
    uint32_t value;
    bool ok = true;
};
constexpr Decoded input_exhausted{0, false};

// Whether the range has shrunk below 2^24. A shift, since a comparison ties up a register.
inline bool needs_byte(const RangeDecoder& decoder) {
    return decoder.range >> 24 == 0;
}

[[nodiscard]] inline bool shift_in_byte(RangeDecoder& decoder) {
    if (decoder.inPtr == decoder.inEnd) [[unlikely]] {
        return false;
    }
    decoder.code = decoder.code << 8 | *decoder.inPtr++;
    return true;
}

// Takes over the stream cursor's input. The first of five bytes is shifted out again unexamined.
[[nodiscard]] inline bool start_range_decoder(RangeDecoder& decoder) {
    decoder.range = 0xffffffff;
    decoder.code = 0;
    decoder.inPtr = loader_variables.stream_cursor;
    decoder.inEnd = decoder.inPtr + loader_variables.stream_remaining;
    for (int i = 0; i < 5; ++i) {
        if (!shift_in_byte(decoder)) {
            return false;
        }
    }
    return true;
}

// No bit leaves the range below 2^16, so one byte is always enough.
[[nodiscard]] inline bool normalize_range(RangeDecoder& decoder) {
    if (needs_byte(decoder)) [[unlikely]] { // about one bit in ten
        if (!shift_in_byte(decoder)) {
            return false;
        }
        decoder.range <<= 8;
    }
    return true;
}

// One adaptive bit. `entry` adapts to it, and stays as it was if the input runs out.
inline Decoded decode_bit(RangeDecoder& decoder, Probability& entry) {
    const Probability probability = entry; // this early, the load fills a branch's delay slot
    if (!normalize_range(decoder)) {
        return input_exhausted;
    }
    const uint32_t bound = (decoder.range >> probability_bits) * probability;
    if (decoder.code < bound) {
        decoder.range = bound;
        entry = adapt_to_zero(probability);
        return {0};
    }
    decoder.code -= bound; // before the range, which can then take over the bound's register
    decoder.range -= bound;
    entry = adapt_to_one(probability);
    return {1};
}

// From 1 to 31 bits of even chance, the most significant first.
inline Decoded decode_direct_bits(RangeDecoder& decoder, uint32_t count) {
    // The bits gather behind a marker, whose arrival at the top saves counting them.
    constexpr uint32_t marker = 0x80000000;
    uint32_t value = marker >> count;
    do {
        if (!normalize_range(decoder)) {
            return input_exhausted;
        }
        decoder.range >>= 1;
        value <<= 1;
        if (decoder.code >= decoder.range) {
            decoder.code -= decoder.range;
            value += 1;
        }
    } while (value < marker);
    return {value - marker};
}

// After the last symbol, the byte that one more normalisation would take must exist.
[[nodiscard]] inline bool check_range_decoder_end(const RangeDecoder& decoder) {
    return !needs_byte(decoder) || decoder.inPtr != decoder.inEnd;
}
