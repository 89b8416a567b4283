# The Wayland client library, its protocol code generator and the protocols' descriptions, where they are
# found: the dialog kit speaks the protocols the toolkit does not, and the Wayland tests drive a compositor
# through one. Protocol code is C.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
    pkg_check_modules(WaylandClient QUIET IMPORTED_TARGET wayland-client)
    pkg_get_variable(WAYLAND_SCANNER wayland-scanner wayland_scanner)
    # xdg-activation is among the staging protocols from 1.21 on.
    pkg_check_modules(WaylandProtocols QUIET wayland-protocols>=1.21)
    pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
endif()
if(WaylandClient_FOUND AND WAYLAND_SCANNER AND WaylandProtocols_FOUND)
    set(KESH_WAYLAND ON)
    enable_language(C)
    message(STATUS "Wayland client ${WaylandClient_VERSION}: the dialogs speak the compositor's protocols")
else()
    set(KESH_WAYLAND OFF)
    message(STATUS "No Wayland client library, wayland-scanner or wayland-protocols (pkg-config): built without")
endif()

# Adds the client code of the protocol described in `xml` to `target`, with its header in reach.
function(kesh_wayland_protocol target xml)
    get_filename_component(name ${xml} NAME_WE)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/wayland)
    set(header ${folder}/${name}-client-protocol.h)
    set(code ${folder}/${name}-protocol.c)
    add_custom_command(OUTPUT ${header} ${code}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${header}
        COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${code}
        DEPENDS ${xml}
        VERBATIM)
    target_sources(${target} PRIVATE ${header} ${code})
    target_include_directories(${target} PRIVATE ${folder})
endfunction()
