# make image [KERNEL=vmlinux.bin | STREAM=kernel.lzma] [OUT=folder]   loader.bin and loader.elf
# make run   [the same]     the image, booted on the simulated board
# make linux                build/linux/vmlinux.bin, a small ath79 Linux
# make test                 everything: build, format, lint, tests
# make clean

OUT ?= build/image
export OUT

install = toolchain/install-packages.sh

# $(call build,PRESET,TARGET): says nothing unless it fails.
build = log=$$( { test -f build/$(1)/build.ninja || cmake --preset $(1); } 2>&1 && \
	ninja -C build/$(1) $(2) ) || { printf '%s\n' "$$log" >&2; false; }

.PHONY: image run linux test clean
.NOTPARALLEL:
.SILENT:

image:
	$(install) image
	$(call build,board,all)
	$(call build,tools,pack_stream)
	image/make-image.sh build

run: image
	$(install) run
	$(call build,tools,simulate)
	build/tools/sim/simulate "$$OUT/loader.elf"

linux:
	$(install) image linux
	kernels/linux/build.sh build/linux

test:
	$(install) image run linux test
	echo "Building the firmware, the tools and the tests"
	$(call build,board,all)
	$(call build,tools,all)
	$(call build,tests,all)
	toolchain/lint.sh
	kernels/linux/build.sh build/linux
	ctest --test-dir build/tests -j "$$(nproc)" --output-on-failure --no-tests=error

clean:
	rm -rf build
