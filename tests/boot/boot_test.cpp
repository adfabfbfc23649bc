/*
 * Checks whole boots on the simulated board by the events, stores, registers and memory that they
 * leave. `BootFrom` does a fresh boot in `SetUp` for each test and place, while `step` follows the
 * instructions and splits the run into start-up and what comes after; its tests then compare what
 * was recorded. The plain tests cover the demo kernel, damaged headers and streams, and the
 * largest sizes.
 */
#include "tests/boot/boot.h"

#include <gtest/gtest.h>

namespace {

using sim::Event;
using sim::Outcome;

constexpr uint32_t sp = 29, ra = 31;
constexpr uint32_t count = 9, compare = 11, status = 12, cause = 13, config = 16, watch_lo = 18,
                   watch_hi = 19;

// Real MIPS code, so every kind of symbol, and larger than the image that it overwrites.
Bytes sample_kernel() {
    Bytes kernel = read_file(BUILD_FOLDER "/board/libfirmware.a");
    kernel.resize(40'001);
    return kernel;
}

void add_text(std::vector<Event>& events, const std::string& text) {
    for (const char character : text) {
        events.push_back({Event::character, 0, uint32_t(character)});
    }
}

// A boot from one of three places, on a processor left in the least convenient state.
class BootFrom : public testing::TestWithParam<uint32_t> {
protected:
    struct Instruction {
        uint32_t address, word;

        // The mask drops only the source register, so `jr ra`, 0x03e00008, gives 8, while `jr.hb
        // ra`, 0x03e00408, gives 0x408 and does not count.
        [[nodiscard]] bool is_plain_register_jump() const { return (word & 0xfc1fffff) == 8; }
    };

    void SetUp() override {
        boot.board.set_cp0(status, 0x0040a51f); // BEV, some IM bits, all of KSU, ERL, EXL, IE
        boot.board.set_cp0(cause, 0x00800000);  // IV
        boot.board.set_cp0(config, 4);          // every bit of K0 wrong
        // Read back, so that the expected value rests on what the register holds and not on the 4
        // just written.
        config_before = boot.board.cp0(config);
        for (uint32_t number = 1; number < 32; ++number) {
            // Registers 4 to 7 are left alone, as they carry the boot arguments that the kernel
            // must receive.
            if (number < 4 || number > 7) {
                boot.board.set_gpr(number, 0xbad00000 + number);
            }
        }
        registers_before = registers();

        boot.board.on_instruction = [this](uint32_t address, uint32_t word) {
            step({address, word});
        };
        boot.board.on_store = [this](uint32_t address) {
            (in_startup ? startup_stores : later_stores).push_back(address);
        };
        ASSERT_EQ(boot.run(), Outcome::kernel_entered);
    }

    // Start-up is over once its first register jump and that one's delay slot have run.
    void step(Instruction next) {
        // With `next` about to run, `last` is the delay slot and `before_last` the jump. The
        // switch comes ahead of the check below, so that the first instruction after start-up is
        // already judged by the link address.
        if (in_startup && before_last.is_plain_register_jump()) {
            in_startup = false;
            registers_at_main = registers();
            variables_at_main = boot.words(layout.variables, 8);
        }
        const uint32_t base = in_startup ? GetParam() : link_address;
        // An address below `base` wraps to a huge difference, so one comparison covers both ends
        // of the code. The stream at the end of the image does not count as code.
        strayed |= next.address - base >= image.raw.size() - stream.size();
        lowest_sp = in_startup ? lowest_sp : std::min(lowest_sp, boot.board.gpr(sp));
        before_last = std::exchange(last, next);
    }

    [[nodiscard]] std::array<uint32_t, 32> registers() const {
        std::array<uint32_t, 32> values{};
        for (uint32_t number = 0; number < 32; ++number) {
            values[number] = boot.board.gpr(number);
        }
        return values;
    }

    const bool moves = GetParam() != link_address;
    // Members are initialised in the order of declaration, and kernel, stream, image, layout and
    // boot each need what stands above them.
    const Bytes kernel = sample_kernel();
    const Bytes stream = compress(kernel);
    const Image image = image_of_stream(stream);
    const Layout layout{image};
    Boot boot{image, GetParam()};

    uint32_t config_before = 0;
    std::array<uint32_t, 32> registers_before{}, registers_at_main{};
    std::vector<uint32_t> variables_at_main, startup_stores, later_stores;
    Instruction last{}, before_last{};
    uint32_t lowest_sp = UINT32_MAX;
    bool in_startup = true, strayed = false;
};

// The image has to move from the first and third places and is already home in the second. The
// third lies above the link address and 4 bytes past a multiple of 32.
INSTANTIATE_TEST_SUITE_P(Boot, BootFrom, testing::Values(load_address, link_address, 0x83001004));

TEST_P(BootFrom, DoesEverythingToTheMachineInOrder) {
    const uint32_t config_after = (config_before & ~7U) | 3;
    // Status goes from 0x0040a51f to 0x1040a500: the low five bits are cleared, bit 28 is set and
    // the others are kept.
    std::vector<Event> expected = {
        {Event::cp0_write, watch_lo, 0},
        {Event::cp0_write, watch_hi, 0},
        {Event::cp0_write, cause, 0},
        {Event::cp0_write, status, 0x1040a500},
        {Event::ehb},
        {Event::cp0_write, config, config_after},
        {Event::cp0_write, count, 0},
        {Event::cp0_write, compare, 0},
        {Event::ehb},
    };
    // Only a moved image gets this pass. It ends with the last line below the variables and must
    // be over before the first character is printed.
    if (moves) {
        add_cache_pass(expected, link_address, layout.variables - 32);
        expected.push_back({Event::sync});
    }
    add_text(expected, until_done);
    // The kernel's last byte, at offset 40'000, begins a line of its own, so the pass has 1251
    // lines.
    add_cache_pass(expected, load_address, load_address + 40'000);
    add_text(expected, start_line);

    EXPECT_EQ(boot.console, until_done + start_line);
    EXPECT_EQ(boot.board.events, expected);
    EXPECT_EQ(boot.board.cp0(status), 0x1040a500U);
    // Only the bits in the mask are compared; the others are left open.
    EXPECT_EQ(boot.board.cp0(cause) & 0x08c00300, 0U);
    EXPECT_EQ(boot.board.cp0(config), config_after);
}

TEST_P(BootFrom, StartupMovesTheImageAndPreparesBootMain) {
    // A move stores the image, the gap behind it and the eight zeroed variables, word by word in
    // ascending order. An image already in place leaves just the last eight stores.
    std::vector<uint32_t> stores;
    for (uint32_t at = moves ? link_address : layout.variables; at < layout.variables + 32;
         at += 4) {
        stores.push_back(at);
    }
    EXPECT_EQ(startup_stores, stores);
    EXPECT_TRUE(boot.holds(link_address, image.raw));
    EXPECT_FALSE(strayed) << "start-up runs where it was started, all else at the link address";
    EXPECT_EQ(variables_at_main, std::vector<uint32_t>(8, 0));

    EXPECT_EQ(registers_at_main[sp], layout.stack_top - 16);
    // Start-up may change registers 8 to 15, the stack pointer and the return address. The others,
    // with the arguments in 4 to 7 among them, must arrive as they were.
    for (uint32_t number = 1; number < 32; ++number) {
        const bool scratch = (number >= 8 && number <= 15) || number == sp || number == ra;
        EXPECT_TRUE(scratch || registers_at_main[number] == registers_before[number]) << number;
    }
}

TEST_P(BootFrom, HandsOverTheKernelAndTheArguments) {
    EXPECT_TRUE(boot.holds(load_address, kernel));
    // The run ends with the jump to the kernel and its delay slot, which leaves the jump in
    // `before_last`.
    EXPECT_TRUE(before_last.is_plain_register_jump());
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(boot.board.gpr(4 + i), boot_arguments[i]);
    }
    // The header takes 13 bytes of the stream, and decoding leaves the first two variables as they
    // were after that, so their sum is still the end of the image.
    const auto unread = uint32_t(stream.size()) - 13;
    const std::vector<uint32_t> variables = {
        unread, layout.image_end - unread, 1, 2, 2, layout.stack_top, 40'001, load_address};
    EXPECT_EQ(boot.words(layout.variables, 8), variables);
}

TEST_P(BootFrom, StoresOnlyWithinTheMemoryMap) {
    // The depth is measured from the very top and so includes the 16 bytes above the first stack
    // pointer.
    EXPECT_LT(layout.stack_top - lowest_sp, 512U);

    uint32_t next_kernel_byte = load_address; // each is written once, in ascending order
    for (const uint32_t address : later_stores) {
        const auto within = [&](uint32_t first, uint32_t end) {
            return first <= address && address < end;
        };
        // A second store to a kernel byte, or one out of turn, does not match here and then fails
        // below, as none of those ranges reaches the kernel.
        if (address == next_kernel_byte) {
            ++next_kernel_byte;
        } else {
            // The last range is the decoder's workspace: with literal settings 1 and 2 it takes
            // (1846 + 768 * 2^(1 + 2)) * 4 = 31'960 bytes.
            ASSERT_TRUE(address == 0xb8020000 || within(layout.variables, layout.variables + 32) ||
                        within(lowest_sp, layout.stack_top - 16) ||
                        within(layout.stack_top, layout.stack_top + 31'960))
                << std::hex << address;
        }
    }
    EXPECT_EQ(next_kernel_byte, load_address + 40'001);
}

TEST(Boot, TheDemoKernelPrintsItsArguments) {
    Boot boot(ImageFolder().build());
    ASSERT_EQ(boot.run(), Outcome::kernel_entered);
    // `start` is still the load address, where the demo kernel has by now replaced the loader. The
    // second run therefore executes the kernel, with the registers as the first run left them.
    EXPECT_EQ(boot.run(), Outcome::halted);
    EXPECT_EQ(boot.console, until_done + start_line +
                                "Demo kernel: a0=fffffffe a1=80001234 a2=00000000 a3=ffffffff\n\r");
}

// The image build refuses these headers, so they are damaged afterwards, as in a failing flash.
TEST(Boot, ABadHeaderHaltsWithTheKernelAreaUntouched) {
    const Bytes stream = SymbolEncoder().literals("kernel").stream();
    const Image image = image_of_stream(stream);
    const Layout layout(image);
    // Valid property bytes end at 9 * 5 * 5 - 1 = 224, so 225 is the first bad one. The other
    // cases pair a good byte with a size of zero or above `room`.
    const struct {
        uint8_t properties;
        uint32_t size;
    } cases[] = {{225, 6}, {0x6d, 0}, {0x6d, room + 1}, {0x6d, 0xffffffff}};

    for (const auto& [properties, size] : cases) {
        SCOPED_TRACE(size);
        Boot boot(image);
        // `room` is also the distance from the load address to the link address, so this is the
        // header in the image as loaded, before start-up copies it.
        const auto header = boot.board.ram(layout.image_end - room - uint32_t(stream.size()), 13);
        header[0] = properties;
        for (uint32_t i = 0; i < 4; ++i) {
            // The size is stored low byte first: `room + 1`, 0x017a0001, becomes 01 00 7a 01.
            header[5 + i] = uint8_t(size >> 8 * i);
        }
        boot.board.on_store = [](uint32_t address) { ASSERT_GE(address, link_address); };

        EXPECT_EQ(boot.run(), Outcome::halted);
        EXPECT_EQ(boot.console,
                  banner + "Incorrect LZMA stream properties!\n\r\n\rSystem halted!\n\r");
        // The sixth variable, which holds the stack top after a good header, stays 0, while the
        // seventh already has the refused size.
        EXPECT_EQ(boot.words(layout.variables + 20, 2), (std::vector<uint32_t>{0, size}));
    }
}

// The build refuses these streams too, so each is written over a sound one of the same length.
TEST(Boot, ADataErrorHaltsWithoutACachePass) {
    const Bytes shortest = SymbolEncoder().literal(0).stream();
    const Bytes good = compress(sample_kernel());
    // In turn: cut off near the beginning, one byte short, and with a match that reaches back
    // before the first byte of output.
    const Bytes streams[] = {
        {good.begin(), good.begin() + std::ssize(shortest)},
        {good.begin(), good.end() - 1},
        SymbolEncoder().literals("abc").match(3, 2).stream(5),
    };
    for (const Bytes& stream : streams) {
        Bytes sound = shortest;
        sound.resize(stream.size());
        const Image image = image_of_stream(sound);
        // Started at the link address, the image does not move, so start-up adds no cache pass and
        // the count below must be exactly zero.
        Boot boot(image, link_address);
        const uint32_t stream_start = Layout(image).image_end - uint32_t(stream.size());
        std::copy(stream.begin(), stream.end(), boot.board.ram(stream_start, stream.size()).data());

        EXPECT_EQ(boot.run(), Outcome::halted);
        EXPECT_EQ(boot.console, banner + "Decompressing kernel... failed, data error!\n\r"
                                         "\n\rSystem halted!\n\r");
        EXPECT_EQ(std::count_if(boot.board.events.begin(), boot.board.events.end(),
                                [](const Event& event) { return event.kind == Event::cache; }),
                  0);
    }
}

TEST(Boot, TheLargestSizeAndWorkspaceBootAndAnEarlyEndMarkerLeavesTheCachePassWhole) {
    SymbolEncoder encoder({8, 4, 4});
    encoder.literals("fifteen bytes, \xff").match(3, 5).end_marker();
    Boot boot(image_of_stream(encoder.stream(room)), link_address);
    ASSERT_EQ(boot.run(50'000'000), Outcome::kernel_entered);
    EXPECT_TRUE(boot.holds(load_address, encoder.output));

    // The marker ends the output after 21 bytes, yet the pass must cover the declared size, which
    // is `room` / 32 = 774'144 lines. As the image did not move, no other pass is among the
    // events.
    std::vector<Event> expected;
    add_cache_pass(expected, load_address, link_address - 32);
    std::erase_if(boot.board.events, [](const Event& event) { return event.kind != Event::cache; });
    EXPECT_EQ(boot.board.events, expected);
}

} // namespace
