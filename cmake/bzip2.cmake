# bz2: libbzip2 for the Windows build, compiled from Debian's bzip2 source package (there is no
# MinGW package of it). The source is fetched once at configure time by cmake/debian-source into
# build/bzip2 (never committed) and shared by every build directory. Point SFX_BZIP2_SOURCE_DIR at
# an unpacked bzip2 source to use that instead.
set(SFX_BZIP2_CACHE_DIR "${PROJECT_SOURCE_DIR}/build/bzip2" CACHE PATH
    "Where Debian's bzip2 source is downloaded and unpacked")
set(SFX_BZIP2_SOURCE_DIR "" CACHE PATH "An unpacked bzip2 source (empty: fetch Debian's)")

if(SFX_BZIP2_SOURCE_DIR)
    set(_bz2_src "${SFX_BZIP2_SOURCE_DIR}")
else()
    set(_bz2_src "${SFX_BZIP2_CACHE_DIR}/src")
    file(MAKE_DIRECTORY "${SFX_BZIP2_CACHE_DIR}")
    # Several configures (presets, parallel CI steps) may run at once.
    file(LOCK "${SFX_BZIP2_CACHE_DIR}/fetch.lock" GUARD FILE TIMEOUT 600)
    if(NOT EXISTS "${_bz2_src}/bzlib.c")
        message(STATUS "Fetching Debian's bzip2 source into ${SFX_BZIP2_CACHE_DIR}")
        execute_process(
            COMMAND "${PROJECT_SOURCE_DIR}/cmake/debian-source" bzip2 "${_bz2_src}"
                    "${SFX_BZIP2_CACHE_DIR}"
            RESULT_VARIABLE _bz2_rc
            OUTPUT_FILE "${SFX_BZIP2_CACHE_DIR}/fetch.log"
            ERROR_FILE "${SFX_BZIP2_CACHE_DIR}/fetch.log")
        if(NOT _bz2_rc EQUAL 0 OR NOT EXISTS "${_bz2_src}/bzlib.c")
            file(READ "${SFX_BZIP2_CACHE_DIR}/fetch.log" _bz2_log)
            message(FATAL_ERROR "Could not fetch Debian's bzip2 source:\n${_bz2_log}")
        endif()
    endif()
    file(LOCK "${SFX_BZIP2_CACHE_DIR}/fetch.lock" RELEASE)
endif()

set(_bz2_files blocksort huffman crctable randtable compress decompress bzlib)
list(TRANSFORM _bz2_files PREPEND "${_bz2_src}/")
list(TRANSFORM _bz2_files APPEND ".c")
add_library(bz2 STATIC ${_bz2_files})
target_include_directories(bz2 SYSTEM PUBLIC "${_bz2_src}")
# No stdio: the user of the library defines bz_internal_error (the kit does, and throws a ZipError
# from it; -fexceptions lets that unwind through bzip2's C frames).
target_compile_definitions(bz2 PUBLIC BZ_NO_STDIO)
target_compile_options(bz2 PRIVATE -Os -fexceptions -w)
set_target_properties(bz2 PROPERTIES C_STANDARD 99 INTERPROCEDURAL_OPTIMIZATION ON)
