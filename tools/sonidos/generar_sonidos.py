#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Genera los efectos de sonido de Ruletra.

Uso: python3 tools/sonidos/generar_sonidos.py [DIRECTORIO]

Sin argumento escribe en datos/sonidos/ del repositorio. Todo se sintetiza
aquí mismo y las semillas son fijas, así que cada ejecución da los mismos
ficheros byte a byte.
"""

import math
import os
import random
import struct
import sys
import wave

FM = 22050                      # frecuencia de muestreo
PICO = 10 ** (-3 / 20)          # -3 dBFS: margen para que el mezclador no sature
FUNDIDO = 0.005                 # 5 ms en los extremos para que no haya chasquido


# --- utilidades de señal ---------------------------------------------------

def biquad(x, tipo, fc, q):
    """Filtro bicuadrático (fórmulas RBJ); tipo 'paso_bajo' o 'paso_banda'."""
    w = 2 * math.pi * fc / FM
    alfa = math.sin(w) / (2 * q)
    c = math.cos(w)
    if tipo == 'paso_bajo':
        b0, b1, b2 = (1 - c) / 2, 1 - c, (1 - c) / 2
    else:
        b0, b1, b2 = alfa, 0.0, -alfa
    a0, a1, a2 = 1 + alfa, -2 * c, 1 - alfa
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    y = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        s = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, s
        y[i] = s
    return y


def quitar_continua(x, fc=25.0):
    """Paso alto de un polo: elimina la componente continua sin tocar lo audible."""
    r = math.exp(-2 * math.pi * fc / FM)
    y = [0.0] * len(x)
    prev_x = prev_y = 0.0
    for i, v in enumerate(x):
        prev_y = v - prev_x + r * prev_y
        prev_x = v
        y[i] = prev_y
    return y


def reverberar(x, mezcla, realim):
    """Reverberación de Schroeder pequeña: da la sensación de sala."""
    retardos = (557, 593, 641, 677)
    combs = [[0.0] * d for d in retardos]
    pos = [0] * len(retardos)
    humedo = [0.0] * len(x)
    for i, v in enumerate(x):
        s = 0.0
        for k, buf in enumerate(combs):
            p = pos[k]
            sal = buf[p]
            buf[p] = v + realim * sal
            pos[k] = (p + 1) % len(buf)
            s += sal
        humedo[i] = s / len(combs)
    for d, g in ((113, 0.7), (277, 0.7)):
        buf = [0.0] * d
        p = 0
        for i, v in enumerate(humedo):
            b = buf[p]
            sal = -g * v + b
            buf[p] = v + g * sal
            p = (p + 1) % d
            humedo[i] = sal
    return [a + mezcla * b for a, b in zip(x, humedo)]


def terminar(x):
    """Quita continua, funde los extremos y normaliza a PICO."""
    x = quitar_continua(x)
    n = int(FUNDIDO * FM)
    for i in range(n):
        g = i / n
        x[i] *= g
        x[-1 - i] *= g
    maximo = max(abs(v) for v in x) or 1.0
    return [v * PICO / maximo for v in x]


def escribir_wav(ruta, x):
    datos = b''.join(struct.pack('<h', max(-32767, min(32767, round(v * 32767))))
                     for v in x)
    with wave.open(ruta, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(FM)
        w.writeframes(datos)


# --- dados -----------------------------------------------------------------

# Modos de la mesa de madera (Hz, constante de caída en s): dan el "toc" grave.
MODOS_MESA = ((170, 0.050), (290, 0.038), (460, 0.028),
              (720, 0.020), (1100, 0.013), (1650, 0.008))
# Modos del propio dado: un clic agudo y muy corto.
MODOS_DADO = ((2900, 0.006), (4300, 0.0045), (5600, 0.0035), (7200, 0.0025))


def sumar_modo(buf, t0, f, tau, amp, fase):
    i0 = int(t0 * FM)
    n = min(len(buf) - i0, int(tau * 9 * FM))   # hasta caer ~80 dB
    w = 2 * math.pi * f / FM
    k = math.exp(-1 / (tau * FM))
    e = amp
    for j in range(n):
        buf[i0 + j] += e * math.sin(w * j + fase)
        e *= k


def golpe(buf, t0, amp, rng, madera):
    """Un impacto del dado: clic del dado + resonancia de la mesa (según 'madera')."""
    i0 = int(t0 * FM)
    # Transitorio de ruido diferenciado: el ataque seco del choque.
    prev = 0.0
    e = amp * 0.6
    k = math.exp(-1 / (0.0012 * FM))
    for j in range(int(0.008 * FM)):
        if i0 + j >= len(buf):
            break
        r = rng.uniform(-1, 1)
        buf[i0 + j] += e * (r - prev)
        prev = r
        e *= k
    # Cada cara o arista suena algo distinto: se varían frecuencias y pesos.
    for f, tau in MODOS_DADO:
        sumar_modo(buf, t0, f * rng.uniform(0.9, 1.1), tau * rng.uniform(0.7, 1.3),
                   amp * rng.uniform(0.15, 0.35), rng.uniform(0, 2 * math.pi))
    for f, tau in MODOS_MESA:
        sumar_modo(buf, t0, f * rng.uniform(0.96, 1.04), tau * rng.uniform(0.8, 1.2),
                   amp * madera * rng.uniform(0.2, 0.5), rng.uniform(0, 2 * math.pi))


def un_dado(buf, rng, inicio, amp, botes, fin_rodar, reposo):
    """Botes cada vez más juntos y flojos, rodadura y asiento final."""
    t = inicio
    a = amp
    intervalo = botes
    # Botes: la altura (y con ella el intervalo) baja en cada rebote.
    while intervalo > 0.06:
        golpe(buf, t, a, rng, madera=1.0)
        t += intervalo * rng.uniform(0.93, 1.07)
        intervalo *= 0.72
        a *= 0.74
    # Rodadura: golpecitos de arista rápidos e irregulares.
    while t < fin_rodar:
        golpe(buf, t, a * rng.uniform(0.25, 0.5), rng, madera=0.35)
        t += rng.uniform(0.022, 0.045)
    # Asiento: cae sobre una cara (golpe claro) y cabecea hasta pararse.
    t = max(t, reposo)
    golpe(buf, t, amp * 0.42, rng, madera=1.2)
    hueco, a = 0.034, amp * 0.22
    for _ in range(5):
        t += hueco
        golpe(buf, t, a, rng, madera=0.6)
        hueco *= 0.62
        a *= 0.55


def lanzar_dados():
    rng = random.Random(1)
    buf = [0.0] * int(1.0 * FM)
    un_dado(buf, rng, inicio=0.015, amp=1.0, botes=0.19, fin_rodar=0.66, reposo=0.70)
    un_dado(buf, rng, inicio=0.06, amp=0.7, botes=0.15, fin_rodar=0.50, reposo=0.54)
    # Los dos dados se tocan una vez: clic agudo sin mesa.
    golpe(buf, 0.43, 0.3, rng, madera=0.0)
    return terminar(buf)


# --- aplausos --------------------------------------------------------------

def palmada(buf, t0, amp, fc, q, rng):
    """Ráfaga corta de ruido filtrado en banda: una palmada."""
    i0 = int(t0 * FM)
    tau = rng.uniform(0.003, 0.008)
    ataque = rng.uniform(0.0003, 0.001)
    n = int((ataque + tau * 7) * FM)
    if i0 < 0 or i0 + n >= len(buf):
        return
    ruido = []
    na = max(1, int(ataque * FM))
    k = math.exp(-1 / (tau * FM))
    e = 1.0
    for j in range(n):
        if j < na:
            g = j / na
        else:
            e *= k
            g = e
        ruido.append(g * rng.uniform(-1, 1))
    filtrado = biquad(ruido, 'paso_banda', fc, q)
    for j, v in enumerate(filtrado):
        buf[i0 + j] += amp * v


def publico(buf, rng, personas, entrada, salida, fc_min, fc_max):
    """Cada persona aplaude a su ritmo, con su timbre y su distancia."""
    dur = len(buf) / FM
    for _ in range(personas):
        periodo = 1 / rng.uniform(3.2, 5.5)
        fc = rng.uniform(fc_min, fc_max)
        q = rng.uniform(1.0, 2.5)
        nivel = rng.uniform(0.3, 1.0) ** 1.5
        t = rng.uniform(0.0, entrada)
        fin = dur - rng.uniform(0.0, salida)
        while t < fin:
            palmada(buf, t, nivel * rng.uniform(0.6, 1.0),
                    fc * rng.uniform(0.9, 1.1), q, rng)
            t += periodo * rng.uniform(0.88, 1.12)


def envolvente(buf, subida, bajada):
    """Sube en 'subida' segundos y baja en los últimos 'bajada' (curva suave)."""
    n = len(buf)
    ns, nb = int(subida * FM), int(bajada * FM)
    for i in range(n):
        g = 1.0
        if i < ns:
            g = math.sin(0.5 * math.pi * i / ns) ** 2
        if i > n - nb:
            g *= math.sin(0.5 * math.pi * (n - i) / nb) ** 2
        buf[i] *= g


def grito(buf, rng, t0, dur, f_base, amp):
    """Un "¡uuuh!" lejano: vocal u con tono que sube y cae."""
    i0 = int(t0 * FM)
    n = int(dur * FM)
    fase = 0.0
    vib = rng.uniform(5.0, 6.5)
    for j in range(n):
        if i0 + j >= len(buf):
            break
        p = j / n
        # Subida rápida al principio y caída lenta: la entonación del grito.
        if p < 0.35:
            curva = p / 0.35
        else:
            curva = 1 - 0.45 * (p - 0.35) / 0.65
        f0 = f_base * (1 + 0.8 * curva) * (1 + 0.02 * math.sin(2 * math.pi * vib * j / FM))
        fase += 2 * math.pi * f0 / FM
        # Armónicos pesados por los formantes de la u (~320 y ~800 Hz).
        s = 0.0
        for h in range(1, 8):
            fh = f0 * h
            peso = (1 / (1 + ((fh - 320) / 150) ** 2)
                    + 0.5 / (1 + ((fh - 800) / 200) ** 2))
            s += peso * math.sin(h * fase)
        g = min(1.0, p / 0.12) * min(1.0, (1 - p) / 0.3)
        buf[i0 + j] += amp * g * (s + 0.25 * rng.uniform(-1, 1))


def aplauso_corto():
    rng = random.Random(2)
    buf = [0.0] * int(1.8 * FM)
    publico(buf, rng, personas=18, entrada=0.25, salida=0.5, fc_min=900, fc_max=2600)
    buf = biquad(buf, 'paso_bajo', 6000, 0.707)
    buf = reverberar(buf, mezcla=0.25, realim=0.55)
    envolvente(buf, 0.15, 0.6)
    return terminar(buf)


def aplauso_largo():
    rng = random.Random(3)
    buf = [0.0] * int(4.6 * FM)
    publico(buf, rng, personas=40, entrada=0.9, salida=1.4, fc_min=600, fc_max=2200)
    maximo = max(abs(v) for v in buf)
    voces = [0.0] * len(buf)
    grito(voces, rng, 0.9, 0.8, 230, 1.0)
    grito(voces, rng, 2.1, 0.7, 330, 1.0)
    mv = max(abs(v) for v in voces)
    # Los gritos quedan bastante por debajo del aplauso: solo ambientan.
    buf = [a + 0.12 * maximo * v / mv for a, v in zip(buf, voces)]
    buf = biquad(buf, 'paso_bajo', 3200, 0.707)
    buf = reverberar(buf, mezcla=0.35, realim=0.7)
    envolvente(buf, 1.0, 1.6)
    return terminar(buf)


# --- pitido -----------------------------------------------------------------

def pitido():
    """El aviso del juego: un tono breve y claro (muchos escritorios no
    hacen sonar el timbre del sistema)."""
    n = int(0.12 * FM)
    x = [0.6 * math.sin(2 * math.pi * 880 * i / FM) + 0.2 * math.sin(2 * math.pi * 1760 * i / FM)
         for i in range(n)]
    return terminar(x)


SONIDOS = {
    'lanzardados.wav': lanzar_dados,
    'pitido.wav': pitido,
    'aplauso1.wav': aplauso_corto,
    'aplauso3.wav': aplauso_largo,
}


def main():
    raiz = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    destino = sys.argv[1] if len(sys.argv) > 1 else os.path.join(raiz, 'datos', 'sonidos')
    os.makedirs(destino, exist_ok=True)
    for nombre, generar in SONIDOS.items():
        ruta = os.path.join(destino, nombre)
        escribir_wav(ruta, generar())
        print(ruta)


if __name__ == '__main__':
    main()
