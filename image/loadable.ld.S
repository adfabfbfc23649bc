// The loadable file: the raw image, untouched, as one segment at the load address.

#include "boot/memory_map.h"

OUTPUT_ARCH(mips)
ENTRY(startup)

SECTIONS {
    .text KERNEL_LOAD_ADDRESS : {
        startup = .;
        *(.text)
    }
}
