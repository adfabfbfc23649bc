// The kernel that the image carries when it is given no other: shows what it was handed, and halts.

#include "console/console_printf.h"
#include "console/hardware.h"

extern "C" [[noreturn]] void program_main(uint32_t a0, uint32_t a1, uint32_t a2, uint32_t a3) {
    console_printf("Demo kernel: a0=%08x a1=%08x a2=%08x a3=%08x\n", a0, a1, a2, a3);
    halt();
}
