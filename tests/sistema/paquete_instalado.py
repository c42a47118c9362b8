#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Debian package as a player gets it, without touching this machine.

Builds the package with the project's own CPack rules, checks what it holds
and depends on, and unpacks it into a scratch root with `dpkg -x`. The
installed program runs there under a private X display (Xvfb), with every
folder of the scratch root made read-only and a scratch HOME: the welcome
box is answered, a new game is set up and accepted in the options, and the
game is saved, by keys sent with xdotool. The settings and the saved game
must be in the player's folder ($XDG_DATA_HOME/ruletra) and not one byte of
the installed tree may have changed. Root writes in read-only folders all
the same, so the tree is compared file by file before and after, besides
being read-only.

The same run is made with a read-only copy of the portable program folder
(the player's folder is used) and a writable one (everything stays beside
the program, as it always did).

It also checks the paperwork: the licences (the DEP-5 copyright file and
the texts beside the portable program), one version everywhere (--version,
the man pages, the changelog, the AppStream release, the control file), the
menu entry and the AppStream data as their validators see them, and that the
sound module is in the package byte for byte as the build made it.

    /usr/bin/python3 paquete_instalado.py --build build --portatil build/ruletra/ruletra \
        --fuente . --version 0.1
"""

import argparse
import glob
import gzip
import hashlib
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca_check as oc  # noqa: E402  (Xvfb, xdotool and the windows)

from orca_check import Fallo  # noqa: E402

PLAZO = 30.0
NOMBRE_PARTIDA = "ensayo"

# What the package may need: Debian 12's own runtime packages.
DEPENDENCIAS = {"libc6", "libgcc-s1", "libstdc++6", "libqt6core6", "libqt6gui6",
                "libqt6widgets6", "libqt6multimedia6", "qt6-qpa-plugins",
                "qt6-translations-l10n"}
FICHEROS = ["usr/games/ruletra", "usr/games/ruletra-comprobar", "usr/games/ruletra-importar",
            "usr/lib/games/ruletra/libruletra-sonido.so",
            "usr/share/games/ruletra/Ruletra.ini",
            "usr/share/applications/ruletra.desktop",
            "usr/share/man/man6/ruletra.6.gz", "usr/share/man/man6/ruletra-comprobar.6.gz",
            "usr/share/man/man6/ruletra-importar.6.gz",
            "usr/share/doc/ruletra/copyright", "usr/share/doc/ruletra/changelog.gz",
            "usr/share/metainfo/invalid.ruletra.Ruletra.metainfo.xml",
            "usr/share/icons/hicolor/scalable/apps/ruletra.svg"]
FICHEROS += ["usr/share/icons/hicolor/%dx%d/apps/ruletra.png" % (n, n) for n in
             (16, 22, 24, 32, 48, 64, 128, 256)]
FICHEROS += ["usr/share/games/ruletra/preguntas/%s.tgf" % t for t in
             ("cine", "deportes", "historia", "literatura", "sociales", "cotilleos")]
FICHEROS += ["usr/share/games/ruletra/sonidos/%s.wav" % s for s in
             ("lanzardados", "aplauso1", "aplauso3", "pitido")]


def ejecutar(orden, **kw):
    r = subprocess.run(orden, capture_output=True, timeout=240, **kw)
    if r.returncode != 0:
        raise Fallo("%s terminó con %d:\n%s%s" % (" ".join(orden), r.returncode,
                                                 r.stdout.decode(errors="replace"),
                                                 r.stderr.decode(errors="replace")))
    return r.stdout.decode(errors="replace")


# ----------------------------------------------------------- the package

def construir(build, destino):
    ejecutar(["cpack", "--config", os.path.join(build, "CPackConfig.cmake"), "-G", "DEB",
              "-B", destino])
    debs = glob.glob(os.path.join(destino, "*.deb"))
    if len(debs) != 1:
        raise Fallo("cpack no dejó un paquete: %s" % debs)
    return debs[0]


def comprobar_paquete(deb, version):
    campos = {}
    for campo in ("Package", "Version", "Architecture", "Section", "Depends"):
        campos[campo] = ejecutar(["dpkg-deb", "-f", deb, campo]).strip()
    if campos["Version"] != version:
        raise Fallo("el paquete tiene la versión %r, no %r" % (campos["Version"], version))
    esperado = "%s_%s_%s.deb" % (campos["Package"], campos["Version"], campos["Architecture"])
    if os.path.basename(deb) != esperado or campos["Package"] != "ruletra" \
            or campos["Architecture"] != "amd64":
        raise Fallo("el paquete se llama %s (se esperaba ruletra_<versión>_amd64.deb)"
                    % os.path.basename(deb))
    if campos["Section"] != "games":
        raise Fallo("sección %r, no games" % campos["Section"])
    for campo, valor in (("Maintainer", "Equipo de Ruletra <ruletra@ruletra.invalid>"),
                         ("Recommends", "orca")):
        hay = ejecutar(["dpkg-deb", "-f", deb, campo]).strip()
        if hay != valor:
            raise Fallo("%s: %r, no %r" % (campo, hay, valor))
    nombres = {re.split(r"[ (]", d.strip())[0] for d in campos["Depends"].split(",")}
    if nombres - DEPENDENCIAS or not {"libqt6widgets6", "libqt6multimedia6",
                                      "qt6-translations-l10n"} <= nombres:
        raise Fallo("dependencias inesperadas: %s" % campos["Depends"])


def comprobar_contenido(raiz):
    faltan = [f for f in FICHEROS if not os.path.isfile(os.path.join(raiz, f))]
    if faltan:
        raise Fallo("faltan en el paquete: %s" % ", ".join(faltan))
    with open(os.path.join(raiz, "usr/share/applications/ruletra.desktop"), encoding="utf-8") as f:
        entrada = f.read()
    for linea in ("Type=Application", "Name[es]=Ruletra", "Exec=/usr/games/ruletra",
                  "Icon=ruletra"):
        if linea not in entrada.splitlines():
            raise Fallo("la entrada del menú no dice %r" % linea)
    # English by default with its Spanish, the screen reader among the words.
    for clave, palabra in (("Comment", "screen reader"), ("Comment[es]", "lector de pantalla"),
                           ("Keywords", "screen reader;"), ("Keywords[es]", "lector de pantalla;")):
        if not re.search(r"^%s=.*%s" % (re.escape(clave), re.escape(palabra)), entrada, re.M):
            raise Fallo("la entrada del menú no tiene %s con %r" % (clave, palabra))
    if not re.search(r"^Comment\[es\]=\S", entrada, re.M) or \
            not re.search(r"^Categories=(.*;)?Game;", entrada, re.M):
        raise Fallo("la entrada del menú no está en Juegos con un comentario en español")
    for pagina in ("ruletra", "ruletra-comprobar", "ruletra-importar"):
        with gzip.open(os.path.join(raiz, "usr/share/man/man6/%s.6.gz" % pagina)) as f:
            texto = f.read()
        r = subprocess.run(["groff", "-k", "-man", "-Tutf8", "-ww", "-z"], input=texto,
                           capture_output=True)
        if r.returncode != 0 or r.stderr:
            raise Fallo("la página de manual de %s no se lee bien:\n%s"
                        % (pagina, r.stderr.decode(errors="replace")))
    # The help answers without a display and touches nothing.
    for programa, frase in (("ruletra", "Uso: ruletra"), ("ruletra-comprobar", "Uso: ruletra-comprobar"),
                            ("ruletra-importar", "Uso: ruletra-importar")):
        salida = ejecutar([os.path.join(raiz, "usr/games", programa), "--help"],
                          env={"PATH": "/usr/bin:/bin", "HOME": "/nonexistent"})
        if frase not in salida:
            raise Fallo("%s --help no dice el uso:\n%s" % (programa, salida))


def desplegar(texto):
    """The text of a DEP-5 field's continuation lines, as it was written."""
    lineas = []
    for linea in texto.splitlines():
        linea = linea[1:] if linea.startswith(" ") else linea
        lineas.append("" if linea == "." else linea)
    return "\n".join(lineas).strip("\n")


def comprobar_licencias(raiz, fuente):
    """The DEP-5 copyright file: the code under the GPL 3 or later, the packs
    and sounds under CC BY-SA 4.0 with its whole text, the same as the
    repository's."""
    with open(os.path.join(raiz, "usr/share/doc/ruletra/copyright"), encoding="utf-8") as f:
        parrafos = [p for p in f.read().split("\n\n") if p.strip()]
    campos = []
    for parrafo in parrafos:
        campo = {}
        for m in re.finditer(r"^([A-Za-z-]+):[ ]?(.*(?:\n[ ].*)*)", parrafo, re.M):
            campo[m.group(1)] = m.group(2)
        campos.append(campo)
    if campos[0].get("Format") != \
            "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/":
        raise Fallo("el fichero copyright no es DEP-5: %r" % parrafos[0])
    ficheros = {c["Files"].split()[0]: (c["Files"].split(), c["License"]) for c in campos
                if "Files" in c}
    if ficheros.get("*", (None, ""))[1] != "GPL-3+" or \
            ficheros.get("datos/preguntas/*") != (["datos/preguntas/*", "datos/sonidos/*"],
                                                  "CC-BY-SA-4.0"):
        raise Fallo("el fichero copyright no da la GPL al código y CC BY-SA a los datos: %s"
                    % ficheros)
    textos = {c["License"].split("\n")[0]: desplegar(c["License"].partition("\n")[2])
              for c in campos if "License" in c and "Files" not in c}
    if "/usr/share/common-licenses/GPL-3" not in textos.get("GPL-3+", "") or \
            "or\n(at your option) any later version" not in textos.get("GPL-3+", ""):
        raise Fallo("la GPL-3+ del fichero copyright no es la de la versión 3 o posterior")
    with open(os.path.join(fuente, "datos/LICENCIA-CC-BY-SA-4.0.txt"), encoding="utf-8") as f:
        cc = f.read().strip("\n")
    if textos.get("CC-BY-SA-4.0") != cc or "Section 8 -- Interpretation." not in cc:
        raise Fallo("el texto de CC BY-SA 4.0 del fichero copyright no es el del repositorio")
    with open(os.path.join(fuente, "COPYING"), encoding="utf-8") as f:
        copying = f.read()
    if not copying.lstrip().startswith("GNU GENERAL PUBLIC LICENSE\n                       "
                                       "Version 3, 29 June 2007") or \
            "END OF TERMS AND CONDITIONS" not in copying:
        raise Fallo("COPYING no es el texto entero de la GPL, versión 3")


def comprobar_version(raiz, version):
    """One version everywhere the package says it."""
    entorno = {"PATH": "/usr/bin:/bin", "HOME": "/nonexistent"}
    dicen = {}
    for programa in ("ruletra", "ruletra-comprobar"):
        dicen[programa + " --version"] = ejecutar(
            [os.path.join(raiz, "usr/games", programa), "--version"], env=entorno).strip()
        with gzip.open(os.path.join(raiz, "usr/share/man/man6/%s.6.gz" % programa), "rt",
                       encoding="utf-8") as f:
            cabecera = [l for l in f if l.startswith(".TH ")][0]
        dicen["la página de manual de " + programa] = re.findall(r'"([^"]*)"', cabecera)[1]
    with gzip.open(os.path.join(raiz, "usr/share/doc/ruletra/changelog.gz"), "rt") as f:
        dicen["el changelog"] = re.match(r"ruletra \(([^)]*)\)", f.readline()).group(1)
    with open(os.path.join(raiz, "usr/share/metainfo/invalid.ruletra.Ruletra.metainfo.xml")) as f:
        dicen["el metainfo"] = re.search(r'<release version="([^"]*)"', f.read()).group(1)
    esperado = {"ruletra --version": "ruletra " + version,
                "ruletra-comprobar --version": "ruletra-comprobar " + version,
                "la página de manual de ruletra": "Ruletra " + version,
                "la página de manual de ruletra-comprobar": "Ruletra " + version,
                "el changelog": version, "el metainfo": version}
    if dicen != esperado:
        raise Fallo("la versión no es la misma en todas partes:\n  %s\nse esperaba:\n  %s"
                    % (dicen, esperado))


def comprobar_validadores(raiz):
    """What desktops and software centres check of the menu entry and the
    AppStream data."""
    for orden in (["desktop-file-validate", "usr/share/applications/ruletra.desktop"],
                  ["appstreamcli", "validate", "--no-net",
                   "usr/share/metainfo/invalid.ruletra.Ruletra.metainfo.xml"]):
        r = subprocess.run(orden, cwd=raiz, capture_output=True, timeout=120)
        salida = (r.stdout + r.stderr).decode(errors="replace")
        if r.returncode != 0 or (orden[0] == "desktop-file-validate" and salida.strip()):
            raise Fallo("%s no lo da por bueno:\n%s" % (" ".join(orden), salida))


def comprobar_modulo(raiz):
    """The installed game loads its sound module from its private folder:
    the dynamic loader says which file it mapped."""
    modulo = os.path.join(raiz, "usr/lib/games/ruletra/libruletra-sonido.so")
    casa = tempfile.mkdtemp(prefix="ruletra-casa-")
    try:
        entorno = {"PATH": "/usr/bin:/bin", "HOME": casa, "QT_QPA_PLATFORM": "offscreen",
                   "XDG_RUNTIME_DIR": casa, "LD_DEBUG": "files"}
        p = subprocess.Popen([os.path.join(raiz, "usr/games/ruletra")], env=entorno, cwd=casa,
                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE)
        visto = ""
        limite = time.monotonic() + PLAZO
        while time.monotonic() < limite:
            linea = p.stderr.readline().decode(errors="replace")
            if not linea:
                break
            if "file=%s" % modulo in linea and "generating link map" in linea:
                visto = linea
                break
        p.kill()
        p.wait(timeout=10)
        if not visto:
            raise Fallo("el programa instalado no cargó su módulo de sonido %s" % modulo)
    finally:
        shutil.rmtree(casa, ignore_errors=True)


# ------------------------------------------------------------ the folders

def foto(raiz):
    """Every entry under `raiz`: its kind, permissions and bytes."""
    todo = {}
    for carpeta, carpetas, ficheros in os.walk(raiz):
        for nombre in carpetas + ficheros:
            ruta = os.path.join(carpeta, nombre)
            st = os.lstat(ruta)
            resumen = None
            if stat.S_ISREG(st.st_mode):
                with open(ruta, "rb") as f:
                    resumen = hashlib.sha256(f.read()).hexdigest()
            todo[os.path.relpath(ruta, raiz)] = (stat.S_IFMT(st.st_mode), stat.S_IMODE(st.st_mode),
                                                 resumen)
    return todo


def solo_lectura(raiz, escribible=False):
    for carpeta, carpetas, ficheros in os.walk(raiz, topdown=False):
        for nombre in ficheros + carpetas + ([""] if carpeta == raiz else []):
            ruta = os.path.join(carpeta, nombre) if nombre else carpeta
            if os.path.islink(ruta):
                continue
            modo = stat.S_IMODE(os.lstat(ruta).st_mode)
            os.chmod(ruta, (modo | stat.S_IWUSR) if escribible else (modo & ~0o222))


def diferencias(antes, despues):
    cambios = []
    for ruta in sorted(set(antes) | set(despues)):
        if ruta not in antes:
            cambios.append("nuevo: " + ruta)
        elif ruta not in despues:
            cambios.append("borrado: " + ruta)
        elif antes[ruta] != despues[ruta]:
            cambios.append("cambiado: " + ruta)
    return cambios


def esperar(condicion, que, sesion):
    limite = time.monotonic() + PLAZO
    while not condicion():
        sesion.comprobar_vivo()
        if time.monotonic() > limite:
            raise Fallo("no llegó: %s" % que)
        time.sleep(0.1)


def primera_linea(ruta):
    try:
        with open(ruta, "rb") as f:
            return f.readline()
    except OSError:
        return b""


# ------------------------------------------------------------------ a game

def jugar(nombre, ejecutable, carpeta_programa, jugador_esperado, conservar):
    """Starts the game at `ejecutable`, sets up and accepts a new game of
    two players and saves it. `jugador_esperado(casa)` is where its files
    must land; nothing may change under `carpeta_programa` unless it is
    that folder."""
    sesion = oc.Sesion(ejecutable, conservar)
    bien = False
    try:
        casa = os.path.join(sesion.base, "casa")
        trabajo = os.path.join(sesion.base, "trabajo")
        os.makedirs(trabajo)
        jugador = jugador_esperado(sesion)
        propia = os.path.realpath(jugador) == os.path.realpath(carpeta_programa)
        antes = foto(carpeta_programa)
        sesion.entorno = {}
        sesion.entorno["DISPLAY"] = sesion.arrancar_x()
        entorno = sesion.entorno_base()
        entorno["QT_QPA_PLATFORM"] = "xcb"
        sesion.juego = sesion.lanzar("ruletra", [ejecutable], entorno, sesion.registro_programa,
                                     cwd=trabajo)

        sesion.ventana("Ruletra")
        if not propia:
            # Made at the first start, with the shipped settings.
            if not os.path.isdir(os.path.join(jugador, "preguntas")):
                raise Fallo("%s: no se creó %s/preguntas" % (nombre, jugador))
            if primera_linea(os.path.join(jugador, "Ruletra.ini")) != b"1,6\r\n":
                raise Fallo("%s: los ajustes del juego no se copiaron en %s" % (nombre, jugador))
        sesion.tecla("Return")
        sesion.ventana("RULETRA - Jugador 1")
        sesion.tecla("ctrl+o")
        sesion.ventana("Opciones Ruletra")
        sesion.tecla("Return")
        sesion.ventana("Opciones")
        sesion.tecla("Down")   # DOS jugadores
        sesion.tecla("alt+a")  # Aceptar
        ajustes = os.path.join(jugador, "Ruletra.ini")
        esperar(lambda: primera_linea(ajustes) == b"2,6\r\n",
                "%s: los ajustes aceptados en %s" % (nombre, ajustes), sesion)
        sesion.ventana("RULETRA - Jugador 1")
        sesion.tecla("F3")
        sesion.ventana("Guardar Partida")
        codigo, _ = sesion.xdotool("type", "--delay", "25", NOMBRE_PARTIDA)
        if codigo != 0:
            raise Fallo("xdotool no pudo escribir el nombre")
        sesion.tecla("Return")
        partida = os.path.join(jugador, NOMBRE_PARTIDA + ".sav")
        esperar(lambda: primera_linea(partida) == b"2,6,1\r\n",
                "%s: la partida guardada en %s" % (nombre, partida), sesion)
        sesion.comprobar_vivo()
        # The game writes nothing when it ends: it is stopped at once.
        sesion.juego.kill()
        sesion.juego.wait(timeout=10)

        cambios = diferencias(antes, foto(carpeta_programa))
        if propia:
            esperados = {"cambiado: Ruletra.ini", "nuevo: %s.sav" % NOMBRE_PARTIDA}
            if set(cambios) != esperados:
                raise Fallo("%s: en la carpeta del programa se esperaba %s y hay %s"
                            % (nombre, sorted(esperados), cambios))
            if os.path.exists(os.path.join(casa, ".local", "share", "ruletra")):
                raise Fallo("%s: una carpeta que se puede escribir no usa la del jugador" % nombre)
        else:
            if cambios:
                raise Fallo("%s: se escribió junto al programa:\n  %s" % (nombre, "\n  ".join(cambios)))
            hay = sorted(os.listdir(jugador))
            if hay != sorted(["Ruletra.ini", "preguntas", NOMBRE_PARTIDA + ".sav"]):
                raise Fallo("%s: en la carpeta del jugador hay %s" % (nombre, hay))
        if os.listdir(trabajo):
            raise Fallo("%s: se escribió en la carpeta de trabajo: %s" % (nombre, os.listdir(trabajo)))
        print("%s: bien, los ficheros en %s" % (nombre, "la carpeta del programa" if propia
                                                else "la carpeta del jugador"))
        bien = True
    finally:
        if not bien:
            print(oc.leer_cola(sesion.registro_programa), file=sys.stderr)
        sesion.terminar()


def principal():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("--build", required=True, help="la carpeta de compilación")
    argumentos.add_argument("--portatil", required=True, help="build/ruletra/ruletra")
    argumentos.add_argument("--fuente", required=True, help="la raíz del repositorio")
    argumentos.add_argument("--version", required=True, help="la versión de la compilación")
    argumentos.add_argument("--conservar", action="store_true")
    a = argumentos.parse_args()
    for herramienta in ("cpack", "dpkg-deb", "Xvfb", "xdotool", "groff", "desktop-file-validate",
                        "appstreamcli"):
        if shutil.which(herramienta) is None:
            raise Fallo("falta %s (lo instala `bash scripts/instalar.sh pruebas`)" % herramienta)

    base = tempfile.mkdtemp(prefix="ruletra-paquete-")
    try:
        deb = construir(os.path.abspath(a.build), os.path.join(base, "cpack"))
        comprobar_paquete(deb, a.version)
        raiz = os.path.join(base, "raiz")
        ejecutar(["dpkg", "-x", deb, raiz])
        comprobar_contenido(raiz)
        comprobar_licencias(raiz, a.fuente)
        comprobar_version(raiz, a.version)
        comprobar_validadores(raiz)
        # The game may check the module's bytes: they must be the build's.
        modulo = "libruletra-sonido.so"
        with open(os.path.join(raiz, "usr/lib/games/ruletra", modulo), "rb") as f, \
                open(os.path.join(os.path.dirname(a.portatil), modulo), "rb") as g:
            if f.read() != g.read():
                raise Fallo("%s en el paquete no es el que hizo la compilación" % modulo)
        # The portable folder carries the licences too.
        for nombre, repo in (("COPYING", "COPYING"),
                             ("LICENCIA-CC-BY-SA-4.0.txt", "datos/LICENCIA-CC-BY-SA-4.0.txt")):
            with open(os.path.join(os.path.dirname(a.portatil), nombre), "rb") as f, \
                    open(os.path.join(a.fuente, repo), "rb") as g:
                if f.read() != g.read():
                    raise Fallo("%s junto al programa no es el del repositorio" % nombre)
        solo_lectura(raiz)
        antes = foto(raiz)
        comprobar_modulo(raiz)
        if diferencias(antes, foto(raiz)):
            raise Fallo("el programa escribió junto a sí: %s" % diferencias(antes, foto(raiz)))

        def del_jugador(sesion):
            return os.path.join(sesion.base, "casa", ".local", "share", "ruletra")

        jugar("instalado", os.path.join(raiz, "usr/games/ruletra"), raiz, del_jugador, a.conservar)

        origen = os.path.dirname(os.path.abspath(a.portatil))
        for nombre, escribible in (("portátil de solo lectura", False), ("portátil", True)):
            copia = os.path.join(base, "portatil-%d" % escribible)
            shutil.copytree(origen, copia, symlinks=True,
                            ignore=lambda _c, ns: [n for n in ns if n.endswith(".sav")])
            shutil.copyfile(os.path.join(raiz, "usr/share/games/ruletra/Ruletra.ini"),
                            os.path.join(copia, "Ruletra.ini"))
            if not escribible:
                solo_lectura(copia)
            jugar(nombre, os.path.join(copia, os.path.basename(a.portatil)), copia,
                  del_jugador if not escribible else (lambda _s, c=copia: c), a.conservar)
    finally:
        if a.conservar:
            print("carpeta conservada: %s" % base)
        else:
            solo_lectura(base, escribible=True)
            shutil.rmtree(base, ignore_errors=True)


if __name__ == "__main__":
    try:
        principal()
    except Fallo as e:
        print("FALLO: %s" % e, file=sys.stderr)
        sys.exit(1)
