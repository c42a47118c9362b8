// SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/habla.h"

#include <algorithm>

namespace ruletra {

// Gathers the sentences a window has to say and hands them over as one announcement. Decir queues
// them, Tomar joins and empties the queue but keeps its lines for Dicha, and Heredar puts another
// window's announcement at the front. The whole queue shares one flag, espera_, which a single
// waiting sentence is enough to set.
std::vector<std::string> LineasDe(const std::string& texto) {
  std::vector<std::string> lineas;
  std::string linea;
  for (size_t i = 0; i < texto.size(); ++i) {
    const char c = texto[i];
    if (c == '\r' || c == '\n') {
      lineas.push_back(linea);
      linea.clear();
      if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
    } else {
      linea += c;
    }
  }
  // What follows the last line end counts too: "a\n" gives "a" and "", and an empty text gives one
  // empty line.
  lineas.push_back(linea);
  return lineas;
}

namespace {

std::string UnaLinea(const std::vector<std::string>& lineas) {
  std::string s;
  for (size_t i = 0; i < lineas.size(); ++i) {
    if (i) s += '\n';
    s += lineas[i];
  }
  return s;
}

}  // namespace

void PorHablar::Decir(const std::string& frase, Turno turno) {
  if (frase.empty()) return;
  // A turn left from sentences cleared by hand counts no more.
  if (frases_.empty()) espera_ = false;
  // When full, the oldest sentence goes; espera_ stays set even if that was the one that waited.
  if (frases_.size() >= kMaximo) frases_.erase(frases_.begin());
  frases_.push_back(frase);
  if (turno == Turno::Espera) espera_ = true;
}

std::optional<Anuncio> PorHablar::Tomar() {
  if (frases_.empty()) {
    espera_ = false;
    return std::nullopt;
  }
  std::vector<std::string> lineas;
  for (const auto& frase : frases_) {
    for (auto& l : LineasDe(frase)) lineas.push_back(std::move(l));
  }
  // The text must be joined before the lines are moved into dicho_.
  Anuncio a{UnaLinea(lineas), espera_ ? Turno::Espera : Turno::Interrumpe};
  dicho_ = std::move(lineas);
  frases_.clear();
  espera_ = false;
  return a;
}

void PorHablar::Heredar(const Anuncio& anuncio) {
  if (anuncio.texto.empty()) return;
  frases_.insert(frases_.begin(), anuncio.texto);
  // The newest sentence is dropped here, not the oldest as in Decir, or the text just inherited
  // would be lost.
  if (frases_.size() > kMaximo) frases_.pop_back();
  espera_ = true;
}

// Drops only what is pending: lines already taken still count in Dicha.
void PorHablar::Olvidar() {
  frases_.clear();
  espera_ = false;
}

bool PorHablar::Dicha(const std::string& linea) const {
  if (std::find(dicho_.begin(), dicho_.end(), linea) != dicho_.end()) return true;
  for (const auto& frase : frases_) {
    const auto lineas = LineasDe(frase);
    if (std::find(lineas.begin(), lineas.end(), linea) != lineas.end()) return true;
  }
  return false;
}

AlAbrir AntesDeAbrirVentana(PorHablar& debajo, const Lector& lector) {
  AlAbrir r;
  // Tomar fills dicho_, so it has to run before OlvidarDicho.
  std::optional<Anuncio> a = debajo.Tomar();
  // Coming back from the new window, what the player heard last is no
  // longer this.
  debajo.OlvidarDicho();
  if (!a) return r;
  if (lector.sigueAlCambiarDeVentana) {
    r.ahora = std::move(a);
  } else {
    a->turno = Turno::Espera;
    r.paraLaNueva = std::move(a);
  }
  return r;
}

Anuncio Juntar(const Anuncio& primero, const Anuncio& despues) {
  if (primero.texto.empty()) return despues;
  if (despues.texto.empty()) return primero;
  const bool espera = primero.turno == Turno::Espera || despues.turno == Turno::Espera;
  return Anuncio{primero.texto + '\n' + despues.texto, espera ? Turno::Espera : Turno::Interrumpe};
}

}  // namespace ruletra
