# The keywords of sfx_add_setup() and the CPACK_SFX_ variables of the CPack generator, each with
# the mksfx build option it becomes; an option of mksfx's is offered to both by a row here.
# A row: KEYWORD|KIND|OPTION|VALUE'S PREFIX, where KIND is
#   flag  the option alone, when set
#   one   the option and the value
#   file  as one; the value is a file, which the setup.exe is rebuilt from when it changes
#   many  the option before each value
set(_SFX_KEYWORDS
    "TITLE|one|--set|Title="
    "RUN|one|--set|Run="
    "RUN_PARAMETERS|one|--set|RunParameters="
    "DEFAULT_DIR|one|--set|DefaultDir="
    "METHOD|one|--method|"
    "ICON|file|--icon|"
    "LANGUAGES|one|--languages|"
    "LICENSE|file|--license|"
    "ADMIN|flag|--admin|"
    "SET|many|--set|"
    "VERSION|many|--version|")

# The keywords of each kind that cmake_parse_arguments() takes: flag into FLAGS, one and file
# into ONES, many into MANYS.
function(_sfx_keyword_kinds flags ones manys)
    set(_flags)
    set(_ones)
    set(_manys)
    foreach(_row IN LISTS _SFX_KEYWORDS)
        string(REPLACE "|" ";" _row "${_row}")
        list(GET _row 0 _keyword)
        list(GET _row 1 _kind)
        if(_kind STREQUAL "flag")
            list(APPEND _flags ${_keyword})
        elseif(_kind STREQUAL "many")
            list(APPEND _manys ${_keyword})
        else()
            list(APPEND _ones ${_keyword})
        endif()
    endforeach()
    set(${flags} ${_flags} PARENT_SCOPE)
    set(${ones} ${_ones} PARENT_SCOPE)
    set(${manys} ${_manys} PARENT_SCOPE)
endfunction()

# The mksfx build options given by the variables PREFIX<KEYWORD> (_sfx_TITLE for the function,
# CPACK_SFX_TITLE for CPack) into ARGUMENTS, and the files among them into FILES; a relative
# file is taken from BASE when one is given.
function(_sfx_mksfx_options prefix base arguments files)
    set(_arguments)
    set(_files)
    foreach(_row IN LISTS _SFX_KEYWORDS)
        string(REPLACE "|" ";" _row "${_row}")
        list(GET _row 0 _keyword)
        list(GET _row 1 _kind)
        list(GET _row 2 _option)
        list(LENGTH _row _parts)
        set(_value_prefix)
        if(_parts GREATER 3)
            list(GET _row 3 _value_prefix)
        endif()
        set(_value "${${prefix}${_keyword}}")
        if(_kind STREQUAL "flag")
            if(_value)
                list(APPEND _arguments ${_option})
            endif()
        elseif(_kind STREQUAL "many")
            foreach(_each IN LISTS ${prefix}${_keyword})
                list(APPEND _arguments ${_option} "${_value_prefix}${_each}")
            endforeach()
        elseif(NOT _value STREQUAL "")
            if(_kind STREQUAL "file" AND base)
                get_filename_component(_value "${_value}" ABSOLUTE BASE_DIR "${base}")
                list(APPEND _files "${_value}")
            endif()
            list(APPEND _arguments ${_option} "${_value_prefix}${_value}")
        endif()
    endforeach()
    set(${arguments} "${_arguments}" PARENT_SCOPE)
    set(${files} "${_files}" PARENT_SCOPE)
endfunction()

# Stops when mksfx cannot run here: mksfx.exe on another system than Windows without an emulator.
function(_sfx_check_runs command)
    if(NOT command)
        message(FATAL_ERROR
            "mksfx.exe is a Windows program: set CMAKE_CROSSCOMPILING_EMULATOR (wine, say) "
            "before find_package(sfx) to run it on this system, or use the mksfx of the Linux "
            "package")
    endif()
endfunction()
