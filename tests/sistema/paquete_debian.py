#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Debian package as Debian would take it, built as scripts/empaquetar.sh
builds it (the paquete preset) from this source tree.

It is built twice, in two scratch folders, and the two .deb files must be
the same byte for byte. lintian --pedantic must find no error, no warning
and no pedantic or info tag but the Spanish words it takes for English
misspellings; the hardening flags and the stripping are among what it
checks. The licences, the version, the menu entry and the AppStream data
are checked as for the package of the test build (paquete_instalado.py), and
the sound module must be in the package as the build made it. A version
given at build time reaches --version and the man page; one with
characters a package version may not have is refused.

    /usr/bin/python3 paquete_debian.py --fuente . --version 0.1
"""

import argparse
import glob
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import paquete_instalado as pi  # noqa: E402

from orca_check import Fallo  # noqa: E402

# lintian's tags allowed: Spanish words it does not know.
ETIQUETAS_PERMITIDAS = {"spelling-error-in-binary", "typo-in-manual-page"}
PROCESOS = "6"


def compilar(fuente, carpeta, *opciones, objetivos=()):
    pi.ejecutar(["cmake", "--preset", "paquete", "-B", carpeta] + list(opciones), cwd=fuente)
    orden = ["cmake", "--build", carpeta, "-j", PROCESOS]
    for objetivo in objetivos:
        orden += ["--target", objetivo]
    pi.ejecutar(orden, cwd=fuente)


def empaquetar(fuente, carpeta):
    compilar(fuente, carpeta)
    salida = os.path.join(carpeta, "cpack")
    pi.ejecutar(["cpack", "--config", os.path.join(carpeta, "CPackConfig.cmake"), "-G", "DEB",
                 "-B", salida])
    debs = glob.glob(os.path.join(salida, "*.deb"))
    if len(debs) != 1:
        raise Fallo("cpack no dejó un paquete: %s" % debs)
    return debs[0]


def diferencias_de_paquetes(uno, otro, base):
    """What differs between two packages, file by file."""
    fotos = []
    for i, deb in enumerate((uno, otro)):
        raiz = os.path.join(base, "comparar-%d" % i)
        pi.ejecutar(["dpkg-deb", "-R", deb, raiz])
        fotos.append(pi.foto(raiz))
    cambios = pi.diferencias(*fotos)
    listados = [pi.ejecutar(["dpkg-deb", "-c", d]) for d in (uno, otro)]
    if listados[0] != listados[1]:
        cambios.append("la lista del contenido (fechas, dueños, orden)")
    return cambios or ["ningún fichero: la envoltura del .deb"]


def comprobar_lintian(deb):
    r = subprocess.run(["lintian", "--pedantic", "--display-info", "--display-experimental", deb],
                       capture_output=True, timeout=600)
    salida = r.stdout.decode(errors="replace")
    malas = []
    for linea in salida.splitlines():
        partes = linea.split()
        if len(partes) >= 3 and partes[0] in ("E:", "W:", "I:", "P:", "X:", "O:"):
            if partes[0] != "I:" or partes[2] not in ETIQUETAS_PERMITIDAS:
                malas.append(linea)
    if malas or r.returncode not in (0, 1):
        raise Fallo("lintian dice:\n%s\n%s" % ("\n".join(malas), r.stderr.decode(errors="replace")))


def principal():
    p = argparse.ArgumentParser()
    p.add_argument("--fuente", required=True)
    p.add_argument("--version", required=True, help="la versión del proyecto")
    p.add_argument("--conservar", action="store_true")
    a = p.parse_args()
    fuente = os.path.abspath(a.fuente)
    for herramienta in ("cmake", "cpack", "dpkg-deb", "lintian", "rsvg-convert",
                        "desktop-file-validate", "appstreamcli"):
        if shutil.which(herramienta) is None:
            raise Fallo("falta %s (lo instala `bash scripts/instalar.sh pruebas`)" % herramienta)

    base = tempfile.mkdtemp(prefix="ruletra-debian-")
    try:
        # Two folders with names of different lengths: where it was built
        # must leave no trace.
        primera = os.path.join(base, "primera")
        deb = empaquetar(fuente, primera)
        otro = empaquetar(fuente, os.path.join(base, "la-segunda-compilacion"))
        with open(deb, "rb") as f, open(otro, "rb") as g:
            if f.read() != g.read():
                raise Fallo("dos compilaciones dan paquetes distintos: %s"
                            % ", ".join(diferencias_de_paquetes(deb, otro, base)))
        comprobar_lintian(deb)

        pi.comprobar_paquete(deb, a.version)
        raiz = os.path.join(base, "raiz")
        pi.ejecutar(["dpkg", "-x", deb, raiz])
        pi.comprobar_contenido(raiz)
        pi.comprobar_licencias(raiz, fuente)
        pi.comprobar_version(raiz, a.version)
        pi.comprobar_validadores(raiz)
        with open(os.path.join(raiz, "usr/lib/games/ruletra/libruletra-sonido.so"), "rb") as f, \
                open(os.path.join(primera, "ruletra/libruletra-sonido.so"), "rb") as g:
            if f.read() != g.read():
                raise Fallo("el módulo de sonido del paquete no es el que hizo la compilación")

        # A version given at build time, and one that could not name a package.
        otra = "9.8.7+prueba"
        carpeta = os.path.join(base, "version")
        compilar(fuente, carpeta, "-DRULETRA_VERSION=" + otra,
                 objetivos=("ruletra-comprobar", "ruletra_paquete_ficheros"))
        dice = pi.ejecutar([os.path.join(carpeta, "ruletra/ruletra-comprobar"), "--version"])
        with open(os.path.join(carpeta, "paquete-generado/ruletra.6"), encoding="utf-8") as f:
            cabecera = [l for l in f if l.startswith(".TH ")][0]
        with open(os.path.join(carpeta, "CPackConfig.cmake"), encoding="utf-8") as f:
            cpack = f.read()
        if dice != "ruletra-comprobar %s\n" % otra or '"Ruletra %s"' % otra not in cabecera or \
                'set(CPACK_PACKAGE_VERSION "%s")' % otra not in cpack:
            raise Fallo("la versión %s no llegó a todas partes: %r, %r" % (otra, dice, cabecera))
        for mala in ("1.0-1", "1.0;rm", "v1"):
            r = subprocess.run(["cmake", "--preset", "paquete", "-B", os.path.join(base, "mala"),
                                "-DRULETRA_VERSION=" + mala], cwd=fuente, capture_output=True,
                               timeout=120)
            if r.returncode == 0:
                raise Fallo("se aceptó la versión %r" % mala)
        print("bien: el mismo paquete dos veces, lintian sin nada que decir")
    finally:
        if a.conservar:
            print("carpeta conservada: %s" % base)
        else:
            shutil.rmtree(base, ignore_errors=True)


if __name__ == "__main__":
    try:
        principal()
    except Fallo as e:
        print("FALLO: %s" % e, file=sys.stderr)
        sys.exit(1)
