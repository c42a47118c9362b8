// SPDX-License-Identifier: GPL-3.0-or-later
// The rules every game keeps whatever happened to it: a file of any shape
// read, a fault met, a thousand games played. The tests, the soak and the
// fuzz targets check the same rules through here; it needs no test library.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/casilla.h"
#include "plataforma/ficheros.h"
#include "plataforma/texto.h"
#include "shell/form1.h"

namespace ruletra {

// The first rule the game breaks, or "" when it keeps them all. Between
// events (`enReposo`) the destination search is over, the per-player tables
// are sized for the players and only question files (numbers 1-6) may stay
// open; inside a handler (a box or dialog it opened) a new game may still
// have to size its tables.
inline std::string ReglaRota(const Form1& f, bool enReposo = true) {
  const EstadoJuego& e = f.Estado;
  const int n = e.NumJugadores;
  auto num = [](long v) { return std::to_string(v); };
  if (n < 1 || n > 6) return "NumJugadores " + num(n);
  if (e.QuesitosParaGanar < 0 || e.QuesitosParaGanar > 6) {
    return "QuesitosParaGanar " + num(e.QuesitosParaGanar);
  }
  if (f.JugadorActual < 1 || f.JugadorActual > n) return "JugadorActual " + num(f.JugadorActual);
  for (int p = 1; p <= 6; ++p) {
    if (f.PosicionFicha[p] < 0 || f.PosicionFicha[p] >= kNumCasillas) {
      return "PosicionFicha(" + num(p) + ") " + num(f.PosicionFicha[p]);
    }
  }
  if (f.PosicionCursor < 0 || f.PosicionCursor >= kNumCasillas) {
    return "PosicionCursor " + num(f.PosicionCursor);
  }
  if (f.DireccionCentro < 1 || f.DireccionCentro > 6) {
    return "DireccionCentro " + num(f.DireccionCentro);
  }
  const int tablas = e.Quesitos.Jugadores();
  if (e.Preguntadas.Jugadores() != tablas || e.Acertadas.Jugadores() != tablas ||
      int(e.NumQuesitos.size()) != tablas + 1 || (enReposo && tablas != n)) {
    return "tablas para " + num(tablas) + "/" + num(e.Preguntadas.Jugadores()) + "/" +
           num(e.Acertadas.Jugadores()) + "/" + num(long(e.NumQuesitos.size()) - 1) +
           " jugadores con NumJugadores " + num(n);
  }
  for (int p = 1; p <= tablas; ++p) {
    int conseguidos = 0;
    for (int t = 1; t <= 6; ++t) {
      if (e.Quesitos(t, p)) ++conseguidos;
      if (e.Acertadas(t, p) < 0 || e.Acertadas(t, p) > e.Preguntadas(t, p)) {
        return "Acertadas(" + num(t) + "," + num(p) + ") " + num(e.Acertadas(t, p)) + " de " +
               num(e.Preguntadas(t, p));
      }
    }
    if (e.NumQuesitos[p] != conseguidos) {
      return "NumQuesitos(" + num(p) + ") " + num(e.NumQuesitos[p]) + " con " + num(conseguidos) +
             " quesitos";
    }
  }
  for (int t = 1; t <= 6; ++t) {
    if (e.NumFicheroTema[t] < 0 || e.NumFicheroTema[t] > 6) {
      return "NumFicheroTema(" + num(t) + ") " + num(e.NumFicheroTema[t]);
    }
    if (e.FicheroTema[t].find('/') != std::string::npos) {
      return "FicheroTema(" + num(t) + ") con carpeta";
    }
    // Every text inside the game is UTF-8, whatever the file held.
    if (!EsUtf8Valido(e.FicheroTema[t]) || !EsUtf8Valido(e.EtiquetaTema[t])) {
      return "texto de la categoría " + num(t) + " que no es UTF-8";
    }
    if (e.Mazos[t].TotalPreguntas < 0 || e.Mazos[t].PreguntasHechas < 0)
      return "mazo " + num(t) + " negativo";
  }
  if (enReposo) {
    if (f.RamasPendientes != 0) return "RamasPendientes " + num(f.RamasPendientes);
    // The settings file and a saved game are open only while they are read
    // or written; numbers above the question files' stay free.
    for (int k = 7; k <= 16; ++k) {
      if (f.P.ficheros.Abierto(k)) return "fichero " + num(k) + " sigue abierto";
    }
  }
  return {};
}

// Everything a saved game holds, and the tokens of the players beyond it,
// which a load leaves where they were.
struct FotoPartida {
  explicit FotoPartida(const Form1& f)
      : NumJugadores(f.Estado.NumJugadores),
        QuesitosParaGanar(f.Estado.QuesitosParaGanar),
        JugadorActual(f.JugadorActual),
        FicheroTema(f.Estado.FicheroTema),
        EtiquetaTema(f.Estado.EtiquetaTema),
        NumFicheroTema(f.Estado.NumFicheroTema),
        PosicionFicha(f.PosicionFicha),
        NumQuesitos(f.Estado.NumQuesitos) {
    const EstadoJuego& e = f.Estado;
    for (int p = 1; p <= e.Quesitos.Jugadores(); ++p) {
      for (int t = 1; t <= 6; ++t) {
        Quesitos.push_back(e.Quesitos(t, p));
        Acertadas.push_back(e.Acertadas(t, p));
        Preguntadas.push_back(e.Preguntadas(t, p));
      }
    }
  }
  int16_t NumJugadores, QuesitosParaGanar, JugadorActual;
  std::array<std::string, 7> FicheroTema, EtiquetaTema;
  std::array<int16_t, 7> NumFicheroTema;
  std::array<int16_t, 7> PosicionFicha;
  std::vector<int16_t> NumQuesitos;
  std::vector<bool> Quesitos;
  std::vector<int16_t> Acertadas, Preguntadas;
};

// What a text becomes after a write and a read: the double quotes left out,
// and what Windows-1252 cannot hold turned into "?".
inline std::string TrasEscribirYLeer(const std::string& texto) {
  std::string escrito;
  for (char c : AWindows1252(texto)) {
    if (c != '"') escrito += c;
  }
  return DesdeWindows1252(escrito);
}

// Windows-1252 bytes that are valid UTF-8 as well are read back as UTF-8,
// so their texts come back in another form.
inline bool LecturaAmbigua(const std::string& bytes) {
  for (char c : bytes) {
    if (uint8_t(c) >= 0x80) return EsUtf8Valido(bytes);
  }
  return false;
}

// The first difference between two games, or "". With `escrita`, `a` is the
// game that was written and `b` the one read back: a's texts are taken as a
// write and a read leave them (and not compared at all when `ambigua`).
inline std::string DiferenciaPartida(const FotoPartida& a, const FotoPartida& b,
                                     bool escrita = false, bool ambigua = false) {
  auto num = [](long v) { return std::to_string(v); };
  if (a.NumJugadores != b.NumJugadores) {
    return "NumJugadores " + num(a.NumJugadores) + " / " + num(b.NumJugadores);
  }
  if (a.QuesitosParaGanar != b.QuesitosParaGanar) return "QuesitosParaGanar";
  if (a.JugadorActual != b.JugadorActual) return "JugadorActual";
  for (int t = 1; t <= 6; ++t) {
    if (a.NumFicheroTema[t] != b.NumFicheroTema[t]) return "NumFicheroTema(" + num(t) + ")";
    if (ambigua) continue;
    const std::string fa = escrita ? TrasEscribirYLeer(a.FicheroTema[t]) : a.FicheroTema[t];
    const std::string ea = escrita ? TrasEscribirYLeer(a.EtiquetaTema[t]) : a.EtiquetaTema[t];
    if (fa != b.FicheroTema[t]) {
      return "FicheroTema(" + num(t) + ") «" + fa + "» / «" + b.FicheroTema[t] + "»";
    }
    if (ea != b.EtiquetaTema[t]) {
      return "EtiquetaTema(" + num(t) + ") «" + ea + "» / «" + b.EtiquetaTema[t] + "»";
    }
  }
  // A saved game holds the tokens of its own players only.
  for (int p = 1; p <= (escrita ? a.NumJugadores : 6); ++p) {
    if (a.PosicionFicha[p] != b.PosicionFicha[p]) return "PosicionFicha(" + num(p) + ")";
  }
  if (a.NumQuesitos != b.NumQuesitos) return "NumQuesitos";
  if (a.Quesitos != b.Quesitos) return "Quesitos";
  if (a.Acertadas != b.Acertadas) return "Acertadas";
  if (a.Preguntadas != b.Preguntadas) return "Preguntadas";
  return {};
}

}  // namespace ruletra
