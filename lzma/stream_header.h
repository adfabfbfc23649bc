// The header of an LZMA-alone stream:
//
//   1 byte    properties, (pb * 5 + lp) * 9 + lc
//   4 bytes   dictionary size; of no use here, since the kernel area is the dictionary
//   8 bytes   unpacked size, little-endian; the low half is the kernel's size
#pragma once

#include <stdint.h>

constexpr uint32_t stream_header_size = 13;
constexpr uint32_t unpacked_size_offset = 5;

constexpr uint32_t lc_values = 9;
constexpr uint32_t lp_values = 5;
constexpr uint32_t pb_values = 5;
constexpr uint32_t properties_values = lc_values * lp_values * pb_values;

// Consumes the header at the stream cursor, which must hold all of it, and sets `kernel_size`,
// untested. If the properties byte is valid, also sets lc, lp and pb and returns true.
[[nodiscard]] bool read_stream_header();
