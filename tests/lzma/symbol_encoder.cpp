/*
 * Encodes LZMA symbols into a stream and tracks the output and the probabilities that a decoder
 * should arrive at. Each symbol method turns its choice into bits, which pass through tree(),
 * length() or distance() to bit() and narrow(), where the interval shrinks. Position and context
 * come from the output before the symbol, so bytes are appended only after all its bits are coded.
 */
#include "tests/lzma/symbol_encoder.h"

#include <algorithm>
#include <bit>

namespace {

// Each offset is the previous one plus its table's size: is_match takes 12 states * 16 positions =
// 192 entries, and a length coder 2 + 128 + 128 + 256 = 514.
constexpr uint32_t is_match = 0, is_rep = 192, is_rep_g0 = 204, is_rep_g1 = 216, is_rep_g2 = 228,
                   is_rep0_long = 240, slots = 432, low_slots = 688, align = 802,
                   match_lengths = 818, rep_lengths = 1332, literal_coders = 1846;

constexpr uint32_t after_literal[] = {0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 4, 5};

} // namespace

SymbolEncoder::SymbolEncoder(Properties properties)
    : probabilities(literal_coders + (768U << (properties.lc + properties.lp)), 0x400),
      properties_(properties) {}

SymbolEncoder& SymbolEncoder::literal(uint8_t byte) {
    bit(is_match + 16 * state_ + position_state(), 0);

    const uint32_t position = uint32_t(output.size()) % (1U << properties_.lp);
    const uint32_t previous = output.empty() ? 0 : output.back();
    const uint32_t context = (position << properties_.lc) + (previous >> (8 - properties_.lc));
    // After a match that reaches before the first byte there is no byte to predict from.
    const bool after_match = state_ >= 7 && distances_[0] < output.size();
    const uint32_t predicted = after_match ? output[output.size() - 1 - distances_[0]] : 0;

    for (uint32_t left = 8; left > 0; --left) {
        const uint32_t node = (0x100U + byte) >> left;
        const bool as_predicted = after_match && node == (0x100 + predicted) >> left;
        // While the bits agree with the predicted byte, its next bit picks bank 1 or 2. From the
        // first difference on, bank 0 serves.
        const uint32_t bank = as_predicted ? 1 + (predicted >> (left - 1) & 1) : 0;
        bit(literal_coders + 768 * context + 256 * bank + node, byte >> (left - 1) & 1);
    }
    output.push_back(byte);
    state_ = after_literal[state_];
    return *this;
}

SymbolEncoder& SymbolEncoder::literals(std::string_view text) {
    for (const char character : text) {
        literal(uint8_t(character));
    }
    return *this;
}

SymbolEncoder& SymbolEncoder::match(uint32_t distance, uint32_t length) {
    bit(is_match + 16 * state_ + position_state(), 1);
    bit(is_rep + state_, 0);
    this->length(match_lengths, length);
    this->distance(distance, length);
    distances_ = {distance, distances_[0], distances_[1], distances_[2]};
    state_ = state_ < 7 ? 7 : 10;
    copy(length);
    return *this;
}

// A length of 1 makes the short rep.
SymbolEncoder& SymbolEncoder::rep(uint32_t index, uint32_t length) {
    bit(is_match + 16 * state_ + position_state(), 1);
    bit(is_rep + state_, 1);
    bit(is_rep_g0 + state_, index > 0);
    if (index == 0) {
        bit(is_rep0_long + 16 * state_ + position_state(), length > 1);
    } else {
        bit(is_rep_g1 + state_, index > 1);
    }
    if (index > 1) {
        bit(is_rep_g2 + state_, index > 2);
    }
    if (length > 1) {
        this->length(rep_lengths, length);
    }
    // Moves the chosen distance to the front and keeps the order of the others: index 2 turns a,
    // b, c, d into c, a, b, d.
    std::rotate(distances_.begin(), distances_.begin() + index, distances_.begin() + index + 1);
    state_ = state_ >= 7 ? 11 : length > 1 ? 8 : 9;
    copy(length);
    return *this;
}

SymbolEncoder& SymbolEncoder::short_rep() {
    return rep(0, 1);
}

Bytes SymbolEncoder::stream(std::optional<uint64_t> declared_size) const {
    Bytes bytes = {uint8_t((properties_.pb * 5 + properties_.lp) * 9 + properties_.lc), 0, 0, 0, 2};
    for (uint32_t shift = 0; shift < 64; shift += 8) {
        bytes.push_back(uint8_t(declared_size.value_or(output.size()) >> shift));
    }
    // The digits need no flush: there are five for the decoder's start and one for each shift, and
    // the lower end itself lies in the interval.
    bytes.insert(bytes.end(), low_.begin(), low_.end());
    return bytes;
}

void SymbolEncoder::bit(uint32_t entry, uint32_t value) {
    uint32_t& probability = probabilities.at(entry);
    const uint32_t bound = (range_ >> 11) * probability;
    if (value == 0) {
        narrow(0, bound);
        probability += (0x800 - probability) >> 5;
    } else {
        narrow(bound, range_ - bound);
        probability -= probability >> 5;
    }
}

void SymbolEncoder::tree(uint32_t first, uint32_t bits, uint32_t value) {
    // The node is a leading 1 followed by the bits coded so far. Value 5 in 3 bits uses entries 1,
    // 3 and 6 after `first`.
    for (uint32_t left = bits; left > 0; --left) {
        bit(first + (((1U << bits) + value) >> left), value >> (left - 1) & 1);
    }
}

void SymbolEncoder::reverse_tree(uint32_t first, uint32_t bits, uint32_t value) {
    uint32_t reversed = 0;
    for (uint32_t i = 0; i < bits; ++i) {
        reversed = reversed * 2 + (value >> i & 1);
    }
    tree(first, bits, reversed);
}

void SymbolEncoder::length(uint32_t coder, uint32_t length) {
    bit(coder, length >= 10);
    if (length < 10) {
        tree(coder + 2 + 8 * position_state(), 3, length - 2);
        return;
    }
    bit(coder + 1, length >= 18);
    if (length < 18) {
        tree(coder + 130 + 8 * position_state(), 3, length - 10);
    } else {
        tree(coder + 258, 8, length - 18);
    }
}

void SymbolEncoder::distance(uint32_t distance, uint32_t length) {
    const uint32_t low_bits = std::bit_width(distance >> 2);
    // Distances 0 to 3 are their own slots. Distance 100 has 5 low bits and slot 2 * 5 + 3 = 13,
    // and those bits hold 100 - 96 = 4.
    const uint32_t slot = 2 * low_bits + (distance >> low_bits);
    tree(slots + 64 * std::min(length - 2, 3U), 6, slot);
    if (slot < 14) {
        reverse_tree(low_slots + (distance >> low_bits << low_bits) - slot - 1, low_bits, distance);
        return;
    }
    for (uint32_t i = low_bits - 1; i >= 4; --i) {
        narrow((distance >> i & 1) * (range_ / 2), range_ / 2);
    }
    reverse_tree(align, 4, distance);
}

void SymbolEncoder::narrow(uint32_t skipped, uint32_t range) {
    uint64_t carry = skipped;
    // The new interval lies within the old one, so a carry never runs past the first digit, which
    // stays 0.
    for (auto digit = low_.rbegin(); carry != 0; ++digit, carry >>= 8) {
        carry += *digit;
        *digit = uint8_t(carry);
    }
    range_ = range;
    // One shift is enough. Probabilities stay within 31 and 2017, so either part of a range of at
    // least 0x01000000 keeps 0x2000 * 31 or more, which is above 0x10000.
    if (range_ < 0x01000000) {
        range_ <<= 8;
        low_.push_back(0);
    }
}

void SymbolEncoder::copy(uint32_t length) {
    // Copying byte by byte lets a match overlap its own output. A distance beyond the first byte,
    // as in the end marker, adds nothing.
    for (; length > 0 && distances_[0] < output.size(); --length) {
        output.push_back(output[output.size() - 1 - distances_[0]]);
    }
}

uint32_t SymbolEncoder::position_state() const {
    return uint32_t(output.size()) % (1U << properties_.pb);
}
