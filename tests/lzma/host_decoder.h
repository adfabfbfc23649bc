// The firmware's decoder on the host, with the kernel area and the workspace as plain arrays.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

constexpr uint8_t unwritten = '.';

struct Decoding {
    bool success;
    std::vector<uint8_t> area; // the declared size's worth, `unwritten` where nothing was written
    std::span<const uint32_t> workspace; // until the next decoding
};

// Takes a stream with a valid header. AddressSanitizer stops the program at an access beyond the
// stream, the declared size or the workspace's size, and so does a change to a loader variable.
Decoding decode(const std::vector<uint8_t>& stream);
