// A resident boot loader for QEMU, which has already put the image in RAM: starts it the way Linux
// expects, with an argument count in a0 and the argument vector in a1.
//
// In:  the reset vector, in ROM. It is linked elsewhere, so its addresses are built from offsets.
// Out: never returns

#include "boot/memory_map.h"

#define IN_ROM(label) (0xbfc00000 + label - entry)

        .section .entry, "ax", @progbits
        .globl  entry
entry:
        li      $a0, 3
        lui     $a1, %hi(IN_ROM(vector))
        addiu   $a1, %lo(IN_ROM(vector))
        move    $a2, $zero
        move    $a3, $zero
        li      $t9, KERNEL_LOAD_ADDRESS
        jr      $t9

vector: .word   IN_ROM(name), IN_ROM(first), IN_ROM(second)
name:   .asciz  "linux"
first:  .asciz  "console=ttyS0"
second: .asciz  "handed_over_by=brimmet"
