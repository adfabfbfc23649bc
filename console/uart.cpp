#include "console/uart.h"

#include "boot/memory_map.h"
#include "console/hardware.h"

namespace {

constexpr uintptr_t transmit_holding_register = UART_ADDRESS + 0x00;
constexpr uintptr_t line_status_register = UART_ADDRESS + 0x14;
constexpr uint32_t transmit_holding_empty = 0x20;

void wait_until_empty() {
    while ((read_device_register(line_status_register) & transmit_holding_empty) == 0) {
    }
}

} // namespace

void uart_put_char(int32_t character) {
    wait_until_empty();
    write_device_register(transmit_holding_register, static_cast<uint32_t>(character));
    wait_until_empty();
}
