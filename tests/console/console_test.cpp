/*
 * Tests the console code on the host, from the UART up to formatted printing. The three functions
 * at the end take the place of the hardware: they record register accesses in `device` and turn a
 * halt into an exception. All tests share `device`, so each has to reset it before it sends
 * anything; `printed` does that itself.
 */
#include "console/console_printf.h"
#include "console/console_write.h"
#include "console/hardware.h"
#include "console/uart.h"

#include <gtest/gtest.h>

#include <deque>

using namespace std::string_literals;

namespace {

struct Halted {};

struct Device {
    std::deque<uint32_t> statuses; // what the next loads read; after those, always ready
    std::string traffic;           // L for a load, S for a store
    std::vector<uint32_t> words;
} device;

std::string wire() {
    // Each word is cut to its low byte, so a check of the upper bits has to look at `words`.
    return {device.words.begin(), device.words.end()};
}

template <typename... Arguments> std::string printed(const std::string& format, Arguments... all) {
    device = {};
    // The exception leaves `console_printf` at the halt, so the result shows what was sent up to
    // then.
    try {
        console_printf(format.c_str(), all...);
    } catch (const Halted&) {
        return wire() + "<halt>";
    }
    return wire();
}

std::string spaces(size_t count) {
    return std::string(count, ' ');
}

TEST(Uart, WaitsForBitFiveThenStoresThenWaitsAgain) {
    device = {};
    // The third value is the first with bit 5 set, so the store follows the third load; 0x60 is
    // the next and ends the second wait. With the list used up, 'b' takes one load on either side
    // of its store.
    device.statuses = {0x00, 0xffffffdf, 0x20, 0x40, 0x00, 0x01, 0x60};
    uart_put_char('a');
    EXPECT_EQ(device.traffic, "LLLSLLLL");
    uart_put_char('b');
    EXPECT_EQ(device.traffic, "LLLSLLLLLSL");
    EXPECT_EQ(wire(), "ab");
}

TEST(ConsoleWrite, FollowsEachNewlineWithAReturnAndDropsOnlyALoneNul) {
    // The `s` suffix keeps the NULs, at which a plain literal would end.
    const std::pair<std::string, std::string> cases[] = {
        {"a\nb", "a\n\rb"}, {"\n", "\n\r"},     {"\r\n\n", "\r\n\r\n\r"}, {"x", "x"},
        {"\0"s, ""},        {"\0\0"s, "\0\0"s}, {"\0x"s, "\0x"s},
    };
    for (const auto& [chunk, sent] : cases) {
        device = {};
        console_write(0xffffffff, chunk.data(), int32_t(chunk.size()));
        EXPECT_EQ(wire(), sent);
    }
}

TEST(ConsoleWrite, WidensBytesWithTheirSignAndReadsNothingOfAnEmptyChunk) {
    device = {};
    for (const int32_t length : {0, -1, INT32_MIN}) {
        console_write(0, nullptr, length);
    }
    console_write(0, "\x7f\x80\xff", 3);
    EXPECT_EQ(device.words, (std::vector<uint32_t>{0x7f, 0xffffff80, 0xffffffff}));
}

TEST(ConsolePrintf, FollowsItsGrammar) {
    // The accepted order is `l`, `-`, `0`, width, then a point with digits that have no effect. In
    // `%5ld` the `l` comes too late, so it prints as itself and the `d` is plain text. Zeros fill
    // only numbers set to the right: `%05s` pads with blanks. A bare `%c` of 0 sends a lone NUL,
    // which is dropped, but with width 2 both bytes go out.
    const std::pair<std::string, std::string> cases[] = {
        {printed(""), ""},
        {printed("at %08x...\n\n", 0x80060000), "at 80060000...\n\r\n\r"},
        {printed("%b %o %O %x %X", 5, 8, 9, 0xabc, 0xabc), "101 10 11 abc ABC"},
        {printed("%d %D %u %U", INT32_MIN, -7, -7, -1), "-2147483648 -7 4294967289 4294967295"},
        {printed("%5d|%-5d|%05d|%-05d|", -42, -42, -42, -42), "  -42|-42  |-0042|-42  |"},
        {printed("%005d|%10d|%2d", 1, 2, 345), "00001|         2|345"},
        {printed("%c|%3c|%-3c|%03c", 0x141, 'b', 'c', 'd'), "A|  b|c  |  d"},
        {printed("%c|%2c", 0, 0), "| \0"s},
        {printed("%5s|%-5s|%05s|%1s|%s|", "ab", "cd", "ef", "ghi", ""), "   ab|cd   |   ef|ghi||"},
        {printed("%.0d %3.1s %.d", 0, "abcd", 1), "0 abcd 1"},
        {printed("%ld %l5d %l-03d|", 1, 2, 3), "1     2 3  |"},
        // What is not a conversion prints as itself, and leaves the argument for the next.
        {printed("%% %q %5% %5ld %lld %0-5d %--d %d", 7), "% q % ld ld -5d -d 7"},
        {printed("abc%"), "abc"},
        {printed("abc%l-05."), "abc"},
        // Widths wrap: to 3, and to the most negative value.
        {printed("%4294967299d", 1), "  1"},
        {printed("%02147483648d%2147483648s%2147483648c%-4294967295c", -1, "a", 'b', 'c'), "-1abc"},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
}

TEST(ConsolePrintf, PassesChunksOf256BytesAndHaltsAt257) {
    const std::string fatal = "fatal error in lp_Print!<halt>";
    const std::string full(256, 'x');
    // A literal run and a conversion are separate chunks, so two runs of 256 around `%%` pass, and
    // `pre` is already out when the field after it halts. `%257%` is no conversion, so its width
    // does not count.
    const std::pair<std::string, std::string> cases[] = {
        {printed(full + "%%" + full), full + "%" + full},
        {printed("%256d", 1), spaces(255) + "1"},
        {printed("%-256c", 'c'), "c" + spaces(255)},
        {printed("%256s", "ab"), spaces(254) + "ab"},
        {printed("%s", full.c_str()), full},
        {printed("%257%"), "%"},
        {printed(full + "x"), fatal},
        {printed("pre%257dpost", 1), "pre" + fatal},
        {printed("%2147483647x", 1), fatal},
        {printed("%257c", 'c'), fatal},
        {printed("%-257s", "ab"), fatal},
        {printed("%s", (full + "x").c_str()), fatal},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
}

} // namespace

uint32_t read_device_register(uintptr_t address) {
    EXPECT_EQ(address, 0xb8020014U);
    device.traffic += 'L';
    // Ready by default, so that a wait ends once the listed values are used up.
    if (device.statuses.empty()) {
        return 0x20;
    }
    const uint32_t status = device.statuses.front();
    device.statuses.pop_front();
    return status;
}

void write_device_register(uintptr_t address, uint32_t value) {
    EXPECT_EQ(address, 0xb8020000U);
    device.traffic += 'S';
    device.words.push_back(value);
}

void halt() {
    throw Halted{};
}
