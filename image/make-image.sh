#!/usr/bin/env bash
# Links the firmware with a stream, and writes OUT/loader.bin and OUT/loader.elf.
#
# usage: [KERNEL=file | STREAM=file] OUT=folder make-image.sh BUILD_FOLDER
#
# Every run starts afresh in a scratch folder, so no image is ever stale, and OUT is touched only
# once both files are whole.
set -euo pipefail

board=$(realpath "$1/board")
pack_stream=$1/tools/image/pack_stream
cross=mips-linux-gnu-

refuse() {
    echo "image: $*" >&2
    exit 1
}

address_of() {
    local value
    read -r _ _ value _ < <(${cross}nm -P "$work/linked.elf" | grep "^$1 ")
    echo $((0x$value & 0xffffffff))
}

# FILE as an object with one section, NAME. The symbols that objcopy adds are named after FILE.
wrap() {
    ${cross}objcopy -I binary -O elf32-tradbigmips \
        --rename-section ".data=$2,alloc,load,readonly,code,contents" "$1" "$1.o"
}

if [[ -n ${KERNEL-} && -n ${STREAM-} ]]; then
    refuse "both KERNEL=$KERNEL and STREAM=$STREAM are given; an image carries only one"
elif [[ -n ${STREAM-} ]]; then
    kind=stream input=$STREAM packed="the stream $STREAM"
elif [[ -n ${KERNEL-} ]]; then
    kind=kernel input=$KERNEL packed="the kernel $KERNEL"
elif [[ -v KERNEL || -v STREAM ]]; then
    refuse "KERNEL= or STREAM= is given but names no file; leave both out for the demo kernel"
else
    kind=kernel input=$board/demo.bin packed="the demo kernel, as no KERNEL= or STREAM= is given"
fi

if [[ -z $OUT ]]; then
    refuse "OUT= is given but names no folder; name one, or leave it out"
elif [[ $OUT == -* ]]; then
    refuse "OUT=$OUT begins with a dash, like an option; write OUT=./$OUT if that is the folder"
fi
for file in "$OUT"/loader.{bin,elf}; do
    if [[ $input -ef $(realpath -m "$file") ]]; then
        refuse "the input $input would be overwritten as $file; rename it, or give another OUT="
    fi
done

work=$(mktemp -d)
staging=$work
trap 'rm -rf "$work" "$staging"' EXIT

sizes=$("$pack_stream" $kind "$input" "$work/stream")
read -r kernel_size workspace_size <<<"$sizes"

(
    cd "$work"
    wrap stream .stream
    ${cross}ld --fatal-warnings --orphan-handling=error -T "$board/loader.ld" \
        "$board/libfirmware.a" stream.o -o linked.elf
    ${cross}objcopy -O binary -j .image linked.elf loader.bin
    wrap loader.bin .text
    ${cross}ld --fatal-warnings -z max-page-size=0x1000 -T "$board/loadable.ld" \
        loader.bin.o -o loader.elf
)

link_address=$(address_of startup)
moved_size=$(($(address_of loader_variables) - link_address))
room=$((link_address - $(address_of kernel_area)))
if ((moved_size > room)); then
    refuse "the image with its alignment gap is $moved_size bytes;" \
        "only $room fit between the load address and the link address"
fi

# Staged beside their final place, since only a rename within one file system is all or nothing.
mkdir -p -- "$OUT"
staging=$(mktemp -d -p "$OUT")
cp "$work"/loader.{bin,elf} "$staging"
mv -f -t "$OUT" -- "$staging"/loader.{bin,elf}

ram_end=$(($(address_of probability_workspace) + workspace_size))
physical_end=$((ram_end & 0x1fffffff))
echo "packed $packed"
for file in "$OUT"/loader.{bin,elf}; do
    echo "$file: $(stat -c %s -- "$file") bytes"
done
echo "loader $(($(address_of stream_start) - link_address)) bytes," \
    "stream $(stat -c %s "$work/stream") bytes, kernel $kernel_size bytes"
printf 'needs RAM up to 0x%08x: the first %d bytes (%d MiB)\n' \
    $ram_end $physical_end $(((physical_end + 0xfffff) >> 20))
