# lzma: liblzma for LZMA (method 14) and XZ (method 95) entries. Natively Debian's liblzma-dev; for
# Windows its decoders of LZMA1, LZMA2 and the .xz container alone, compiled from Debian's
# xz-utils source package (there is no MinGW package of it) with its small variants (HAVE_SMALL:
# CRC tables made at first use) and without threads.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    include(${CMAKE_CURRENT_LIST_DIR}/debian-source.cmake)
    sfx_debian_source(xz-utils src/liblzma/api/lzma.h _xz_src)
    set(_lz "${_xz_src}/src/liblzma")
    add_library(lzma STATIC
        "${_lz}/common/block_decoder.c"
        "${_lz}/common/block_header_decoder.c"
        "${_lz}/common/block_util.c"
        "${_lz}/common/common.c"
        "${_lz}/common/filter_common.c"
        "${_lz}/common/filter_decoder.c"
        "${_lz}/common/filter_flags_decoder.c"
        "${_lz}/common/index_hash.c"
        "${_lz}/common/stream_decoder.c"
        "${_lz}/common/stream_flags_common.c"
        "${_lz}/common/stream_flags_decoder.c"
        "${_lz}/common/vli_decoder.c"
        "${_lz}/common/vli_size.c"
        "${_lz}/check/check.c"
        "${_lz}/check/crc32_small.c"
        "${_lz}/check/crc64_small.c"
        "${_lz}/lz/lz_decoder.c"
        "${_lz}/lzma/lzma_decoder.c"
        "${_lz}/lzma/lzma2_decoder.c")
    target_include_directories(lzma SYSTEM PUBLIC "${_lz}/api")
    target_include_directories(lzma PRIVATE "${_lz}/common" "${_lz}/check" "${_lz}/lz" "${_lz}/rangecoder"
                                            "${_lz}/lzma" "${_lz}/delta" "${_lz}/simple" "${_xz_src}/src/common")
    target_compile_definitions(lzma PUBLIC LZMA_API_STATIC)
    target_compile_definitions(lzma PRIVATE HAVE_CHECK_CRC32 HAVE_CHECK_CRC64 HAVE_DECODERS HAVE_DECODER_LZMA1
                                            HAVE_DECODER_LZMA2 HAVE_SMALL HAVE_STDBOOL_H HAVE__BOOL HAVE_STDINT_H
                                            HAVE_INTTYPES_H TUKLIB_SYMBOL_PREFIX=lzma_ NDEBUG)
    # No exception passes through it (its allocator is malloc): it needs no unwind tables.
    target_compile_options(lzma PRIVATE -Os -w -fno-asynchronous-unwind-tables -fno-unwind-tables)
    set_target_properties(lzma PROPERTIES C_STANDARD 99 INTERPROCEDURAL_OPTIMIZATION ON)
else()
    find_path(LZMA_INCLUDE_DIR lzma.h REQUIRED)
    find_library(LZMA_LIBRARY lzma REQUIRED)
    add_library(lzma INTERFACE)
    target_include_directories(lzma SYSTEM INTERFACE "${LZMA_INCLUDE_DIR}")
    target_link_libraries(lzma INTERFACE "${LZMA_LIBRARY}")
endif()
