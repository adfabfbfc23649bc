// Makes the stream that an image will carry, and refuses one that could not boot.
//
// usage: pack_stream kernel|stream INPUT OUTPUT
//
// Prints the kernel's size and the size of the workspace that unpacking it takes, in bytes.

#include "boot/loader_variables.h"
#include "image/compress.h"
#include "image/files.h"
#include "lzma/decoder.h"
#include "lzma/probability_model.h"
#include "lzma/stream_header.h"

#include <algorithm>
#include <iostream>
#include <sstream>

// The decoder's memory, which on the board the link provides.
extern "C" {
uint8_t kernel_area[KERNEL_AREA_ROOM];
Probability probability_workspace[workspace_entries(lc_values - 1, lp_values - 1)];
}

namespace {

using namespace std::string_view_literals;

// Files that are easily taken for the raw kernel. None begins with a MIPS32 instruction.
constexpr struct {
    std::string_view signature, name, tool;
} wrappers[] = {
    {"\177ELF"sv, "an ELF file", "mips-linux-gnu-objcopy -O binary"},
    {"\037\213"sv, "a gzip file", "gzip -d"},
    {"\3757zXZ\0"sv, "an xz file", "xz -d"},
};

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

void check_kernel_is_raw(const char* what, std::span<const uint8_t> kernel) {
    const std::string_view bytes(reinterpret_cast<const char*>(kernel.data()), kernel.size());
    for (const auto& [signature, name, tool] : wrappers) {
        if (bytes.starts_with(signature)) {
            refuse(what, " is ", name, ", which the board cannot run; get the raw kernel from it ",
                   "with ", tool, ", and give that as KERNEL=");
        }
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

// Unpacks as the loader will, and leaves the stream's size and properties in the loader variables.
std::span<const uint8_t> unpack(std::span<const uint8_t> stream) {
    if (stream.size() < stream_header_size) {
        refuse("the stream is ", stream.size(), " bytes; its header alone takes ",
               stream_header_size);
    }

    loader_variables.stream_cursor = stream.data();
    loader_variables.stream_remaining = static_cast<uint32_t>(stream.size());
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

    if (decode_kernel_stream() == DecodeResult::data_error) {
        refuse("the stream ends in a data error: it is cut short, damaged or not LZMA-alone; ",
               "make it again, or give the uncompressed kernel as KERNEL= instead");
    }
    return {kernel_area, loader_variables.kernel_size};
}

std::vector<uint8_t> pack(std::span<const uint8_t> kernel) {
    check_kernel_is_raw("the kernel", kernel); // first, since an ELF file is often too large too
    check_kernel_size("the kernel", kernel.size());
    std::vector<uint8_t> stream = compress(kernel);
    if (!std::ranges::equal(unpack(stream), kernel)) {
        refuse("the compressed kernel does not unpack to the input, which is a fault in this ",
               "build; give a stream from another encoder as STREAM= instead");
    }
    return stream;
}

} // namespace

int main(int argc, char** argv) try {
    if (argc != 4) {
        refuse("usage: pack_stream kernel|stream INPUT OUTPUT");
    }
    std::vector<uint8_t> bytes = read_file(argv[2]);
    if (std::string_view(argv[1]) == "kernel") {
        bytes = pack(bytes);
    } else {
        check_kernel_is_raw("the stream's content", unpack(bytes));
    }
    write_file(argv[3], bytes);

    const DecoderParameters& parameters = loader_variables.decoder;
    std::cout << loader_variables.kernel_size << ' '
              << sizeof(Probability) * workspace_entries(parameters.lzma_lc, parameters.lzma_lp)
              << '\n';
} catch (const std::exception& error) {
    std::cerr << "image: " << error.what() << '\n';
    return 1;
}
