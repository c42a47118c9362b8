# SPDX-License-Identifier: GPL-3.0-or-later
"""A Windows program under wine on a private X display, watched as a screen
reader would watch it: the tools that the Windows checks share.

A session starts Xvfb on a free display, makes a wine prefix of its own in a
temporary folder (so that its wineserver serves nobody else and can be
ended whole), runs the program there, and reads its windows with
lector-ventanas.exe, which stays running and dumps every window of the
program for each line it is sent. Keys go in with `xdotool key --window`
on one of the program's X windows: there is no window manager, and wine
hands a key to whatever window of the program has the focus, as Windows
does. What the program says is read from the file that the stand-ins
write (RULETRA_ANUNCIOS: UIAutomationCore.dll's notifications, the JAWS
object's SayString calls), and how the foreground and the focus moved from
the file of registro-eventos.exe (RULETRA_EVENTOS); all of them tell the
time on the clock that ahora() reads.
"""

import json
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

# What a step waits for at most. wine makes its prefix in about ten seconds
# here; a window answers a key within a fraction of one.
PLAZO_PREFIJO = 120.0
PLAZO_ARRANQUE = 60.0
PLAZO_PASO = 15.0
# How long nothing new must come before a step is taken as finished.
QUIETO = 0.6


class Fallo(Exception):
    pass


def ahora():
    """Microseconds on the clock the Windows recorders use: wine's
    QueryPerformanceCounter is the host's CLOCK_MONOTONIC_RAW."""
    return time.clock_gettime_ns(time.CLOCK_MONOTONIC_RAW) // 1000


def correr(sesion, cuerpo):
    """Runs a check's `cuerpo()` in `sesion` and gives the exit code: 0, or
    1 with what failed on standard error; the session always ends."""
    try:
        cuerpo()
        return 0
    except Exception as e:
        if isinstance(e, Fallo):
            print("FALLO: %s" % e, file=sys.stderr)
        else:
            traceback.print_exc()
            print("FALLO: error de la comprobación misma", file=sys.stderr)
        return 1
    finally:
        sesion.terminar()


def ruta_windows(ruta):
    """The path wine sees for a path of this machine (its Z: drive)."""
    return "Z:" + os.path.abspath(ruta).replace("/", "\\")


def leer_cola(ruta, lineas=40):
    try:
        with open(ruta, "r", encoding="utf-8", errors="replace") as f:
            return "".join(f.readlines()[-lineas:])
    except OSError:
        return "(sin registro)"


# ------------------------------------------------------------ what is read

class Control:
    def __init__(self, d):
        self.clase = d["clase"]
        self.id = d["id"]
        self.texto = d["texto"]
        self.visible = d["visible"]
        self.activado = d["activado"]
        self.estilo = d.get("estilo", 0) & 0xFFFFFFFF
        self.hwnd = d["hwnd"]
        self.elementos = d.get("elementos")
        self.seleccion = d.get("seleccion")

    def elegido(self):
        """The selected item of a list, or None."""
        if self.elementos is None or not 0 <= self.seleccion < len(self.elementos):
            return None
        return self.elementos[self.seleccion]

    def __str__(self):
        marcas = ("" if self.visible else " oculto") + ("" if self.activado else " desactivado")
        s = "    %s #%d%s: %r" % (self.clase, self.id, marcas, self.texto)
        if self.elementos is not None:
            s += "\n      elementos %r, seleccionado %d" % (self.elementos, self.seleccion)
        return s


class Ventana:
    def __init__(self, d):
        self.hwnd = d["ventana"]
        self.clase = d["clase"]
        self.titulo = d["titulo"]
        self.visible = d["visible"]
        self.activada = d["activada"]
        self.duena = d["duena"]
        self.hijos = [Control(h) for h in d["hijos"]]

    def controles(self, clase=None, id=None, visibles=True):
        return [c for c in self.hijos
                if (clase is None or c.clase.lower() == clase.lower())
                and (id is None or c.id == id) and (c.visible or not visibles)]

    def control(self, clase=None, id=None):
        """The one visible control of that class (and id), or None."""
        c = self.controles(clase, id)
        return c[0] if len(c) == 1 else None

    def textos(self, clase):
        return [c.texto for c in self.controles(clase)]

    def __str__(self):
        marcas = ("" if self.visible else " oculta") + ("" if self.activada else " desactivada")
        return "\n".join(["  ventana %s %r%s" % (self.clase, self.titulo, marcas)]
                         + [str(c) for c in self.hijos])


class Volcado:
    """One reading of every window of the program."""

    def __init__(self, lineas):
        self.ventanas = []
        self.foco = None
        self.error = None
        for d in lineas:
            if "ventana" in d:
                # A window being destroyed while it was read has no class.
                if d["clase"]:
                    self.ventanas.append(Ventana(d))
            elif "foco" in d:
                self.foco = d
            elif "error" in d:
                self.error = d["error"]

    def visibles(self):
        return [v for v in self.ventanas if v.visible and v.clase != "IME"]

    def ventana(self, titulo=None, clase=None):
        for v in self.visibles():
            if (titulo is None or v.titulo == titulo) and (clase is None or v.clase == clase):
                return v
        return None

    def activa(self):
        if not self.foco:
            return None
        for v in self.ventanas:
            if v.hwnd == self.foco["activa"]:
                return v
        return None

    def con_foco(self):
        """The control that has the keyboard focus, or None."""
        if not self.foco:
            return None
        for v in self.ventanas:
            if v.hwnd == self.foco["foco"]:
                return v
            for c in v.hijos:
                if c.hwnd == self.foco["foco"]:
                    return c
        return None

    def __str__(self):
        if self.error:
            return "  " + self.error
        partes = [str(v) for v in self.visibles()]
        activa, foco = self.activa(), self.con_foco()
        partes.append("  activa: %r" % (activa.titulo if activa else None))
        if isinstance(foco, Control):
            partes.append("  foco: %s #%d %r" % (foco.clase, foco.id, foco.texto))
        else:
            partes.append("  foco: %r" % (foco.titulo if foco else None))
        return "\n".join(partes)


def leer_registro(ruta):
    """The JSON lines a recorder wrote, whole lines only."""
    try:
        with open(ruta, "rb") as f:
            datos = f.read().decode("utf-8")
    except FileNotFoundError:
        return []
    return [json.loads(l) for l in datos.split("\n")[:-1]]


PROCESO_UIA = {0: "ImportantAll", 1: "ImportantMostRecent", 2: "All", 3: "MostRecent",
               4: "CurrentThenMostRecent"}


def describir_anuncio(a):
    """One stand-in record, short, for a failure message."""
    if a.get("via") == "jaws":
        s = "jaws %s" % a.get("metodo")
        if "texto" in a:
            s += " %r flush=%s" % (a["texto"], a["flush"])
    else:
        s = "uia %r %s en %s (%r)" % (a.get("texto"), PROCESO_UIA.get(a.get("proceso"),
                                                                      a.get("proceso")),
                                      a.get("ventana_clase"), a.get("ventana_raiz_titulo"))
    s += ", primer plano %r" % a.get("primer_plano_raiz_titulo")
    if "rechazo" in a:
        s += " RECHAZADA: %s" % a["rechazo"]
    return s


# How long after a sentence the window may not change under it.
PLAZO_CORTE_US = 300000


def cortadas(anuncios, eventos, plazo=PLAZO_CORTE_US):
    """The sentences that a change of window cuts: those after which, within
    `plazo` microseconds, the foreground or the focus moved into another
    top-level window of the same program than the one in the foreground
    when it was said, another of its windows showed, or that one hid. NVDA
    stops speaking when the foreground changes, and every reader speaks the
    new focus over what it was saying. A window that hides or shows counts
    from that moment: under wine without a window manager the next one takes
    the foreground 2 s later, where Windows takes no time. Gives pairs
    (sentence, the event that cut it)."""
    r = []
    for a in anuncios:
        if "texto" not in a:
            continue
        raiz = a.get("primer_plano_raiz")
        for e in eventos:
            if e.get("pid") != a["pid"] or not a["t"] < e["t"] <= a["t"] + plazo:
                continue
            # A tooltip takes no focus and is not read unless asked for.
            if e.get("ventana_clase") in ("tooltips_class32", "IME"):
                continue
            suceso, otra = e.get("suceso"), e.get("ventana_raiz") not in (None, 0, raiz)
            if (suceso in ("foco", "primer_plano", "visible") and otra
                    or suceso == "oculta" and e.get("ventana") == raiz):
                r.append((a, e))
                break
    return r


def describir_evento(e):
    return "%s %s %s en %s %r (%s)" % (e.get("origen"), e.get("suceso"), e.get("ventana_clase"),
                                       e.get("ventana_raiz_clase"), e.get("ventana_raiz_titulo"),
                                       e.get("t"))


# ---------------------------------------------------------------- session

class SesionWine:
    def __init__(self, conservar=False, prefijo_temporal="ruletra-wine-"):
        self.conservar = conservar
        self.base = tempfile.mkdtemp(prefix=prefijo_temporal)
        self.prefijo = os.path.join(self.base, "prefijo")
        self.anuncios_ruta = os.path.join(self.base, "anuncios.jsonl")
        self.eventos_ruta = os.path.join(self.base, "eventos.jsonl")
        self.registro_x = os.path.join(self.base, "xvfb.log")
        self.registro_wine = os.path.join(self.base, "wine.log")
        self.registro_programa = os.path.join(self.base, "programa.log")
        self.procesos = []
        self.xvfb = None
        self.display = None
        self.programa = None
        self.lector = None
        self.clase = None
        self.nombre_exe = None
        self.ultimo = None  # the last Volcado read
        self.pendiente = b""  # what the reader wrote past the last line read

    # -- start-up

    @staticmethod
    def comprobar_herramientas():
        faltan = [h for h in ("Xvfb", "xdotool", "wine", "wineboot", "wineserver")
                  if shutil.which(h) is None]
        if faltan:
            raise Fallo("faltan herramientas para la comprobación bajo wine: %s (las instala "
                        "`bash scripts/instalar.sh windows`)" % ", ".join(faltan))

    def entorno(self, **mas):
        casa = os.path.join(self.base, "casa")
        os.makedirs(casa, exist_ok=True)
        e = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": casa,
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "WINEPREFIX": self.prefijo,
            "WINEDEBUG": "-all",
            # No Mono nor Gecko to install; the stand-in notification DLL
            # beside the program wins over wine's own.
            "WINEDLLOVERRIDES": "mscoree=;mshtml=;uiautomationcore=n,b",
            "RULETRA_ANUNCIOS": ruta_windows(self.anuncios_ruta),
            "RULETRA_EVENTOS": ruta_windows(self.eventos_ruta),
        }
        if self.display:
            e["DISPLAY"] = self.display
        e.update(mas)
        return e

    def lanzar(self, orden, registro, **kw):
        with open(registro, "ab") as salida:
            p = subprocess.Popen(orden, env=kw.pop("env", None) or self.entorno(),
                                 stdin=kw.pop("stdin", subprocess.DEVNULL),
                                 stdout=kw.pop("stdout", salida), stderr=salida,
                                 start_new_session=True, **kw)
        self.procesos.append(p)
        return p

    def arrancar_x(self):
        leer, escribir = os.pipe()
        self.xvfb = self.lanzar(["Xvfb", "-displayfd", str(escribir), "-screen", "0",
                                 "1024x768x24", "-nolisten", "tcp", "-noreset"],
                                self.registro_x, pass_fds=(escribir,))
        os.close(escribir)
        numero = b""
        limite = time.monotonic() + PLAZO_ARRANQUE
        while not numero.endswith(b"\n"):
            espera = limite - time.monotonic()
            if espera <= 0 or self.xvfb.poll() is not None:
                os.close(leer)
                raise Fallo("Xvfb no arrancó (código %s):\n%s"
                            % (self.xvfb.poll(), leer_cola(self.registro_x)))
            listo, _, _ = select.select([leer], [], [], espera)
            if listo:
                trozo = os.read(leer, 16)
                if not trozo:
                    break
                numero += trozo
        os.close(leer)
        if not numero.strip().isdigit():
            raise Fallo("Xvfb no dijo qué pantalla usa")
        self.display = ":" + numero.strip().decode()

    def crear_prefijo(self):
        p = self.lanzar(["wineboot", "-i"], self.registro_wine)
        try:
            p.wait(timeout=PLAZO_PREFIJO)
            subprocess.run(["wineserver", "-w"], env=self.entorno(), timeout=PLAZO_PREFIJO,
                           stdin=subprocess.DEVNULL, capture_output=True)
        except subprocess.TimeoutExpired:
            raise Fallo("wine no preparó su prefijo en %d s:\n%s"
                        % (PLAZO_PREFIJO, leer_cola(self.registro_wine)))
        if not os.path.isdir(os.path.join(self.prefijo, "drive_c", "windows")):
            raise Fallo("wineboot no creó el prefijo:\n%s" % leer_cola(self.registro_wine))

    def arrancar(self):
        self.comprobar_herramientas()
        self.arrancar_x()
        self.crear_prefijo()

    def poner_en_sistema(self, dll):
        """Puts `dll` in the prefix's system folder in the place of wine's
        own file of that name: the game loads that library from there only."""
        sistema = os.path.join(self.prefijo, "drive_c", "windows", "system32")
        nombre = os.path.basename(dll).lower()
        for f in os.listdir(sistema):
            if f.lower() == nombre:
                os.remove(os.path.join(sistema, f))
        shutil.copy(dll, os.path.join(sistema, nombre))
        return "C:\\windows\\system32\\" + nombre

    def registrar_com(self, dll):
        """Copies an in-process COM server into the prefix and registers it
        with regsvr32 (its DllRegisterServer)."""
        carpeta = os.path.join(self.prefijo, "drive_c", "suplentes")
        os.makedirs(carpeta, exist_ok=True)
        destino = os.path.join(carpeta, os.path.basename(dll))
        shutil.copy(dll, destino)
        r = subprocess.run(["wine", "regsvr32", "/s", ruta_windows(destino)], env=self.entorno(),
                           stdin=subprocess.DEVNULL, capture_output=True, timeout=PLAZO_PREFIJO)
        if r.returncode != 0:
            raise Fallo("regsvr32 no registró %s (código %d)" % (dll, r.returncode))

    def arrancar_ayudante(self, exe, que, listo, plazo=PLAZO_ARRANQUE):
        """Starts a helper program of the check and waits until `listo()`."""
        self.lanzar(["wine", exe], os.path.join(self.base, os.path.basename(exe) + ".log"))
        limite = time.monotonic() + plazo
        while not listo():
            if time.monotonic() > limite:
                raise Fallo("%s no arrancó en %d s" % (que, plazo))
            time.sleep(0.1)

    def arrancar_registro(self, exe):
        """registro-eventos.exe, until it says it listens."""
        self.arrancar_ayudante(exe, "el registro de eventos",
                               lambda: any(e.get("origen") == "listo" for e in self.eventos()))
        errores = [e for e in self.eventos() if e.get("origen") == "error"]
        if errores:
            raise Fallo("el registro de eventos no pudo escuchar: %r" % errores)

    def existe_ventana(self, lector, clase):
        """Whether a window of that class exists (visible or not)."""
        r = subprocess.run(["wine", lector, clase], env=self.entorno(), stdin=subprocess.DEVNULL,
                           capture_output=True, timeout=PLAZO_PASO)
        return r.returncode == 0 and b'"error"' not in r.stdout

    def eventos(self):
        return leer_registro(self.eventos_ruta)

    def arrancar_programa(self, exe, clase, lector):
        """Starts `exe` in its own folder and the reader on the windows of
        class `clase` (the program's main window)."""
        self.programa = self.lanzar(["wine", exe], self.registro_programa,
                                    cwd=os.path.dirname(exe))
        self.clase = clase
        self.nombre_exe = os.path.basename(exe)
        if self.lector is None:
            self.lector = self.lanzar(["wine", lector, "--escuchar", clase],
                                      os.path.join(self.base, "lector.log"),
                                      stdin=subprocess.PIPE, stdout=subprocess.PIPE)

    # -- reading

    def vivo(self):
        return self.programa is not None and self.programa.poll() is None

    def leer(self):
        self.lector.stdin.write(b"\n")
        self.lector.stdin.flush()
        lineas = []
        limite = time.monotonic() + PLAZO_PASO
        fd = self.lector.stdout.fileno()
        while True:
            if b"\n" not in self.pendiente:
                listo, _, _ = select.select([fd], [], [], max(0.0, limite - time.monotonic()))
                if not listo:
                    raise Fallo("el lector de ventanas no contestó en %d s" % PLAZO_PASO)
                trozo = os.read(fd, 1 << 16)
                if not trozo:
                    raise Fallo("el lector de ventanas terminó:\n%s"
                                % leer_cola(os.path.join(self.base, "lector.log")))
                self.pendiente += trozo
                continue
            linea, self.pendiente = self.pendiente.split(b"\n", 1)
            d = json.loads(linea.decode("utf-8"))
            if d.get("fin"):
                break
            lineas.append(d)
        self.ultimo = Volcado(lineas)
        return self.ultimo

    def anuncios(self):
        """Every record of the stand-ins: what the program said, or tried to."""
        return leer_registro(self.anuncios_ruta)

    def esperar(self, que, condicion, plazo=PLAZO_PASO):
        """Reads the windows until `condicion(volcado)` gives something
        other than None or False, and returns it; after `plazo` seconds a
        failure names `que` and shows the last reading."""
        limite = time.monotonic() + plazo
        while True:
            v = self.leer()
            r = condicion(v)
            if r is not None and r is not False:
                return r
            if time.monotonic() > limite:
                raise Fallo("%s: no llegó en %d s\n%s" % (que, plazo, self.estado()))
            if not self.vivo():
                raise Fallo("%s: el programa terminó (código %s)\n%s"
                            % (que, self.programa.returncode, self.estado()))
            time.sleep(0.05)

    def esperar_quieto(self, que, condicion, plazo=PLAZO_PASO):
        """As esperar, and then until the windows and the notifications have
        stayed the same for a moment: a step is over, nothing more comes."""
        self.esperar(que, condicion, plazo)
        limite = time.monotonic() + plazo
        antes, desde = None, time.monotonic()
        while True:
            ahora = (str(self.leer()), len(self.anuncios()))
            if ahora != antes:
                antes, desde = ahora, time.monotonic()
            elif time.monotonic() - desde >= QUIETO:
                break
            if time.monotonic() > limite:
                raise Fallo("%s: las ventanas no dejan de cambiar\n%s" % (que, self.estado()))
            time.sleep(0.05)
        r = condicion(self.ultimo)
        if r is None or r is False:
            raise Fallo("%s: llegó y se fue\n%s" % (que, self.estado()))
        return r

    def estado(self):
        """The last reading and the notifications, for a failure message."""
        partes = ["última lectura de las ventanas:",
                  str(self.ultimo) if self.ultimo else "  (ninguna)",
                  "anuncios hasta ahora:"]
        partes += ["  [%d] %s" % (i, describir_anuncio(a))
                   for i, a in enumerate(self.anuncios())] or ["  (ninguno)"]
        return "\n".join(partes)

    # -- keys

    def xdotool(self, *args):
        try:
            r = subprocess.run(["xdotool"] + list(args), env=self.entorno(),
                               stdin=subprocess.DEVNULL, capture_output=True, timeout=PLAZO_PASO)
        except subprocess.TimeoutExpired:
            raise Fallo("xdotool %s no terminó en %d s" % (" ".join(args), PLAZO_PASO))
        self.xdotool_error = r.stderr.decode(errors="replace")
        return r.returncode, r.stdout.decode(errors="replace")

    def ventana_x(self):
        """An X window of the program, that of its active window if it can
        be told by its title: wine passes the key to the focused control."""
        codigo, salida = self.xdotool("search", "--onlyvisible", "--classname",
                                      "^" + self.nombre_exe.replace(".", "\\.") + "$")
        ids = salida.split()
        if codigo != 0 or not ids:
            raise Fallo("el programa no tiene ninguna ventana en la pantalla X\n%s"
                        % self.estado())
        activa = self.ultimo.activa() if self.ultimo else None
        if activa:
            for i in ids:
                _, nombre = self.xdotool("getwindowname", i)
                if nombre.rstrip("\n") == activa.titulo:
                    return i
        return ids[-1]

    def tecla(self, *teclas):
        if not self.vivo():
            raise Fallo("el programa terminó antes de pulsar %s\n%s" % (teclas, self.estado()))
        for _ in range(5):
            codigo, _ = self.xdotool("key", "--window", self.ventana_x(), *teclas)
            # wine may make the X window anew between the search and the key.
            if codigo == 0 or "BadWindow" not in self.xdotool_error:
                break
            time.sleep(0.1)
        if codigo != 0:
            raise Fallo("xdotool no pudo pulsar %s: %s" % (" ".join(teclas), self.xdotool_error))

    def escribir(self, texto):
        codigo, _ = self.xdotool("type", "--window", self.ventana_x(), "--delay", "30", texto)
        if codigo != 0:
            raise Fallo("xdotool no pudo escribir %r" % texto)

    # -- shutdown

    def esperar_fin(self, plazo=PLAZO_PASO):
        """Waits for the program to end by itself; its exit code."""
        try:
            return self.programa.wait(timeout=plazo)
        except subprocess.TimeoutExpired:
            raise Fallo("el programa no terminó en %d s\n%s" % (plazo, self.estado()))

    def terminar(self):
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
        if self.lector is not None and self.lector.poll() is None:
            try:
                self.lector.stdin.close()
            except OSError:
                pass
        if os.path.isdir(self.prefijo):
            # Every process of this prefix, and nobody else's.
            subprocess.run(["wineserver", "-k"], env=self.entorno(), timeout=30,
                           stdin=subprocess.DEVNULL, capture_output=True)
        for p in reversed(self.procesos):
            if p.poll() is None:
                p.terminate()
        for p in self.procesos:
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait(timeout=5)
        if self.conservar:
            print("carpeta conservada: %s" % self.base)
        else:
            shutil.rmtree(self.base, ignore_errors=True)
