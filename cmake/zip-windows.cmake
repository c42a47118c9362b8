# SPDX-License-Identifier: GPL-3.0-or-later
# The zip a Windows player unpacks and runs, made with every Windows build
# (scripts/empaquetar-windows.sh builds only it): build-windows/
# ruletra-windows.zip, one folder Ruletra/ with ruletra.exe,
# ruletra-comprobar.exe, ruletra-importar.exe, the question packs, the sounds,
# the shipped Ruletra.ini, LEEME.txt and the licences. The programs link their runtime statically
# (cmake/mingw-w64.cmake): no DLL goes beside them, and the test
# windows_zip checks that they import only Windows' own.
find_program(RULETRA_PYTHON3 python3 REQUIRED)
set(RULETRA_ZIP ${CMAKE_BINARY_DIR}/ruletra-windows.zip)
file(GLOB RULETRA_ZIP_DATOS CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/datos/preguntas/* ${CMAKE_SOURCE_DIR}/datos/sonidos/*)
add_custom_command(OUTPUT ${RULETRA_ZIP}
  COMMAND ${RULETRA_PYTHON3} ${CMAKE_SOURCE_DIR}/paquete/windows/hacer_zip.py
          --salida ${RULETRA_ZIP} --strip ${CMAKE_STRIP} --datos ${CMAKE_SOURCE_DIR}/datos
          --leeme ${CMAKE_SOURCE_DIR}/paquete/windows/LEEME.txt --copying ${CMAKE_SOURCE_DIR}/COPYING
          $<TARGET_FILE:ruletra> $<TARGET_FILE:ruletra-comprobar> $<TARGET_FILE:ruletra-importar>
  DEPENDS ruletra ruletra-comprobar ruletra-importar ${RULETRA_ZIP_DATOS} ${CMAKE_SOURCE_DIR}/datos/Ruletra.ini
          ${CMAKE_SOURCE_DIR}/paquete/windows/hacer_zip.py
          ${CMAKE_SOURCE_DIR}/paquete/windows/LEEME.txt ${CMAKE_SOURCE_DIR}/COPYING
          ${CMAKE_SOURCE_DIR}/datos/LICENCIA-CC-BY-SA-4.0.txt
  COMMENT "Haciendo ruletra-windows.zip"
  VERBATIM)
add_custom_target(ruletra_zip ALL DEPENDS ${RULETRA_ZIP})
