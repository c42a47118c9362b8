# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package of the game: `cpack` in the build folder (what
# scripts/empaquetar.sh runs) writes ruletra_<version>_amd64.deb.

# The binaries go in as built: the package build strips them while linking
# (cmake/debian.cmake), and nothing rewrites them afterwards.
install(TARGETS ruletra ruletra-comprobar ruletra-importar RUNTIME DESTINATION ${RULETRA_DIR_PROGRAMA})
install(TARGETS ruletra-sonido LIBRARY DESTINATION ${RULETRA_DIR_MODULOS})
install(DIRECTORY datos/preguntas datos/sonidos DESTINATION ${RULETRA_DIR_DATOS})
install(FILES datos/Ruletra.ini DESTINATION ${RULETRA_DIR_DATOS})
install(FILES paquete/ruletra.desktop DESTINATION share/applications)

# Every date in the package is the source's: SOURCE_DATE_EPOCH when given,
# otherwise the last commit's, so that one commit always makes the same
# package, byte for byte.
set(RULETRA_EPOCA "$ENV{SOURCE_DATE_EPOCH}")
if(RULETRA_EPOCA STREQUAL "")
  execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE RULETRA_EPOCA OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT RULETRA_EPOCA MATCHES "^[0-9]+$")
  # Neither given nor a git checkout: today.
  string(TIMESTAMP RULETRA_EPOCA "%s" UTC)
endif()
set(ENV{SOURCE_DATE_EPOCH} ${RULETRA_EPOCA})
string(TIMESTAMP RULETRA_FECHA "%Y-%m-%d" UTC)
string(TIMESTAMP RULETRA_FECHA_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)

set(RULETRA_GENERADOS ${CMAKE_BINARY_DIR}/paquete-generado)
set(RULETRA_GZ)
# Compressed as Debian keeps them, with no name or time in the gzip header.
function(ruletra_gzip origen destino)
  add_custom_command(OUTPUT ${destino}
    COMMAND gzip -9 -n -c ${origen} > ${destino}
    DEPENDS ${origen} VERBATIM)
  set(RULETRA_GZ ${RULETRA_GZ} ${destino} PARENT_SCOPE)
endfunction()

# Man pages in section 6, with the version and the date in their header.
foreach(pagina ruletra ruletra-comprobar ruletra-importar)
  configure_file(paquete/${pagina}.6 ${RULETRA_GENERADOS}/${pagina}.6 @ONLY)
  ruletra_gzip(${RULETRA_GENERADOS}/${pagina}.6 ${RULETRA_GENERADOS}/${pagina}.6.gz)
  install(FILES ${RULETRA_GENERADOS}/${pagina}.6.gz DESTINATION share/man/man6)
endforeach()

# The machine-readable copyright file, the licence texts that Debian does
# not ship in common-licenses inside it; and the changelog.
file(READ datos/LICENCIA-CC-BY-SA-4.0.txt RULETRA_CC_BY_SA)
string(REGEX REPLACE "\n+$" "" RULETRA_CC_BY_SA "${RULETRA_CC_BY_SA}")
string(REGEX REPLACE "\n\n" "\n.\n" RULETRA_CC_BY_SA "${RULETRA_CC_BY_SA}")
string(REGEX REPLACE "\n\n" "\n.\n" RULETRA_CC_BY_SA "${RULETRA_CC_BY_SA}")
string(REGEX REPLACE "\n" "\n " RULETRA_CC_BY_SA " ${RULETRA_CC_BY_SA}")
configure_file(paquete/copyright.in ${RULETRA_GENERADOS}/copyright @ONLY)
configure_file(paquete/changelog.in ${RULETRA_GENERADOS}/changelog @ONLY)
ruletra_gzip(${RULETRA_GENERADOS}/changelog ${RULETRA_GENERADOS}/changelog.gz)
install(FILES ${RULETRA_GENERADOS}/copyright ${RULETRA_GENERADOS}/changelog.gz
        DESTINATION share/doc/ruletra)

# What software centres read: the AppStream data, and the icon in the sizes
# a desktop looks for, drawn from the one SVG.
set(RULETRA_ID_APPSTREAM invalid.ruletra.Ruletra)
configure_file(paquete/ruletra.metainfo.xml.in
  ${RULETRA_GENERADOS}/${RULETRA_ID_APPSTREAM}.metainfo.xml @ONLY)
install(FILES ${RULETRA_GENERADOS}/${RULETRA_ID_APPSTREAM}.metainfo.xml DESTINATION share/metainfo)
set(RULETRA_ICONO ${CMAKE_SOURCE_DIR}/paquete/icono/ruletra.svg)
install(FILES ${RULETRA_ICONO} DESTINATION share/icons/hicolor/scalable/apps)
# rsvg-convert (librsvg2-bin) is installed for the package and the tests
# (scripts/instalar.sh paquete); a build only to play goes without the PNGs.
find_program(RULETRA_RSVG rsvg-convert)
set(RULETRA_LADOS 16 22 24 32 48 64 128 256)
if(NOT RULETRA_RSVG)
  if(RULETRA_DEBIAN)
    message(FATAL_ERROR "The package needs rsvg-convert: bash scripts/instalar.sh paquete")
  endif()
  set(RULETRA_LADOS)
endif()
set(RULETRA_PNG)
foreach(lado IN LISTS RULETRA_LADOS)
  set(png ${RULETRA_GENERADOS}/iconos/${lado}/ruletra.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${RULETRA_GENERADOS}/iconos/${lado}
    COMMAND ${RULETRA_RSVG} -w ${lado} -h ${lado} -o ${png} ${RULETRA_ICONO}
    DEPENDS ${RULETRA_ICONO} VERBATIM)
  list(APPEND RULETRA_PNG ${png})
  install(FILES ${png} DESTINATION share/icons/hicolor/${lado}x${lado}/apps)
endforeach()
add_custom_target(ruletra_paquete_ficheros ALL DEPENDS ${RULETRA_GZ} ${RULETRA_PNG})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ruletra)
set(CPACK_PACKAGE_VERSION ${RULETRA_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES OFF)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/paquete)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# No real address exists yet: .invalid is the name reserved for that.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Equipo de Ruletra <ruletra@ruletra.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "board trivia game in Spanish for screen reader users")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Ruletra is a board trivia game in Spanish for one to six players who
share one computer, made for players who cannot see the screen. Everything
is played from the keyboard; every event of the game is written as a
sentence that the screen reader (Orca) speaks aloud, and short sounds
accompany the die, a wedge won and the game won.
.
It comes with six question packs, one per category, the pack checker
ruletra-comprobar, and ruletra-importar, which makes packs from spreadsheets
(CSV) and from Moodle questions (GIFT, Aiken). Each player's settings, saved
games and own packs are kept in ~/.local/share/ruletra.")
# The libraries the binaries need, as dpkg-shlibdeps finds them (Qt 6
# Widgets and Multimedia, the C++ runtime); besides them, Qt's platform
# plugins to open a window at all, and Qt's Spanish for its own buttons.
# A blind player on a minimal install needs the screen reader as well.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "orca")
# cpack runs later, on its own: it is given the same date.
set(RULETRA_CPACK_FECHA ${CMAKE_BINARY_DIR}/cpack-fecha.cmake)
file(WRITE ${RULETRA_CPACK_FECHA}
  "if(\"\$ENV{SOURCE_DATE_EPOCH}\" STREQUAL \"\")\n  set(ENV{SOURCE_DATE_EPOCH} ${RULETRA_EPOCA})\nendif()\n")
set(CPACK_PROJECT_CONFIG_FILE ${RULETRA_CPACK_FECHA})
include(CPack)
