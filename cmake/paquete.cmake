# The Debian package of the game: `cpack` in the build folder (what
# scripts/empaquetar.sh runs) writes ruletra_<version>_amd64.deb.

install(TARGETS ruletra ruletra-comprobar ruletra-importar RUNTIME DESTINATION ${RULETRA_DIR_PROGRAMA})
install(TARGETS ruletra-sonido LIBRARY DESTINATION ${RULETRA_DIR_MODULOS})
install(DIRECTORY datos/preguntas datos/sonidos DESTINATION ${RULETRA_DIR_DATOS})
install(FILES datos/Ruletra.ini DESTINATION ${RULETRA_DIR_DATOS})
install(FILES paquete/ruletra.desktop DESTINATION share/applications)

# Man pages in section 6, compressed as Debian keeps them.
set(RULETRA_MAN ${CMAKE_BINARY_DIR}/man)
set(RULETRA_MAN_GZ)
foreach(pagina ruletra ruletra-comprobar ruletra-importar)
  configure_file(paquete/${pagina}.6 ${RULETRA_MAN}/${pagina}.6 @ONLY)
  add_custom_command(OUTPUT ${RULETRA_MAN}/${pagina}.6.gz
    COMMAND gzip -9 -n -c ${RULETRA_MAN}/${pagina}.6 > ${RULETRA_MAN}/${pagina}.6.gz
    DEPENDS ${RULETRA_MAN}/${pagina}.6 VERBATIM)
  list(APPEND RULETRA_MAN_GZ ${RULETRA_MAN}/${pagina}.6.gz)
endforeach()
add_custom_target(ruletra_man ALL DEPENDS ${RULETRA_MAN_GZ})
install(FILES ${RULETRA_MAN_GZ} DESTINATION share/man/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ruletra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/paquete)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Ruletra <ruletra@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "juego de preguntas de tablero para jugar con lector de pantalla")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Un juego de preguntas de tablero, en español, para uno a seis jugadores que
comparten un ordenador, pensado para quien no ve la pantalla. Todo se juega
con el teclado; cada suceso de la partida se escribe como una frase que el
lector de pantalla (Orca) lee en voz alta.
.
Trae seis paquetes de preguntas, uno por categoría, el comprobador de
paquetes ruletra-comprobar y ruletra-importar, que hace paquetes de hojas de
cálculo (CSV) y de preguntas de Moodle (GIFT, Aiken). Los ajustes, las partidas y los paquetes propios
de cada jugador se guardan en ~/.local/share/ruletra.")
# The libraries the binaries need, as dpkg-shlibdeps finds them (Qt 6
# Widgets and Multimedia, the C++ runtime); besides them, Qt's platform
# plugins to open a window at all, and Qt's Spanish for its own buttons.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
include(CPack)
