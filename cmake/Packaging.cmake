# Installing the game and packing it for Debian.
#
#   cmake --install build --prefix DIR    games/vorod, lib/games/vorod/libvorod.so, share/vorod (the
#                                         resources), the desktop entry, icons, AppStream
#                                         metadata, the manual page and share/doc/vorod
#   (cd build && cpack -G DEB)            vorod_<version>_<arch>.deb
include(GNUInstallDirs)

set(VOROD_APP_ID "com.trovalink.vorod")
set(VOROD_DEVELOPER "Vorod developers")
# Stand-in addresses until the game has public ones: set them when packing a release.
set(VOROD_PACKAGE_CONTACT "Vorod developers <vorod@example.org>" CACHE STRING "Maintainer of the Debian package")
set(VOROD_HOMEPAGE "https://vorod.example.org" CACHE STRING "The game's homepage, as the store listing names it")
set(VOROD_SCREENSHOTS_URL "${VOROD_HOMEPAGE}/screenshots" CACHE STRING
    "Where the store listing's pictures (packaging/screenshots) are published")

# Debian keeps games in games/ and a game's own libraries in lib/games/<game>/
# (which also spares the package ldconfig calls), where only the game finds
# them: the binary looks there through its rpath, relative to itself, so any
# prefix works.
set(VOROD_INSTALL_GAMESDIR "games" CACHE STRING "Folder of the vorod binary under the prefix")
set(VOROD_INSTALL_PRIVATELIBDIR "${CMAKE_INSTALL_LIBDIR}/games/vorod")
file(RELATIVE_PATH VOROD_BIN_TO_LIB "/${VOROD_INSTALL_GAMESDIR}" "/${VOROD_INSTALL_PRIVATELIBDIR}")
set_target_properties(vorod_host PROPERTIES INSTALL_RPATH "$ORIGIN/${VOROD_BIN_TO_LIB}")

install(TARGETS vorod_host RUNTIME DESTINATION ${VOROD_INSTALL_GAMESDIR})
install(TARGETS vorod LIBRARY DESTINATION ${VOROD_INSTALL_PRIVATELIBDIR})
# ResourceLocator looks for ../share/vorod from the binary's folder.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/Resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vorod)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/Resources/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The desktop entry and the AppStream metadata carry their texts in every
# shipped language, taken from the game's catalogue (Resources/lang).
add_executable(vorod_listing ${CMAKE_SOURCE_DIR}/tools/listing/main.cpp
                             ${CMAKE_SOURCE_DIR}/tools/listing/ListingTemplate.cpp)
target_link_libraries(vorod_listing PRIVATE vorod)
set(VOROD_LISTING_DIR ${CMAKE_BINARY_DIR}/packaging)
set(VOROD_DESKTOP_ENTRY ${VOROD_LISTING_DIR}/${VOROD_APP_ID}.desktop)
set(VOROD_METAINFO ${VOROD_LISTING_DIR}/${VOROD_APP_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${VOROD_APP_ID}.metainfo.xml.in
               ${VOROD_LISTING_DIR}/${VOROD_APP_ID}.metainfo.xml.template @ONLY)
file(GLOB VOROD_CATALOGUE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Resources/lang/*)
add_custom_command(
  OUTPUT ${VOROD_DESKTOP_ENTRY} ${VOROD_METAINFO}
  COMMAND vorod_listing ${CMAKE_SOURCE_DIR}/Resources ${CMAKE_SOURCE_DIR}/packaging/${VOROD_APP_ID}.desktop.in
          ${VOROD_DESKTOP_ENTRY} ${VOROD_LISTING_DIR}/${VOROD_APP_ID}.metainfo.xml.template ${VOROD_METAINFO}
  DEPENDS vorod_listing ${CMAKE_SOURCE_DIR}/packaging/${VOROD_APP_ID}.desktop.in
          ${VOROD_LISTING_DIR}/${VOROD_APP_ID}.metainfo.xml.template ${VOROD_CATALOGUE}
  COMMENT "Writing the desktop entry and the AppStream metadata in every language")
add_custom_target(vorod_store_listing ALL DEPENDS ${VOROD_DESKTOP_ENTRY} ${VOROD_METAINFO})
install(FILES ${VOROD_DESKTOP_ENTRY} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VOROD_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Documentation: the machine-readable copyright, the changelog and the
# manual page, compressed as Debian wants them (gzip -9, no time stamp).
find_program(VOROD_GZIP gzip)
function(vorod_install_gzipped source destination)
  get_filename_component(name ${source} NAME)
  if(VOROD_GZIP)
    execute_process(COMMAND ${VOROD_GZIP} -9nc ${source} OUTPUT_FILE ${VOROD_LISTING_DIR}/${name}.gz)
    install(FILES ${VOROD_LISTING_DIR}/${name}.gz DESTINATION ${destination})
  else()
    install(FILES ${source} DESTINATION ${destination})
  endif()
endfunction()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${VOROD_LISTING_DIR}/changelog @ONLY)
vorod_install_gzipped(${VOROD_LISTING_DIR}/changelog ${CMAKE_INSTALL_DOCDIR})
configure_file(${CMAKE_SOURCE_DIR}/packaging/vorod.6.in ${VOROD_LISTING_DIR}/vorod.6 @ONLY)
vorod_install_gzipped(${VOROD_LISTING_DIR}/vorod.6 ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_PACKAGE_NAME vorod)
set(CPACK_PACKAGE_VENDOR "${VOROD_DEVELOPER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Level-based bubble shooter")
# Lines of the extended description stay within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "Aim a coloured bubble at the field hanging from the top: three or more of a
kind that touch pop, and what loses its hold falls into scoring jars. Each
level has a goal, a limited number of shots and three stars to earn.")
set(CPACK_PACKAGE_CONTACT "${VOROD_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY vorod)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VOROD_HOMEPAGE}")
# dpkg-shlibdeps names the runtime packages of the libraries we linked
# against (libsdl2-2.0-0, libbox2d2, libtinyxml2-9, ...) with their versions.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A cross build (arm64) packs for the machine its binaries run on, not for
# the one that built them.
if(CMAKE_CROSSCOMPILING AND CMAKE_LIBRARY_ARCHITECTURE)
  execute_process(COMMAND dpkg-architecture -t${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
                  OUTPUT_VARIABLE VOROD_DEB_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(VOROD_DEB_ARCH)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${VOROD_DEB_ARCH})
  endif()
endif()
include(CPack)
