// The loader at its link address: the raw image, and the regions that follow it in memory.

#include "boot/memory_map.h"

OUTPUT_ARCH(mips)
ENTRY(startup)

kernel_area = KERNEL_LOAD_ADDRESS;

SECTIONS {
    .image LINK_ADDRESS : SUBALIGN(4) {
        *(.startup)
        *(.text .text.*)
        *(.rodata.str*)
        . = ALIGN(4);
        stream_start = .;
        *(.stream)
        stream_end = .;
    }

    .variables ALIGN(CACHE_LINE_SIZE) (NOLOAD) : { *(.bss.loader_variables) }
    stack_top = . + STACK_SIZE;
    probability_workspace = stack_top;

    // Collected only to be refused below.
    .constructors : { *(.init_array* .ctors*) }
    .writable : { *(.data* .sdata* .bss* .sbss* COMMON) }
    .tables : { *(.rodata* .got* .rel.dyn) }

    /DISCARD/ : {
        *(.MIPS.abiflags .reginfo .pdr .mdebug.* .gnu.attributes .comment .note.* .debug_*)
    }
}

ASSERT(LINK_ADDRESS % CACHE_LINE_SIZE == 0,
       "startup syncs its copy by whole cache lines: make LINK_ADDRESS a multiple of their size")
ASSERT(startup == LINK_ADDRESS, "startup must be the image's first byte: keep it alone in .startup")
ASSERT(SIZEOF(.variables) == LOADER_VARIABLES_SIZE,
       "LoaderVariables has changed size: startup zeroes only what memory_map.h gives it")
ASSERT(SIZEOF(.constructors) == 0, "nothing runs static constructors: make the object constexpr")
ASSERT(SIZEOF(.writable) == 0, "nothing sets up .data or .bss: keep that state on the stack")
ASSERT(SIZEOF(.tables) == 0, "the image holds only code and strings: look for a constant table")
