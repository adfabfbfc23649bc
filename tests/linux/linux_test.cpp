/*
 * Packs vmlinux.bin into an image, boots it on the simulated board and expects it byte for byte at
 * its load address.
 */
#include "tests/boot/boot.h"

#include <gtest/gtest.h>

namespace {

TEST(Linux, IsUnpackedWholeOnTheSimulatedBoard) {
    const Bytes kernel = read_file(BUILD_FOLDER "/linux/vmlinux.bin");
    const ImageFolder folder;
    Boot boot(folder.build(folder.input("KERNEL", kernel)));

    ASSERT_EQ(boot.run(1'000'000'000), sim::Outcome::kernel_entered);
    EXPECT_EQ(boot.console, until_done + start_line);
    EXPECT_TRUE(boot.holds(load_address, kernel));
}

} // namespace
