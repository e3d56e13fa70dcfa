# OpenSSL::Crypto for mksfx.exe: libcrypto compiled from Debian's openssl source package by its own
# Configure (target mingw64, static, no assembly, no loadable modules), for the signing key's
# check and the bundle handed to signtool. Natively mksfx takes Debian's libssl-dev.
include(ExternalProject)
include(${CMAKE_CURRENT_LIST_DIR}/debian-source.cmake)
sfx_debian_source(openssl Configure _openssl_src)
find_program(SFX_PERL perl REQUIRED)
find_program(SFX_MAKE make REQUIRED)
set(_openssl_build "${CMAKE_BINARY_DIR}/openssl")
# Its own parallel make: ninja hands external projects no job slots.
if(DEFINED ENV{SFX_JOBS})
    set(_openssl_jobs $ENV{SFX_JOBS})
else()
    cmake_host_system_information(RESULT _openssl_jobs QUERY NUMBER_OF_LOGICAL_CORES)
endif()
ExternalProject_Add(openssl_crypto
    SOURCE_DIR "${_openssl_src}"
    BINARY_DIR "${_openssl_build}"
    CONFIGURE_COMMAND ${CMAKE_COMMAND} -E env CC=${CMAKE_C_COMPILER} AR=${MINGW_TRIPLE}-ar
                      RANLIB=${MINGW_TRIPLE}-ranlib RC=${CMAKE_RC_COMPILER}
                      ${SFX_PERL} "${_openssl_src}/Configure" mingw64 no-shared no-asm no-tests no-dso
                      no-engine no-module no-legacy -Os
    BUILD_COMMAND ${SFX_MAKE} -j${_openssl_jobs} build_generated
          COMMAND ${SFX_MAKE} -j${_openssl_jobs} libcrypto.a
    BUILD_BYPRODUCTS "${_openssl_build}/libcrypto.a"
    INSTALL_COMMAND ""
    LOG_CONFIGURE ON
    LOG_BUILD ON
    LOG_OUTPUT_ON_FAILURE ON)
file(MAKE_DIRECTORY "${_openssl_build}/include")
add_library(OpenSSL::Crypto STATIC IMPORTED GLOBAL)
set_target_properties(OpenSSL::Crypto PROPERTIES
    IMPORTED_LOCATION "${_openssl_build}/libcrypto.a"
    INTERFACE_INCLUDE_DIRECTORIES "${_openssl_src}/include;${_openssl_build}/include"
    INTERFACE_LINK_LIBRARIES "ws2_32;gdi32;crypt32")
add_dependencies(OpenSSL::Crypto openssl_crypto)
