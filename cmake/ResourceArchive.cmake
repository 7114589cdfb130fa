# The game's resources as one zip archive, as a phone packs its assets:
# build/game.zip, entries named as under Resources/ ("Level/Level_1.json").
# `vorod --resources build/game.zip` plays the game from it. The entries'
# times are fixed so the same resources give the same archive.
file(GLOB_RECURSE VOROD_RESOURCE_FILES CONFIGURE_DEPENDS LIST_DIRECTORIES false
     RELATIVE ${CMAKE_SOURCE_DIR}/Resources ${CMAKE_SOURCE_DIR}/Resources/*)
list(SORT VOROD_RESOURCE_FILES)
set(VOROD_RESOURCE_LIST ${CMAKE_BINARY_DIR}/game.zip.files)
list(JOIN VOROD_RESOURCE_FILES "\n" VOROD_RESOURCE_LINES)
file(CONFIGURE OUTPUT ${VOROD_RESOURCE_LIST} CONTENT "${VOROD_RESOURCE_LINES}\n")
set(VOROD_RESOURCE_DEPENDS ${VOROD_RESOURCE_FILES})
list(TRANSFORM VOROD_RESOURCE_DEPENDS PREPEND ${CMAKE_SOURCE_DIR}/Resources/)
set(VOROD_RESOURCE_ARCHIVE ${CMAKE_BINARY_DIR}/game.zip)
add_custom_command(
  OUTPUT ${VOROD_RESOURCE_ARCHIVE}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${VOROD_RESOURCE_ARCHIVE}.part
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_SOURCE_DIR}/Resources
          ${CMAKE_COMMAND} -E tar cf ${VOROD_RESOURCE_ARCHIVE}.part --format=zip "--mtime=2024-01-01 00:00:00 UTC"
          --files-from=${VOROD_RESOURCE_LIST}
  COMMAND ${CMAKE_COMMAND} -E rename ${VOROD_RESOURCE_ARCHIVE}.part ${VOROD_RESOURCE_ARCHIVE}
  DEPENDS ${VOROD_RESOURCE_DEPENDS} ${VOROD_RESOURCE_LIST}
  COMMENT "Packing the resources into game.zip"
  VERBATIM)
add_custom_target(game_archive ALL DEPENDS ${VOROD_RESOURCE_ARCHIVE})
