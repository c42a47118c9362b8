# SPDX-License-Identifier: GPL-3.0-or-later
# Brings the program folder's data up to the repository's without losing
# what the player changed there:
#   cmake -DORIGEN=datos -DDESTINO=build/ruletra -DREGISTRO=FILE -DCARPETAS="preguntas;sonidos"
#         [-DFICHEROS="COPYING;..."] -P copiar_datos.cmake
# REGISTRO keeps the SHA-256 of every file as it was last copied. A file is
# copied when it is missing, or when it is still what was copied last and
# the repository's has changed; a file the player changed (or one that was
# there before any copy was recorded) is kept, and that is said while the
# repository's differs from what was copied.
set(registro_nuevo "")
set(copiados "")
if(EXISTS "${REGISTRO}")
  file(STRINGS "${REGISTRO}" lineas)
  foreach(linea IN LISTS lineas)
    if(linea MATCHES "^([0-9a-f]+) (.+)$")
      string(SHA1 clave "${CMAKE_MATCH_2}")
      set("copiado_${clave}" "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endif()

set(relativos "")
foreach(carpeta IN LISTS CARPETAS)
  file(MAKE_DIRECTORY "${DESTINO}/${carpeta}")
  file(GLOB nombres RELATIVE "${ORIGEN}" LIST_DIRECTORIES false "${ORIGEN}/${carpeta}/*")
  list(APPEND relativos ${nombres})
endforeach()
foreach(fichero IN LISTS FICHEROS)
  get_filename_component(nombre "${fichero}" NAME)
  list(APPEND relativos "${nombre}")
  string(SHA1 clave "${nombre}")
  set("origen_${clave}" "${fichero}")
endforeach()
list(SORT relativos)

foreach(relativo IN LISTS relativos)
  string(SHA1 clave "${relativo}")
  if(DEFINED "origen_${clave}")
    set(origen "${origen_${clave}}")
  else()
    set(origen "${ORIGEN}/${relativo}")
  endif()
  set(destino "${DESTINO}/${relativo}")
  file(SHA256 "${origen}" nuevo)
  set(antes "${copiado_${clave}}")
  if(EXISTS "${destino}")
    file(SHA256 "${destino}" hay)
  else()
    set(hay "")
  endif()
  if(hay STREQUAL nuevo)
    set(guardar "${nuevo}")
  elseif(hay STREQUAL "" OR hay STREQUAL antes)
    file(COPY_FILE "${origen}" "${destino}")
    set(guardar "${nuevo}")
  else()
    # Said while the repository has another one than the player's.
    if(NOT nuevo STREQUAL antes)
      message("Se conserva ${destino}: es distinto del que copió la compilación. "
              "El del repositorio es ${origen}.")
    endif()
    set(guardar "${antes}")
  endif()
  if(NOT guardar STREQUAL "")
    string(APPEND registro_nuevo "${guardar} ${relativo}\n")
  endif()
endforeach()
file(WRITE "${REGISTRO}.tmp" "${registro_nuevo}")
file(RENAME "${REGISTRO}.tmp" "${REGISTRO}")
