// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/mensajes.h"

#include "shell/form1.h"
#include "shell/teclas.h"

namespace ruletra {

void Mensajes::Nuevo(const std::string& texto) {
  if (texto.empty()) return;
  historial_.push_back(texto);
  while (historial_.size() > kGuardados) historial_.pop_front();
  // Computed after the trimming: the 101st message drops the oldest and leaves the walk at index
  // 99. A new text thus moves the walk away from any older message being reread.
  leido_ = historial_.size() - 1;
}

void Mensajes::Anadido(const std::string& anadido) {
  if (anadido.empty()) return;
  // With no message to extend, the added text becomes the first one.
  if (historial_.empty()) {
    Nuevo(anadido);
    return;
  }
  historial_.back() += anadido;
  leido_ = historial_.size() - 1;
}

// Callers must make sure the history is not empty, since leido_ is used as an index. It counts
// from 0 and the spoken place from 1: index 2 of 12 gives "3 de 12. ".
std::string Mensajes::ConSuLugar() const {
  return std::to_string(leido_ + 1) + " de " + std::to_string(historial_.size()) + ". " +
         historial_[leido_];
}

std::optional<std::string> Mensajes::Ultimo() {
  if (historial_.empty()) return std::nullopt;
  leido_ = historial_.size() - 1;
  return historial_.back();
}

std::optional<std::string> Mensajes::Anterior(bool& alBorde) {
  alBorde = false;
  if (historial_.empty()) return std::nullopt;
  // The index is unsigned, so it must not be decremented at 0.
  if (leido_ == 0) {
    alBorde = true;
  } else {
    --leido_;
  }
  return ConSuLugar();
}

std::optional<std::string> Mensajes::Siguiente(bool& alBorde) {
  alBorde = false;
  if (historial_.empty()) return std::nullopt;
  // With 12 messages the walk stops at index 11.
  if (leido_ + 1 >= historial_.size()) {
    alBorde = true;
  } else {
    ++leido_;
  }
  return ConSuLugar();
}

std::optional<std::string> Mensajes::Reciente() {
  if (historial_.empty()) return std::nullopt;
  leido_ = historial_.size() - 1;
  return ConSuLugar();
}

bool Form1::TeclaMensajes(int tecla) {
  std::optional<std::string> frase;
  bool alBorde = false;
  switch (tecla) {
    case vbKeyF5:
      frase = Historial.Ultimo();
      break;
    case vbKeyPageUp:
      frase = Historial.Anterior(alBorde);
      break;
    case vbKeyPageDown:
      frase = Historial.Siguiente(alBorde);
      break;
    case vbKeyEnd:
      frase = Historial.Reciente();
      break;
    default:
      return false;
  }
  // With an empty history alBorde stays false, so there is no beep, only the fixed phrase. The key
  // still counts as handled.
  if (alBorde) P.ventanas.Beep();
  Decir(frase ? *frase : kSinMensajes);
  return true;
}

}  // namespace ruletra
