# CPack's External generator runs this once it has staged the install tree: the setup.exe of that
# tree, ${CPACK_PACKAGE_FILE_NAME}.exe, which CPack then puts beside its other packages. Its
# options are the CPACK_SFX_ variables, one for each keyword of sfx_add_setup(); the title and the
# version resource come from the package's name and version unless they say otherwise.
include("${CMAKE_CURRENT_LIST_DIR}/sfx-keywords.cmake")

_sfx_check_runs("${CPACK_SFX_MKSFX}")
if(NOT DEFINED CPACK_SFX_TITLE)
    set(CPACK_SFX_TITLE "${CPACK_PACKAGE_NAME} ${CPACK_PACKAGE_VERSION}")
endif()
# mksfx takes the last value of a key: the project's own after these. The version resource's
# versions begin with a number, which Windows shows in the file's properties.
if(CPACK_PACKAGE_VERSION MATCHES "^[0-9]")
    list(PREPEND CPACK_SFX_VERSION "ProductVersion=${CPACK_PACKAGE_VERSION}"
         "FileVersion=${CPACK_PACKAGE_VERSION}")
endif()
list(PREPEND CPACK_SFX_VERSION "ProductName=${CPACK_PACKAGE_NAME}")
# A relative file as mksfx takes it: from the folder cpack runs in.
_sfx_mksfx_options(CPACK_SFX_ "" _options _files)

# Each component in a folder of its own, as CPack stages them: the folders merge at the
# archive's root.
set(_trees "${CPACK_TEMPORARY_DIRECTORY}")
if(CPACK_COMPONENTS_ALL AND NOT CPACK_MONOLITHIC_INSTALL)
    set(_trees)
    foreach(_component IN LISTS CPACK_COMPONENTS_ALL)
        if(IS_DIRECTORY "${CPACK_TEMPORARY_DIRECTORY}/${_component}")
            list(APPEND _trees "${CPACK_TEMPORARY_DIRECTORY}/${_component}")
        endif()
    endforeach()
endif()

set(_setup "${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.exe")
execute_process(COMMAND ${CPACK_SFX_MKSFX} build -o "${_setup}" ${_options} ${_trees}
                RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
    message(FATAL_ERROR "mksfx build did not make ${CPACK_PACKAGE_FILE_NAME}.exe (${_status})")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES "${_setup}")
