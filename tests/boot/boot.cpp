/*
 * Loads a built image into the simulated board and reads back what a run leaves there. The
 * constructor loads it and starts to collect console output, `run` goes from the recorded start
 * address, and `holds` and `words` then look into the board's RAM.
 */
#include "tests/boot/boot.h"

#include <sanitizer/lsan_interface.h>

#include <cstring>
#include <endian.h>

// Unicorn 2.0 never frees its note of a page that holds both code and variables.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libunicorn";
}

// An image of 33 bytes gives 0x81800021, 0x81800040 and 0x81802060.
Layout::Layout(const Image& image)
    : image_end(link_address + uint32_t(image.raw.size())), variables((image_end + 31) / 32 * 32),
      stack_top(variables + 32 + 8192) {}

Boot::Boot(const Image& image, uint32_t location)
    : start(sim::load_elf(board, image.elf, boot_arguments, location - load_address)) {
    board.on_character = [this](char character) { console += character; };
}

sim::Outcome::Ending Boot::run(uint64_t bound) {
    return board.run(start, bound).ending;
}

bool Boot::holds(uint32_t address, const Bytes& bytes) {
    return std::equal(bytes.begin(), bytes.end(), board.ram(address, bytes.size()).begin());
}

std::vector<uint32_t> Boot::words(uint32_t address, uint32_t count) {
    std::vector<uint32_t> result(count);
    const auto bytes = board.ram(address, count * sizeof(uint32_t));
    std::memcpy(result.data(), bytes.data(), bytes.size());
    // The board is big-endian, whatever the host is.
    for (uint32_t& word : result) {
        word = be32toh(word);
    }
    return result;
}

void add_cache_pass(std::vector<sim::Event>& events, uint32_t first, uint32_t last) {
    for (uint64_t line = first; line <= last; line += 32) {
        events.push_back({sim::Event::cache, 0x15, uint32_t(line)});
        events.push_back({sim::Event::cache, 0x10, uint32_t(line)});
    }
}
