#!/usr/bin/env bash
# `make image` in a copy of this clone and its build folders, after edits to the copy's sources.
set -euo pipefail
unset MAKEFLAGS MAKELEVEL KERNEL STREAM OUT

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/the copy"
cp -a --parents Makefile CMake* boot console image kernels lzma sim startup tests toolchain \
    build/{board,tools} "$work/the copy"
cd "$work/the copy"

# Its build folders must be configured anew, which is when the environment's flags would get in.
sed -i 's/Brimmet kernel loader/Edited kernel loader/' boot/boot_main.cpp
CXXFLAGS=-mips32r2 LDFLAGS=-EB make image
grep -q 'Edited kernel loader' build/image/loader.bin

sed -i -E 's/^(#define LINK_ADDRESS) (.*)/\1 (\2 + 16)/' boot/memory_map.h
if make image 2>&1 | tee "$work/log"; then
    exit 1
fi
grep -q 'make LINK_ADDRESS a multiple' "$work/log"
