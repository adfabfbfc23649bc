// All that the console needs of the machine. The link picks who provides it: hardware.cpp on the
// board, a scripted device in the host tests.
#pragma once

#include <stdint.h>

// One 32-bit access each, made in program order and never merged or left out.
uint32_t read_device_register(uintptr_t address);
void write_device_register(uintptr_t address, uint32_t value);

// Stops the processor for good. Interrupts have been off since `startup`.
[[noreturn]] void halt();
