# The board: big-endian MIPS32r2 under o32, with nothing beneath the program.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR mips)
set(CMAKE_CXX_COMPILER mips-linux-gnu-g++)
set(CMAKE_ASM_COMPILER mips-linux-gnu-gcc)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# Not the _INIT variables, which would keep an edit from reaching an existing build folder.
set(CMAKE_ASM_FLAGS "-EB -march=mips32r2 -mabi=32 -msoft-float -mno-abicalls -fno-pic -G0")
string(JOIN " " CMAKE_CXX_FLAGS ${CMAKE_ASM_FLAGS}
  -ffreestanding -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables -fno-stack-protector)
set(CMAKE_EXE_LINKER_FLAGS "-static -nostdlib -Wl,--build-id=none,--fatal-warnings")
