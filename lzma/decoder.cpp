// The decoding loop, laid out as the format's grammar:
//
//   symbol   = 0 literal | 1 0 match | 1 1 rep
//   match    = length distance
//   rep      = 0 0                       one byte from rep0: the short rep
//            | 0 1 length                from rep0
//            | 1 older-distance length   from rep1, rep2 or rep3
//
// The kernel area is both the output and the dictionary.

#include "lzma/decoder.h"

#include "lzma/bit_tree.h"

namespace {

// The state sums up the last few symbols:
//
//    0 to 6    a literal; the higher, the more recent the last match
//    7, 8, 9   a match, a long rep or a short rep that followed a literal
//    10, 11    a match or either rep that did not
constexpr uint32_t literal_states = 7;

constexpr uint32_t min_match_length = 2;
constexpr uint32_t end_marker_distance = 0xffffffff;

enum class Step { next_symbol, end_marker, data_error };

Decoded plus(uint32_t base, Decoded decoded) {
    return {base + decoded.value, decoded.ok};
}

class Decoder {
public:
    Decoder(const DecoderParameters& parameters, uint32_t kernel_size)
        : lc(parameters.lzma_lc), literalShift(8 - lc),
          literalPosMask((1U << parameters.lzma_lp) - 1),
          posStateMask((1U << parameters.lzma_pb) - 1), outSize(kernel_size) {}

    // True on success, false on a data error.
    [[nodiscard]] bool run() {
        if (!start_range_decoder(range_decoder)) {
            return false;
        }
        while (nowPos != outSize) {
            const Step step = decode_symbol();
            if (step == Step::data_error) {
                return false;
            }
            if (step == Step::end_marker) {
                break;
            }
        }
        return check_range_decoder_end(range_decoder);
    }

private:
    Step decode_symbol() {
        const uint32_t posState = nowPos & posStateMask;
        Decoded is_match = decode_bit(range_decoder, IsMatch.row(state)[posState]);
        if (!is_match.ok) {
            return Step::data_error;
        }
        if (is_match.value == 0) {
            return decode_literal();
        }
        Decoded is_rep = decode_bit(range_decoder, *IsRep.row(state));
        if (!is_rep.ok) {
            return Step::data_error;
        }
        return is_rep.value == 0 ? decode_match(posState) : decode_rep(posState);
    }

    Step decode_literal() {
        const uint32_t context = ((nowPos & literalPosMask) << lc) + (previousByte >> literalShift);
        const bool after_match = state >= literal_states;
        if (after_match) {
            state -= state < 10 ? 3 : 6;
        } else {
            state = state < 4 ? 0 : state - 3;
        }
        Decoded byte = decode_literal_bits(Literal.row(context), after_match);
        if (!byte.ok) {
            return Step::data_error;
        }
        put_byte(byte.value);
        return Step::next_symbol;
    }

    // A coder is three trees, the plain one first. Right after a match, each bit of the byte that
    // would have continued it picks one of the other two, until the literal departs from that byte.
    Decoded decode_literal_bits(Probability* coder, bool matching) {
        const uint32_t matchByte = matching ? output[nowPos - rep0] : 0;
        TreeWalk walk;
#pragma GCC unroll 8 // unrolled, `matching` becomes a place in the code and needs no test
        for (uint32_t mask = 0x80; mask != 0; mask >>= 1) {
            if (matching) {
                const bool matchBit = (matchByte & mask) != 0;
                Decoded bit = walk.descend(range_decoder, matchBit ? coder + 0x200 : coder + 0x100);
                if (!bit.ok) {
                    return input_exhausted;
                }
                matching = bit.value == matchBit;
            } else if (!walk.descend(range_decoder, coder).ok) {
                return input_exhausted;
            }
        }
        return {walk.node() - 0x100};
    }

    Step decode_match(uint32_t posState) {
        Decoded len = decode_length(LenCoder.row(0), posState);
        if (!len.ok) {
            return Step::data_error;
        }
        Decoded distance = decode_distance(len.value);
        if (!distance.ok) {
            return Step::data_error;
        }
        if (distance.value == end_marker_distance) {
            return Step::end_marker;
        }
        rep3 = rep2;
        rep2 = rep1;
        rep1 = rep0;
        rep0 = distance.value + 1;
        state = state < literal_states ? 7 : 10;
        return copy_match(len.value);
    }

    Step decode_rep(uint32_t posState) {
        Decoded is_older = decode_bit(range_decoder, *IsRepG0.row(state));
        if (!is_older.ok) {
            return Step::data_error;
        }
        if (is_older.value == 0) {
            Decoded is_long = decode_bit(range_decoder, IsRep0Long.row(state)[posState]);
            if (!is_long.ok) {
                return Step::data_error;
            }
            if (is_long.value == 0) {
                return copy_short_rep();
            }
        } else if (!recall_older_distance()) {
            return Step::data_error;
        }
        state = state < literal_states ? 8 : 11;
        Decoded len = decode_length(RepLenCoder.row(0), posState);
        return len.ok ? copy_match(len.value) : Step::data_error;
    }

    // Moves rep1, rep2 or rep3 to the front. False if the input runs out.
    [[nodiscard]] bool recall_older_distance() {
        uint32_t recalled = rep1;
        Decoded beyond_rep1 = decode_bit(range_decoder, *IsRepG1.row(state));
        if (!beyond_rep1.ok) {
            return false;
        }
        if (beyond_rep1.value != 0) {
            recalled = rep2;
            Decoded beyond_rep2 = decode_bit(range_decoder, *IsRepG2.row(state));
            if (!beyond_rep2.ok) {
                return false;
            }
            if (beyond_rep2.value != 0) {
                recalled = rep3;
                rep3 = rep2;
            }
            rep2 = rep1;
        }
        rep1 = rep0;
        rep0 = recalled;
        return true;
    }

    // A match's length, less the minimum: 0 to 271.
    Decoded decode_length(Probability* coder, uint32_t posState) {
        Decoded beyond_low = decode_bit(range_decoder, *LenChoice.row(0, coder));
        if (!beyond_low.ok) {
            return input_exhausted;
        }
        if (beyond_low.value == 0) {
            return decode_bit_tree(range_decoder, LenLow.row(posState, coder), len_low_bits);
        }
        Decoded beyond_mid = decode_bit(range_decoder, *LenChoice2.row(0, coder));
        if (!beyond_mid.ok) {
            return input_exhausted;
        }
        if (beyond_mid.value == 0) {
            return plus(LenLow.width,
                        decode_bit_tree(range_decoder, LenMid.row(posState, coder), len_mid_bits));
        }
        return plus(LenLow.width + LenMid.width,
                    decode_bit_tree(range_decoder, LenHigh.row(0, coder), len_high_bits));
    }

    // The slot gives a distance's two leading bits and the number of bits behind them.
    Decoded decode_distance(uint32_t len) {
        const uint32_t lenState = len < len_state_count ? len : len_state_count - 1;
        Decoded slot = decode_bit_tree(range_decoder, PosSlot.row(lenState), pos_slot_bits);
        if (!slot.ok || slot.value < first_modelled_slot) {
            return slot;
        }
        const uint32_t posSlot = slot.value;
        const uint32_t numBits = (posSlot >> 1) - 1;
        const uint32_t base = (2 | (posSlot & 1)) << numBits;

        if (posSlot < first_direct_slot) {
            // These trees lie back to back, without the entry 0 that none of them uses.
            Probability* tree = SpecPos.row(base - posSlot) - 1;
            return plus(base, decode_reverse_bit_tree(range_decoder, tree, numBits));
        }
        Decoded middle = decode_direct_bits(range_decoder, numBits - align_bits);
        if (!middle.ok) {
            return input_exhausted;
        }
        return plus(base + (middle.value << align_bits),
                    decode_reverse_bit_tree(range_decoder, Align.row(0), align_bits));
    }

    // Every rep is 1 or has passed copy_match's test, so only an empty output is too short for it.
    Step copy_short_rep() {
        if (nowPos == 0) {
            return Step::data_error;
        }
        state = state < literal_states ? 9 : 11;
        put_byte(output[nowPos - rep0]);
        return Step::next_symbol;
    }

    // Byte by byte and upwards, so that a match may repeat what it has itself just written.
    Step copy_match(uint32_t len) {
        if (nowPos < rep0) {
            return Step::data_error;
        }
        uint32_t count = len + min_match_length;
        if (count > outSize - nowPos) { // cut here once, rather than tested at every byte
            count = outSize - nowPos;
        }
        uint8_t* to = output + nowPos;
        const uint8_t* from = to - rep0;
        nowPos += count;
#pragma GCC unroll 4 // the loop's own work outweighs a byte's load and store
        for (uint32_t i = 0; i != count; ++i) {
            previousByte = *to++ = *from++;
        }
        return Step::next_symbol;
    }

    void put_byte(uint32_t byte) {
        output[nowPos++] = static_cast<uint8_t>(byte);
        previousByte = byte;
    }

    uint8_t* const output = pinned(&kernel_area[0]); // or every symbol rebuilds the address
    const uint32_t lc;
    const uint32_t literalShift;
    const uint32_t literalPosMask;
    const uint32_t posStateMask;
    const uint32_t outSize;

    RangeDecoder range_decoder{};
    uint32_t nowPos = 0;
    uint32_t previousByte = 0;
    uint32_t state = 0;
    uint32_t rep0 = 1, rep1 = 1, rep2 = 1, rep3 = 1; // the last distances plus one, newest first
};

} // namespace

// Flattened: with no call left in it, the decoder's members are plain locals.
[[gnu::flatten]] DecodeResult decode_kernel_stream() {
    const DecoderParameters& parameters = loader_variables.decoder;
    init_probability_workspace(parameters.lzma_lc, parameters.lzma_lp);
    Decoder decoder(parameters, loader_variables.kernel_size);
    return decoder.run() ? DecodeResult::success : DecodeResult::data_error;
}
