# Fails if a file below ROOT includes a header of a layer that its own layer does not use.
# TABLE is written by fractavo_check_layers().

cmake_minimum_required(VERSION 3.25)
include("${TABLE}")

# A file belongs to the layer of the nearest folder that has one.
function(find_layer result path)
    while(path AND NOT DEFINED "layer_of_${path}")
        cmake_path(GET path PARENT_PATH path)
    endwhile()
    set(${result} "${layer_of_${path}}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/*.h" "${ROOT}/*.cpp")
foreach(file IN LISTS files)
    find_layer(layer "${file}")
    if(NOT layer)
        message(SEND_ERROR "src/${file} lies in no layer")
    endif()

    file(STRINGS "${ROOT}/${file}" includes REGEX "^#include (\"|<X11/)")
    list(TRANSFORM includes REPLACE "^#include .([^\">]+).*" "\\1")
    foreach(header IN LISTS includes)
        if(header MATCHES "^X11/")
            if(NOT layer STREQUAL "x11")
                message(SEND_ERROR "src/${file} includes ${header}; only the x11 layer may")
            endif()
            continue()
        endif()
        find_layer(used "${header}")
        if(used AND NOT used IN_LIST visible_from_${layer})
            message(SEND_ERROR "src/${file} includes ${header}, but the ${layer} layer does not use ${used}")
        endif()
    endforeach()
endforeach()
