# Fractavo is a stack of layers, one library each. A layer may include only its own headers and those of the
# layers that it uses; the build fails on any other include.

# Sets `result` to the files below `folders` that match `pattern`, leaving out those below `except`.
function(fractavo_glob result pattern folders except)
    list(TRANSFORM folders APPEND "/${pattern}")
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" ${folders})
    foreach(folder IN LISTS except)
        list(FILTER files EXCLUDE REGEX "^${folder}/")
    endforeach()
    set(${result} ${files} PARENT_SCOPE)
endfunction()

# fractavo_layer(<name> FOLDERS <below src>... [EXCEPT <folder>...] [USES <layer>...] [LINKS <library>...])
function(fractavo_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;EXCEPT;USES;LINKS")

    fractavo_glob(sources "*.cpp" "${arg_FOLDERS}" "${arg_EXCEPT}")
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${arg_USES} ${arg_LINKS})

    set(visible ${name})
    foreach(used IN LISTS arg_USES)
        get_target_property(inherited ${used} FRACTAVO_VISIBLE_LAYERS)
        list(APPEND visible ${inherited})
    endforeach()
    list(REMOVE_DUPLICATES visible)
    set_target_properties(${name} PROPERTIES FRACTAVO_VISIBLE_LAYERS "${visible}"
                                             FRACTAVO_FOLDERS "${arg_FOLDERS}"
                                             FRACTAVO_EXCEPT "${arg_EXCEPT}")
    set_property(GLOBAL APPEND PROPERTY FRACTAVO_LAYERS ${name})
endfunction()

# Adds the build step that holds every include in src/ against the layers declared so far.
function(fractavo_check_layers)
    get_property(layers GLOBAL PROPERTY FRACTAVO_LAYERS)
    set(table "")
    foreach(layer IN LISTS layers)
        get_target_property(visible ${layer} FRACTAVO_VISIBLE_LAYERS)
        get_target_property(folders ${layer} FRACTAVO_FOLDERS)
        string(APPEND table "set(visible_from_${layer} ${visible})\n")
        foreach(folder IN LISTS folders)
            string(APPEND table "set(layer_of_${folder} ${layer})\n")
        endforeach()
    endforeach()
    file(CONFIGURE OUTPUT LayerTable.cmake CONTENT "${table}")

    set(script "${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake")
    file(GLOB_RECURSE files CONFIGURE_DEPENDS src/*.h src/*.cpp)
    add_custom_command(
        OUTPUT layers.checked
        COMMAND "${CMAKE_COMMAND}" -D "ROOT=${PROJECT_SOURCE_DIR}/src" -D TABLE=LayerTable.cmake -P "${script}"
        COMMAND "${CMAKE_COMMAND}" -E touch layers.checked
        DEPENDS ${files} "${script}" "${PROJECT_BINARY_DIR}/LayerTable.cmake"
        COMMENT "Checking includes against the layers")
    add_custom_target(check_layers ALL DEPENDS layers.checked)
endfunction()
