# libzip: the archives mksfx writes, as the static library `libzip`, compiled from Debian's libzip
# source package rather than taken from libzip-dev: Debian 12's 1.7.3 is built without liblzma
# and has no LZMA or Zstandard compressor at all. Its files are listed here, not built by its own
# CMakeLists, which would look for zlib, bzip2, liblzma and a crypto library itself, where this
# tree has its own targets for them (built from source for Windows), and would build its tools,
# tests and manuals too. Needs the targets ZLIB::ZLIB, bz2, lzma_writer and zstd_writer (the
# compressors) and, natively, OpenSSL::Crypto.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/debian-source.cmake)
sfx_debian_source(libzip lib/zip_source_compress.c _libzip_src)
set(_lzs "${_libzip_src}/lib")
set(_lzb "${CMAKE_BINARY_DIR}/libzip")

# What differs between systems: file access, randomness and the AES implementation.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    set(_libzip_system zip_source_file_win32.c zip_source_file_win32_named.c zip_source_file_win32_utf16.c
                       zip_source_file_win32_utf8.c zip_source_file_win32_ansi.c zip_random_win32.c
                       zip_crypto_win.c)
    set(_libzip_crypto HAVE_WINDOWS_CRYPTO)
    # bcrypt.dll is not among the DLLs Windows protects: bound on first call, from System32 (mksfx
    # restricts the search at its start).
    include(${CMAKE_CURRENT_LIST_DIR}/delay-import.cmake)
    sfx_delay_import(_libzip_system_libs bcrypt)
    list(APPEND _libzip_system_libs advapi32)
else()
    set(_libzip_system zip_mkstempm.c zip_source_file_stdio_named.c zip_random_unix.c zip_crypto_openssl.c)
    set(_libzip_crypto HAVE_OPENSSL)
    set(_libzip_system_libs OpenSSL::Crypto)
endif()

# Every other file of lib/, with bzip2 and XZ (libzip's own zip_algorithm_*.c) and WinZip AES.
file(GLOB _libzip_all RELATIVE "${_lzs}" "${_lzs}/zip_*.c")
set(_libzip_common)
foreach(_f ${_libzip_all})
    if(NOT _f MATCHES "^zip_(source_file_win32|random_|crypto_|mkstempm|source_file_stdio_named)")
        list(APPEND _libzip_common "${_lzs}/${_f}")
    endif()
endforeach()
list(TRANSFORM _libzip_system PREPEND "${_lzs}/")

# config.h and zipconf.h from libzip's templates, with what this compiler's C library has.
function(_sfx_libzip_config_headers src out crypto)
    include(CheckFunctionExists)
    include(CheckIncludeFile)
    include(CheckTypeSize)
    include(CheckCSourceCompiles)
    foreach(_fn _close _dup _fdopen _fileno _setmode _snprintf _strdup _stricmp _strtoi64 _strtoui64 _unlink
                arc4random fileno fseeko ftello localtime_r setmode snprintf strcasecmp strdup stricmp strtoll
                strtoull)
        string(TOUPPER "HAVE_${_fn}" _var)
        check_function_exists(${_fn} ${_var})
    endforeach()
    check_include_file(stdbool.h HAVE_STDBOOL_H)
    check_include_file(strings.h HAVE_STRINGS_H)
    check_include_file(unistd.h HAVE_UNISTD_H)
    check_type_size(off_t SIZEOF_OFF_T)
    check_type_size(size_t SIZEOF_SIZE_T)
    check_c_source_compiles("int f(char *_Nullable p); int main(void) { return 0; }" HAVE_NULLABLE)
    if(NOT HAVE_NULLABLE)
        set(ZIP_NULLABLE_DEFINES "#define _Nullable\n#define _Nonnull")
    endif()
    set(ZIP_STATIC 1)
    set(${crypto} 1)
    set(HAVE_CRYPTO 1)
    set(HAVE_LIBBZ2 1)
    set(HAVE_LIBLZMA 1)
    set(LIBZIP_TYPES_INCLUDE "#include <inttypes.h>")
    foreach(_bits 8 16 32 64)
        set(ZIP_INT${_bits}_T int${_bits}_t)
        set(ZIP_UINT${_bits}_T uint${_bits}_t)
    endforeach()
    file(STRINGS "${src}/CMakeLists.txt" _version REGEX "^  VERSION [0-9.]+$")
    string(REGEX MATCH "([0-9]+)\\.([0-9]+)\\.([0-9]+)" libzip_VERSION "${_version}")
    set(libzip_VERSION_MAJOR ${CMAKE_MATCH_1})
    set(libzip_VERSION_MINOR ${CMAKE_MATCH_2})
    set(libzip_VERSION_PATCH ${CMAKE_MATCH_3})
    set(CMAKE_PROJECT_NAME libzip)
    set(CMAKE_PROJECT_VERSION ${libzip_VERSION})
    configure_file("${src}/cmake-config.h.in" "${out}/config.h")
    configure_file("${src}/cmake-zipconf.h.in" "${out}/zipconf.h")

    # The error strings from zip.h's comments, as libzip's own build makes zip_err_str.c.
    file(STRINGS "${src}/lib/zip.h" _errors REGEX "^#define ZIP_ER_[A-Z_]+ [0-9]+[ \t]+/\\* [NSZ] ")
    foreach(_line ${_errors})
        string(REGEX MATCH "/\\* ([NSZ]) ([^*]*)\\*/" _m "${_line}")
        string(STRIP "${CMAKE_MATCH_2}" _text)
        string(APPEND _strings "    \"${_text}\",\n")
        string(APPEND _types "    ${CMAKE_MATCH_1},\n")
    endforeach()
    file(CONFIGURE OUTPUT "${out}/zip_err_str.c" @ONLY CONTENT [=[
/* Made by cmake/libzip.cmake from zip.h. */
#include "zipint.h"

const char *const _zip_err_str[] = {
@_strings@};

const int _zip_nerr_str = sizeof(_zip_err_str) / sizeof(_zip_err_str[0]);

#define N ZIP_ET_NONE
#define S ZIP_ET_SYS
#define Z ZIP_ET_ZLIB

const int _zip_err_type[] = {
@_types@};
]=])
endfunction()
_sfx_libzip_config_headers("${_libzip_src}" "${_lzb}" ${_libzip_crypto})

# Our LZMA, XZ and Zstandard compressors (tools/archive/libzip) join libzip's table of algorithms,
# implementations[] in zip_source_compress.c: that file is compiled from a copy with three rows
# more, first, so that they are found before any of libzip's own (its XZ is left to read).
set(_algorithms "${PROJECT_SOURCE_DIR}/tools/archive/libzip/zip_algorithm_lzma.c"
                "${PROJECT_SOURCE_DIR}/tools/archive/libzip/zip_algorithm_zstd.c")
list(REMOVE_ITEM _libzip_common "${_lzs}/zip_source_compress.c")
file(READ "${_lzs}/zip_source_compress.c" _compress)
set(_table "static struct implementation implementations[] = {\n")
string(FIND "${_compress}" "${_table}" _at)
if(_at LESS 0)
    message(FATAL_ERROR "cmake/libzip.cmake: no implementations[] table in ${_lzs}/zip_source_compress.c")
endif()
string(REPLACE "${_table}" "extern zip_compression_algorithm_t sfx_algorithm_lzma_compress, sfx_algorithm_zstd_compress;
${_table}    {ZIP_CM_LZMA, &sfx_algorithm_lzma_compress, NULL},
    {ZIP_CM_XZ, &sfx_algorithm_lzma_compress, NULL},
    {93, &sfx_algorithm_zstd_compress, NULL},
" _compress "${_compress}")
file(WRITE "${_lzb}/zip_source_compress.c.new" "${_compress}")
configure_file("${_lzb}/zip_source_compress.c.new" "${_lzb}/zip_source_compress.c" COPYONLY)

add_library(libzip STATIC ${_libzip_common} ${_libzip_system} ${_algorithms} "${_lzb}/zip_source_compress.c"
                          "${_lzb}/zip_err_str.c")
if(TARGET sfx_delay_bcrypt)
    add_dependencies(libzip sfx_delay_bcrypt)
endif()
target_include_directories(libzip SYSTEM PUBLIC "${_lzs}" "${_lzb}")
target_compile_definitions(libzip PRIVATE HAVE_CONFIG_H)
target_link_libraries(libzip PRIVATE ZLIB::ZLIB bz2 lzma_writer zstd_writer ${_libzip_system_libs})
# Its own code as it is: no warnings of ours over it.
target_compile_options(libzip PRIVATE -w)
set_target_properties(libzip PROPERTIES OUTPUT_NAME zip C_STANDARD 99 C_VISIBILITY_PRESET hidden)
