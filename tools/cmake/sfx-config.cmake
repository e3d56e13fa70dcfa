# find_package(sfx): the program sfx::mksfx, the function sfx_add_setup() and the script of the
# CPack generator (CPACK_GENERATOR External). This folder lies where the packages put it: the
# Windows zip's cmake/ beside mksfx.exe, the Debian package's /usr/lib/cmake/sfx (/usr/bin/mksfx).
include("${CMAKE_CURRENT_LIST_DIR}/sfx-keywords.cmake")

if(EXISTS "${CMAKE_CURRENT_LIST_DIR}/../mksfx.exe")
    get_filename_component(_sfx_program "${CMAKE_CURRENT_LIST_DIR}/../mksfx.exe" ABSOLUTE)
else()
    get_filename_component(_sfx_program "${CMAKE_CURRENT_LIST_DIR}/../../../bin/mksfx" ABSOLUTE)
endif()
if(NOT EXISTS "${_sfx_program}")
    set(sfx_FOUND FALSE)
    set(sfx_NOT_FOUND_MESSAGE "${_sfx_program} is missing: the package lies beside mksfx")
    return()
endif()
if(NOT TARGET sfx::mksfx)
    add_executable(sfx::mksfx IMPORTED)
    set_target_properties(sfx::mksfx PROPERTIES IMPORTED_LOCATION "${_sfx_program}")
endif()

# How the build runs mksfx: mksfx.exe on another system through the project's emulator, which
# runs Windows programs when it builds for Windows; empty when it cannot run here. CPack reads it
# from its own variable.
set(CPACK_SFX_MKSFX "${_sfx_program}")
if(_sfx_program MATCHES "[.]exe$" AND NOT CMAKE_HOST_WIN32)
    set(CPACK_SFX_MKSFX ${CMAKE_CROSSCOMPILING_EMULATOR})
    if(CPACK_SFX_MKSFX)
        list(APPEND CPACK_SFX_MKSFX "${_sfx_program}")
    endif()
endif()
set_property(TARGET sfx::mksfx PROPERTY SFX_COMMAND ${CPACK_SFX_MKSFX})

# set(CPACK_GENERATOR External) then makes a setup.exe of the install tree, unless the project
# gave the External generator a script of its own.
if(NOT DEFINED CPACK_EXTERNAL_PACKAGE_SCRIPT)
    set(CPACK_EXTERNAL_PACKAGE_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/sfx-cpack.cmake")
    set(CPACK_EXTERNAL_ENABLE_STAGING ON)
endif()

# sfx_add_setup(NAME [TARGETS target...] [FILES file...] [DIRECTORIES dir...] [keywords...]):
# NAME.exe in the current binary folder, made by the target NAME: the targets' files and the
# files at the archive's root, the folders' contents too. The other keywords are mksfx build's
# options (sfx-keywords.cmake); relative files and folders are the current source folder's.
function(sfx_add_setup name)
    _sfx_keyword_kinds(_flags _ones _manys)
    cmake_parse_arguments(PARSE_ARGV 1 _sfx "${_flags}" "${_ones}" "TARGETS;FILES;DIRECTORIES;${_manys}")
    if(_sfx_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "sfx_add_setup(${name}): unknown arguments: ${_sfx_UNPARSED_ARGUMENTS}")
    endif()
    get_target_property(_command sfx::mksfx SFX_COMMAND)
    get_target_property(_program sfx::mksfx IMPORTED_LOCATION)
    _sfx_check_runs("${_command}")
    _sfx_mksfx_options(_sfx_ "${CMAKE_CURRENT_SOURCE_DIR}" _options _depends)

    set(_inputs)
    foreach(_target IN LISTS _sfx_TARGETS)
        if(NOT TARGET ${_target})
            message(FATAL_ERROR "sfx_add_setup(${name}): TARGETS ${_target} is no target")
        endif()
        list(APPEND _inputs "$<TARGET_FILE:${_target}>")
        list(APPEND _depends ${_target})
    endforeach()
    foreach(_file IN LISTS _sfx_FILES)
        get_filename_component(_file "${_file}" ABSOLUTE)
        list(APPEND _inputs "${_file}")
        list(APPEND _depends "${_file}")
    endforeach()
    foreach(_dir IN LISTS _sfx_DIRECTORIES)
        get_filename_component(_dir "${_dir}" ABSOLUTE)
        # Its files as they are now, listed again by each build, so that one added or removed
        # makes the setup.exe anew too.
        file(GLOB_RECURSE _files CONFIGURE_DEPENDS LIST_DIRECTORIES false "${_dir}/*")
        list(APPEND _inputs "${_dir}")
        list(APPEND _depends ${_files})
    endforeach()
    if(NOT _inputs)
        message(FATAL_ERROR "sfx_add_setup(${name}): nothing to pack: give TARGETS, FILES or DIRECTORIES")
    endif()

    # An option changed changes the command, which the build tools' rules compare (make's
    # through CMake's hashes of them): that too makes the file anew.
    set(_output "${CMAKE_CURRENT_BINARY_DIR}/${name}.exe")
    add_custom_command(OUTPUT "${_output}"
        COMMAND ${_command} build -o "${_output}" ${_options} ${_inputs}
        DEPENDS "${_program}" ${_depends}
        COMMENT "Making ${name}.exe"
        VERBATIM)
    add_custom_target(${name} ALL DEPENDS "${_output}")
endfunction()
