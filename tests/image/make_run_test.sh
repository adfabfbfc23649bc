#!/usr/bin/env bash
# `make run` as a user calls it: the variables arrive, and the exit status tells the truth.
set -euo pipefail
unset MAKEFLAGS MAKELEVEL KERNEL STREAM

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make run OUT="$work/demo out" | tee "$work/log"
test -f "$work/demo out/loader.bin"
grep -q 'Demo kernel: a0=00000000 a1=11111111 a2=22222222 a3=33333333' "$work/log"
tail -n 1 "$work/log" | grep -qE 'kernel entered after [0-9]+ instructions; the kernel halted'

# Spoils the word at OFFSET of the image, and runs that without building it again.
expect_no_entry() {
    local offset=$1 ending=$2
    cp "$work/demo out/loader.elf" "$work"
    printf '\xff\xff\xff\xff' |
        dd of="$work/loader.elf" bs=1 seek=$((0x1000 + offset)) conv=notrunc status=none
    if make --assume-old=image run OUT="$work" | tee "$work/log"; then
        exit 1
    fi
    tail -n 1 "$work/log" |
        grep -qE "kernel not entered after [0-9]+ instructions; the loader $ending"
}

stream=$(sed -nE 's/^loader ([0-9]+) bytes.*/\1/p' "$work/log")
expect_no_entry $((stream + 14)) halted # the range decoder's first code: a data error
expect_no_entry 0 stopped               # the first instruction: a fault
