#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The zip a Windows player unpacks: what it holds and that no DLL is missing.

Checks that build-windows/ruletra-windows.zip holds one folder, Ruletra/,
with exactly the two programs, the shipped question packs, sounds and
settings file (byte for byte as in datos/), LEEME.txt and the licences
(the repository's texts, in Windows-1252 with CR LF only); that the programs are 64-bit Windows programs stripped of
their debugging data, the game a windowed one and the checker a console
one; and that every DLL they import is one that every Windows 10 and 11
has: the C++ runtime is linked in, so nothing needs to go beside them.
UIAutomationCore.dll is not imported either: the game looks it up at run
time and does without it.

    /usr/bin/python3 zip_windows.py --zip build-windows/ruletra-windows.zip \\
        --objdump x86_64-w64-mingw32-objdump --datos datos
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import zipfile

CARPETA = "Ruletra/"
# Windows' own DLLs, those of every Windows 10 and 11 (lower case).
SISTEMA = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "comdlg32.dll",
           "winmm.dll", "shell32.dll", "ole32.dll", "oleaut32.dll", "oleacc.dll",
           "advapi32.dll", "msvcrt.dll", "ucrtbase.dll", "shlwapi.dll", "uxtheme.dll",
           "imm32.dll", "version.dll", "ws2_32.dll", "bcrypt.dll", "dwmapi.dll"}
# The Universal CRT's API sets, api-ms-win-crt-*.dll and the like.
CONJUNTO_API = re.compile(r"^api-ms-win-[a-z0-9-]+\.dll$")
SUBSISTEMA = {"ruletra.exe": "Windows GUI", "ruletra-comprobar.exe": "Windows CUI",
              "ruletra-importar.exe": "Windows CUI"}


class Fallo(Exception):
    pass


def esperados(datos):
    nombres = {CARPETA + "ruletra.exe", CARPETA + "ruletra-comprobar.exe",
               CARPETA + "ruletra-importar.exe",
               CARPETA + "Ruletra.ini", CARPETA + "LEEME.txt", CARPETA + "COPYING.txt",
               CARPETA + "LICENCIA-CC-BY-SA-4.0.txt"}
    for carpeta in ("preguntas", "sonidos"):
        for n in os.listdir(os.path.join(datos, carpeta)):
            nombres.add(CARPETA + carpeta + "/" + n)
    return nombres


def comprobar_programa(objdump, ruta):
    nombre = os.path.basename(ruta)
    r = subprocess.run([objdump, "-p", "-h", ruta], capture_output=True, timeout=120)
    if r.returncode != 0:
        raise Fallo("%s -p %s falló:\n%s" % (objdump, nombre, r.stderr.decode(errors="replace")))
    salida = r.stdout.decode(errors="replace")
    if "file format pei-x86-64" not in salida:
        raise Fallo("%s no es un programa de Windows de 64 bits" % nombre)
    subsistema = re.search(r"^Subsystem\s+\S+\s+\((.*)\)", salida, re.M)
    if not subsistema or subsistema.group(1) != SUBSISTEMA[nombre]:
        raise Fallo("%s: subsistema %r, debía ser %r" % (
            nombre, subsistema.group(1) if subsistema else None, SUBSISTEMA[nombre]))
    if re.search(r"^\s*\d+\s+\.debug_", salida, re.M):
        raise Fallo("%s lleva su información de depuración" % nombre)
    importadas = re.findall(r"^\s*DLL Name: (\S+)", salida, re.M)
    if not importadas:
        raise Fallo("%s: objdump no listó ninguna DLL importada" % nombre)
    for dll in importadas:
        d = dll.lower()
        if d == "uiautomationcore.dll":
            raise Fallo("%s importa UIAutomationCore.dll: debe buscarla al arrancar "
                        "(LoadLibraryW) y seguir sin ella" % nombre)
        if d not in SISTEMA and not CONJUNTO_API.match(d):
            raise Fallo("%s importa %s, que no es de Windows: faltaría junto al programa "
                        "(todas: %s)" % (nombre, dll, ", ".join(importadas)))
    print("ok  %s (%s) solo importa DLL de Windows: %s"
          % (nombre, SUBSISTEMA[nombre], ", ".join(importadas)))


def comprobar(args):
    with zipfile.ZipFile(args.zip) as z:
        nombres = {n for n in z.namelist() if not n.endswith("/")}
        debe = esperados(args.datos)
        if nombres != debe:
            raise Fallo("el zip no tiene lo que debe\nsobra: %s\nfalta: %s"
                        % (sorted(nombres - debe), sorted(debe - nombres)))
        for n in sorted(debe):
            relativo = n[len(CARPETA):]
            if relativo.startswith(("preguntas/", "sonidos/")) or relativo == "Ruletra.ini":
                with open(os.path.join(args.datos, relativo), "rb") as f:
                    if z.read(n) != f.read():
                        raise Fallo("%s no es el de datos/" % n)
        print("ok  el zip tiene la carpeta Ruletra con los dos programas, %d ficheros de datos "
              "como en datos/, LEEME.txt y las licencias" % (len(debe) - 5))
        for nombre, origen in (("COPYING.txt", os.path.join(args.datos, "..", "COPYING")),
                               ("LICENCIA-CC-BY-SA-4.0.txt",
                                os.path.join(args.datos, "LICENCIA-CC-BY-SA-4.0.txt"))):
            with open(origen, encoding="utf-8") as f:
                if z.read(CARPETA + nombre) != f.read().replace("\n", "\r\n").encode("cp1252"):
                    raise Fallo("%s no es el texto del repositorio en Windows-1252 con CR LF"
                                % nombre)

        leeme = z.read(CARPETA + "LEEME.txt")
        try:
            texto = leeme.decode("cp1252")
        except UnicodeDecodeError as e:
            raise Fallo("LEEME.txt no es Windows-1252: %s" % e)
        if re.search(r"\r(?!\n)|(?<!\r)\n", texto) or not texto.endswith("\r\n"):
            raise Fallo("LEEME.txt tiene saltos de línea que no son CR LF")
        if "ruletra.exe" not in texto:
            raise Fallo("LEEME.txt no dice qué abrir")
        print("ok  LEEME.txt en Windows-1252 con CR LF")

        with tempfile.TemporaryDirectory() as tmp:
            for programa in SUBSISTEMA:
                ruta = z.extract(CARPETA + programa, tmp)
                comprobar_programa(args.objdump, ruta)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--zip", required=True)
    p.add_argument("--objdump", required=True)
    p.add_argument("--datos", required=True, help="datos/ del repositorio")
    args = p.parse_args()
    try:
        comprobar(args)
    except (Fallo, zipfile.BadZipFile, OSError) as e:
        print("FALLO: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
