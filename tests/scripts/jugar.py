#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a newcomer sees of `bash scripts/jugar.sh` (and of scripts/instalar.sh
under it): Spanish lines for each step and none of the build's, the build's
own lines when it fails, what to install and how when there is neither root
nor sudo, no work at all without a display, and the saves of the old build
folder brought along once.

The two scripts run from a scratch copy of the repository, with stand-ins
on PATH for cmake, apt-get, dpkg-query, id and sudo that record their calls
(cmake's "build" leaves a stand-in game that says it started).

    python3 jugar.py --fuente .
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

REALES = ["bash", "env", "tail", "grep", "mkdir", "cp", "basename", "dirname", "cat", "rm",
          "chmod", "echo", "touch"]

CMAKE = r"""#!/bin/bash
echo "cmake $*" >> "$LLAMADAS"
echo "-- The CXX compiler identification is GNU 12.2.0"
if [ "$1" = "--build" ]; then
  echo "[1/83] Building CXX object CMakeFiles/ruletra_nucleo.dir/src/board/tablero.cpp.o"
  [ -n "${FALLA:-}" ] && { echo "tablero.cpp:1: error: algo va mal"; exit 1; }
  mkdir -p build-juego/ruletra
  printf '#!/bin/bash\necho "EL JUEGO $*"\n' > build-juego/ruletra/ruletra
  chmod +x build-juego/ruletra/ruletra
  echo "Se conserva build-juego/ruletra/preguntas/cine.tgf: es distinto del que copió la compilación."
fi
"""
APT = ("#!/bin/bash\necho \"apt-get $*\" >> \"$LLAMADAS\"\necho 'Reading package lists...'\n"
       "[ -n \"${APT_FALLA:-}\" ] && { echo 'E: Could not resolve deb.debian.org'; exit 100; }\n"
       "exit 0\n")
DPKG = ("#!/bin/bash\nfor p in $FALTAN; do [ \"$p\" = \"${@: -1}\" ] && exit 1; done\n"
        "echo -n 'install ok installed'\n")
ID = "#!/bin/bash\necho \"$UID_FALSO\"\n"
SUDO = "#!/bin/bash\necho \"sudo $*\" >> \"$LLAMADAS\"\n[ -n \"${SUDO_FALLA:-}\" ] && exit 1\nexec \"$@\"\n"

LINEAS_PRIMERA = ["Comprobando los paquetes de Debian que necesita el juego...",
                  "Compilando el juego (la primera vez tarda unos minutos)...",
                  "Se conserva build-juego/ruletra/preguntas/cine.tgf: es distinto del que copió "
                  "la compilación.",
                  "Abriendo Ruletra.", "EL JUEGO "]


class Fallo(Exception):
    pass


def principal():
    p = argparse.ArgumentParser()
    p.add_argument("--fuente", required=True)
    a = p.parse_args()
    fallos = []
    with tempfile.TemporaryDirectory(prefix="ruletra-jugar-") as base:
        bin_ = os.path.join(base, "bin")
        os.makedirs(bin_)
        for real in REALES:
            os.symlink(shutil.which(real), os.path.join(bin_, real))
        sudo = os.path.join(base, "sudo")
        os.makedirs(sudo)
        for nombre, texto, carpeta in (("cmake", CMAKE, bin_), ("apt-get", APT, bin_),
                                       ("dpkg-query", DPKG, bin_), ("id", ID, bin_),
                                       ("sudo", SUDO, sudo)):
            ruta = os.path.join(carpeta, nombre)
            with open(ruta, "w") as f:
                f.write(texto)
            os.chmod(ruta, 0o755)

        def repositorio():
            repo = tempfile.mkdtemp(dir=base)
            os.makedirs(os.path.join(repo, "scripts"))
            for s in ("jugar.sh", "instalar.sh"):
                shutil.copy(os.path.join(a.fuente, "scripts", s), os.path.join(repo, "scripts"))
            os.makedirs(os.path.join(repo, "datos", "preguntas"))
            open(os.path.join(repo, "datos", "preguntas", "cine.tgf"), "w").close()
            return repo

        def jugar(repo, **entorno):
            llamadas = os.path.join(base, "llamadas")
            open(llamadas, "w").close()
            env = {"PATH": bin_, "HOME": base, "LLAMADAS": llamadas, "UID_FALSO": "0",
                   "DISPLAY": ":5", "FALTAN": ""}
            env.update(entorno)
            if env.pop("CON_SUDO", None):
                env["PATH"] = bin_ + ":" + sudo
            r = subprocess.run(["bash", os.path.join(repo, "scripts", "jugar.sh")], env=env,
                               capture_output=True, timeout=60, stdin=subprocess.DEVNULL)
            with open(llamadas) as f:
                return r.returncode, r.stdout.decode(), r.stderr.decode(), f.read()

        def caso(nombre, condicion, *datos):
            if not condicion:
                fallos.append("%s:\n%s" % (nombre, "\n---\n".join(str(d) for d in datos)))

        repo = repositorio()
        estado, salida, errores, llamadas = jugar(repo)
        caso("la primera vez", estado == 0 and salida.splitlines() == LINEAS_PRIMERA
             and errores == "", estado, salida, errores)
        caso("la compilación con la carpeta y el preset propios",
             "cmake --preset juego" in llamadas and "apt-get" not in llamadas, llamadas)
        estado, salida, _, _ = jugar(repo)
        caso("la segunda vez", estado == 0 and
             salida.splitlines()[1] == "Compilando los cambios del juego...", salida)

        estado, salida, errores, llamadas = jugar(repositorio(), FALLA="1")
        caso("la compilación falla", estado == 1 and "tablero.cpp:1: error: algo va mal" in errores
             and "La compilación falló; todo lo que dijo está en " in errores
             and "Abriendo" not in salida, estado, salida, errores)

        estado, salida, errores, llamadas = jugar(repositorio(), DISPLAY="")
        caso("sin pantalla", estado == 1 and salida == "" and llamadas == "" and
             errores.startswith("No hay ninguna pantalla gráfica en la que abrir el juego.\n"),
             estado, salida, errores, llamadas)

        sin = "No se pudieron instalar. Hace falta ser administrador (root)"
        como = "    apt-get install g++ qt6-base-dev\n"
        for nombre, extra in (("sin root ni sudo", {}),
                              ("sin root, sudo no deja", {"CON_SUDO": "1", "SUDO_FALLA": "1"})):
            estado, salida, errores, llamadas = jugar(repositorio(), UID_FALSO="1000",
                                                      FALTAN="qt6-base-dev g++", **extra)
            caso(nombre, estado == 1 and sin in errores and como in errores and "su -" in errores
                 and not any(l.startswith("apt-get") for l in llamadas.splitlines())
                 and "cmake" not in llamadas, estado, salida, errores, llamadas)
        estado, salida, errores, llamadas = jugar(repositorio(), FALTAN="qt6-base-dev",
                                                  APT_FALLA="1")
        caso("root, apt-get falla", estado == 1 and "apt-get falló" in errores and
             "E: Could not resolve deb.debian.org" in errores and
             "    apt-get install qt6-base-dev\n" in errores and "su -" not in errores and
             "cmake" not in llamadas, estado, salida, errores, llamadas)
        estado, salida, errores, llamadas = jugar(repositorio(), FALTAN="qt6-base-dev")
        caso("root instala lo que falta, sin las líneas de apt-get",
             estado == 0 and "apt-get install -y -qq qt6-base-dev" in llamadas and
             "Instalando los paquetes de Debian que faltan: qt6-base-dev" in salida and
             "Reading" not in salida, estado, salida, errores, llamadas)

        # The saves of the old build folder come along once, the shipped packs do not.
        repo = repositorio()
        antes = os.path.join(repo, "build", "ruletra")
        os.makedirs(os.path.join(antes, "preguntas"))
        for f in ("Ruletra.ini", "una.sav", "preguntas/mio.tgf", "preguntas/cine.tgf"):
            with open(os.path.join(antes, f), "w") as g:
                g.write(f)
        estado, salida, errores, _ = jugar(repo)
        ahora = os.path.join(repo, "build-juego", "ruletra")
        hay = sorted(os.path.relpath(os.path.join(c, n), ahora)
                     for c, _, ns in os.walk(ahora) for n in ns)
        caso("lo de build/ruletra/", estado == 0 and "se copiaron allí sus ajustes" in salida and
             hay == ["Ruletra.ini", "preguntas/mio.tgf", "ruletra", "una.sav"], salida, hay)
        _, salida, _, _ = jugar(repo)
        caso("lo de build/ruletra/, una sola vez", "se copiaron" not in salida, salida)
    if fallos:
        print("\n\n".join(fallos), file=sys.stderr)
        return 1
    print("bien")
    return 0


if __name__ == "__main__":
    sys.exit(principal())
