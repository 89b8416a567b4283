# Code that ends up inside the plug-in library: hidden symbols, position independent, so that the library
# exports only what a host looks up or catches.
function(kesh_plugin_code target)
    set_target_properties(${target} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        POSITION_INDEPENDENT_CODE ON)
endfunction()

# A library that a host loads at run time. Every symbol it needs must be there when it is linked, and all of
# them are bound when it is loaded: binding lazily, at the first call of each of the few hundred toolkit
# functions a plug-in calls, costs more in all and lands in the middle of building its first dialogs. Bound
# at once, its tables of addresses can also be made read-only.
function(kesh_loaded_library target)
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        target_link_options(${target} PRIVATE -Wl,--no-undefined -Wl,-z,relro -Wl,-z,now)
    endif()
endfunction()

# A plug-in library that a host finds through its manifest, built into the build tree's plug-in folder with
# the manifest beside it. What the library exports is marked in its code with the toolkit's export macro;
# where the linker takes a version script, EXPORTS also hides what the static libraries inside would show.
function(kesh_plugin_module target)
    cmake_parse_arguments(ARG "" "EXPORTS;IDENTIFIER" "INTERFACES" ${ARGN})
    set_target_properties(${target} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/plugins
        KESH_PLUGIN_IDENTIFIER ${ARG_IDENTIFIER}
        KESH_PLUGIN_INTERFACES "${ARG_INTERFACES}")
    kesh_plugin_code(${target})
    kesh_loaded_library(${target})
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        target_link_options(${target} PRIVATE -Wl,--version-script=${ARG_EXPORTS})
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${ARG_EXPORTS})
    endif()
    kesh_plugin_manifest(${target} ${PROJECT_BINARY_DIR}/plugins/${target}.json "$<TARGET_FILE_NAME:${target}>")
endfunction()

# Writes the manifest of a plug-in made by kesh_plugin_module to `manifest`: a host learns from it what the
# plug-in offers without loading it. `library` is the library's path relative to the manifest's folder.
function(kesh_plugin_manifest target manifest library)
    set(interfaces "$<TARGET_PROPERTY:${target},KESH_PLUGIN_INTERFACES>")
    file(GENERATE OUTPUT ${manifest} CONTENT
"{
  \"library\": \"${library}\",
  \"identifier\": \"$<TARGET_PROPERTY:${target},KESH_PLUGIN_IDENTIFIER>\",
  \"interfaces\": [
    \"$<JOIN:${interfaces},\"$<COMMA>\n    \">\"
  ]
}
")
endfunction()

# A Qt Test executable under CTest; widgets render on the offscreen platform, so no display is needed.
function(kesh_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE KeshTestSupport Qt::Test ${ARG_LIBRARIES})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()
