# sfx_delay_import(OUT_VAR DLL...): import libraries (cmake/delay-import-lib) for DLLs whose
# functions are bound on first call rather than at load time, which comes after the program has
# restricted the DLL search to System32; OUT_VAR gets their paths, made by the target
# sfx_delay_<first DLL>.
function(sfx_delay_import out_var)
    find_program(SFX_AS NAMES x86_64-w64-mingw32-as REQUIRED)
    set(_libs)
    foreach(_dll ${ARGN})
        find_library(SFX_${_dll}_IMPORT_LIB ${_dll} REQUIRED)
        set(_lib ${CMAKE_CURRENT_BINARY_DIR}/lib${_dll}_delay.a)
        add_custom_command(OUTPUT ${_lib}
            COMMAND ${CMAKE_COMMAND} -E env NM=${CMAKE_NM} AS=${SFX_AS} AR=${CMAKE_AR}
                    ${PROJECT_SOURCE_DIR}/cmake/delay-import-lib ${_dll}.dll ${SFX_${_dll}_IMPORT_LIB} ${_lib}
            DEPENDS ${PROJECT_SOURCE_DIR}/cmake/delay-import-lib
            COMMENT "Delay-load import library for ${_dll}.dll")
        list(APPEND _libs ${_lib})
    endforeach()
    list(GET ARGN 0 _first)
    add_custom_target(sfx_delay_${_first} DEPENDS ${_libs})
    set(${out_var} ${_libs} PARENT_SCOPE)
endfunction()
