// The whole user space: prints the command line that the kernel was given, then sleeps.

#include <asm/unistd.h>

namespace {

constexpr long standard_output = 1;
constexpr long read_only = 0;

// A Linux o32 system call. Returns its result, or -1 if it failed. A fifth argument, which
// travels on the stack, is always zero.
long system_call(long number, long first = 0, long second = 0, long third = 0) {
    register long v0 asm("$2") = number;
    register long a0 asm("$4") = first;
    register long a1 asm("$5") = second;
    register long a2 asm("$6") = third;
    register long a3 asm("$7") = 0;
    asm volatile("addiu $sp, -24\n\t"
                 "sw $0, 16($sp)\n\t"
                 "syscall\n\t"
                 "addiu $sp, 24"
                 : "+r"(v0), "+r"(a3)
                 : "r"(a0), "r"(a1), "r"(a2)
                 : "$1", "$3", "$8", "$9", "$10", "$11", "$12", "$13", "$14", "$15", "$24", "$25",
                   "hi", "lo", "memory");
    return a3 == 0 ? v0 : -1;
}

long address(const char* bytes) {
    return reinterpret_cast<long>(bytes);
}

} // namespace

extern "C" [[noreturn]] void init_main() {
    static char line[1024] = "init: /proc/cmdline is ";
    const long prefix = sizeof "init: /proc/cmdline is " - 1;

    system_call(__NR_mount, address("proc"), address("/proc"), address("proc"));
    const long file = system_call(__NR_open, address("/proc/cmdline"), read_only);
    const long length = system_call(__NR_read, file, address(line + prefix), sizeof line - prefix);
    if (length >= 0) {
        system_call(__NR_write, standard_output, address(line), prefix + length);
    }

    for (;;) {
        system_call(__NR_pause);
    }
}
