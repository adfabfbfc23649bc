#include "console/hardware.h"

namespace {

volatile uint32_t& device_register(uintptr_t address) {
    return *reinterpret_cast<volatile uint32_t*>(address); // NOLINT(performance-no-int-to-ptr)
}

} // namespace

uint32_t read_device_register(uintptr_t address) {
    return device_register(address);
}

void write_device_register(uintptr_t address, uint32_t value) {
    device_register(address) = value;
}

void halt() {
    for (;;) {
        asm volatile(""); // C++ may assume that a loop without effects ends
    }
}
