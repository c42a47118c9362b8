#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program with its sound module damaged inside: it says why it
does not load it and plays on without sound, and never crashes.

A copy of the program folder is made for each case; the module in it is
damaged so that its own ELF headers still look whole (a page of zeros at
its code, its .dynamic section zeroed, one byte changed), and the program
runs under the offscreen platform past the moment the module is loaded.
The intact module is loaded (the dynamic loader says it mapped it).

    /usr/bin/python3 modulo_danado.py --programa build/ruletra/ruletra
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

MODULO = "libruletra-sonido.so"
AVISO = b"ruletra: no se pudo cargar el m\xc3\xb3dulo de sonido, el juego sigue sin sonidos: "
# The module is loaded 150 ms after the welcome shows; a damaged one that
# is loaded crashed the program 0.2 s after it.
VIVO = 4.0


def secciones(datos):
    """name -> (offset, size) of the ELF64 sections."""
    shoff, = struct.unpack_from("<Q", datos, 0x28)
    shentsize, shnum, shstrndx = struct.unpack_from("<HHH", datos, 0x3A)

    def cabecera(i):
        return struct.unpack_from("<IIQQQQ", datos, shoff + i * shentsize)

    nombres = cabecera(shstrndx)[4]
    todas = {}
    for i in range(shnum):
        nombre, _, _, _, desde, largo = cabecera(i)
        fin = datos.index(b"\0", nombres + nombre)
        todas[datos[nombres + nombre:fin].decode()] = (desde, largo)
    return todas


def pagina_de_ceros(datos):
    desde, largo = secciones(datos)[".text"]
    inicio = desde + largo // 2
    return datos[:inicio] + bytes(min(4096, largo // 2)) + datos[inicio + min(4096, largo // 2):]


def dynamic_a_cero(datos):
    desde, largo = secciones(datos)[".dynamic"]
    return datos[:desde] + bytes(largo) + datos[desde + largo:]


def un_byte(datos):
    return datos[:-1] + bytes([datos[-1] ^ 0xFF])


def arrancar(carpeta, casa):
    entorno = {"PATH": "/usr/bin:/bin", "HOME": casa, "QT_QPA_PLATFORM": "offscreen",
               "XDG_RUNTIME_DIR": casa, "LD_DEBUG": "files", "LANG": "C.UTF-8"}
    registro = os.path.join(casa, "registro")
    with open(registro, "wb") as salida:
        p = subprocess.Popen([os.path.join(carpeta, "ruletra")], env=entorno, cwd=casa,
                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=salida)
    time.sleep(VIVO)
    codigo = p.poll()
    p.kill()
    p.wait(timeout=10)
    with open(registro, "rb") as f:
        return codigo, f.read()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--programa", required=True)
    args = parser.parse_args()
    origen = os.path.dirname(os.path.abspath(args.programa))
    with open(os.path.join(origen, MODULO), "rb") as f:
        sano = f.read()
    casos = [("entero", None), ("una página de ceros en su código", pagina_de_ceros),
             ("su sección .dynamic a cero", dynamic_a_cero), ("un byte cambiado", un_byte)]
    fallos = []
    for nombre, danar in casos:
        base = tempfile.mkdtemp(prefix="ruletra-modulo-")
        try:
            carpeta = os.path.join(base, "ruletra")
            shutil.copytree(origen, carpeta, symlinks=True)
            modulo = os.path.join(carpeta, MODULO)
            if danar:
                with open(modulo, "wb") as f:
                    f.write(danar(sano))
            casa = os.path.join(base, "casa")
            os.makedirs(casa)
            codigo, registro = arrancar(carpeta, casa)
            mapeado = ("file=%s" % modulo).encode() in registro
            if codigo is not None:
                fallos.append("%s: el programa terminó con %s" % (nombre, codigo))
            elif danar and (mapeado or AVISO + modulo.encode() not in registro):
                fallos.append("%s: el módulo se cargó o no se dijo por qué no" % nombre)
            elif not danar and (not mapeado or AVISO in registro):
                fallos.append("%s: el módulo que se entrega no se cargó" % nombre)
            else:
                print("ok  módulo %s" % nombre)
                continue
            cola = registro.decode(errors="replace").splitlines()
            fallos[-1] += "\n" + "\n".join(l for l in cola if "ruletra" in l or "Segm" in l)[-2000:]
        finally:
            shutil.rmtree(base, ignore_errors=True)
    for f in fallos:
        print("FALLO: %s" % f, file=sys.stderr)
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main())
