// The bench judges the loader, so it has to notice what goes wrong.

#include "sim/board.h"

#include <gtest/gtest.h>

namespace {

using sim::Outcome;

TEST(Board, EndsEveryRunAndSaysWhere) {
    constexpr uint32_t start = 0x80100000;
    constexpr uint32_t nop = 0, t0_to_uart = 0x3c08b802;
    // The programs are MIPS machine code. A jump counts with its delay slot, hence 3 instructions
    // for the first case, while the branch to itself ends the run before it is counted. The longer
    // loop takes 3 instructions a round, so the limit of 99 stops it after 33 rounds, back at the
    // start. For a bad load or store the address is that of the data, for the break that of the
    // instruction.
    const struct {
        const char* name;
        std::vector<uint32_t> program;
        Outcome::Ending ending;
        uint32_t address;
        uint64_t instructions;
    } cases[] = {
        {"jump to the kernel", {nop, 0x08018000, nop}, Outcome::kernel_entered, 0x80060000, 3},
        {"branch to itself", {nop, 0x1000ffff, nop}, Outcome::halted, start + 4, 1},
        {"longer loop", {nop, 0x1000fffe, nop}, Outcome::fault, start, 99},
        {"break", {nop, 0x0000000d}, Outcome::fault, start + 4, 2},
        {"load beyond RAM", {0x3c088400, 0x8d090000}, Outcome::fault, 0x84000000, 2},
        {"store while busy", {t0_to_uart, 0xad000000}, Outcome::fault, 0xb8020000, 2},
        {"byte load of the status", {t0_to_uart, 0x91090014}, Outcome::fault, 0xb8020014, 2},
        {"load of another register", {t0_to_uart, 0x8d090004}, Outcome::fault, 0xb8020004, 2},
    };
    for (const auto& [name, program, ending, address, instructions] : cases) {
        SCOPED_TRACE(name);
        sim::Board board;
        auto byte = board.ram(start, 4 * program.size()).begin();
        for (const uint32_t word : program) {
            // The highest byte goes first, as the board's memory is big-endian.
            for (const int shift : {24, 16, 8, 0}) {
                *byte++ = uint8_t(word >> shift);
            }
        }
        const Outcome outcome = board.run(start, 99);
        EXPECT_EQ(outcome.ending, ending);
        EXPECT_EQ(outcome.address, address);
        EXPECT_EQ(outcome.instructions, instructions);
    }
}

} // namespace
