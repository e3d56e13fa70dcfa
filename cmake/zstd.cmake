# zstd: the Zstandard decompressor for method 93. Natively Debian's libzstd-dev; for Windows its
# decompressor alone (lib/common and lib/decompress), compiled from Debian's libzstd source
# package (there is no MinGW package of it): one Huffman and one sequence decoder, no legacy
# formats, no error strings, no assembly.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    include(${CMAKE_CURRENT_LIST_DIR}/debian-source.cmake)
    sfx_debian_source(libzstd lib/zstd.h _zstd_src)
    set(_zl "${_zstd_src}/lib")
    add_library(zstd STATIC
        "${_zl}/common/entropy_common.c"
        "${_zl}/common/error_private.c"
        "${_zl}/common/fse_decompress.c"
        "${_zl}/common/xxhash.c"
        "${_zl}/common/zstd_common.c"
        "${_zl}/decompress/huf_decompress.c"
        "${_zl}/decompress/zstd_ddict.c"
        "${_zl}/decompress/zstd_decompress.c"
        "${_zl}/decompress/zstd_decompress_block.c")
    target_include_directories(zstd SYSTEM PUBLIC "${_zl}")
    target_compile_definitions(zstd PRIVATE ZSTD_LEGACY_SUPPORT=0 ZSTD_STRIP_ERROR_STRINGS ZSTD_DISABLE_ASM
                                            HUF_FORCE_DECOMPRESS_X1 ZSTD_FORCE_DECOMPRESS_SEQUENCES_SHORT
                                            ZSTD_NO_TRACE NDEBUG)
    target_compile_options(zstd PRIVATE -Os -w -fno-asynchronous-unwind-tables -fno-unwind-tables)
    set_target_properties(zstd PROPERTIES C_STANDARD 99 INTERPROCEDURAL_OPTIMIZATION ON)

    # zstd_writer, for mksfx.exe: the compressor (lib/compress, one thread) on top of zstd.
    file(GLOB _zstd_compress "${_zl}/compress/*.c")
    list(FILTER _zstd_compress EXCLUDE REGEX "zstdmt_compress\\.c$")
    add_library(zstd_writer STATIC EXCLUDE_FROM_ALL ${_zstd_compress})
    target_compile_definitions(zstd_writer PRIVATE ZSTD_LEGACY_SUPPORT=0 ZSTD_STRIP_ERROR_STRINGS ZSTD_DISABLE_ASM
                                                   ZSTD_NO_TRACE NDEBUG)
    target_compile_options(zstd_writer PRIVATE -O2 -w)
    set_target_properties(zstd_writer PROPERTIES C_STANDARD 99 INTERPROCEDURAL_OPTIMIZATION OFF)
    target_link_libraries(zstd_writer PUBLIC zstd)
else()
    find_path(ZSTD_INCLUDE_DIR zstd.h REQUIRED)
    find_library(ZSTD_LIBRARY zstd REQUIRED)
    add_library(zstd INTERFACE)
    target_include_directories(zstd SYSTEM INTERFACE "${ZSTD_INCLUDE_DIR}")
    target_link_libraries(zstd INTERFACE "${ZSTD_LIBRARY}")
    # Debian's library has the compressor too.
    add_library(zstd_writer ALIAS zstd)
endif()
