#include "sim/boot_loader.h"

#include <algorithm>
#include <cstring>
#include <elf.h>
#include <endian.h>
#include <stdexcept>

namespace sim {
namespace {

constexpr uint32_t a0 = 4;

std::span<const uint8_t> slice(std::span<const uint8_t> file, size_t offset, size_t size) {
    if (offset + size > file.size()) {
        throw std::runtime_error("the ELF file is cut short");
    }
    return file.subspan(offset, size);
}

template <typename Header> Header read_header(std::span<const uint8_t> file, size_t offset) {
    Header header{};
    std::memcpy(&header, slice(file, offset, sizeof header).data(), sizeof header);
    return header;
}

} // namespace

uint32_t load_elf(Board& board, std::span<const uint8_t> file, const Arguments& arguments,
                  uint32_t displacement) {
    const auto header = read_header<Elf32_Ehdr>(file, 0);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || be16toh(header.e_machine) != EM_MIPS ||
        be16toh(header.e_phnum) != 1) {
        throw std::runtime_error("not a big-endian MIPS ELF file with one segment");
    }

    const auto segment = read_header<Elf32_Phdr>(file, be32toh(header.e_phoff));
    const auto bytes = slice(file, be32toh(segment.p_offset), be32toh(segment.p_filesz));
    const auto place = board.ram(be32toh(segment.p_paddr) + displacement, bytes.size());
    std::copy(bytes.begin(), bytes.end(), place.begin());

    for (uint32_t i = 0; i < arguments.size(); ++i) {
        board.set_gpr(a0 + i, arguments[i]);
    }
    return be32toh(header.e_entry) + displacement;
}

} // namespace sim
