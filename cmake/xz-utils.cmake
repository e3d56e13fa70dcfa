# lzma: liblzma for LZMA (method 14) and XZ (method 95) entries. Natively Debian's liblzma-dev; for
# Windows its decoders of LZMA1, LZMA2 and the .xz container alone, compiled from Debian's
# xz-utils source package (there is no MinGW package of it) with its small variants (HAVE_SMALL:
# CRC tables made at first use) and, for the stub, without threads.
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
    set(_lzma_private_includes "${_lz}/common" "${_lz}/check" "${_lz}/lz" "${_lz}/rangecoder" "${_lz}/lzma"
                               "${_lz}/delta" "${_lz}/simple" "${_xz_src}/src/common")
    set(_lzma_defines HAVE_CHECK_CRC32 HAVE_CHECK_CRC64 HAVE_DECODERS HAVE_DECODER_LZMA1 HAVE_DECODER_LZMA2
                      HAVE_SMALL HAVE_STDBOOL_H HAVE__BOOL HAVE_STDINT_H HAVE_INTTYPES_H TUKLIB_SYMBOL_PREFIX=lzma_
                      NDEBUG)
    target_include_directories(lzma SYSTEM PUBLIC "${_lz}/api")
    target_include_directories(lzma PRIVATE ${_lzma_private_includes})
    target_compile_definitions(lzma PUBLIC LZMA_API_STATIC)
    target_compile_definitions(lzma PRIVATE ${_lzma_defines})
    # No exception passes through it (its allocator is malloc): it needs no unwind tables.
    target_compile_options(lzma PRIVATE -Os -w -fno-asynchronous-unwind-tables -fno-unwind-tables)
    set_target_properties(lzma PROPERTIES C_STANDARD 99 INTERPROCEDURAL_OPTIMIZATION ON)

    # lzma_writer, for mksfx.exe: the LZMA1, LZMA2 and .xz encoders, the last multithreaded on
    # Windows' own threads (and the .lzma reader libzip asks for), on top of lzma and built alike,
    # so that a program links each file once.
    add_library(lzma_writer STATIC EXCLUDE_FROM_ALL
        "${_lz}/common/alone_decoder.c"
        "${_lz}/common/alone_encoder.c"
        "${_lz}/common/block_buffer_encoder.c"
        "${_lz}/common/block_encoder.c"
        "${_lz}/common/block_header_encoder.c"
        "${_lz}/common/easy_preset.c"
        "${_lz}/common/filter_encoder.c"
        "${_lz}/common/filter_flags_encoder.c"
        "${_lz}/common/hardware_cputhreads.c"
        "${_lz}/common/hardware_physmem.c"
        "${_lz}/common/index.c"
        "${_lz}/common/index_encoder.c"
        "${_lz}/common/outqueue.c"
        "${_lz}/common/stream_encoder.c"
        "${_lz}/common/stream_encoder_mt.c"
        "${_lz}/common/stream_flags_encoder.c"
        "${_lz}/common/vli_encoder.c"
        "${_lz}/lz/lz_encoder.c"
        "${_lz}/lz/lz_encoder_mf.c"
        "${_lz}/lzma/lzma_encoder.c"
        "${_lz}/lzma/lzma_encoder_optimum_fast.c"
        "${_lz}/lzma/lzma_encoder_optimum_normal.c"
        "${_lz}/lzma/lzma_encoder_presets.c"
        "${_lz}/lzma/lzma2_encoder.c"
        "${_lz}/rangecoder/price_table.c"
        "${_xz_src}/src/common/tuklib_cpucores.c"
        "${_xz_src}/src/common/tuklib_physmem.c")
    target_include_directories(lzma_writer PRIVATE ${_lzma_private_includes})
    target_compile_definitions(lzma_writer PRIVATE ${_lzma_defines} HAVE_ENCODERS HAVE_ENCODER_LZMA1
                                                   HAVE_ENCODER_LZMA2 HAVE_MF_HC3 HAVE_MF_HC4 HAVE_MF_BT2
                                                   HAVE_MF_BT3 HAVE_MF_BT4 MYTHREAD_VISTA)
    target_compile_options(lzma_writer PRIVATE -O2 -w)
    set_target_properties(lzma_writer PROPERTIES C_STANDARD 99 INTERPROCEDURAL_OPTIMIZATION OFF)
    target_link_libraries(lzma_writer PUBLIC lzma)
else()
    find_path(LZMA_INCLUDE_DIR lzma.h REQUIRED)
    find_library(LZMA_LIBRARY lzma REQUIRED)
    add_library(lzma INTERFACE)
    target_include_directories(lzma SYSTEM INTERFACE "${LZMA_INCLUDE_DIR}")
    target_link_libraries(lzma INTERFACE "${LZMA_LIBRARY}")
    # Debian's library has the compressor too.
    add_library(lzma_writer ALIAS lzma)
endif()
