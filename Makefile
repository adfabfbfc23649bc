# make image [KERNEL=vmlinux.bin | STREAM=kernel.lzma] [OUT=folder]   loader.bin and loader.elf
# make run   [the same]     the image, booted on the simulated board
# make linux                build/linux/vmlinux.bin, a small ath79 Linux
# make test                 everything: build, format, lint, tests
# make clean

OUT ?= build/image
export OUT

# CXXFLAGS, LDFLAGS, KCFLAGS and their like are meant for some other build: ours bring their own.
unexport $(filter %FLAGS,$(.VARIABLES))

install = toolchain/install-packages.sh

# A build folder is of no use if its configuration failed, or if it came along with a copied or
# moved clone: it then still names the sources at the old place.
drop_stale_folders = for folder in build/board build/tools build/tests; do \
	test -f $$folder/build.ninja && \
	test "$$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' $$folder/CMakeCache.txt)" -ef . || \
	rm -rf $$folder; done

# $(call build,PRESET,TARGET): says nothing unless it fails.
build = log=$$( { test -f build/$(1)/build.ninja || cmake --preset $(1); } 2>&1 && \
	ninja -C build/$(1) $(2) ) || { printf '%s\n' "$$log" >&2; false; }

.PHONY: image run linux test clean
.NOTPARALLEL:
.SILENT:

image:
	$(install) image
	$(drop_stale_folders)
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
	$(drop_stale_folders)
	echo "Building the firmware, the tools and the tests"
	$(call build,board,all)
	$(call build,tools,all)
	$(call build,tests,all)
	toolchain/lint.sh
	kernels/linux/build.sh build/linux
	ctest --test-dir build/tests -j "$$(nproc)" --output-on-failure --no-tests=error

clean:
	rm -rf build
