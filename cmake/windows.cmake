# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build (cmake/mingw-w64.cmake): what runs a Windows program of
# this build here. Every run under wine, test discovery included, goes
# through wine.sh, in a wine prefix of the build's own.
set(RULETRA_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
find_program(RULETRA_WINE wine REQUIRED)
find_program(RULETRA_WINEBOOT wineboot REQUIRED)
find_program(RULETRA_WINESERVER wineserver REQUIRED)
find_program(RULETRA_FLOCK flock REQUIRED)
configure_file(${CMAKE_SOURCE_DIR}/cmake/wine.sh.in ${CMAKE_BINARY_DIR}/wine.sh
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                   WORLD_READ WORLD_EXECUTE @ONLY)
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine.sh)
endif()

# The prefix is made once, while building, before any test runs: parallel
# tests never race to make it.
add_custom_command(OUTPUT ${RULETRA_WINEPREFIX}/system.reg
  COMMAND ${CMAKE_BINARY_DIR}/wine.sh --preparar
  COMMENT "Preparando el prefijo de wine")
add_custom_target(wine_prefijo ALL DEPENDS ${RULETRA_WINEPREFIX}/system.reg)
