#pragma once

// The same value, with its origin hidden from the compiler, which then keeps it in a register
// instead of working it out again at each use. Emits no instruction.
template <typename T> T pinned(T value) {
    asm("" : "+r"(value));
    return value;
}
