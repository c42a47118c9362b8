# SPDX-License-Identifier: GPL-3.0-or-later
# Copies ORIGEN to DESTINO only when DESTINO does not exist yet.
if(EXISTS "${ORIGEN}" AND NOT EXISTS "${DESTINO}")
  file(COPY_FILE "${ORIGEN}" "${DESTINO}")
endif()
