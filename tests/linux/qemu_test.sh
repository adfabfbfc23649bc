#!/usr/bin/env bash
# Boots the image of a real Linux under QEMU. Passes once init prints the command line that only
# the stand-in boot loader knows, and which can only have come through the loader's a0 and a1.
#
# usage: qemu_test.sh BUILD_FOLDER
set -euo pipefail

build=$1
wanted='init: /proc/cmdline is console=ttyS0 handed_over_by=brimmet'
seconds=60

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$work"' EXIT

KERNEL=$build/linux/vmlinux.bin STREAM='' OUT=$work image/make-image.sh "$build"
cp "$build/board/stand_in.bin" "$work"
cd "$work"
touch log

# QEMU has no machine for this SoC, but mipssim has plain RAM where its registers would be. Two are
# preset: the UART's line status, to ready, and the chip ID, to that of a QCA956X.
timeout $seconds qemu-system-mips -M mipssim -cpu 74Kf -m 500 \
    -nodefaults -display none -serial stdio -bios ./stand_in.bin \
    -device loader,addr=0x60000,file=loader.bin,force-raw=on \
    -device loader,addr=0x18020017,data=0x60,data-len=1 \
    -device loader,addr=0x18060092,data=0x5011,data-len=2 </dev/null >>log 2>&1 &
qemu=$!

# The terminal ends a line with a return, so this waits for all of init's.
while kill -0 $qemu 2>/dev/null && ! grep -qaE $'^init: .*\r|Kernel panic' log; do
    sleep 0.1
done

if ! grep -aF "$wanted"$'\r' log; then
    cat log
    echo "FAILED: within $seconds seconds, no line \"$wanted\""
    exit 1
fi
