// Writes a stream one chosen symbol at a time, also those that no real encoder would: any
// properties, and distances that reach before the first byte. Shares nothing with the decoder.
#pragma once

#include "image/compress.h"

#include <array>
#include <optional>
#include <string_view>

using Bytes = std::vector<uint8_t>;

class SymbolEncoder {
public:
    explicit SymbolEncoder(Properties properties = {});

    SymbolEncoder& literal(uint8_t byte);
    SymbolEncoder& literals(std::string_view text);
    SymbolEncoder& match(uint32_t distance, uint32_t length); // distance 0 is the last byte
    SymbolEncoder& rep(uint32_t index, uint32_t length);
    SymbolEncoder& short_rep();
    SymbolEncoder& end_marker() { return match(0xffffffff, 2); }

    // The stream so far, header included. It declares the size of `output` unless given another.
    [[nodiscard]] Bytes stream(std::optional<uint64_t> declared_size = {}) const;

    Bytes output;                        // what the valid symbols stand for
    std::vector<uint32_t> probabilities; // what a decoder's workspace holds after them

private:
    void bit(uint32_t entry, uint32_t value);
    void tree(uint32_t first, uint32_t bits, uint32_t value);
    void reverse_tree(uint32_t first, uint32_t bits, uint32_t value);
    void length(uint32_t coder, uint32_t length);
    void distance(uint32_t distance, uint32_t length);
    void narrow(uint32_t skipped, uint32_t range);
    void copy(uint32_t length);
    [[nodiscard]] uint32_t position_state() const;

    Properties properties_;
    uint32_t state_ = 0;
    std::array<uint32_t, 4> distances_{};

    Bytes low_ = Bytes(5); // the interval's lower end, one long big-endian number
    uint32_t range_ = 0xffffffff;
};
