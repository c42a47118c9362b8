#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes question packs of the sizes asked for, for the benchmarks.

    bench/generar_mazos.py CARPETA [--tamanos 100,10000,100000] [--utf8] [--sueltas]

Each pack is CARPETA/preguntas/mazoN.tgf with N questions, laid out like the
packs the game ships: Windows-1252, CR LF, a header, three or
four options, an answer line (now and then with a comment), a blank line.
With --utf8 the same questions are also written in UTF-8, as
mazoN-utf8.tgf. With --sueltas it also writes CARPETA/preguntas/sueltas.tgf,
100 MB of bare headers ("q>" and LF, 33 million of them), a pack with
nothing to ask. The same arguments always give the same bytes. A pack already there with
the right size is left alone, so a second run costs nothing.
"""
import argparse
import os
import random
import sys

FUENTES = ["la prensa de la época", "su biografía", "los archivos", "la crítica",
           "sus contemporáneos", "la enciclopedia"]
VERBOS = ["dirigió", "escribió", "ganó", "fundó", "descubrió", "compuso", "pintó",
          "inventó", "protagonizó", "presentó", "conquistó", "diseñó"]
OBRAS = ["la película", "la novela", "el cuadro", "la sinfonía", "el récord", "la copa",
         "el tratado", "la canción", "el estadio", "la expedición", "la ópera", "el teorema"]
NOMBRES = ["Almodóvar", "García Márquez", "Cortázar", "Saura", "Buñuel", "Muñoz Molina",
           "Ibáñez", "Sorolla", "Goya", "Falla", "Rodrigo", "Velázquez", "Cervantes",
           "Lorca", "Machado", "Unamuno", "Pardo Bazán", "Matute", "Chacel", "Zambrano",
           "Peña", "Núñez", "Gutiérrez", "Martínez", "López", "Sánchez", "Fernández"]
LUGARES = ["Sevilla", "Bogotá", "Córdoba", "León", "Cádiz", "Málaga", "Quito", "Ávila",
           "Jaén", "Logroño", "Mérida", "Cáceres", "Lima", "Medellín", "Asunción"]


def pregunta(r, i):
    """One block, as text without its line ends."""
    anio = 1850 + r.randrange(170)
    lineas = [f"q>¿Quién {r.choice(VERBOS)} {r.choice(OBRAS)} número {i + 1} "
              f"en {r.choice(LUGARES)} ({anio}), según {r.choice(FUENTES)}?"]
    opciones = r.sample(NOMBRES, 3 + r.randrange(2))
    for k, nombre in enumerate(opciones, start=1):
        lineas.append(f"{k}.{nombre}")
    correcta = 1 + r.randrange(len(opciones))
    if r.random() < 0.3:
        lineas.append(f"a>{correcta} Ocurrió en {anio}, en {r.choice(LUGARES)}.")
    else:
        lineas.append(f"a>{correcta}")
    lineas.append("")
    return lineas


def generar(n, codificacion, semilla=20240601):
    r = random.Random(semilla + n)
    trozos = []
    for i in range(n):
        trozos.append("\r\n".join(pregunta(r, i)) + "\r\n")
    return "".join(trozos).encode(codificacion)


def escribir(ruta, datos, que):
    try:
        with open(ruta, "rb") as f:
            if f.read() == datos:
                return
    except OSError:
        pass
    temporal = ruta + ".tmp"
    with open(temporal, "wb") as f:
        f.write(datos)
    os.replace(temporal, ruta)
    print(f"{ruta}: {que}, {len(datos)} bytes", file=sys.stderr)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("carpeta")
    ap.add_argument("--tamanos", default="100,10000,100000")
    ap.add_argument("--utf8", action="store_true")
    ap.add_argument("--sueltas", action="store_true")
    a = ap.parse_args()
    codificaciones = [("cp1252", "")] + ([("utf-8", "-utf8")] if a.utf8 else [])
    destino = os.path.join(a.carpeta, "preguntas")
    os.makedirs(destino, exist_ok=True)
    for t, (codificacion, sufijo) in ((t, c) for t in a.tamanos.split(",") for c in codificaciones):
        n = int(t)
        escribir(os.path.join(destino, f"mazo{n}{sufijo}.tgf"), generar(n, codificacion),
                 f"{n} preguntas")
    if a.sueltas:
        escribir(os.path.join(destino, "sueltas.tgf"), b"q>\n" * 33333334, "cabeceras sueltas")


if __name__ == "__main__":
    main()
