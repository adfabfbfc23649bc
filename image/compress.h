#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct Properties {
    uint32_t lc = 1; // the defaults suit MIPS code, whose instructions are four bytes each
    uint32_t lp = 2;
    uint32_t pb = 2;
};

// An LZMA-alone stream with the size declared and no end marker. liblzma takes lc + lp up to 4.
std::vector<uint8_t> compress(std::span<const uint8_t> kernel, Properties properties = {});
