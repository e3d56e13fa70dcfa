# The kit's compression methods, read from the rows of zip/codecs/methods.h: SFX_METHODS (their
# names in the code, in the rows' order) and SFX_METHOD_NUMBER_<NAME> (the ZIP number).
file(READ "${PROJECT_SOURCE_DIR}/zip/codecs/methods.h" _sfx_methods_h)
string(REGEX MATCHALL "\n *M\\([A-Z0-9_]+, [0-9]+," _sfx_method_rows "${_sfx_methods_h}")
set(SFX_METHODS)
foreach(_row IN LISTS _sfx_method_rows)
    string(REGEX MATCH "M\\(([A-Z0-9_]+), ([0-9]+)," _match "${_row}")
    list(APPEND SFX_METHODS ${CMAKE_MATCH_1})
    set(SFX_METHOD_NUMBER_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
endforeach()

# sfx_method_definitions(DEFINITIONS NUMBERS [METHOD...] [PIECES]): the ZIP_DECODE_ definitions of a
# build that decodes the methods named (every one, and in pieces, when none is), and the numbers
# of those it decodes.
function(sfx_method_definitions definitions numbers)
    set(_definitions)
    set(_numbers)
    foreach(_method IN LISTS SFX_METHODS)
        if(NOT ARGN OR _method IN_LIST ARGN)
            list(APPEND _definitions ZIP_DECODE_${_method}=1)
            list(APPEND _numbers ${SFX_METHOD_NUMBER_${_method}})
        else()
            list(APPEND _definitions ZIP_DECODE_${_method}=0)
        endif()
    endforeach()
    if(NOT ARGN OR PIECES IN_LIST ARGN)
        list(APPEND _definitions ZIP_DECODE_PIECES=1)
    else()
        list(APPEND _definitions ZIP_DECODE_PIECES=0)
    endif()
    set(${definitions} ${_definitions} PARENT_SCOPE)
    set(${numbers} ${_numbers} PARENT_SCOPE)
endfunction()
