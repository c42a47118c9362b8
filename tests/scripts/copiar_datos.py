#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A rebuild never overwrites what the player changed in the program folder.

Runs scripts/copiar_datos.cmake as the build runs it (the target
ruletra_datos), on a scratch copy of datos/ and a scratch program folder,
through a series of steps: the first copy, the player's changes, the
repository's changes, a file removed, and a folder that was there before
any copy was recorded.

    python3 copiar_datos.py --cmake cmake --fuente .
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile


class Fallo(Exception):
    pass


def leer(ruta):
    with open(ruta, "rb") as f:
        return f.read()


def escribir(ruta, datos):
    with open(ruta, "wb") as f:
        f.write(datos)


def principal():
    p = argparse.ArgumentParser()
    p.add_argument("--cmake", required=True)
    p.add_argument("--fuente", required=True)
    a = p.parse_args()
    guion = os.path.join(a.fuente, "scripts", "copiar_datos.cmake")

    with tempfile.TemporaryDirectory(prefix="ruletra-copiar-") as base:
        repo = os.path.join(base, "datos")
        shutil.copytree(os.path.join(a.fuente, "datos"), repo)
        licencia = os.path.join(base, "COPYING")
        escribir(licencia, b"GPL\n")
        programa = os.path.join(base, "ruletra")
        registro = os.path.join(base, "datos-copiados.txt")

        def compilar():
            r = subprocess.run([a.cmake, "-DORIGEN=" + repo, "-DDESTINO=" + programa,
                                "-DREGISTRO=" + registro, "-DCARPETAS=preguntas;sonidos",
                                "-DFICHEROS=" + licencia, "-P", guion],
                               capture_output=True, timeout=60)
            if r.returncode != 0:
                raise Fallo("el guion terminó con %d:\n%s" % (r.returncode, r.stderr.decode()))
            return r.stdout.decode() + r.stderr.decode()

        def en(relativo):
            return os.path.join(programa, relativo)

        def del_repo(relativo):
            return os.path.join(repo, relativo)

        def igual(relativo, datos, paso):
            if leer(en(relativo)) != datos:
                raise Fallo("%s: %s no es lo esperado" % (paso, relativo))

        mio = b"q>\xbfM\xeda?\r\n1.s\xed\r\n2.no\r\na>1\r\n"
        mi_sonido = b"RIFF mio"
        # (step, what it does, then what each file must hold, and which
        # files the build says it kept: those the player changed while the
        # repository has another)
        pasos = [
            ("la primera compilación", lambda: None,
             lambda: [("preguntas/cine.tgf", leer(del_repo("preguntas/cine.tgf"))),
                      ("sonidos/pitido.wav", leer(del_repo("sonidos/pitido.wav"))),
                      ("COPYING", b"GPL\n")], []),
            ("el jugador cambia cine.tgf y un sonido",
             lambda: (escribir(en("preguntas/cine.tgf"), mio),
                      escribir(en("sonidos/pitido.wav"), mi_sonido)),
             lambda: [("preguntas/cine.tgf", mio), ("sonidos/pitido.wav", mi_sonido)], []),
            ("el repositorio cambia cine.tgf e historia.tgf",
             lambda: (escribir(del_repo("preguntas/cine.tgf"), b"q>nueva\r\n"),
                      escribir(del_repo("preguntas/historia.tgf"), b"q>otra\r\n")),
             lambda: [("preguntas/cine.tgf", mio), ("preguntas/historia.tgf", b"q>otra\r\n")],
             ["preguntas/cine.tgf"]),
            ("el jugador borra historia.tgf y deja cine.tgf como el del repositorio",
             lambda: (os.remove(en("preguntas/historia.tgf")),
                      escribir(en("preguntas/cine.tgf"), b"q>nueva\r\n")),
             lambda: [("preguntas/historia.tgf", b"q>otra\r\n"),
                      ("preguntas/cine.tgf", b"q>nueva\r\n")], []),
            # Back to the repository's, it is the build's again: it follows the repository.
            ("el repositorio vuelve a cambiar cine.tgf",
             lambda: escribir(del_repo("preguntas/cine.tgf"), b"q>tercera\r\n"),
             lambda: [("preguntas/cine.tgf", b"q>tercera\r\n"),
                      ("sonidos/pitido.wav", mi_sonido)], []),
            # A folder made before the build kept a record: what differs is kept.
            ("una carpeta de antes, sin registro",
             lambda: (os.remove(registro), escribir(en("preguntas/deportes.tgf"), mio),
                      escribir(del_repo("preguntas/sociales.tgf"), b"q>cuarta\r\n"),
                      escribir(en("preguntas/sociales.tgf"), b"q>cuarta\r\n")),
             lambda: [("preguntas/deportes.tgf", mio), ("sonidos/pitido.wav", mi_sonido),
                      ("preguntas/sociales.tgf", b"q>cuarta\r\n")],
             ["preguntas/deportes.tgf", "sonidos/pitido.wav"]),
        ]
        for paso, hacer, esperado, conservados in pasos:
            hacer()
            salida = compilar()
            for relativo, datos in esperado():
                igual(relativo, datos, paso)
            dichos = sorted(os.path.relpath(l.split(":")[0][len("Se conserva "):], programa)
                            for l in salida.splitlines() if l.startswith("Se conserva "))
            if dichos != sorted(conservados):
                raise Fallo("%s: se dijo que se conservan %s, no %s:\n%s"
                            % (paso, dichos, conservados, salida))
        # A player's file kept without a record stays the player's on the next build.
        escribir(del_repo("preguntas/deportes.tgf"), b"q>quinta\r\n")
        compilar()
        igual("preguntas/deportes.tgf", mio, "la compilación siguiente, sin registro")
    print("bien: %d pasos" % len(pasos))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(principal())
    except Fallo as e:
        print("FALLO: %s" % e, file=sys.stderr)
        sys.exit(1)
