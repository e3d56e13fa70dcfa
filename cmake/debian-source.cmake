# sfx_debian_source(PACKAGE MARKER OUT_VAR): the unpacked source of Debian's source package
# PACKAGE, fetched once at configure time by cmake/debian-source into build/PACKAGE (never
# committed) and shared by every build directory; MARKER is a file the unpacked tree must hold.
# A cache variable SFX_<PACKAGE>_SOURCE_DIR pointing at an unpacked source is used instead.
function(sfx_debian_source package marker out_var)
    string(TOUPPER "${package}" _up)
    set(SFX_${_up}_CACHE_DIR "${PROJECT_SOURCE_DIR}/build/${package}" CACHE PATH
        "Where Debian's ${package} source is downloaded and unpacked")
    set(SFX_${_up}_SOURCE_DIR "" CACHE PATH "An unpacked ${package} source (empty: fetch Debian's)")
    if(SFX_${_up}_SOURCE_DIR)
        set(${out_var} "${SFX_${_up}_SOURCE_DIR}" PARENT_SCOPE)
        return()
    endif()
    set(_cache "${SFX_${_up}_CACHE_DIR}")
    set(_src "${_cache}/src")
    file(MAKE_DIRECTORY "${_cache}")
    # Several configures (presets, parallel CI steps) may run at once.
    file(LOCK "${_cache}/fetch.lock" GUARD FUNCTION TIMEOUT 600)
    if(NOT EXISTS "${_src}/${marker}")
        message(STATUS "Fetching Debian's ${package} source into ${_cache}")
        execute_process(
            COMMAND "${PROJECT_SOURCE_DIR}/cmake/debian-source" ${package} "${_src}" "${_cache}"
            RESULT_VARIABLE _rc
            OUTPUT_FILE "${_cache}/fetch.log"
            ERROR_FILE "${_cache}/fetch.log")
        if(NOT _rc EQUAL 0 OR NOT EXISTS "${_src}/${marker}")
            file(READ "${_cache}/fetch.log" _log)
            message(FATAL_ERROR "Could not fetch Debian's ${package} source:\n${_log}")
        endif()
    endif()
    set(${out_var} "${_src}" PARENT_SCOPE)
endfunction()
