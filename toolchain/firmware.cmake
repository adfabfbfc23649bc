# What is built for the board. The loader stops short of its final link, which needs a stream:
# image/make-image.sh does that with libfirmware.a and the two linker scripts.
enable_language(ASM)

# The image holds code and strings only, and there is no library to call.
add_compile_options(-fno-jump-tables -fno-tree-switch-conversion -Wa,--fatal-warnings)

# These two passes leave the decoder's instructions in a worse order, together by 1% of a boot.
set_source_files_properties(lzma/decoder.cpp PROPERTIES
  COMPILE_OPTIONS "-fno-schedule-insns;-fno-tree-sink")

add_library(firmware STATIC
  startup/startup.S
  startup/cache.cpp
  startup/enter_kernel.S
  boot/boot_main.cpp
  console/hardware.cpp
  ${console_sources}
  ${decoder_sources})

function(add_linker_script source)
  cmake_path(GET source STEM LAST_ONLY script)
  add_custom_command(OUTPUT ${script}
    COMMAND ${CMAKE_ASM_COMPILER} -E -P -undef -I ${PROJECT_SOURCE_DIR}
            ${PROJECT_SOURCE_DIR}/${source} -o ${script}
    DEPENDS ${source} boot/memory_map.h)
  add_custom_target(preprocess_${script} ALL DEPENDS ${script})
endfunction()

add_linker_script(image/loader.ld.S)
add_linker_script(image/loadable.ld.S)
add_linker_script(kernels/program.ld.S)

# NAME.bin: a raw program for the kernel load address, which may call into the firmware.
function(add_board_program name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} firmware)
  target_link_options(${name} PRIVATE -T program.ld)
  add_dependencies(${name} preprocess_program.ld)
  set_target_properties(${name} PROPERTIES LINK_DEPENDS ${PROJECT_BINARY_DIR}/program.ld)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} -O binary ${name} ${name}.bin)
endfunction()

add_board_program(demo kernels/entry.S kernels/demo.cpp)
add_board_program(cache_probe kernels/entry.S tests/boot/cache_probe.cpp)
add_board_program(stand_in tests/linux/stand_in.S)
