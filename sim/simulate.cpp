// Boots a loadable image on the simulated board, with the console on standard output.
//
// usage: simulate loader.elf
//
// Exits with 0 only if the kernel was entered.

#include "image/files.h"
#include "sim/boot_loader.h"

#include <cinttypes>
#include <cstdio>

namespace {

// Well above the worst case, a kernel area full of bytes that do not compress.
constexpr uint64_t loader_bound = 20'000'000'000;
constexpr uint64_t kernel_bound = 50'000'000;

// Values that are easy to recognise. With a0, the argument count, at 0, Linux follows no pointer.
constexpr sim::Arguments arguments = {0, 0x11111111, 0x22222222, 0x33333333};

std::string describe(const sim::Outcome& outcome) {
    char address[16];
    std::snprintf(address, sizeof address, "0x%08" PRIx32, outcome.address);
    switch (outcome.ending) {
    case sim::Outcome::kernel_entered:
        return std::string("jumped to ") + address;
    case sim::Outcome::halted:
        return std::string("halted at ") + address;
    default:
        return std::string("stopped at ") + address + " (" + outcome.cause + ")";
    }
}

} // namespace

int main(int argc, char** argv) try {
    if (argc != 2) {
        throw std::runtime_error("usage: simulate loader.elf");
    }
    sim::Board board;
    bool line_is_open = false;
    board.on_character = [&](char character) {
        std::putchar(character);
        std::fflush(stdout);
        line_is_open = character != '\n' && character != '\r';
    };

    const uint32_t start = sim::load_elf(board, read_file(argv[1]), arguments);
    const sim::Outcome loader = board.run(start, loader_bound);
    const bool entered = loader.ending == sim::Outcome::kernel_entered;
    const std::string ending = describe(entered ? board.run(loader.address, kernel_bound) : loader);

    std::printf("%ssim: kernel %s after %" PRIu64 " instructions; the %s %s\n",
                line_is_open ? "\n" : "", entered ? "entered" : "not entered", loader.instructions,
                entered ? "kernel" : "loader", ending.c_str());
    return entered ? 0 : 1;
} catch (const std::exception& error) {
    std::fprintf(stderr, "sim: %s\n", error.what());
    return 1;
}
