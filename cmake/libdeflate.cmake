# libdeflate: the whole-buffer Deflate decoder. Natively Debian's libdeflate-dev; for Windows its
# decompressor alone, compiled from Debian's libdeflate source package (there is no
# MinGW package of it).
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    include(${CMAKE_CURRENT_LIST_DIR}/debian-source.cmake)
    sfx_debian_source(libdeflate libdeflate.h _deflate_src)
    add_library(libdeflate STATIC
        "${_deflate_src}/lib/deflate_decompress.c"
        "${_deflate_src}/lib/utils.c")
    target_include_directories(libdeflate SYSTEM PUBLIC "${_deflate_src}")
    # Its generic decoder alone: with the x86 header's guard taken as seen, neither the BMI2 copy
    # of the decoder (3.5 KB) nor the CPU dispatch is built; the generic one decodes as fast here.
    target_compile_definitions(libdeflate PRIVATE LIB_X86_DECOMPRESS_IMPL_H)
    # No exception passes through it (its allocator is malloc): no unwind tables. -Os as the rest
    # of the stub: 0.9 KB less for about 8 % of its speed, still three times zlib's.
    target_compile_options(libdeflate PRIVATE -Os -w -fno-asynchronous-unwind-tables -fno-unwind-tables)
    set_target_properties(libdeflate PROPERTIES C_STANDARD 99 INTERPROCEDURAL_OPTIMIZATION ON)
else()
    find_path(LIBDEFLATE_INCLUDE_DIR libdeflate.h REQUIRED)
    find_library(LIBDEFLATE_LIBRARY deflate REQUIRED)
    add_library(libdeflate INTERFACE)
    target_include_directories(libdeflate SYSTEM INTERFACE "${LIBDEFLATE_INCLUDE_DIR}")
    target_link_libraries(libdeflate INTERFACE "${LIBDEFLATE_LIBRARY}")
endif()
