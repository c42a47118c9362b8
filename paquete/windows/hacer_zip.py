#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the zip a Windows player unpacks and runs: one folder, Ruletra/,
with the programs stripped of their debugging data, the question packs, the
sounds, the shipped settings file, LEEME.txt and the licences (COPYING.txt,
the GPL; LICENCIA-CC-BY-SA-4.0.txt, that of the packs and sounds). The texts
are kept in the repository in UTF-8 with LF line ends and written into the
zip as Windows keeps text, in Windows-1252 with CR LF, like the game's own
files.

    hacer_zip.py --salida ZIP --strip STRIP --datos DATOS --leeme LEEME --copying COPYING \
        PROGRAMA.exe...

Run by the build (cmake/zip-windows.cmake); scripts/empaquetar-windows.sh
is the one command that makes it.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

CARPETA = "Ruletra"


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--salida", required=True)
    p.add_argument("--strip", required=True)
    p.add_argument("--datos", required=True, help="datos/ del repositorio")
    p.add_argument("--leeme", required=True)
    p.add_argument("--copying", required=True, help="COPYING del repositorio")
    p.add_argument("programas", nargs="+")
    a = p.parse_args()

    entradas = []  # (name in the zip, bytes)
    with tempfile.TemporaryDirectory() as tmp:
        for programa in a.programas:
            copia = os.path.join(tmp, os.path.basename(programa))
            shutil.copyfile(programa, copia)
            subprocess.run([a.strip, "--strip-debug", copia], check=True)
            with open(copia, "rb") as f:
                entradas.append((os.path.basename(programa), f.read()))
    for carpeta in ("preguntas", "sonidos"):
        origen = os.path.join(a.datos, carpeta)
        for nombre in sorted(os.listdir(origen)):
            with open(os.path.join(origen, nombre), "rb") as f:
                entradas.append((carpeta + "/" + nombre, f.read()))
    with open(os.path.join(a.datos, "Ruletra.ini"), "rb") as f:
        entradas.append(("Ruletra.ini", f.read()))
    for nombre, origen in (("LEEME.txt", a.leeme), ("COPYING.txt", a.copying),
                           ("LICENCIA-CC-BY-SA-4.0.txt",
                            os.path.join(a.datos, "LICENCIA-CC-BY-SA-4.0.txt"))):
        with open(origen, encoding="utf-8") as f:
            entradas.append((nombre, f.read().replace("\n", "\r\n").encode("cp1252")))

    temporal = a.salida + ".tmp"
    with zipfile.ZipFile(temporal, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for nombre, datos in entradas:
            info = zipfile.ZipInfo(CARPETA + "/" + nombre, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, datos)
    os.replace(temporal, a.salida)
    return 0


if __name__ == "__main__":
    sys.exit(main())
