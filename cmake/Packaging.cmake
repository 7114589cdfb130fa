# Installing the game and packing it for Debian.
#
#   cmake --install build --prefix DIR    bin/vorod, lib/libvorod.so, share/vorod (the resources),
#                                         the desktop entry, icons and AppStream metadata
#   (cd build && cpack -G DEB)            vorod_<version>_<arch>.deb
include(GNUInstallDirs)

set(VOROD_APP_ID "com.trovalink.vorod")

# The installed binary finds its library relative to itself, so any prefix works.
file(RELATIVE_PATH VOROD_BIN_TO_LIB "/${CMAKE_INSTALL_BINDIR}" "/${CMAKE_INSTALL_LIBDIR}")
set_target_properties(vorod_host PROPERTIES INSTALL_RPATH "$ORIGIN/${VOROD_BIN_TO_LIB}")

install(TARGETS vorod_host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS vorod LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
# ResourceLocator looks for ../share/vorod from the binary's folder.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/Resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vorod)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/Resources/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${VOROD_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${VOROD_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${VOROD_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${VOROD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME vorod)
set(CPACK_PACKAGE_VENDOR "Vorod developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Level-based bubble shooter")
set(CPACK_PACKAGE_DESCRIPTION
    "Aim a coloured bubble at the field hanging from the top: three or more of a kind that touch pop, and what loses its hold falls into scoring jars. Each level has a goal, a limited number of shots and three stars to earn.")
# A stand-in address until the game has a public one: set it when packing a release.
set(VOROD_PACKAGE_CONTACT "Vorod developers <vorod@example.org>" CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGE_CONTACT "${VOROD_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY vorod)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps names the runtime packages of the libraries we linked
# against (libsdl2-2.0-0, libbox2d2, libtinyxml2-9, ...) with their versions.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
