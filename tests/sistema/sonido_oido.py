#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every sound of the game, as a sound server plays it.

Starts a PulseAudio server of its own with a null sink, records the sink's
monitor with parec, runs the real program under Xvfb against that server and
presses, many times and at changing pace, the keys that make each sound:
Left into a spoke's edge and Re Pág at the first message (the beep), Space
(the dice sound, then the move dialog and the question played through with
Enter). Each press must give, in the recording, a sound that starts within
PLAZO_INICIO of its key and is the whole WAV: every loud stretch of the file
heard at its place (onsets and lengths by the recording's energy). The
wedge and win sounds come from the same player as the dice sound; no key
reaches them for sure (the die decides), so they are not pressed for here.

    /usr/bin/python3 sonido_oido.py --programa build/ruletra/ruletra [--conservar]
        [--veces 20]
    /usr/bin/python3 sonido_oido.py --programa build-windows/ruletra/ruletra.exe

It prints, for each sound, the median and worst delay from key to sound. A
program ending in .exe is run under wine, in a prefix of its own, whose
winepulse driver plays to the same server.
"""

import argparse
import array
import math
import os
import shutil
import subprocess
import sys
import threading
import time
import traceback
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca_check as oc  # noqa: E402  (Xvfb, D-Bus, xdotool, the processes)
import orca_partida as op  # noqa: E402  (the packs and the settings)

from orca_check import Fallo  # noqa: E402

TASA = 44100
VENTANA = 441  # 10 ms of the recording
# A sound must start this soon after its key.
PLAZO_INICIO = 0.050
# Where a reference window is loud (of its loudest) and how much of it the
# recording must carry there: a cut or a gap leaves near silence.
FUERTE = 0.10
PRESENTE = 0.30
# The presses: pauses from a hurried player's to a slow one's, in turn.
PAUSAS = [0.25, 1.6, 0.4, 2.4, 0.6, 1.1, 0.3, 1.9, 0.8, 1.3]


class Referencia:
    """A WAV's loudness every 10 ms, at the recording's rate."""

    def __init__(self, nombre, ruta):
        self.nombre = nombre
        with wave.open(ruta) as w:
            tasa, canales, ancho = w.getframerate(), w.getnchannels(), w.getsampwidth()
            if ancho != 2:
                raise Fallo("%s: solo se comparan WAV de 16 bits" % ruta)
            m = array.array("h", w.readframes(w.getnframes()))
        if sys.byteorder != "little":
            m.byteswap()
        mono = [sum(m[i:i + canales]) / canales for i in range(0, len(m), canales)]
        paso = tasa * VENTANA / TASA
        self.energia = []
        i = 0.0
        while int(i + paso) <= len(mono):
            trozo = mono[int(i):int(i + paso)]
            self.energia.append(math.sqrt(sum(x * x for x in trozo) / len(trozo)))
            i += paso
        self.maximo = max(self.energia)
        fuertes = [k for k, e in enumerate(self.energia) if e >= FUERTE * self.maximo]
        self.primera = fuertes[0]  # the silence the file starts with
        self.ultima = fuertes[-1]
        self.ms = (self.ultima - self.primera + 1) * 10
        # Its first sample of a tenth of the loudest one, and when it comes.
        pico = max(abs(x) for x in mono)
        self.umbral_muestra = pico / 10
        primera = next(i for i, x in enumerate(mono) if abs(x) >= self.umbral_muestra)
        self.inicio_muestra = primera / tasa


class Grabacion:
    """The sink's monitor as parec gives it, with the clock of each sample."""

    def __init__(self, sesion, servidor):
        self.muestras = array.array("h")
        self.cero = None
        self.cerrojo = threading.Lock()
        registro = open(os.path.join(sesion.base, "parec.log"), "wb")
        self.p = subprocess.Popen(
            ["parec", "--server", servidor, "-d", "nulo.monitor", "--raw", "--format=s16le",
             "--rate=%d" % TASA, "--channels=1", "--latency-msec=5"],
            env=sesion.entorno_base(), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
            stderr=registro, start_new_session=True, bufsize=0)
        registro.close()
        sesion.procesos.append(("parec", self.p))
        sesion.sesiones.add(self.p.pid)
        self.hilo = threading.Thread(target=self._leer, daemon=True)
        self.hilo.start()

    def _leer(self):
        resto = b""
        while True:
            trozo = self.p.stdout.read(4096)
            ahora = time.monotonic()
            if not trozo:
                return
            resto += trozo
            n = len(resto) // 2
            datos = array.array("h", resto[:n * 2])
            resto = resto[n * 2:]
            if sys.byteorder != "little":
                datos.byteswap()
            with self.cerrojo:
                self.muestras.extend(datos)
                # The last sample read was played no later than now: the
                # earliest such bound over the run is the recording's clock.
                cero = ahora - len(self.muestras) / TASA
                if self.cero is None or cero < self.cero:
                    self.cero = cero

    def esperar_inicio(self, plazo=10.0):
        limite = time.monotonic() + plazo
        while time.monotonic() < limite:
            with self.cerrojo:
                if len(self.muestras) > TASA // 2:
                    return
            if self.p.poll() is not None:
                break
            time.sleep(0.05)
        raise Fallo("parec no graba el monitor del servidor de sonido")

    def inicio_exacto(self, k, ref):
        """When, in seconds of the recording, the sound found loud at window
        k starts: its first sample as loud as the file's first loud one."""
        with self.cerrojo:
            desde = max(0, (k - ref.primera - 2) * VENTANA)
            trozo = self.muestras[desde:(k + 1) * VENTANA]
        umbral = ref.umbral_muestra
        i = next((i for i, x in enumerate(trozo) if abs(x) >= umbral), 0)
        return (desde + i) / TASA - ref.inicio_muestra

    def energia(self):
        with self.cerrojo:
            m = self.muestras[:]
            cero = self.cero
        e = []
        for i in range(0, len(m) - VENTANA + 1, VENTANA):
            trozo = m[i:i + VENTANA]
            e.append(math.sqrt(sum(x * x for x in trozo) / VENTANA))
        return e, cero


class SesionSonido(op.SesionPartida):
    """The session of the Orca checks without Orca, with a sound server."""

    def arrancar(self):
        faltan = [h for h in ("Xvfb", "dbus-launch", "xdotool", "pulseaudio", "parec", "pactl")
                  if shutil.which(h) is None]
        if faltan:
            raise Fallo("faltan herramientas para la comprobación del sonido: %s (las instala "
                        "`bash scripts/instalar.sh pruebas`: pulseaudio, pulseaudio-utils, xvfb, "
                        "dbus-x11, xdotool)" % ", ".join(faltan))
        self.entorno = {}
        self.servidor = self.arrancar_pulse()
        self.entorno["PULSE_SERVER"] = self.servidor
        if self.conservar:
            # What the server saw, for whoever reads the kept folder.
            self.lanzar("pactl", ["pactl", "--server", self.servidor, "subscribe"],
                        self.entorno_base(), os.path.join(self.base, "pactl.log"))
        self.entorno["DISPLAY"] = self.arrancar_x()
        self.entorno["DBUS_SESSION_BUS_ADDRESS"] = self.arrancar_bus()

    def arrancar_pulse(self):
        carpeta = os.path.join(self.base, "pulse")
        os.makedirs(carpeta, mode=0o700, exist_ok=True)
        zocalo = os.path.join(carpeta, "nativo")
        config = os.path.join(carpeta, "servidor.pa")
        with open(config, "w") as f:
            f.write("load-module module-null-sink sink_name=nulo rate=%d\n" % TASA
                    + "set-default-sink nulo\n"
                    + "load-module module-native-protocol-unix auth-anonymous=1 socket=%s\n"
                    % zocalo)
        e = self.entorno_base()
        e.update({"PULSE_RUNTIME_PATH": carpeta, "PULSE_STATE_PATH": carpeta})
        p = self.lanzar("pulseaudio", ["pulseaudio", "-n", "--daemonize=no", "--system=false",
                                       "--exit-idle-time=-1", "--use-pid-file=no", "-F", config,
                                       "--log-target=stderr"],
                        e, os.path.join(self.base, "pulseaudio.log"))
        servidor = "unix:" + zocalo
        limite = time.monotonic() + 15
        while time.monotonic() < limite:
            if p.poll() is not None:
                break
            r = subprocess.run(["pactl", "--server", servidor, "info"], env=e,
                               capture_output=True)
            if r.returncode == 0:
                return servidor
            time.sleep(0.1)
        raise Fallo("PulseAudio no arrancó:\n%s"
                    % oc.leer_cola(os.path.join(self.base, "pulseaudio.log")))

    def copiar_programa(self):
        if not self.wine:
            return super().copiar_programa()
        # The Windows program's folder: no sound module beside it.
        origen = os.path.dirname(self.programa)
        destino = os.path.join(self.base, "ruletra")
        shutil.copytree(origen, destino, ignore=lambda c, n: [
            x for x in n if x.lower() == "ruletra.ini" or x.lower().endswith((".sav", ".tgf"))])
        for t in range(1, 7):
            q = op.PREGUNTAS[t]
            with open(os.path.join(destino, "preguntas", q.fichero + ".tgf"), "wb") as f:
                f.write(oc.CRLF.join(q.lineas()).encode("cp1252"))
        with open(os.path.join(destino, "Ruletra.ini"), "wb") as f:
            f.write(op.ajustes().encode("cp1252"))
        return os.path.join(destino, os.path.basename(self.programa))

    def arrancar_programa(self):
        if not self.wine:
            return super().arrancar_programa()
        ejecutable = self.copiar_programa()
        entorno = self.entorno_base()
        entorno.update({"WINEPREFIX": os.path.join(self.base, "wine"), "WINEDEBUG": "-all",
                        "WINEDLLOVERRIDES": "mscoree=;mshtml="})
        r = subprocess.run(["wineboot", "-i"], env=entorno, capture_output=True, timeout=180)
        if r.returncode != 0:
            raise Fallo("wineboot terminó con %d" % r.returncode)
        # With no window manager, wine waits 2 s for one to withdraw each box
        # that closes, and keys pressed meanwhile come late: its windows are
        # left unmanaged.
        r = subprocess.run(["wine", "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v",
                            "Managed", "/d", "N", "/f"], env=entorno, capture_output=True,
                           timeout=120)
        if r.returncode != 0:
            raise Fallo("wine reg terminó con %d" % r.returncode)
        self.juego = self.lanzar("ruletra", ["wine", ejecutable], entorno,
                                 self.registro_programa, cwd=os.path.dirname(ejecutable))

    def enfocada(self):
        if self.wine:
            # Without a window manager wine leaves the X focus on the main
            # window: the front window is any other one on screen.
            codigo, salida = self.xdotool("search", "--onlyvisible", "--name", ".")
            nombres = []
            for ventana in salida.split() if codigo == 0 else []:
                c, nombre = self.xdotool("getwindowname", ventana)
                if c == 0 and nombre.strip():
                    nombres.append(nombre.strip())
            otras = [n for n in nombres if n != PRINCIPAL]
            return otras[-1] if otras else (PRINCIPAL if PRINCIPAL in nombres else "")
        codigo, salida = self.xdotool("getwindowfocus", "getwindowname")
        return salida.strip() if codigo == 0 else ""

    def esperar_foco(self, condicion, plazo):
        limite = time.monotonic() + plazo
        while time.monotonic() < limite:
            self.comprobar_vivo()
            nombre = self.enfocada()
            if condicion(nombre):
                return nombre
            time.sleep(0.05)
        return None

    def pulsar(self, tecla):
        """Presses a key; gives the time the press began."""
        self.comprobar_vivo()
        antes = time.monotonic()
        codigo, _ = self.xdotool("key", tecla)
        if codigo != 0:
            raise Fallo("xdotool no pudo pulsar %s" % tecla)
        return antes


PRINCIPAL = "RULETRA - Jugador 1"


def jugar(s, veces, pulsadas):
    """Plays the keys, noting each in `pulsadas` as (sound, key, time)."""
    s.arrancar_programa()
    s.ventana("Ruletra")
    s.pulsar("Return")
    s.ventana(PRINCIPAL)
    time.sleep(1.0)  # the sound module loads after the welcome box

    # The beep: a spoke's first square has nothing to its left.
    s.pulsar("Up")
    time.sleep(0.5)
    for i in range(veces):
        pulsadas.append(("pitido", "Left", s.pulsar("Left")))
        time.sleep(PAUSAS[i % len(PAUSAS)])
    # The history's first message: a few Re Pág reach it, then each beeps.
    for _ in range(4):
        s.pulsar("Prior")
        time.sleep(0.3)
    time.sleep(1.0)
    for i in range(max(3, veces // 4)):
        pulsadas.append(("pitido", "Prior", s.pulsar("Prior")))
        time.sleep(PAUSAS[(i + 3) % len(PAUSAS)])
    s.pulsar("End")
    time.sleep(0.5)

    # The dice: the roll, then the move dialog and whatever follows, with
    # Enter (option 1 is right in every pack), back to the board.
    for i in range(veces):
        if s.esperar_foco(lambda n: n == PRINCIPAL, 20) is None:
            raise Fallo("el tablero no vuelve a tener el foco (lo tiene %r)" % s.enfocada())
        if s.wine:
            # The windows on screen lag behind under wine: an Enter meant
            # for a box that had just closed would roll on the board.
            # Only a board that stays the front window is rolled on.
            limite = time.monotonic() + 20
            quieto = time.monotonic()
            while time.monotonic() - quieto < 1.5:
                if s.enfocada() != PRINCIPAL:
                    if time.monotonic() > limite:
                        raise Fallo("el tablero no vuelve a ser la ventana de delante")
                    s.pulsar("Return")
                    time.sleep(0.6)
                    quieto = time.monotonic()
                time.sleep(0.1)
        time.sleep(PAUSAS[i % len(PAUSAS)] / 2)
        pulsadas.append(("lanzardados", "space", s.pulsar("space")))
        if s.esperar_foco(lambda n: n not in ("", PRINCIPAL), 10) is None:
            raise Fallo("la tirada %d no abrió el diálogo de mover (foco en %r)"
                        % (i + 1, s.enfocada()))
        limite = time.monotonic() + 30
        while s.enfocada() != PRINCIPAL:
            if time.monotonic() > limite:
                raise Fallo("la tirada %d no vuelve al tablero (foco en %r)"
                            % (i + 1, s.enfocada()))
            s.pulsar("Return")
            time.sleep(0.6)
    time.sleep(2.0)


def inicios(energia, umbral):
    """The windows where a sound starts: loud after 30 ms of quiet."""
    r, callado = [], 3
    for k, e in enumerate(energia):
        if e >= umbral:
            if callado >= 3:
                r.append(k)
            callado = 0
        else:
            callado += 1
    return r


def entero(energia, ref, k):
    """Whether the sound starting at window k carries every loud stretch of
    the reference: the windows missing (of the loud ones) at its best
    alignment."""
    mejor = None
    for corrimiento in (-1, 0, 1):
        base = k - ref.primera + corrimiento
        faltan = 0
        for j, e in enumerate(ref.energia):
            if e < FUERTE * ref.maximo:
                continue
            i = base + j
            if i < 0 or i >= len(energia) or energia[i] < PRESENTE * e:
                faltan += 1
        if mejor is None or faltan < mejor:
            mejor = faltan
    return mejor


def analizar(grabacion, refs, pulsadas):
    energia, cero = grabacion.energia()
    faltas, retrasos = [], {}
    for n, (sonido, tecla, t) in enumerate(pulsadas):
        ref = refs[sonido]
        hasta = pulsadas[n + 1][2] if n + 1 < len(pulsadas) else t + 3.0
        desde_k = int((t - cero) * 100)
        hasta_k = min(int((hasta - cero) * 100), desde_k + 100)
        umbral = FUERTE * ref.maximo
        # The first window of the press that is loud for this sound.
        k = next((i for i in range(max(desde_k, 0), min(hasta_k, len(energia)))
                  if energia[i] >= umbral), None)
        nombre = "%s %d (%s)" % (sonido, n + 1, tecla)
        if k is None:
            faltas.append("%s: no se oyó nada" % nombre)
            continue
        # Refined to the sample, for the delay.
        retraso = grabacion.inicio_exacto(k, ref) + cero - t
        retrasos.setdefault(sonido, []).append(retraso)
        faltan = entero(energia, ref, k)
        fuertes = sum(1 for e in ref.energia if e >= umbral)
        if faltan > max(1, fuertes // 20):
            faltas.append("%s: faltan %d de sus %d trozos sonoros de 10 ms (se oyó cortado)"
                          % (nombre, faltan, fuertes))
        if retraso > PLAZO_INICIO:
            faltas.append("%s: empezó %d ms después de la tecla" % (nombre, retraso * 1000))
    return faltas, retrasos


def mediana(v):
    v = sorted(v)
    return v[len(v) // 2] if len(v) % 2 else (v[len(v) // 2 - 1] + v[len(v) // 2]) / 2


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--programa", required=True)
    parser.add_argument("--conservar", action="store_true")
    parser.add_argument("--veces", type=int, default=20)
    args = parser.parse_args()

    s = SesionSonido(args.programa, args.conservar)
    s.wine = args.programa.lower().endswith(".exe")
    codigo = 1
    try:
        s.arrancar()
        carpeta = os.path.join(os.path.dirname(os.path.abspath(args.programa)), "sonidos")
        refs = {n: Referencia(n, os.path.join(carpeta, n + ".wav"))
                for n in ("pitido", "lanzardados")}
        grabacion = Grabacion(s, s.servidor)
        grabacion.esperar_inicio()
        pulsadas = []
        try:
            jugar(s, args.veces, pulsadas)
        except Fallo as e:
            # What was pressed until then is heard all the same.
            print("FALLO: %s" % e)
            codigo = 2
        time.sleep(1.5)
        faltas, retrasos = analizar(grabacion, refs, pulsadas)
        for sonido, v in sorted(retrasos.items()):
            print("%s: %d pulsaciones oídas, de la tecla al sonido mediana %d ms, peor %d ms"
                  % (sonido, len(v), mediana(v) * 1000, max(v) * 1000))
        if faltas:
            malas = len({f.split(":")[0] for f in faltas})
            print("FALLO: %d de %d pulsaciones no dieron su sonido entero y a tiempo:"
                  % (malas, len(pulsadas)))
            for f in faltas:
                print("  " + f)
            print("registro del programa:\n" + oc.leer_cola(s.registro_programa))
        elif codigo != 2:
            print("ok  %d pulsaciones, cada una con su sonido entero y a tiempo" % len(pulsadas))
            codigo = 0
        codigo = codigo if codigo == 0 else 1
        if args.conservar:
            with open(os.path.join(s.base, "grabacion.raw"), "wb") as f:
                grabacion.muestras.tofile(f)
            with open(os.path.join(s.base, "pulsaciones.txt"), "w") as f:
                for sonido, tecla, t in pulsadas:
                    f.write("%s %s %.4f\n" % (sonido, tecla, t - grabacion.cero))
    except Fallo as e:
        print("FALLO: %s" % e)
    except Exception:
        traceback.print_exc()
    finally:
        s.terminar()
    return codigo


if __name__ == "__main__":
    sys.exit(main())
