#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Shift (and Ctrl+Shift) with a main-row digit on a real X server.

Starts Xvfb, and for the Spanish and then the US keyboard layout (set with
setxkbmap) runs the window test TecladoX11 of pruebas_qt on it, which
presses the keys with xdotool on the real main window. Fails when a layout
cannot be set or the test fails under it.

    /usr/bin/python3 teclado_x11.py --pruebas build/tests/pruebas_qt
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

DISPOSICIONES = ("es", "us")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pruebas", required=True, help="el ejecutable pruebas_qt")
    args = parser.parse_args()
    faltan = [h for h in ("Xvfb", "setxkbmap", "xdotool") if shutil.which(h) is None]
    if faltan:
        print("faltan programas: %s" % ", ".join(faltan))
        return 1

    base = tempfile.mkdtemp(prefix="ruletra-teclado-")
    lectura, escritura = os.pipe()
    # -noreset: without it the server starts afresh, with its default
    # layout, each time its last client (setxkbmap itself) goes.
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(escritura), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp", "-noreset"], pass_fds=(escritura,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(escritura)
    try:
        with os.fdopen(lectura) as f:
            numero = f.readline().strip()
        if not numero:
            print("Xvfb no arrancó")
            return 1
        pantalla = ":" + numero
        entorno = dict(os.environ, DISPLAY=pantalla, QT_QPA_PLATFORM="xcb",
                       HOME=base, XDG_RUNTIME_DIR=base)
        entorno.pop("WAYLAND_DISPLAY", None)
        os.chmod(base, 0o700)
        estado = 0
        for disposicion in DISPOSICIONES:
            r = subprocess.run(["setxkbmap", "-display", pantalla, "-layout", disposicion],
                               capture_output=True, text=True)
            consulta = subprocess.run(["setxkbmap", "-display", pantalla, "-query"],
                                      capture_output=True, text=True).stdout
            if r.returncode != 0 or ("layout:     %s" % disposicion) not in consulta:
                print("no se pudo poner la disposición %s:\n%s%s" % (disposicion, r.stderr, consulta))
                estado = 1
                continue
            try:
                prueba = subprocess.run(
                    [args.pruebas, "--gtest_also_run_disabled_tests",
                     "--gtest_filter=TecladoX11.*"],
                    env=dict(entorno, RULETRA_DISPOSICION=disposicion),
                    capture_output=True, text=True, timeout=90)
                salida = prueba.stdout + prueba.stderr
                bien = prueba.returncode == 0 and "[  PASSED  ] 1 test" in salida
            except subprocess.TimeoutExpired as e:
                salida = "la prueba no terminó en %d s\n%s" % (e.timeout, e.stdout or "")
                bien = False
            print("disposición %s: %s" % (disposicion, "bien" if bien else "FALLA"))
            if not bien:
                print(salida)
                estado = 1
        return estado
    finally:
        xvfb.terminate()
        try:
            xvfb.wait(timeout=10)
        except subprocess.TimeoutExpired:
            xvfb.kill()
        shutil.rmtree(base, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
