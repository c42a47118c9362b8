// SPDX-License-Identifier: GPL-3.0-or-later
// What the screen reader is told, and when: decided here once for every
// toolkit, which only delivers it.
//
// - Every sentence a window says during one event is spoken as one
//   announcement when the event is over: the sentences in order, one a line.
// - A sentence interrupts (the board keys, the digits of a question, F5 and
//   the history keys: only the newest matters) or waits its turn (an
//   answer's outcome, the turn, a load, a save, a dialog's statement). An
//   announcement with one sentence that waits waits.
// - Nothing is spoken just before a window opens over another: readers that
//   cut speech when the foreground changes (NVDA, JAWS, Narrator) would cut
//   it. What is pending is handed to the new window and spoken, waiting its
//   turn, once that window has the focus. A reader that keeps speaking
//   across windows (Orca) hears it at once instead, before the window.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ruletra {

enum class Turno { Interrumpe, Espera };

struct Anuncio {
  std::string texto;  // the sentences, one a line (LF)
  Turno turno = Turno::Interrumpe;
  bool operator==(const Anuncio&) const = default;
};

// What the screen reader a toolkit speaks to does by itself.
struct Lector {
  // It goes on speaking when another window comes to the front.
  bool sigueAlCambiarDeVentana = false;
  // It reads a dialog's description as the dialog opens; otherwise the
  // statement of the move dialog is spoken once the dialog has the focus.
  bool leeDescripcionDeDialogo = false;
};

// The sentences of one window not yet spoken.
class PorHablar {
 public:
  void Decir(const std::string& frase, Turno turno);
  bool Vacio() const { return frases_.empty(); }
  const std::vector<std::string>& Frases() const { return frases_; }
  std::vector<std::string>& Frases() { return frases_; }
  // Everything pending, as one announcement; nothing is left pending. The
  // lines spoken are remembered (Dicho).
  std::optional<Anuncio> Tomar();
  // What a window below left to say, spoken first, and waiting its turn.
  void Heredar(const Anuncio& anuncio);
  void Olvidar();

  // Whether a line was in the last announcement taken or is pending: a
  // control named after it would make the reader say it twice.
  bool Dicha(const std::string& linea) const;
  // The last announcement is no longer what the player just heard (a box
  // came and went, the focus left).
  void OlvidarDicho() { dicho_.clear(); }

  // A window without a view (the tests) never takes them: only the last
  // ones wait.
  static constexpr size_t kMaximo = 100;

 private:
  std::vector<std::string> frases_;
  bool espera_ = false;
  std::vector<std::string> dicho_;
};

// The lines of a text: CR LF, a lone CR and a lone LF all end one.
std::vector<std::string> LineasDe(const std::string& texto);

// A box or dialog is about to open: what the window below had left to say
// is either said now or handed to the new window.
struct AlAbrir {
  std::optional<Anuncio> ahora;
  std::optional<Anuncio> paraLaNueva;
};
AlAbrir AntesDeAbrirVentana(PorHablar& debajo, const Lector& lector);

// Two announcements handed to one window, in order, as one.
Anuncio Juntar(const Anuncio& primero, const Anuncio& despues);

}  // namespace ruletra
