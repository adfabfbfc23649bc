// liblzma as the reference decoder.
#pragma once

#include <cstdint>
#include <vector>

struct Reference {
    bool accepted;
    std::vector<uint8_t> output; // as far as it got
};

// `room` bounds the output, and replaces the dictionary size, which the loader ignores.
Reference decode_with_liblzma(std::vector<uint8_t> stream, uint32_t room);
