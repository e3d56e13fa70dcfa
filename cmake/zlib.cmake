# ZLIB::ZLIB for the Windows build: zlib compiled from Debian's source package rather than the
# prebuilt MinGW libz.a, so that the stub links only what it calls (its CRC-32 comes from
# libdeflate) and no gzip decoding.
include(${CMAKE_CURRENT_LIST_DIR}/debian-source.cmake)
sfx_debian_source(zlib zlib.h _zlib_src)

set(_zlib_files adler32 compress crc32 deflate inftrees trees uncompr zutil)
list(TRANSFORM _zlib_files PREPEND "${_zlib_src}/")
list(TRANSFORM _zlib_files APPEND ".c")
# inflate.c with zlib-raw-inflate.patch: under INFLATE_RAW_ONLY it takes raw Deflate alone, the
# only form in ZIP, and its inflate() carries no zlib header or Adler-32 check (1 KB). In it and in
# inffast.c the texts inflate leaves in msg go (0.4 KB): neither the kit nor libzip reads them.
find_program(SFX_PATCH patch REQUIRED)
find_program(SFX_SED sed REQUIRED)
set(_inflate "${CMAKE_CURRENT_BINARY_DIR}/zlib-raw/inflate.c")
set(_inffast "${CMAKE_CURRENT_BINARY_DIR}/zlib-raw/inffast.c")
set(_no_messages "s/[(]char [*][)]\"[^\"]*\"/Z_NULL/")
add_custom_command(OUTPUT "${_inflate}"
    COMMAND "${SFX_PATCH}" -s -o "${_inflate}" "${_zlib_src}/inflate.c"
            "${CMAKE_CURRENT_LIST_DIR}/zlib-raw-inflate.patch"
    COMMAND "${SFX_SED}" -i -E "${_no_messages}" "${_inflate}"
    DEPENDS "${_zlib_src}/inflate.c" "${CMAKE_CURRENT_LIST_DIR}/zlib-raw-inflate.patch"
    COMMENT "Patching zlib's inflate.c for raw Deflate alone" VERBATIM)
add_custom_command(OUTPUT "${_inffast}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${_zlib_src}/inffast.c" "${_inffast}"
    COMMAND "${SFX_SED}" -i -E "${_no_messages}" "${_inffast}"
    DEPENDS "${_zlib_src}/inffast.c"
    COMMENT "zlib's inffast.c without its texts" VERBATIM)
add_library(sfx_zlib STATIC ${_zlib_files} "${_inflate}" "${_inffast}")
target_include_directories(sfx_zlib SYSTEM PUBLIC "${_zlib_src}")
# BUILDFIXED: the fixed Huffman tables are built on first use instead of being carried, 2 KB; the
# kit's first open builds them before any other thread decodes (zip/reader/zip_reader.h).
target_compile_definitions(sfx_zlib PRIVATE NO_GZIP BUILDFIXED INFLATE_RAW_ONLY)
# No exception passes through it (its allocator is malloc): it needs no unwind tables. Without
# -fdata-sections, since MinGW's gcc then puts zero-filled statics (the tables built) in .data.
target_compile_options(sfx_zlib PRIVATE -Os -w -fno-asynchronous-unwind-tables -fno-unwind-tables
                                        -fno-data-sections)
# In LTO (1 KB less); the stubs link in one partition, which keeps gcc 12 clear of its crash in
# binds_to_current_def_p.
set_target_properties(sfx_zlib PROPERTIES C_STANDARD 99 INTERPROCEDURAL_OPTIMIZATION ON)
add_library(ZLIB::ZLIB ALIAS sfx_zlib)
