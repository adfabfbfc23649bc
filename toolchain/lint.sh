#!/usr/bin/env bash
# Checks the format of every C++ file, and lints each for the machine that it runs on.
set -euo pipefail
cd "$(dirname "$0")/.."

sources() {
    find "$@" -name '*.cpp'
}

echo "Checking the format"
find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print |
    xargs clang-format-14 --dry-run --Werror

echo "Linting"
tidy=(xargs -I {} -P "$(nproc)" clang-tidy-14 --quiet --extra-arg=-fno-caret-diagnostics)
board=(--target=mips-linux-gnu -std=c++20 -ffreestanding -I "$PWD")
sources boot lzma console startup kernels tests/boot/cache_probe.cpp |
    "${tidy[@]}" {} -- "${board[@]}"
sources image sim tests ! -name cache_probe.cpp | "${tidy[@]}" {} -p build/tests
