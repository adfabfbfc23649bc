// Values of several bits, each bit decoded with the entry that the bits before it select.
#pragma once

#include "lzma/pinned.h"
#include "lzma/range_decoder.h"

// A way down a tree whose root is entry 1, and where the children of entry n are 2n and 2n + 1.
class TreeWalk {
public:
    // The bits so far, behind a leading 1.
    [[nodiscard]] uint32_t node() const { return offset / sizeof(Probability); }

    // Decodes a bit with this node's entry in `tree`, and moves to the child that it names.
    Decoded descend(RangeDecoder& decoder, Probability* tree) {
        auto* entry = reinterpret_cast<Probability*>(reinterpret_cast<char*>(tree) + offset);
        Decoded bit = decode_bit(decoder, *entry);
        if (!bit.ok) {
            return input_exhausted;
        }
        offset *= 2;
        if (bit.value != 0) {
            offset += sizeof(Probability);
        }
        return bit;
    }

private:
    uint32_t offset = sizeof(Probability); // in bytes: an index would need a shift for every bit
};

// Up to 8 bits, the most significant first.
inline Decoded decode_bit_tree(RangeDecoder& decoder, Probability* tree, uint32_t numBits) {
    tree = pinned(tree); // or its address is added up anew at every level
    TreeWalk walk;
#pragma GCC unroll 8 // the depth is fixed, so counting and testing it is waste
    for (uint32_t i = 0; i < numBits; ++i) {
        if (!walk.descend(decoder, tree).ok) {
            return input_exhausted;
        }
    }
    return {walk.node() - (1U << numBits)};
}

// Up to 5 bits, the least significant first.
inline Decoded decode_reverse_bit_tree(RangeDecoder& decoder, Probability* tree, uint32_t numBits) {
    constexpr uint32_t deepest = 5;
    TreeWalk walk;
    uint32_t value = 0;
#pragma GCC unroll 5 // to the greatest depth, which makes each bit's weight a constant
    for (uint32_t i = 0; i < deepest; ++i) {
        if (i == numBits) {
            break;
        }
        Decoded bit = walk.descend(decoder, tree);
        if (!bit.ok) {
            return input_exhausted;
        }
        if (bit.value != 0) {
            value |= 1U << i;
        }
    }
    return {value};
}
