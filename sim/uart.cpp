#include "sim/uart.h"

namespace sim {
namespace {

constexpr uint32_t transmit_holding = 0x00;
constexpr uint32_t line_status = 0x14;
constexpr uint32_t status_busy = 0x01; // not zero: a received character waits, and means nothing
constexpr uint32_t status_idle = 0x61;

} // namespace

std::optional<uint32_t> Uart::load(uint32_t offset, unsigned size) {
    if (offset != line_status || size != 4) {
        return std::nullopt;
    }
    if (busy_polls_ == 0) {
        return status_idle;
    }
    --busy_polls_;
    return status_busy;
}

bool Uart::store(uint32_t offset, unsigned size) {
    if (offset != transmit_holding || size != 4 || busy_polls_ != 0) {
        return false;
    }
    busy_polls_ = ++characters_ % 4;
    return true;
}

} // namespace sim
