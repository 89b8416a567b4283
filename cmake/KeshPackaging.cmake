# The exported CMake package of the development component and the Debian packages of the three components.

include(CMakePackageConfigHelpers)
include(CheckCXXSourceCompiles)

# The standard library a host must share with the plug-in, checked again where the package is found.
set(KESH_STANDARD_LIBRARY_TEST
    "#include <string>\n#if !(defined(__GLIBCXX__) && _GLIBCXX_USE_CXX11_ABI)\n#error\n#endif\nint main() { return 0; }\n")
check_cxx_source_compiles("${KESH_STANDARD_LIBRARY_TEST}" KESH_LIBSTDCXX_CXX11_ABI)
if(KESH_LIBSTDCXX_CXX11_ABI)
    set(KESH_STANDARD_LIBRARY "GCC's libstdc++ with its C++11 ABI")
else()
    set(KESH_STANDARD_LIBRARY "the standard library of ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}")
    set(KESH_STANDARD_LIBRARY_TEST "int main() { return 0; }\n")
endif()
set(KESH_QT_VERSION ${Qt${QT_MAJOR_VERSION}_VERSION_MAJOR}.${Qt${QT_MAJOR_VERSION}_VERSION_MINOR})
set(KESH_BOOST_VERSION ${Boost_VERSION_MAJOR}.${Boost_VERSION_MINOR})

configure_package_config_file(cmake/KeshAccountViewConfig.cmake.in
    ${PROJECT_BINARY_DIR}/cmake/KeshAccountViewConfig.cmake
    INSTALL_DESTINATION ${KESH_CMAKE_INSTALL_DIR})
# The plug-in's interfaces keep their layout within a major version.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/cmake/KeshAccountViewConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES
    ${PROJECT_BINARY_DIR}/cmake/KeshAccountViewConfig.cmake
    ${PROJECT_BINARY_DIR}/cmake/KeshAccountViewConfigVersion.cmake
    DESTINATION ${KESH_CMAKE_INSTALL_DIR} COMPONENT development)
install(EXPORT KeshAccountViewTargets NAMESPACE KeshAccountView::
    DESTINATION ${KESH_CMAKE_INSTALL_DIR} COMPONENT development)
install(EXPORT KeshAccountViewDemoTargets NAMESPACE KeshAccountView::
    DESTINATION ${KESH_CMAKE_INSTALL_DIR} COMPONENT demo)

# One Debian package per component and Qt major version. The Qt 5 and Qt 6 packages of a component install
# the same files, so each provides, conflicts with and replaces the component's common name: one of the two
# can be installed at a time.
set(packageSuffix qt${QT_MAJOR_VERSION})
set(packages plugin development demo)
set(plugin_name kesh-account-view-${packageSuffix})
set(plugin_common kesh-account-view)
set(plugin_section video)
set(plugin_summary "Orbel player account view plug-in (Qt ${QT_MAJOR_VERSION})")
set(plugin_description
    "The account view plug-in of the Orbel desktop player: the user logs in to an
Orbel account and registers this computer, deregisters it or confirms a flip,
and the player's menu follows the registration. The package holds the plug-in
library with its manifest, its compiled translations and the catalogue
template for translators. All account operations go through the player's
account-services plug-in.")
# The dialog kit's Wayland source calls the toolkit's platform abstraction, whose interface may change from one
# toolkit version to the next: the plug-in then needs the exact version it was built with, which Debian's
# toolkit packages provide under these names.
get_property(usesPlatformAbstraction GLOBAL PROPERTY KESH_USES_QPA)
if(usesPlatformAbstraction AND QT_MAJOR_VERSION EQUAL 5)
    string(REPLACE "." "-" qtAbi ${Qt5Gui_VERSION})
    set(plugin_depends "qtbase-abi-${qtAbi}")
elseif(usesPlatformAbstraction)
    set(plugin_depends "qt6-base-abi (= ${Qt6Gui_VERSION})")
else()
    set(plugin_depends "")
endif()

set(development_name kesh-account-view-${packageSuffix}-dev)
set(development_common kesh-account-view-dev)
set(development_section libdevel)
set(development_summary "Orbel player account view plug-in - development files (Qt ${QT_MAJOR_VERSION})")
set(development_description
    "The headers and the CMake package (find_package(KeshAccountView CONFIG)) that
a player host or an account-services plug-in builds against: the plug-in
framework, the account-services contract, the plug-in's interfaces and
interface ids, and its exception.")
if(QT_MAJOR_VERSION EQUAL 5)
    set(development_depends "qtbase5-dev (>= ${KESH_QT_VERSION}), libboost-dev (>= ${KESH_BOOST_VERSION})")
else()
    set(development_depends "qt6-base-dev (>= ${KESH_QT_VERSION}), libboost-dev (>= ${KESH_BOOST_VERSION})")
endif()

set(demo_name kesh-account-view-${packageSuffix}-demo)
set(demo_common kesh-account-view-demo)
set(demo_section video)
set(demo_summary "Orbel player account view plug-in - demo player (Qt ${QT_MAJOR_VERSION})")
set(demo_description
    "A stand-in for the Orbel player that hosts the account view plug-in:
demo-player, with stand-ins for the player's account-services plug-in
(accounts in a local file) and for its utility library. It walks every account
flow in a window or, with --tour, on the offscreen platform.")
set(demo_depends "${plugin_name} (= ${PROJECT_VERSION})")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Orbel")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${packages})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Orbel Player Team <player-team@orbel.example>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://${ORBEL_WEB_HOST}/")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The plug-in links the player's utility library, which the player brings; in this build it is the stand-in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/lib)
set(docs ${PROJECT_BINARY_DIR}/packaging)
foreach(package IN LISTS packages)
    string(TOUPPER ${package} component)
    set(name ${${package}_name})
    set(CPACK_DEBIAN_${component}_PACKAGE_NAME ${name})
    set(CPACK_DEBIAN_${component}_PACKAGE_SECTION ${${package}_section})
    set(CPACK_DEBIAN_${component}_DESCRIPTION "${${package}_summary}\n${${package}_description}")
    set(CPACK_DEBIAN_${component}_PACKAGE_DEPENDS "${${package}_depends}")
    set(CPACK_DEBIAN_${component}_PACKAGE_PROVIDES ${${package}_common})
    set(CPACK_DEBIAN_${component}_PACKAGE_CONFLICTS ${${package}_common})
    set(CPACK_DEBIAN_${component}_PACKAGE_REPLACES ${${package}_common})
    # Every Debian package carries its copyright and its changelog in its own documentation folder.
    configure_file(packaging/changelog.in ${docs}/${name}/changelog @ONLY)
    execute_process(COMMAND ${GZIP_EXECUTABLE} -9nc ${docs}/${name}/changelog
        OUTPUT_FILE ${docs}/${name}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
    install(FILES packaging/copyright ${docs}/${name}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${name} COMPONENT ${package})
endforeach()
# The player team and the account-services team build against the development package: it brings the guide
# and the examples the guide walks through.
install(FILES docs/integration-guide.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${development_name}
    COMPONENT development)
install(DIRECTORY examples DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${development_name}
    COMPONENT development)
include(CPack)

# cmake --build <build> --target packages: the Debian packages into <build>/packages, after what they hold.
add_custom_target(packages
    COMMAND ${CMAKE_CPACK_COMMAND} --config ${PROJECT_BINARY_DIR}/CPackConfig.cmake
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    COMMENT "Building the Debian packages into ${CPACK_PACKAGE_DIRECTORY}"
    VERBATIM)
add_dependencies(packages
    KeshAccountViewPlugin pseudo-translation TrovaServicesPlugin TrovaServicesContract KeshLibrary demo-player)
