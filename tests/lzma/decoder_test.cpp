/*
 * Checks the LZMA decoder with streams built symbol by symbol, and its bit-level routines by
 * direct calls. random_symbols() turns a seed into a SymbolEncoder, whose stream() goes through
 * decode() and whose output and probabilities say what must come out. Where liblzma can take the
 * properties it gives a second opinion, and for truncated streams it supplies the expected bytes.
 * A table of small hand-made streams covers the edges of the format.
 */
#include "lzma/range_decoder.h"
#include "tests/lzma/host_decoder.h"
#include "tests/lzma/reference.h"
#include "tests/lzma/symbol_encoder.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Symbols of every kind, with lengths and distances of every class.
SymbolEncoder random_symbols(Properties properties, uint32_t count, uint32_t seed) {
    std::mt19937 engine(seed);
    const auto below = [&](size_t limit) { return uint32_t(engine() % limit); };
    // One length in eight comes from the full range of 2 to 273, the others from 2 to 18, so even
    // the short draw touches all three length classes.
    const auto length = [&] { return 2 + below(below(8) == 0 ? 272 : 17); };

    SymbolEncoder encoder(properties);
    const Bytes& output = encoder.output;
    // The first symbol has to be a literal: with no output yet, back() has nothing to read and
    // below() would divide by zero.
    encoder.literal(uint8_t(below(256)));
    for (uint32_t i = 1; i < count; ++i) {
        const uint32_t kind = below(10);
        if (kind < 3) {
            encoder.literal(uint8_t(below(256)));
        } else if (kind < 6) { // like the last byte, so that it follows a match byte for a while
            encoder.literal(uint8_t(output.back() ^ 0x80U >> below(9)));
        } else if (kind < 8) {
            // The output size keeps the distance valid. It is drawn apart from length(), because
            // the order in which arguments are evaluated is unspecified and would change what a
            // seed gives.
            const uint32_t distance = below(std::min(output.size(), size_t{2} << below(16)));
            encoder.match(distance, length());
        } else if (kind == 8) {
            const uint32_t index = below(4);
            encoder.rep(index, length());
        } else {
            encoder.short_rep();
        }
    }
    return encoder;
}

TEST(Decoder, DecodesEveryKindOfSymbolUnderAll225Properties) {
    for (uint32_t byte = 0; byte < 225; ++byte) {
        SCOPED_TRACE(byte);
        // The inverse of (pb * 5 + lp) * 9 + lc. Byte 93 gives lc 3, lp 0 and pb 2, and 224 gives
        // the maxima 8, 4 and 4.
        const Properties properties{byte % 9, byte / 9 % 5, byte / 45};
        const SymbolEncoder encoder = random_symbols(properties, 3000, byte);

        const Decoding decoding = decode(encoder.stream());
        ASSERT_TRUE(decoding.success);
        ASSERT_EQ(decoding.area, encoder.output);
        // Equal output alone could hide a probability that was adapted wrongly but not used again,
        // so the final model is compared too.
        ASSERT_TRUE(std::equal(decoding.workspace.begin(), decoding.workspace.end(),
                               encoder.probabilities.begin(), encoder.probabilities.end()));

        if (properties.lc + properties.lp <= 4) { // as far as liblzma goes
            const auto size = uint32_t(encoder.output.size());
            const Reference reference = decode_with_liblzma(encoder.stream(), size);
            ASSERT_TRUE(reference.accepted);
            ASSERT_EQ(reference.output, encoder.output);
            ASSERT_EQ(decode(compress(encoder.output, properties)).area, encoder.output);
        }
    }
}

TEST(Decoder, ReachesBackAcrossAFullKernelArea) {
    SymbolEncoder encoder = random_symbols({}, 100, 0);
    // Each match starts over at the first byte, so its distance grows with the output. The last
    // one ends at 24,772,272 bytes at most, which still fits the kernel area.
    while (encoder.output.size() < 24'772'000) {
        encoder.match(uint32_t(encoder.output.size()) - 1, 273);
    }
    const Decoding decoding = decode(encoder.stream());
    EXPECT_TRUE(decoding.success);
    EXPECT_TRUE(decoding.area == encoder.output);
}

Bytes changed(Bytes stream, size_t offset, uint8_t value) {
    stream.resize(std::max(stream.size(), offset + 1), value);
    stream[offset] = value;
    return stream;
}

TEST(Decoder, StopsOrGoesOnAtTheEdgesOfTheFormat) {
    // The return type auto drops the reference, so this returns a copy and not a reference to the
    // temporary encoder.
    const auto after = [](std::string_view text) { return SymbolEncoder().literals(text); };
    const Bytes abc = after("abc").stream();
    // A dot in the area is a byte never written. All four distances start at 0, so rep(3, 2) after
    // "ab" repeats the b twice. The 17 zero bytes are a header and four of the five bytes that
    // start the range decoder, which is too few even for a declared size of 0.
    const struct {
        const char* name;
        Bytes stream;
        bool success;
        std::string area;
    } cases[] = {
        {"nothing to decode", after("").stream(), true, ""},
        {"short rep of the first byte", after("a").short_rep().stream(), true, "aa"},
        {"the four first distances", after("ab").rep(3, 2).rep(3, 2).stream(), true, "abbbbb"},
        {"match from the first byte", after("abc").match(2, 7).stream(), true, "abcabcabca"},
        {"match cut short", after("abc").match(2, 10).stream(5), true, "abcab"},
        {"match cut to one byte", after("abc").match(2, 2).stream(4), true, "abca"},
        {"end marker first", after("").end_marker().stream(3), true, "..."},
        {"end marker early", after("ab").end_marker().literal('c').stream(4), true, "ab.."},
        {"first byte not zero", changed(abc, 13, 0xff), true, "abc"},
        {"trailing bytes", changed(abc, 40, 0xff), true, "abc"},
        {"code not zero at the end", changed(abc, abc.size() - 1, 0xff), true, "abc"},

        {"no start for nothing", Bytes(17), false, ""},
        {"short rep first", after("").short_rep().stream(2), false, ".."},
        {"rep0 first", after("").rep(0, 2).stream(2), false, ".."},
        {"rep3 first", after("").rep(3, 2).stream(2), false, ".."},
        {"match first", after("").match(0, 2).stream(2), false, ".."},
        {"match one byte too far", after("abc").match(3, 2).stream(5), false, "abc.."},
        {"almost the end marker", after("abc").match(0xfffffffe, 2).stream(5), false, "abc.."},
    };
    for (const auto& [name, stream, success, area] : cases) {
        SCOPED_TRACE(name);
        const Decoding decoding = decode(stream);
        EXPECT_EQ(decoding.success, success);
        EXPECT_EQ(std::string(decoding.area.begin(), decoding.area.end()), area);
    }
}

TEST(Decoder, EveryTruncationIsADataErrorThatKeepsTheWholeSymbols) {
    for (uint32_t seed = 0; seed < 10; ++seed) {
        const SymbolEncoder encoder = random_symbols({}, 300, seed);
        const auto size = uint32_t(encoder.output.size());
        // Removes a byte before each decoding and ends with the bare header, which therefore stays
        // whole throughout.
        for (Bytes stream = encoder.stream(); stream.size() > 13;) {
            stream.pop_back();
            Bytes expected = decode_with_liblzma(stream, size).output;
            expected.resize(size, unwritten);

            const Decoding decoding = decode(stream);
            ASSERT_FALSE(decoding.success) << stream.size();
            ASSERT_EQ(decoding.area, expected) << stream.size();
        }
    }
}

// When the very last bit leaves the range low, only the test at the end misses the last byte. Some
// of these streams end so, at their declared size or at an end marker.
TEST(Decoder, WantsTheLastByteEvenWhenNoSymbolNeedsIt) {
    uint32_t errors_with_all_output = 0;
    for (uint32_t count = 1; count < 100; ++count) {
        SymbolEncoder encoder = random_symbols({}, count, count);
        Bytes sized = encoder.stream();
        // The marker adds nothing to the output. Declaring one byte more than there is makes the
        // decoder go on to the marker and not stop at the size.
        Bytes marked = encoder.end_marker().stream(encoder.output.size() + 1);
        for (Bytes* stream : {&sized, &marked}) {
            ASSERT_TRUE(decode(*stream).success) << count;
            stream->pop_back();
            ASSERT_FALSE(decode(*stream).success) << count;
        }
        // Here `sized` has lost its last byte. If all output is there nonetheless, only the test
        // at the end can have failed, and the final check makes sure that this happened.
        errors_with_all_output += decode(sized).area == encoder.output;
    }
    EXPECT_GT(errors_with_all_output, 0U);
}

TEST(RangeDecoder, AdaptsEveryReachableProbabilityByTheFormatsRule) {
    // From 0x400 no probability leaves this range: 2016 rises to 2017 and stays, since 31 / 32 is
    // 0, and 32 falls to 31 and stays likewise.
    for (uint32_t probability = 31; probability <= 2017; ++probability) {
        ASSERT_EQ(adapt_to_zero(probability), probability + (2048 - probability) / 32);
        ASSERT_EQ(adapt_to_one(probability), probability - probability / 32);
    }
}

TEST(RangeDecoder, ChangesNothingWhenTheInputRunsOut) {
    RangeDecoder decoder{0x00ffffff, 0x1234, nullptr, nullptr};
    Probability entry = 0x400;
    EXPECT_FALSE(decode_bit(decoder, entry).ok);
    EXPECT_EQ(std::tuple(decoder.range, decoder.code, entry),
              std::tuple(0x00ffffffU, 0x1234U, 0x400U));
}

} // namespace
