// startup: the image's first byte. Takes over the processor, moves the image to its link address
// and enters boot_main there.
//
// In:       kernel mode; a0 to a3 from the resident boot loader. The image lies at its link
//           address or wholly clear of its place there; an overlap is not detected.
// Out:      never returns. boot_main gets a0 to a3 as they came, interrupts off, kseg0 cached, the
//           loader variables zero and a stack.
// Clobbers: t0 to t3, ra, sp
//
// All of it runs where the image was started, so it branches only relative to the pc, takes its
// addresses as immediates, calls nothing and uses no stack.

#include "boot/memory_map.h"
#include "startup/cache.h"

#define CP0_COUNT       $9
#define CP0_COMPARE     $11
#define CP0_STATUS      $12
#define CP0_CAUSE       $13
#define CP0_CONFIG      $16
#define CP0_WATCHLO     $18
#define CP0_WATCHHI     $19

#define STATUS_CU0              0x10000000
#define STATUS_KSU_ERL_EXL_IE   0x1f
#define CONFIG_K0               0x7
#define CONFIG_K0_WRITE_BACK    0x3

// Under o32 a caller leaves four words above the stack pointer for its callee.
#define ARGUMENT_AREA_SIZE 16

        .set    noreorder
        .set    noat
        .section .startup, "ax", @progbits
        .globl  startup
        .type   startup, @function
startup:
        // Disarm the watchpoint and drop what is pending. This comes first: leaving exception
        // level, next, would let a deferred watch exception through.
        mtc0    $zero, CP0_WATCHLO
        mtc0    $zero, CP0_WATCHHI
        mtc0    $zero, CP0_CAUSE

        // Kernel mode at normal level, interrupts off. The other bits stay the boot loader's.
        mfc0    $t0, CP0_STATUS
        li      $t1, STATUS_CU0 | STATUS_KSU_ERL_EXL_IE
        or      $t0, $t1
        xori    $t0, STATUS_KSU_ERL_EXL_IE
        mtc0    $t0, CP0_STATUS
        ehb

        // Cache kseg0, before the copy and the decoder come to rely on it for their speed.
        mfc0    $t0, CP0_CONFIG
        ori     $t0, CONFIG_K0
        xori    $t0, CONFIG_K0 ^ CONFIG_K0_WRITE_BACK
        mtc0    $t0, CP0_CONFIG
        nop

        // Restart the timer. Compare goes last, since writing it withdraws a timer interrupt.
        mtc0    $zero, CP0_COUNT
        mtc0    $zero, CP0_COMPARE
        ehb

        // Find out how far from the link address this is running.
        la      $t0, .Lprobe
        bal     .Lprobe
         nop
.Lprobe:
        subu    $t0, $ra, $t0           // the displacement
        la      $t2, loader_variables   // where the image ends, with its alignment gap
        beqz    $t0, .Lin_place
         nop

        // Move the image.
        li      $t1, LINK_ADDRESS
        addu    $t0, $t1
.Lcopy_word:
        lw      $t3, 0($t0)
        sw      $t3, 0($t1)
        addiu   $t1, 4
        slt     $t3, $t1, $t2
        bnez    $t3, .Lcopy_word
         addiu  $t0, 4

        // The copy sits in the data cache: push it out to where instruction fetch will find it.
        // This is cache_sync_range, which cannot be called until its own bytes have been treated.
        li      $t1, LINK_ADDRESS
        beq     $t1, $t2, .Lsynced
         nop
.Lsync_line:
        cache   HIT_WRITEBACK_INV_D, 0($t1)
        cache   HIT_INVALIDATE_I, 0($t1)
        addiu   $t1, CACHE_LINE_SIZE
        bne     $t1, $t2, .Lsync_line
         nop
.Lsynced:
        sync

        // Give the C++ its zeroed variables and its stack.
.Lin_place:
        addiu   $t1, $t2, LOADER_VARIABLES_SIZE
.Lzero_word:
        addiu   $t2, 4
        bne     $t2, $t1, .Lzero_word
         sw     $zero, -4($t2)

        la      $sp, stack_top - ARGUMENT_AREA_SIZE

        // The only jump to a link address.
        la      $t0, boot_main
        jr      $t0
         nop
        .size   startup, . - startup
