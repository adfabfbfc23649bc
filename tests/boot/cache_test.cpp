/*
 * Runs a probe program on the simulated board once for each range, and compares the recorded cache
 * operations with the lines that the range touches.
 */
#include "tests/boot/boot.h"

#include <gtest/gtest.h>

namespace {

TEST(CacheSyncRange, TreatsExactlyTheLinesThatHoldAByteOfTheRange) {
    const struct {
        uint32_t start, length, first_line, lines;
    } cases[] = {
        {0x80100000, 0, 0x80100000, 0},  {0x80100005, 0, 0x80100000, 0},
        {0x80100000, 1, 0x80100000, 1},  {0x80100000, 32, 0x80100000, 1},
        {0x80100000, 33, 0x80100000, 2}, {0x8010001f, 2, 0x80100000, 2},
        {0x80100025, 59, 0x80100020, 2}, {0xffffffc0, 64, 0xffffffc0, 2},
    };
    const Bytes probe = read_file(BUILD_FOLDER "/board/cache_probe.bin");
    sim::Board board;
    std::copy(probe.begin(), probe.end(), board.ram(load_address, probe.size()).begin());

    for (const auto& [start, length, first_line, lines] : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << start << " + " << length);
        board.events.clear();
        // Registers 4 and 5 are a0 and a1, the probe's start and length.
        board.set_gpr(4, start);
        board.set_gpr(5, length);
        ASSERT_EQ(board.run(load_address, 1000).ending, sim::Outcome::halted);

        std::vector<sim::Event> expected;
        // With no lines, the last address comes out 32 below the first and nothing is added.
        add_cache_pass(expected, first_line, first_line + 32 * (lines - 1));
        EXPECT_EQ(board.events, expected);
    }
}

} // namespace
