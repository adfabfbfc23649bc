// entry: the first byte of a small C++ program that stands where a kernel would.
//
// In:       a0 to a3, for program_main
// Out:      never returns; program_main runs on a stack of its own
// Clobbers: sp

        .section .entry, "ax", @progbits
        .globl  entry
entry:
        la      $sp, program_stack
        j       program_main
