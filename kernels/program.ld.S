// A raw program at the kernel load address, entered at its first byte.

#include "boot/memory_map.h"

ENTRY(entry)

SECTIONS {
    .text KERNEL_LOAD_ADDRESS : { *(.entry) *(.text*) *(.rodata*) }
    /DISCARD/ : { *(*) }
}

program_stack = ALIGN(ADDR(.text) + SIZEOF(.text), 8) + STACK_SIZE;
