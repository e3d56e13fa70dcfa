# bz2: libbzip2 for the Windows build, compiled from Debian's bzip2 source package (there is no
# MinGW package of it).
include(${CMAKE_CURRENT_LIST_DIR}/debian-source.cmake)
sfx_debian_source(bzip2 bzlib.c _bz2_src)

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
