// Makes the stream that an image will carry, and refuses one that could not boot.
//
// usage: pack_stream kernel|stream INPUT OUTPUT
//
// Prints the kernel's size and the size of the workspace that unpacking it takes, in bytes.

#include "boot/loader_variables.h"
#include "image/compress.h"
#include "image/files.h"
#include "lzma/probability_model.h"
#include "lzma/stream_header.h"

#include <iostream>
#include <sstream>

namespace {

template <typename... Words> [[noreturn]] void refuse(const Words&... words) {
    std::ostringstream message;
    (message << ... << words);
    throw std::runtime_error(message.str());
}

void check_kernel_size(const char* what, uint64_t size) {
    if (!fits_kernel_area(size)) {
        refuse(what, " is ", size, " bytes; it must be from 1 to ", KERNEL_AREA_ROOM);
    }
}

// All 64 bits: the loader reads only the low half, and would cut a larger kernel short unawares.
uint64_t declared_size(std::span<const uint8_t> stream) {
    uint64_t size = 0;
    for (uint32_t i = 0; i < sizeof size; ++i) {
        size |= uint64_t{stream[unpacked_size_offset + i]} << 8 * i;
    }
    return size;
}

// Leaves the stream's size and properties in the loader variables.
void check_stream(std::span<const uint8_t> stream) {
    if (stream.size() < stream_header_size) {
        refuse("the stream is ", stream.size(), " bytes; its header alone takes ",
               stream_header_size);
    }

    loader_variables.stream_cursor = stream.data();
    loader_variables.stream_remaining = stream_header_size;
    if (!read_stream_header()) {
        refuse("the stream's properties byte is ", +stream[0], "; it must be below ",
               properties_values, " (is this an LZMA-alone stream?)");
    }

    const uint64_t size = declared_size(stream);
    if (size == UINT64_MAX) {
        refuse("the stream's declared size is all ones, as xz --format=lzma leaves it; it must be ",
               "from 1 to ", KERNEL_AREA_ROOM, ": give the uncompressed kernel as KERNEL= instead");
    }
    check_kernel_size("the stream's declared size", size);
}

} // namespace

int main(int argc, char** argv) try {
    if (argc != 4) {
        refuse("usage: pack_stream kernel|stream INPUT OUTPUT");
    }
    std::vector<uint8_t> bytes = read_file(argv[2]);
    if (std::string_view(argv[1]) == "kernel") {
        check_kernel_size("the kernel", bytes.size());
        bytes = compress(bytes);
    }
    check_stream(bytes);
    write_file(argv[3], bytes);

    const DecoderParameters& parameters = loader_variables.decoder;
    std::cout << loader_variables.kernel_size << ' '
              << sizeof(Probability) * workspace_entries(parameters.lzma_lc, parameters.lzma_lp)
              << '\n';
} catch (const std::exception& error) {
    std::cerr << "image: " << error.what() << '\n';
    return 1;
}
