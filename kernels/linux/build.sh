#!/usr/bin/env bash
# Builds FOLDER/vmlinux.bin: a raw ath79 Linux with its initramfs built in and its device tree
# appended. Does nothing while the recipe, the source package and the compiler stay the same.
#
# usage: build.sh FOLDER
set -euo pipefail

recipe=$(dirname "$(realpath "$0")")
folder=$(realpath -m "$1")
tarball=/usr/src/linux-source-6.1.tar.xz

# Nothing of the calling make, and no trace of who built the kernel or when.
unset MAKEFLAGS MAKELEVEL KBUILD_OUTPUT
export ARCH=mips CROSS_COMPILE=mips-linux-gnu-
export KBUILD_BUILD_USER=brimmet KBUILD_BUILD_HOST=brimmet KBUILD_BUILD_VERSION=1
export KBUILD_BUILD_TIMESTAMP='Thu Jan  1 00:00:00 UTC 1970'

inputs=$({ cat "$recipe"/* "$tarball" && ${CROSS_COMPILE}gcc --version; } | cksum)
if [[ -f $folder/vmlinux.bin && $(cat "$folder/inputs" 2>/dev/null) == "$inputs" ]]; then
    echo "linux: $1/vmlinux.bin is up to date"
    exit
fi

echo "linux: unpacking $tarball"
mkdir -p "$folder"
rm -f "$folder/inputs" "$folder/vmlinux.bin"
tree=$(mktemp -d) # not in FOLDER: Linux does not build under a path with a space in it
trap 'rm -rf "$tree"' EXIT
tar -x -I 'xz -T0' -f "$tarball" -C "$tree" --strip-components=1
cd "$tree"

echo "linux: configuring"
cp "$recipe"/{kernel.config,initramfs.list} .
make -s allnoconfig KCONFIG_ALLCONFIG=kernel.config
if grep '^CONFIG_' kernel.config | grep -vxFf .config; then
    echo "linux: the settings above did not take effect" >&2
    exit 1
fi

${CROSS_COMPILE}g++ -std=c++20 -Os -Wall -Wextra -Werror -march=mips32r2 -msoft-float \
    -ffreestanding -fno-exceptions -fno-pic -mno-abicalls -G0 -static -nostdlib \
    -e init_main -s "$recipe/init.cpp" -o init.elf
touch -d "$KBUILD_BUILD_TIMESTAMP" init.elf

echo "linux: compiling"
make -j"$(nproc)" vmlinux.bin | tee "$folder/build.log" | {
    files=0
    while read -r action _; do
        if [[ $action == CC ]] && ((++files % 100 == 0)); then
            echo "linux: $files files compiled"
        fi
    done
}

scripts/dtc/dtc -O dtb -o board.dtb "$recipe/board.dts"
cat arch/mips/boot/vmlinux.bin board.dtb >"$folder/vmlinux.bin"
echo "$inputs" >"$folder/inputs"
echo "linux: $1/vmlinux.bin, $(stat -c %s "$folder/vmlinux.bin") bytes"
