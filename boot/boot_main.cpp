// One boot, from the banner to the jump into the kernel.

#include "boot/loader_variables.h"
#include "boot/memory_map.h"
#include "console/console_printf.h"
#include "console/hardware.h"
#include "lzma/decoder.h"
#include "lzma/stream_header.h"
#include "startup/cache.h"
#include "startup/enter_kernel.h"

namespace {

[[noreturn]] void stop_boot() {
    console_printf("\nSystem halted!\n");
    halt();
}

} // namespace

// Entered from `startup`, at the link address, with the resident boot loader's a0 to a3.
extern "C" [[noreturn]] void boot_main(uint32_t a0, uint32_t a1, uint32_t a2, uint32_t a3) {
    console_printf("\n\nBrimmet kernel loader for AR7XXX/AR9XXX\n");
    console_printf("LZMA kernel, MIPS32r2 big-endian\n");

    loader_variables.kernel_load_addr = KERNEL_LOAD_ADDRESS;
    loader_variables.stream_cursor = stream_start;
    loader_variables.stream_remaining = static_cast<uint32_t>(stream_end - stream_start);

    // The decoder trusts the declared size: too large a one would unpack over this very code.
    if (!read_stream_header() || !fits_kernel_area(loader_variables.kernel_size)) {
        console_printf("Incorrect LZMA stream properties!\n");
        stop_boot();
    }

    console_printf("Decompressing kernel... ");
    loader_variables.decoder.lzma_probs = probability_workspace;
    if (decode_kernel_stream() == DecodeResult::data_error) {
        console_printf("failed, ");
        console_printf("data error!\n");
        stop_boot();
    }
    console_printf("done!\n");

    const uint32_t entry = loader_variables.kernel_load_addr;
    cache_sync_range(entry, loader_variables.kernel_size);
    console_printf("Starting kernel at %08x...\n\n", entry);
    enter_kernel(entry, a0, a1, a2, a3);
}
