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

# A header that declares one byte, and no data behind it.
printf '\x6d\0\0\x80\0\x01\0\0\0\0\0\0\0' >"$work/cut short"
if make run STREAM="$work/cut short" OUT="$work/out" | tee "$work/log"; then
    exit 1
fi
tail -n 1 "$work/log" | grep -qE 'kernel not entered after [0-9]+ instructions; the loader halted'
