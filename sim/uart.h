#pragma once

#include <cstdint>
#include <optional>

namespace sim {

// The transmit side of the SoC's UART, stricter than the real one: it allows only word loads of
// the line status and word stores of a character while it is not busy. How long it stays busy
// varies from character to character, but is the same in every run.
class Uart {
public:
    static constexpr uint32_t physical_address = 0x18020000;

    // Nothing, or false, for an access that is not allowed.
    std::optional<uint32_t> load(uint32_t offset, unsigned size);
    bool store(uint32_t offset, unsigned size);

private:
    unsigned busy_polls_ = 2; // the boot loader's last character is still going out
    unsigned characters_ = 0;
};

} // namespace sim
