# SPDX-License-Identifier: GPL-3.0-or-later
# Writes SALIDA, a source holding the SHA-256 of each file in MODULOS: the
# sound module as built and as the package installs it. The program loads
# no module whose bytes give another digest.
#   cmake -DMODULOS="a.so;b.so" -DSALIDA=huella_modulo.cpp -P huella.cmake
set(lista "")
foreach(modulo ${MODULOS})
  file(SHA256 ${modulo} huella)
  string(APPEND lista "    \"${huella}\",\n")
endforeach()
set(texto "// Written by cmake/huella.cmake at each build of the sound module.\n#include \"qt/huella_modulo.h\"\n\nnamespace ruletra {\n\nconst char* const kHuellasModuloSonido[] = {\n${lista}    nullptr};\n\n}  // namespace ruletra\n")
# Rewritten only when it changes, so the program is not relinked for nothing.
if(EXISTS ${SALIDA})
  file(READ ${SALIDA} antes)
  if(antes STREQUAL texto)
    return()
  endif()
endif()
file(WRITE ${SALIDA} "${texto}")
