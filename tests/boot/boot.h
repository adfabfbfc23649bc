// Booting a built image, and what the tests expect of every boot. Addresses and texts are written
// out here, not taken from the firmware, so that a wrong constant cannot pass.
#pragma once

#include "sim/boot_loader.h"
#include "tests/image/image_folder.h"

constexpr uint32_t load_address = 0x80060000;
constexpr uint32_t link_address = 0x81800000;
constexpr uint32_t room = 24'772'608;

constexpr sim::Arguments boot_arguments = {0xfffffffe, 0x80001234, 0, 0xffffffff};

inline const std::string banner = "\n\r\n\rBrimmet kernel loader for AR7XXX/AR9XXX\n\r"
                                  "LZMA kernel, MIPS32r2 big-endian\n\r";
inline const std::string until_done = banner + "Decompressing kernel... done!\n\r";
inline const std::string start_line = "Starting kernel at 80060000...\n\r\n\r";

// Where the regions behind a raw image must lie.
struct Layout {
    explicit Layout(const Image& image);

    uint32_t image_end;
    uint32_t variables;
    uint32_t stack_top;
};

struct Boot {
    // Loads the image. The run is left for `run`, so that a test can prepare the board first.
    explicit Boot(const Image& image, uint32_t location = load_address);

    sim::Outcome::Ending run(uint64_t bound = 20'000'000);

    [[nodiscard]] bool holds(uint32_t address, const Bytes& bytes);
    [[nodiscard]] std::vector<uint32_t> words(uint32_t address, uint32_t count);

    sim::Board board;
    uint32_t start;
    std::string console;
};

// Appends both operations for each line from `first` to `last`.
void add_cache_pass(std::vector<sim::Event>& events, uint32_t first, uint32_t last);
