// SPDX-License-Identifier: GPL-3.0-or-later
// The messages of the game: every text the message area has shown, the last
// hundred of them, so that a player can hear them again and walk through
// them.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace ruletra {

class Mensajes {
 public:
  static constexpr size_t kGuardados = 100;

  // The message area got a new text (an empty one is no message).
  void Nuevo(const std::string& texto);
  // Text was added to the message area: the newest message grows.
  void Anadido(const std::string& anadido);

  size_t Cuantos() const { return historial_.size(); }
  const std::string& Mensaje(size_t i) const { return historial_[i]; }

  // What F5 says: the newest message as it was written. Nothing when there
  // is none yet. The walk goes back to the newest.
  std::optional<std::string> Ultimo();
  // PageUp and PageDown: one message back or forward, with its place
  // ("3 de 12. ..."). `alBorde` tells that there was nowhere further to
  // go: the same message is said again.
  std::optional<std::string> Anterior(bool& alBorde);
  std::optional<std::string> Siguiente(bool& alBorde);
  // End: the newest, with its place.
  std::optional<std::string> Reciente();

 private:
  std::string ConSuLugar() const;

  std::deque<std::string> historial_;  // oldest first
  size_t leido_ = 0;                   // where the walk stands
};

inline constexpr const char* kSinMensajes = "Todavía no hay mensajes.";

}  // namespace ruletra
