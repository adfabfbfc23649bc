/*
 * Tests the image build through its script: what it writes, what it reports and which inputs it
 * refuses, with some of the images also booted on the simulated board. `loadable_file` puts the
 * expected ELF file together byte by byte from a raw image, to be compared as a whole. Where a
 * test uses one `ImageFolder` several times, an input file stays until the same variable is
 * written again.
 */
#include "tests/boot/boot.h"

#include <gtest/gtest.h>

#include <random>

using namespace std::string_literals;

namespace {

Bytes padded(Bytes stream, size_t size) {
    // This also shortens: a size below the stream's length cuts it off.
    stream.resize(size, 0xa5);
    return stream;
}

const Bytes small_stream = SymbolEncoder().literals("kernel").stream();

uint32_t loader_size() {
    // Each call runs a full build. The stream comes last in a raw image, so what remains is the
    // loader.
    return uint32_t(image_of_stream(small_stream).raw.size() - small_stream.size());
}

// The loadable file around a raw image, every byte of it.
Bytes loadable_file(const Bytes& raw) {
    Bytes file;
    const auto put = [&](std::initializer_list<uint32_t> words) {
        for (const uint32_t word : words) {
            file.insert(file.end(), {uint8_t(word >> 24), uint8_t(word >> 16), uint8_t(word >> 8),
                                     uint8_t(word)});
        }
    };
    const auto size = uint32_t(raw.size());
    // The symbol table starts at the next multiple of 4: behind 0x2001 bytes of image that is
    // 0x3004. Its six entries of 16 bytes make 96, the two name tables have 81 and 33 bytes, and 2
    // more bring the section headers back to a multiple of 4.
    const uint32_t symtab = (0x1000 + size + 3) / 4 * 4;
    const uint32_t strtab = symtab + 96, shstrtab = strtab + 81, sections = shstrtab + 33 + 2;

    // The ELF header, with its halfwords in pairs, and the program header.
    put({0x7f454c46, 0x01020100, 0, 0, 2 << 16 | 8, 1, load_address, 52, sections, 0});
    // One program header of 32 bytes and five section headers of 40, of which number 4 leads to
    // the section names.
    put({52 << 16 | 32, 1 << 16 | 40, 5 << 16 | 4});
    put({1, 0x1000, load_address, load_address, size, size, 5, 0x1000});

    file.resize(0x1000);
    file.insert(file.end(), raw.begin(), raw.end());

    // Besides the padding this adds 16 zero bytes, the empty first symbol that ELF requires.
    file.resize(symtab + 16);
    // In the last word the top byte is the symbol's binding and type, and the low half its
    // section: 1 for .text, 0xfff1 for an absolute value such as the size.
    put({0, load_address, 0, 0x03000001});
    put({1, load_address, 0, 0x10000001});
    put({9, size, 0, 0x1000fff1});
    put({33, load_address, 0, 0x10000001});
    put({58, load_address + size, 0, 0x10000001});
    // Symbols and sections refer to these names by offset, such as 1 for startup, 9 for the size
    // symbol and, in the second table, 27 for .text. A changed length shifts the names behind it.
    const std::string names =
        "\0startup\0_binary_loader_bin_size\0_binary_loader_bin_start\0_binary_loader_bin_end\0"
        "\0.symtab\0.strtab\0.shstrtab\0.text\0"s;
    file.insert(file.end(), names.begin(), names.end());

    // Two bytes of padding, then 40 zero bytes for the empty first section header.
    file.resize(sections + 40);
    put({27, 1, 6, load_address, 0x1000, size, 0, 0, 1, 0});
    put({1, 2, 0, 0, symtab, 96, 3, 2, 4, 16});
    put({9, 3, 0, 0, strtab, 81, 0, 0, 1, 0});
    put({17, 3, 0, 0, shstrtab, 33, 0, 0, 1, 0});
    return file;
}

TEST(Image, LayoutAndLoadableFileFollowTheStreamsLength) {
    const uint32_t loader = loader_size();
    for (const uint32_t end : {31U, 32U, 33U, 34U, 44U}) { // past a multiple of 32
        SCOPED_TRACE(end);
        // The image thus ends `end` bytes past a multiple of 32. If the loader leaves a remainder
        // of 20, an `end` of 33 gives a stream of 77 bytes, and 20 + 77 = 97 is 1 past 96.
        const Bytes stream = padded(small_stream, 64 - loader % 32 + end);
        const Image image = image_of_stream(stream);
        EXPECT_EQ(Bytes(image.raw.begin() + loader, image.raw.end()), stream);
        EXPECT_EQ(image.elf, loadable_file(image.raw));

        Boot boot(image);
        ASSERT_EQ(boot.run(), sim::Outcome::kernel_entered);
        const Layout layout(image);
        const std::vector<uint32_t> variables = boot.words(layout.variables, 8);
        // The read position stays where the header left it, 13 bytes into the stream.
        EXPECT_EQ(variables[1], link_address + loader + 13);
        EXPECT_EQ(variables[0] + variables[1], layout.image_end);
        EXPECT_EQ(variables[5], layout.stack_top);
        EXPECT_TRUE(boot.holds(link_address, image.raw));
    }
}

TEST(Image, TheLoaderFitsTwelveKibibytesAndEndsInAlignedStrings) {
    const Bytes raw = image_of_stream(small_stream).raw;
    const std::string loader(raw.begin(), raw.end() - std::ssize(small_stream));
    EXPECT_LE(loader.size(), 12U * 1024);
    EXPECT_EQ(loader.size() % 4, 0U);

    const size_t first = loader.find("\n\nBrimmet");
    // If the banner is missing, `npos` leaves a remainder of 3, so this fails as well.
    ASSERT_EQ(first % 4, 0U);
    // From the banner to the end of the loader there may be only text and NULs, and a string may
    // start only on a multiple of 4.
    for (size_t i = first + 1; i < loader.size(); ++i) {
        const bool starts_string = loader[i - 1] == '\0' && loader[i] != '\0';
        EXPECT_TRUE(loader[i] == '\0' || loader[i] == '\n' || std::isprint(uint8_t(loader[i])));
        EXPECT_FALSE(starts_string && i % 4 != 0) << loader.c_str() + i;
    }
}

TEST(Image, AKernelIsPackedWithItsSizeDeclaredAndNoEndMarker) {
    const ImageFolder folder;
    const Bytes kernel = {'k', 'e', 'r', 'n', 'a', 'l'}; // no byte twice, so literals only
    const auto [status, report] = folder.try_build(folder.input("KERNEL", kernel));
    ASSERT_EQ(status, 0);

    Bytes stream = SymbolEncoder({1, 2, 2}).literals("kernal").stream();
    // Bytes 1 to 4 hold the dictionary size, low byte first, so 0x80 in byte 3 stands for
    // 0x00800000.
    stream[3] = 0x80, stream[4] = 0; // an 8 MiB dictionary
    const Image image = image_of_stream(stream);
    EXPECT_EQ(read_file(folder.out / "loader.elf"), image.elf);

    const uint32_t ram = Layout(image).stack_top + 31'960 - 0x80000000;
    // The blank before the figure keeps it from matching the tail of a longer number.
    for (const size_t figure : {image.raw.size(), image.elf.size(), size_t{ram}}) {
        EXPECT_NE(report.find(" " + std::to_string(figure) + " bytes"), std::string::npos)
            << report;
    }
}

TEST(Image, TheSummaryNamesWhatWasPackedAndTheRamThatItNeeds) {
    const ImageFolder folder;
    const auto expect_line = [&](const std::string& variables, const std::string& line) {
        // The newline in front lets the first line of the report be matched as a whole line too.
        const std::string report = "\n" + folder.try_build(variables).messages;
        EXPECT_NE(report.find("\n" + line + "\n"), std::string::npos) << line << report;
    };
    const Bytes stream = SymbolEncoder({8, 4, 0}).literals("kernel").stream();
    const std::string inputs = folder.path.string();

    expect_line("", "packed the demo kernel, as no KERNEL= or STREAM= is given");
    expect_line(folder.input("KERNEL", Bytes(4)), "packed the kernel " + inputs + "/KERNEL");
    expect_line(folder.input("STREAM", stream), "packed the stream " + inputs + "/STREAM");

    // With literal settings 8 and 4 the workspace is (1846 + 768 * 2^(8 + 4)) * 4 = 12'590'296
    // bytes. On top of the 24 MiB below the link address this is just over 36 MiB, which the
    // report rounds up to 37.
    const uint32_t end = Layout(image_of_stream(stream)).stack_top + 12'590'296;
    std::ostringstream line;
    line << "needs RAM up to 0x" << std::hex << end << ": the first " << std::dec
         << end - 0x80000000 << " bytes (37 MiB)";
    expect_line(folder.input("STREAM", stream), line.str());
}

TEST(Image, AnOlderInputUnderTheSameNameIsNotMissed) {
    const ImageFolder folder;
    const Image first = folder.build(folder.input("STREAM", small_stream));

    const Bytes other = SymbolEncoder().literals("KERNEL").stream();
    const std::string variables = folder.input("STREAM", other);
    // The new input is made a day older than the last output, so a build that went by file times
    // would keep the first image.
    last_write_time(folder.path / "STREAM",
                    last_write_time(folder.out / "loader.elf") - std::chrono::hours(24));
    const Image second = folder.build(variables);
    EXPECT_NE(second.elf, first.elf);
    EXPECT_EQ(second.elf, image_of_stream(other).elf);
}

TEST(Image, UnusualInputThatTheLoaderTakesIsAccepted) {
    Bytes noise(100'000);
    // The generator has its default seed, so the noise is the same in every run.
    std::generate(noise.begin(), noise.end(), std::mt19937());
    // The last stream encodes 3 + 9 bytes but declares 5, and the declared size is the one
    // reported.
    const struct {
        const char* name;
        const char* variable;
        Bytes bytes;
        uint32_t kernel_size;
    } cases[] = {
        {"the largest kernel", "KERNEL", Bytes(room), room},
        {"one that does not compress", "KERNEL", noise, 100'000},
        {"most of a signature", "KERNEL", {0xfd, '7', 'z', 'X', 'Z'}, 5},
        {"a signature further in", "KERNEL", {0, 0, 0, 0, 0x7f, 'E', 'L', 'F'}, 8},
        {"a match cut short", "STREAM", SymbolEncoder().literals("abc").match(2, 9).stream(5), 5},
    };
    const ImageFolder folder;
    for (const auto& [name, variable, bytes, kernel_size] : cases) {
        const auto [status, report] = folder.try_build(folder.input(variable, bytes));
        SCOPED_TRACE(name + "\n"s + report);
        EXPECT_EQ(status, 0);
        EXPECT_NE(report.find("kernel " + std::to_string(kernel_size) + " bytes"), report.npos);
    }
}

TEST(Image, TheLargestImageIsAcceptedAndBoots) {
    // The raw image has exactly `room` bytes, so as loaded it ends at 0x81800000, where its moved
    // copy begins.
    Boot boot(image_of_stream(padded(small_stream, room - loader_size())));
    EXPECT_EQ(boot.run(100'000'000), sim::Outcome::kernel_entered);
}

TEST(Image, BadInputIsRefusedInOneLineAndLeavesTheOutputAlone) {
    const ImageFolder folder;
    const auto expect_refusal = [&](const std::string& variables,
                                    std::initializer_list<std::string> words) {
        const auto [status, message] = folder.try_build(variables);
        SCOPED_TRACE(message);
        EXPECT_NE(status, 0);
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
        for (const std::string& word : words) {
            EXPECT_NE(message.find(word), std::string::npos) << word;
        }
    };
    const auto kernel = [&](size_t size) { return folder.input("KERNEL", Bytes(size)); };
    const auto stream = [&](const Bytes& bytes) { return folder.input("STREAM", bytes); };
    // Nothing is encoded behind the header, so `declaring(1)` promises a byte that never comes.
    const auto declaring = [&](uint64_t size) { return stream(SymbolEncoder().stream(size)); };

    expect_refusal("KERNEL=/no/such/kernel", {"/no/such/kernel"});
    expect_refusal("STREAM=/no/such/stream", {"/no/such/stream"});
    expect_refusal(assignment("KERNEL", folder.path), {"is a folder"});
    expect_refusal("KERNEL=", {"names no file"});
    expect_refusal("STREAM=", {"names no file"});
    expect_refusal("OUT=", {"names no folder"});
    expect_refusal("OUT=-out", {"dash", "OUT=./-out"});
    expect_refusal(kernel(1) + stream(small_stream), {"KERNEL=", "STREAM="});
    expect_refusal(kernel(0), {" 0 bytes", "24772608"});
    expect_refusal(kernel(room + 1), {"24772609", "24772608"});
    expect_refusal(stream(padded(small_stream, 12)), {"12", "13"});
    expect_refusal(stream(Bytes(20, 225)), {"is 225", "below 225"});
    expect_refusal(declaring(0), {" 0 bytes", "24772608"});
    expect_refusal(declaring(room + 1), {"24772609", "24772608"});
    // The low 32 bits of this size are 16, which would pass if the upper half were dropped.
    expect_refusal(declaring(0x1'0000'0010), {"4294967312", "24772608"});
    expect_refusal(declaring(UINT64_MAX), {"all ones", "KERNEL="});
    expect_refusal(declaring(1), {"data error", "KERNEL="});
    expect_refusal(stream(padded(small_stream, 13)), {"data error"});
    expect_refusal(stream(padded(small_stream, small_stream.size() - 1)), {"data error"});

    const Bytes elf = {0x7f, 'E', 'L', 'F'}, gzip = {0x1f, 0x8b, 8, 0};
    const Bytes xz = {0xfd, '7', 'z', 'X', 'Z', 0};
    // This kernel is also too large, but the message has to name the file type.
    expect_refusal(folder.input("KERNEL", padded(elf, room + 1)), {"an ELF file", "objcopy"});
    expect_refusal(folder.input("KERNEL", gzip), {"a gzip file", "gzip -d"});
    expect_refusal(folder.input("KERNEL", xz), {"an xz file", "xz -d"});
    // Here the signature shows only in the kernel that the stream unpacks to.
    expect_refusal(stream(compress(elf)), {"stream", "an ELF file", "objcopy"});

    const std::string too_long = stream(padded(small_stream, room - loader_size() + 1));
    // The image is one byte over `room`, and the figure in the message is the next multiple of 32,
    // `room` + 32.
    expect_refusal(too_long, {"24772640", "24772608"});
    // None of the refusals so far may have created the output folder.
    EXPECT_FALSE(exists(folder.out));

    const Image earlier = folder.build();
    expect_refusal(too_long, {}); // the refusal that comes latest, after the link
    expect_refusal(assignment("KERNEL", folder.out / "loader.bin"), {"overwritten"});
    // The same folder spelled through a directory that does not exist must still be recognised as
    // the output.
    expect_refusal(assignment("STREAM", folder.out / "loader.elf") +
                       assignment("OUT", folder.out / "not yet there/.."),
                   {"overwritten"});
    EXPECT_EQ(read_file(folder.out / "loader.bin"), earlier.raw);
    EXPECT_EQ(read_file(folder.out / "loader.elf"), earlier.elf);
}

} // namespace
