# ZLIB::ZLIB for the Windows build: zlib compiled from Debian's source package rather than the
# prebuilt MinGW libz.a, so that the stub links only what it calls (its CRC-32 comes from
# libdeflate) and no gzip decoding.
include(${CMAKE_CURRENT_LIST_DIR}/debian-source.cmake)
sfx_debian_source(zlib zlib.h _zlib_src)

set(_zlib_files adler32 compress crc32 deflate inffast inflate inftrees trees uncompr zutil)
list(TRANSFORM _zlib_files PREPEND "${_zlib_src}/")
list(TRANSFORM _zlib_files APPEND ".c")
add_library(sfx_zlib STATIC ${_zlib_files})
target_include_directories(sfx_zlib SYSTEM PUBLIC "${_zlib_src}")
# BUILDFIXED: the fixed Huffman tables are built on first use (the stub has one thread) instead
# of being carried, 2 KB.
target_compile_definitions(sfx_zlib PRIVATE NO_GZIP BUILDFIXED)
# No exception passes through it (its allocator is malloc): it needs no unwind tables. Without
# -fdata-sections, since MinGW's gcc then puts zero-filled statics (the tables built) in .data.
target_compile_options(sfx_zlib PRIVATE -Os -w -fno-asynchronous-unwind-tables -fno-unwind-tables
                                        -fno-data-sections)
# In LTO (1 KB less); the stubs link in one partition, which keeps gcc 12 clear of its crash in
# binds_to_current_def_p.
set_target_properties(sfx_zlib PROPERTIES C_STANDARD 99 INTERPROCEDURAL_OPTIMIZATION ON)
add_library(ZLIB::ZLIB ALIAS sfx_zlib)
