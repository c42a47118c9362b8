#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind player hears: the real game under Orca.

Starts a private X display (Xvfb), a D-Bus session, Orca and the real
program in a fresh copy of its folder with no settings file, presses keys
with xdotool and reads what Orca says from the "SPEECH OUTPUT: '...'" lines
of its debug file. Each step checks the game's own words, in order, and that
each announcement is spoken exactly once.

    /usr/bin/python3 orca_check.py --programa build/ruletra/ruletra [--conservar]
"""

import argparse
import json
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

AQUI = os.path.dirname(os.path.abspath(__file__))
ENVOLTORIO = os.path.join(AQUI, "orca_envoltorio.py")
PYTHON = "/usr/bin/python3"
CRLF = "\r\n"

# What each step waits for at most. Orca and the program start in a few
# seconds; a spoken sentence follows its key within a fraction of one.
PLAZO_ARRANQUE = 45.0
PLAZO_VENTANA = 30.0
PLAZO_FRASE = 10.0
# Silence that closes a step: long enough to hear a doubled announcement.
SILENCIO = 1.2


class Fallo(Exception):
    pass


# ---------------------------------------------------------------- the words

CATEGORIAS = [" Cine ", " Deportes y espectáculos ", " Historia ",
              " Literatura ", " Ciencias sociales ", " Cotilleos "]

BIENVENIDA = (
    "Partida de 1 jugador  que debe conseguir 0 quesitos. " + CRLF
    + "Pulse Control o para modificar las opciones y F1 para ver la lista de teclas." + CRLF
    + "Las categorías actualmente seleccionadas son: " + CRLF
    + ("," + CRLF) * 5 + ".")

ATENCION = (
    "Alguno/s de los ficheros de preguntas seleccionados la última vez no se "
    "encuentran disponibles en estos momentos. " + CRLF
    + "Entre en el menú de opciones pulsando Control o y reajuste su selección de ficheros.")


def centro(mirando):
    """The centre facing spoke `mirando`, every token on it."""
    opuesta = mirando + 3 if mirando + 3 <= 6 else mirando - 3
    return ("Casilla central" + CRLF
            + CATEGORIAS[mirando - 1] + "arriba" + CRLF
            + CATEGORIAS[opuesta - 1] + " abajo " + CRLF
            + "izquierda / derecha girar" + CRLF
            + "Todas las fichas.")


# Square 2, the first of the Deportes spoke: the centre above, square 12
# (Historia) below, nobody on it.
CASILLA_2 = ("Casilla de Deportes y espectáculos " + CRLF
             + " Casilla central arriba" + CRLF
             + " Historia abajo" + CRLF)

ANEXAS_NO = "leer casillas anexas  desactivado"
ANEXAS_SI = "leer casillas anexas  activado"


def normal(texto):
    return " ".join(texto.split())


# ------------------------------------------------------------ Orca's words

class Oido:
    """Reads, as it grows, what Orca says into its debug file."""

    CABECERA = re.compile(r"^(?:\d\d:\d\d:\d\d\.\d+ - )?SPEECH OUTPUT: '")
    CONTINUACION = " " * 18
    GUARDADA = re.compile(r"NOTIFICATION SAVED: (.*)$")
    MOSTRADA = re.compile(r"Dequeued object:state-changed:showing \[notification \|[^\]]*\] \(1,")
    FIN = re.compile(r"'(?: voice=\w+)?(?:\{.*\})?\s*$", re.S)

    def __init__(self, ruta):
        self.ruta = ruta
        self.fichero = None
        self.resto = ""
        self.abierta = None  # the lines of an utterance still being read
        self.frases = []     # (time heard, text)
        self.notificacion = False  # the next utterance is a notification's
        self.guardadas = []  # what Orca keeps in its list of notifications

    def _cerrar_abierta(self):
        if self.abierta is None:
            return
        entero = "\n".join(self.abierta)
        entero = self.CABECERA.sub("", entero, count=1)
        fin = self.FIN.search(entero)
        # The text ends at the first quote that only Orca's voice settings
        # follow; the game's texts hold no quote of their own.
        texto = entero[:fin.start()] if fin else entero
        self.abierta = None
        if texto == "notification.":
            # A dialog's notification: its role, then its label's text.
            self.notificacion = True
            return
        if self.notificacion and not texto.startswith("notification"):
            # The main window's notification lives in a status bar, where
            # Orca does not say the role: it is marked here as it is shown.
            texto = "notification " + texto
        self.notificacion = False
        self.frases.append((time.monotonic(), texto))

    def leer(self):
        """Takes in what Orca has written since the last call."""
        if self.fichero is None:
            if not os.path.exists(self.ruta):
                return
            self.fichero = open(self.ruta, "r", encoding="utf-8", errors="replace")
        nuevo = self.fichero.read()
        if not nuevo:
            # Nothing more came: an utterance still open is complete.
            self._cerrar_abierta()
            return
        self.resto += nuevo
        *lineas, self.resto = self.resto.split("\n")
        for linea in lineas:
            if self.abierta is not None and linea.startswith(self.CONTINUACION):
                self.abierta.append(linea[len(self.CONTINUACION):])
                continue
            self._cerrar_abierta()
            guardada = self.GUARDADA.search(linea)
            if guardada:
                self.guardadas.append(guardada.group(1))
            elif self.MOSTRADA.search(linea):
                self.notificacion = True
            elif self.CABECERA.match(linea):
                self.abierta = [linea]

    def desde(self, indice):
        return [t for _, t in self.frases[indice:]]

    def esperar(self, condicion, plazo):
        limite = time.monotonic() + plazo
        while True:
            self.leer()
            if condicion():
                return True
            if time.monotonic() > limite:
                return False
            time.sleep(0.05)

    def esperar_silencio(self, silencio=SILENCIO, plazo=8.0):
        """Waits until Orca has said nothing new for `silencio` seconds."""
        limite = time.monotonic() + plazo
        while time.monotonic() < limite:
            self.leer()
            ultima = self.frases[-1][0] if self.frases else 0.0
            if time.monotonic() - ultima >= silencio and self.abierta is None:
                return
            time.sleep(0.05)

    def transcripcion(self, desde=0):
        lineas = ["  [%d] %r" % (i, t) for i, (_, t) in enumerate(self.frases) if i >= desde]
        return "\n".join(lineas) if lineas else "  (nada)"


def en_orden(dicho, fragmentos):
    """Where each fragment stands in `dicho`, one after the other, or None."""
    pos = 0
    for f in fragmentos:
        i = dicho.find(f, pos)
        if i < 0:
            return None
        pos = i + len(f)
    return pos


def veces(dicho, frase):
    n, i = 0, dicho.find(frase)
    while i >= 0:
        n += 1
        i = dicho.find(frase, i + 1)
    return n


# ------------------------------------------------------------- processes

class Sesion:
    def __init__(self, programa, conservar):
        self.programa = os.path.abspath(programa)
        self.conservar = conservar
        self.base = tempfile.mkdtemp(prefix="ruletra-orca-")
        self.procesos = []     # (name, Popen)
        self.sesiones = set()  # session ids of everything started here
        self.pid_bus = None
        self.entorno = None
        self.oido = None
        self.juego = None
        self.registro_programa = os.path.join(self.base, "ruletra.log")
        self.registro_orca = os.path.join(self.base, "orca.log")
        self.registro_x = os.path.join(self.base, "xvfb.log")
        self.depuracion = os.path.join(self.base, "orca-debug.txt")

    # -- start-up

    def comprobar_herramientas(self):
        faltan = [h for h in ("Xvfb", "dbus-launch", "xdotool") if shutil.which(h) is None]
        if not os.path.exists("/usr/bin/orca"):
            faltan.append("orca")
        if not os.path.exists(PYTHON):
            faltan.append(PYTHON)
        if faltan:
            raise Fallo("faltan herramientas para la comprobación con Orca: %s "
                        "(las instala `bash scripts/instalar.sh pruebas`: xvfb, "
                        "dbus-x11, at-spi2-core, orca, xdotool, python3-pyatspi)"
                        % ", ".join(faltan))
        if not os.access(self.programa, os.X_OK):
            raise Fallo("no hay programa que ejecutar en %s" % self.programa)
        # The whole folder is copied: make sure it is the game's own.
        if not os.path.isdir(os.path.join(os.path.dirname(self.programa), "preguntas")):
            raise Fallo("%s no está en la carpeta del juego (falta preguntas/ a su lado)"
                        % self.programa)

    def lanzar(self, nombre, orden, entorno, registro, **kw):
        """Starts a process in a session of its own, its output in `registro`."""
        with open(registro, "wb") as salida:
            p = subprocess.Popen(orden, env=entorno, stdin=subprocess.DEVNULL,
                                 stdout=salida, stderr=salida,
                                 start_new_session=True, **kw)
        self.procesos.append((nombre, p))
        self.sesiones.add(p.pid)
        return p

    def arrancar_x(self):
        leer, escribir = os.pipe()
        p = self.lanzar("Xvfb", ["Xvfb", "-displayfd", str(escribir), "-screen", "0",
                                 "1024x768x24", "-nolisten", "tcp", "-noreset"],
                        self.entorno_base(), self.registro_x, pass_fds=(escribir,))
        os.close(escribir)
        numero = b""
        limite = time.monotonic() + PLAZO_VENTANA
        while not numero.endswith(b"\n"):
            espera = limite - time.monotonic()
            if espera <= 0 or p.poll() is not None:
                os.close(leer)
                raise Fallo("Xvfb no arrancó (código %s):\n%s"
                            % (p.poll(), leer_cola(self.registro_x)))
            listo, _, _ = select.select([leer], [], [], espera)
            if listo:
                trozo = os.read(leer, 16)
                if not trozo:
                    break
                numero += trozo
        os.close(leer)
        if not numero.strip().isdigit():
            raise Fallo("Xvfb no dijo qué pantalla usa")
        return ":" + numero.strip().decode()

    def entorno_base(self):
        casa = os.path.join(self.base, "casa")
        runtime = os.path.join(self.base, "runtime")
        for d in (casa, runtime):
            os.makedirs(d, mode=0o700, exist_ok=True)
        e = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": casa,
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": os.path.join(casa, ".config"),
            "XDG_DATA_HOME": os.path.join(casa, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(casa, ".cache"),
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
        }
        if self.entorno:
            e.update(self.entorno)
        return e

    def arrancar_bus(self):
        p = subprocess.Popen(["dbus-launch", "--sh-syntax"], env=self.entorno_base(),
                             stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, start_new_session=True)
        # dbus-launch leaves a watcher in its own group and the bus in a
        # session of its own.
        self.sesiones.add(p.pid)
        self.procesos.append(("dbus-launch", p))
        try:
            salida, error = p.communicate(timeout=PLAZO_VENTANA)
        except subprocess.TimeoutExpired:
            raise Fallo("dbus-launch no respondió")
        texto = salida.decode(errors="replace")
        direccion = re.search(r"DBUS_SESSION_BUS_ADDRESS='([^']*)'", texto)
        pid = re.search(r"DBUS_SESSION_BUS_PID=(\d+)", texto)
        if pid:
            self.pid_bus = int(pid.group(1))
            self.sesiones.add(self.pid_bus)
        if not direccion:
            raise Fallo("dbus-launch no dio la dirección del bus: %s %s"
                        % (texto, error.decode(errors="replace")))
        return direccion.group(1)

    def preferencias_orca(self):
        carpeta = os.path.join(self.base, "orca")
        os.makedirs(carpeta, exist_ok=True)
        perfil = ["Default", "default"]
        ajustes = {
            "general": {
                "firstStart": False,
                "enableSpeech": True,
                # No speech server: the debug file records each utterance
                # all the same, and no daemon is left behind.
                "speechServerFactory": "",
                "enableBraille": False,
                "enableBrailleMonitor": False,
                "enableKeyEcho": False,
                "enableEchoByCharacter": False,
                "enableEchoByWord": False,
                "enableEchoBySentence": False,
                "startingProfile": perfil,
                "activeProfile": perfil,
                "profile": perfil,
            },
            "profiles": {"default": {"profile": perfil}},
            "pronunciations": {},
            "keybindings": {},
        }
        with open(os.path.join(carpeta, "user-settings.conf"), "w", encoding="utf-8") as f:
            json.dump(ajustes, f, indent=1)
        return carpeta

    def arrancar_orca(self):
        prefs = self.preferencias_orca()
        p = self.lanzar("orca", [PYTHON, ENVOLTORIO, "-u", prefs, "--debug-file",
                                 self.depuracion, "-d", "braille"],
                        self.entorno_base(), self.registro_orca)
        self.oido = Oido(self.depuracion)
        listo = self.oido.esperar(
            lambda: any("Screen reader on." in t for t in self.oido.desde(0))
            or p.poll() is not None, PLAZO_ARRANQUE)
        if p.poll() is not None:
            raise Fallo("Orca terminó al arrancar (código %s):\n%s"
                        % (p.returncode, leer_cola(self.registro_orca)))
        if not listo:
            raise Fallo("Orca no dijo \"Screen reader on.\" en %d s" % PLAZO_ARRANQUE)

    def copiar_programa(self):
        """A fresh program folder without settings or saved games."""
        origen = os.path.dirname(self.programa)
        destino = os.path.join(self.base, "ruletra")

        def fuera(_carpeta, nombres):
            return [n for n in nombres
                    if n.lower() == "ruletra.ini" or n.lower().endswith(".sav")]

        shutil.copytree(origen, destino, ignore=fuera, symlinks=True)
        return os.path.join(destino, os.path.basename(self.programa))

    def arrancar_programa(self):
        ejecutable = self.copiar_programa()
        entorno = self.entorno_base()
        entorno["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        entorno["QT_QPA_PLATFORM"] = "xcb"
        self.juego = self.lanzar("ruletra", [ejecutable], entorno, self.registro_programa,
                                 cwd=os.path.dirname(ejecutable))

    def arrancar(self):
        self.comprobar_herramientas()
        self.entorno = {}
        self.entorno["DISPLAY"] = self.arrancar_x()
        self.entorno["DBUS_SESSION_BUS_ADDRESS"] = self.arrancar_bus()
        self.arrancar_orca()

    # -- the X side

    def xdotool(self, *args, plazo=PLAZO_VENTANA):
        try:
            r = subprocess.run(["xdotool"] + list(args), env=self.entorno_base(),
                               stdin=subprocess.DEVNULL, capture_output=True, timeout=plazo)
        except subprocess.TimeoutExpired:
            raise Fallo("xdotool %s no terminó en %d s" % (" ".join(args), plazo))
        return r.returncode, r.stdout.decode(errors="replace")

    def ventana(self, titulo):
        """Waits for a visible window whose whole title matches, and gives
        it the focus (there is no window manager to do it)."""
        patron = "^" + re.escape(titulo) + "$"
        limite = time.monotonic() + PLAZO_VENTANA
        while True:
            self.comprobar_vivo()
            codigo, salida = self.xdotool("search", "--onlyvisible", "--name", patron)
            ids = salida.split()
            if codigo == 0 and ids:
                break
            if time.monotonic() > limite:
                raise Fallo("no aparece la ventana %r" % titulo)
            time.sleep(0.1)
        # Focusing a window that already has the focus could make it speak
        # again; a modal box usually takes the focus by itself.
        codigo, salida = self.xdotool("getwindowfocus")
        if codigo == 0 and salida.strip() == ids[-1]:
            return ids[-1]
        codigo, _ = self.xdotool("windowfocus", "--sync", ids[-1])
        if codigo != 0:
            raise Fallo("no se pudo dar el foco a la ventana %r" % titulo)
        return ids[-1]

    def tecla(self, nombre):
        self.comprobar_vivo()
        codigo, _ = self.xdotool("key", nombre)
        if codigo != 0:
            raise Fallo("xdotool no pudo pulsar %s" % nombre)

    def comprobar_vivo(self):
        if self.juego is not None and self.juego.poll() is not None:
            raise Fallo("el programa terminó (código %s):\n%s"
                        % (self.juego.returncode, leer_cola(self.registro_programa)))

    # -- shutdown

    def procesos_nuestros(self):
        """Every live process in a session started here, and their
        descendants (the bus starts the accessibility services)."""
        padres, sesion_de = {}, {}
        for d in os.listdir("/proc"):
            if not d.isdigit():
                continue
            try:
                with open("/proc/%s/stat" % d) as f:
                    stat = f.read()
            except OSError:
                continue
            campos = stat[stat.rindex(")") + 2:].split()
            if campos[0] == "Z":
                continue
            pid = int(d)
            padres[pid] = int(campos[1])
            sesion_de[pid] = (int(campos[2]), int(campos[3]))
        nuestros = {pid for pid, (grupo, sesion) in sesion_de.items()
                    if grupo in self.sesiones or sesion in self.sesiones}
        nuestros |= {p.pid for _, p in self.procesos if p.poll() is None}
        if self.pid_bus and self.pid_bus in padres:
            nuestros.add(self.pid_bus)
        cambiado = True
        while cambiado:
            cambiado = False
            for pid, padre in padres.items():
                if padre in nuestros and pid not in nuestros:
                    nuestros.add(pid)
                    cambiado = True
        nuestros.discard(os.getpid())
        return nuestros

    def terminar(self):
        # A second signal must not cut the tidying short.
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
        for senal, espera in ((signal.SIGTERM, 3.0), (signal.SIGKILL, 2.0)):
            vivos = self.procesos_nuestros()
            if not vivos:
                break
            for pid in vivos:
                try:
                    os.kill(pid, senal)
                except OSError:
                    pass
            limite = time.monotonic() + espera
            while time.monotonic() < limite:
                for _, p in self.procesos:
                    p.poll()
                if not self.procesos_nuestros():
                    break
                time.sleep(0.05)
        for _, p in self.procesos:
            try:
                p.wait(timeout=1)
            except subprocess.TimeoutExpired:
                pass
        if self.oido and self.oido.fichero:
            self.oido.fichero.close()
        if self.conservar:
            print("carpeta conservada: %s" % self.base)
        else:
            shutil.rmtree(self.base, ignore_errors=True)


def leer_cola(ruta, lineas=40):
    try:
        with open(ruta, "r", encoding="utf-8", errors="replace") as f:
            return "".join(f.readlines()[-lineas:])
    except OSError:
        return "(sin registro)"


# ------------------------------------------------------------------ steps

class Paso:
    def __init__(self, nombre, fragmentos, una_vez):
        self.nombre = nombre
        self.fragmentos = [normal(f) for f in fragmentos if normal(f)]
        self.una_vez = normal(una_vez)


def anuncio(nombre, texto):
    """A change of the message area: a notification with the whole text."""
    lineas = texto.split(CRLF)
    return Paso(nombre, ["notification " + lineas[0]] + lineas[1:],
                "notification " + texto)


def caja(nombre, titulo, texto):
    """A message box as it opens: its title, then its text."""
    lineas = texto.split(CRLF)
    return Paso(nombre, ["alert " + titulo] + [l for l in lineas if re.search(r"\w", l)],
                lineas[0])


def oir(sesion, paso, inicio):
    oido = sesion.oido

    def dicho():
        return normal(" ".join(oido.desde(inicio)))

    if not oido.esperar(lambda: en_orden(dicho(), paso.fragmentos) is not None
                        or sesion.juego.poll() is not None, PLAZO_FRASE):
        sesion.comprobar_vivo()
        faltan = []
        texto, pos = dicho(), 0
        for f in paso.fragmentos:
            i = texto.find(f, pos)
            if i < 0:
                faltan.append(f)
            else:
                pos = i + len(f)
        raise Fallo("%s: Orca no dijo, en este orden, %r\nlo que dijo desde el paso anterior:\n%s"
                    % (paso.nombre, faltan, oido.transcripcion(inicio)))
    oido.esperar_silencio()
    n = veces(dicho(), paso.una_vez)
    if n != 1:
        raise Fallo("%s: Orca dijo %d veces %r (debe decirlo una vez)\nlo que dijo:\n%s"
                    % (paso.nombre, n, paso.una_vez, oido.transcripcion(inicio)))
    print("ok  %s" % paso.nombre)


def comprobar(sesion):
    oido = sesion.oido

    # Start-up, with no settings file: the welcome box, then the warning.
    inicio = len(oido.frases)
    sesion.arrancar_programa()
    sesion.ventana("Ruletra")
    oir(sesion, caja("la bienvenida", "Ruletra", BIENVENIDA), inicio)

    inicio = len(oido.frases)
    sesion.tecla("Return")
    sesion.ventana("Atención")
    oir(sesion, caja("el aviso de los ficheros", "Atención", ATENCION), inicio)

    # The main window opens and speaks the centre.
    inicio = len(oido.frases)
    sesion.tecla("Return")
    sesion.ventana("RULETRA - Jugador 1")
    oir(sesion, anuncio("la casilla central al abrirse la ventana", centro(1)), inicio)

    pasos = [
        ("Right", anuncio("Derecha en el centro (mira al radio 2)", centro(2))),
        ("Up", anuncio("Arriba: la casilla 2", CASILLA_2)),
        ("Up", anuncio("Arriba de nuevo: el centro mirando al radio 5", centro(5))),
        ("Down", anuncio("Abajo: otra vez la casilla 2", CASILLA_2)),
        ("F2", anuncio("F2: vecinas desactivadas", ANEXAS_NO)),
        ("F2", anuncio("F2 otra vez: vecinas activadas", ANEXAS_SI)),
    ]
    for tecla, paso in pasos:
        inicio = len(oido.frases)
        sesion.tecla(tecla)
        oir(sesion, paso, inicio)

    # Over the whole run: every box and every announcement once, in order,
    # and nothing more of either kind.
    esperadas = (["alert Ruletra.", "alert Atención.", normal("notification " + centro(1))]
                 + [p.una_vez for _, p in pasos])
    oidas = [normal(t) for t in oido.desde(0)
             if normal(t).startswith(("alert ", "notification "))]
    # Orca closes a sentence that ends in a letter with a full stop.
    if [o[:-1] if o.endswith(".") and o[:-1] in esperadas else o for o in oidas] != esperadas:
        raise Fallo("los avisos y anuncios de toda la partida no son los esperados\n"
                    "esperados:\n%s\noídos:\n%s\ntodo lo dicho:\n%s"
                    % ("\n".join("  " + e for e in esperadas),
                       "\n".join("  " + o for o in oidas), oido.transcripcion()))
    print("ok  cada aviso y cada anuncio, una vez y en orden")


def interrumpido(_senal, _marco):
    raise Fallo("interrumpido desde fuera")


def ejecutar(descripcion, clase_sesion, comprobar_sesion, dicho, plazo=None):
    """Runs one check on the real program and tidies up whatever happens."""
    parser = argparse.ArgumentParser(description=descripcion.splitlines()[0])
    parser.add_argument("--programa", required=True, help="el ejecutable ruletra")
    parser.add_argument("--conservar", action="store_true",
                        help="no borrar la carpeta temporal (registros de Orca y del programa)")
    args = parser.parse_args()

    empiezo = time.monotonic()
    sesion = clase_sesion(args.programa, args.conservar)
    # A signal from CTest's timeout still tidies up.
    signal.signal(signal.SIGTERM, interrumpido)
    resultado = 0
    try:
        sesion.arrancar()
        comprobar_sesion(sesion)
        duracion = time.monotonic() - empiezo
        if plazo is not None and duracion > plazo:
            raise Fallo("la comprobación tardó %.1f s (como mucho %d)" % (duracion, plazo))
        print("%s en %.1f s" % (dicho, duracion))
    except Exception as e:  # whatever went wrong, say it and tidy up
        resultado = 1
        sys.stdout.flush()
        if isinstance(e, Fallo):
            print("FALLO: %s" % e, file=sys.stderr)
        else:
            traceback.print_exc()
            print("FALLO: error de la comprobación misma", file=sys.stderr)
        if sesion.oido is not None:
            print("\nTodo lo que dijo Orca:\n%s" % sesion.oido.transcripcion(), file=sys.stderr)
        if sesion.juego is not None:
            print("\nRegistro del programa:\n%s" % leer_cola(sesion.registro_programa),
                  file=sys.stderr)
    finally:
        sesion.terminar()
    return resultado


def main():
    return ejecutar(__doc__, Sesion, comprobar, "Orca dijo todo lo esperado")


if __name__ == "__main__":
    sys.exit(main())
