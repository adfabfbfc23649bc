// The adaptive probabilities, and how the format's models divide the workspace among them.
#pragma once

#include "boot/memory_map.h"

// The chance that the next bit in its context is 0, in 2048ths.
using Probability = uint32_t;

constexpr uint32_t probability_bits = 11;
constexpr Probability certainty = 1 << probability_bits;

// Each bit moves its probability a 32nd of the remaining way towards itself.
constexpr uint32_t adaptation_shift = 5;

constexpr Probability adapt_to_one(Probability probability) {
    return probability - (probability >> adaptation_shift);
}

// probability + ((certainty - probability) >> 5), in a form that needs no constant in a register.
constexpr Probability adapt_to_zero(Probability probability) {
    constexpr Probability highest = certainty - (1 << adaptation_shift) + 1;
    const auto excess = static_cast<int32_t>(probability - highest);
    return probability - static_cast<Probability>(excess >> adaptation_shift);
}

constexpr uint32_t state_count = 12;
constexpr uint32_t pos_state_count = 16; // rows are this wide whatever pb is
constexpr uint32_t len_state_count = 4;

constexpr uint32_t len_low_bits = 3;
constexpr uint32_t len_mid_bits = 3;
constexpr uint32_t len_high_bits = 8;
constexpr uint32_t pos_slot_bits = 6;
constexpr uint32_t align_bits = 4;
constexpr uint32_t literal_bits = 8;

// Position slots below the first are distances themselves; those from the second have direct bits.
constexpr uint32_t first_modelled_slot = 4;
constexpr uint32_t first_direct_slot = 14;
constexpr uint32_t modelled_distances = 1 << (first_direct_slot / 2);

// A run of workspace entries: `rows` rows (or bit trees) of `width` entries each.
struct Model {
    uint32_t first;
    uint32_t rows;
    uint32_t width = 1;

    [[nodiscard]] constexpr uint32_t end() const { return first + rows * width; }

    // The start of a row, counting from `base`.
    [[nodiscard]] Probability* row(uint32_t index,
                                   Probability* base = probability_workspace) const {
        return base + index * width + first;
    }
};

// The parts of a length coder, counted from the coder's first entry.
constexpr Model LenChoice{0, 1};
constexpr Model LenChoice2{LenChoice.end(), 1};
constexpr Model LenLow{LenChoice2.end(), pos_state_count, 1 << len_low_bits};
constexpr Model LenMid{LenLow.end(), pos_state_count, 1 << len_mid_bits};
constexpr Model LenHigh{LenMid.end(), 1, 1 << len_high_bits};

constexpr Model IsMatch{0, state_count, pos_state_count};
constexpr Model IsRep{IsMatch.end(), state_count};
constexpr Model IsRepG0{IsRep.end(), state_count};
constexpr Model IsRepG1{IsRepG0.end(), state_count};
constexpr Model IsRepG2{IsRepG1.end(), state_count};
constexpr Model IsRep0Long{IsRepG2.end(), state_count, pos_state_count};
constexpr Model PosSlot{IsRep0Long.end(), len_state_count, 1 << pos_slot_bits};
constexpr Model SpecPos{PosSlot.end(), modelled_distances - first_direct_slot};
constexpr Model Align{SpecPos.end(), 1, 1 << align_bits};
constexpr Model LenCoder{Align.end(), 1, LenHigh.end()};
constexpr Model RepLenCoder{LenCoder.end(), 1, LenHigh.end()};
constexpr Model Literal{RepLenCoder.end(), 1, 3 << literal_bits};

static_assert(LenLow.first == 2 && LenMid.first == 130 && LenHigh.first == 258);
static_assert(IsRep.first == 192 && IsRep0Long.first == 240 && PosSlot.first == 432);
static_assert(SpecPos.first == 688 && Align.first == 802 && LenCoder.first == 818);
static_assert(RepLenCoder.first == 1332 && Literal.first == 1846 && Literal.width == 768);

// The literal coders come last, because the stream's properties decide how many there are.
constexpr uint32_t workspace_entries(uint32_t lc, uint32_t lp) {
    return Literal.first + (Literal.width << (lc + lp));
}

inline void init_probability_workspace(uint32_t lc, uint32_t lp) {
    const uint32_t entries = workspace_entries(lc, lp);
    for (uint32_t i = 0; i < entries; ++i) {
        probability_workspace[i] = certainty / 2;
    }
}
