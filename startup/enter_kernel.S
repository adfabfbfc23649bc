// enter_kernel: the loader's last instructions. Assembly, because a C++ call would link.
//
// In:       a0 = the kernel's entry address
//           a1, a2, a3 and the first stack argument = the values for the kernel's a0 to a3
// Out:      never returns
// Clobbers: t9

#define FIFTH_ARGUMENT 16

        .set    noreorder
        .text
        .globl  enter_kernel
        .type   enter_kernel, @function
enter_kernel:
        move    $t9, $a0
        move    $a0, $a1
        move    $a1, $a2
        move    $a2, $a3
        lw      $a3, FIFTH_ARGUMENT($sp)
        jr      $t9
         nop
        .size   enter_kernel, . - enter_kernel
