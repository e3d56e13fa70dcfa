# Toolchain file: cross build for 64-bit Windows with Debian's MinGW-w64.
# SFX_MINGW_THREADS picks the compiler's thread model: posix (the default; GoogleTest needs
# std::mutex) or win32 (no winpthread linked in: the smaller shipped stub).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

if(NOT SFX_MINGW_THREADS)
    set(SFX_MINGW_THREADS posix)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SFX_MINGW_THREADS)

set(MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${MINGW_TRIPLE}-gcc-${SFX_MINGW_THREADS})
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-${SFX_MINGW_THREADS})
set(CMAKE_RC_COMPILER  ${MINGW_TRIPLE}-windres)
# gcc-ar/gcc-ranlib understand LTO objects (bzip2 and the kit are built with -flto).
find_program(CMAKE_AR NAMES ${MINGW_TRIPLE}-gcc-ar-${SFX_MINGW_THREADS} ${MINGW_TRIPLE}-gcc-ar REQUIRED)
find_program(CMAKE_RANLIB NAMES ${MINGW_TRIPLE}-gcc-ranlib-${SFX_MINGW_THREADS} ${MINGW_TRIPLE}-gcc-ranlib REQUIRED)
set(CMAKE_C_COMPILER_AR     ${CMAKE_AR})
set(CMAKE_CXX_COMPILER_AR   ${CMAKE_AR})
set(CMAKE_C_COMPILER_RANLIB   ${CMAKE_RANLIB})
set(CMAKE_CXX_COMPILER_RANLIB ${CMAKE_RANLIB})

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
