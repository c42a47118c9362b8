// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on screen: the message area and the board control. It
// shows Form1's state, hands every key to it and announces what it says.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "shell/form1.h"

namespace ruletra {

inline constexpr int kIdText1 = 1001;
inline constexpr int kIdPicture1 = 1002;

class VistaForm1 {
 public:
  explicit VistaForm1(Form1& form);
  ~VistaForm1();
  VistaForm1(const VistaForm1&) = delete;
  VistaForm1& operator=(const VistaForm1&) = delete;

  HWND Hwnd() const { return hwnd_; }
  // The game's main window, for the dialogs placed over it.
  static HWND Principal();

  // Speaks what the message area said since the last time, once the
  // window is the active one.
  void AnunciarPendiente();
  // A box or dialog is about to open: what is pending goes to it, to be
  // said once it has the focus.
  std::optional<Anuncio> AntesDeAbrir();

 private:
  static LRESULT CALLBACK ProcVentana(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK ProcTablero(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK ProcTexto(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                    DWORD_PTR datos);
  LRESULT Ventana(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Tablero(UINT msg, WPARAM wp, LPARAM lp);
  // A key on the window or one of its controls; false: not a key of the game.
  bool Teclado(HWND desde, UINT msg, WPARAM wp, LPARAM lp, LRESULT& r);
  void Actualizar();
  void NombrarTablero();
  void Enfocar(HWND control);
  void Colocar();
  void Pintar();
  bool Activa() const;

  Form1& form_;
  HWND hwnd_ = nullptr;
  HWND text1_ = nullptr;
  HWND picture1_ = nullptr;
  unsigned escriturasMostradas_ = ~0u;
  // What was left to say when the window went away for a question: the
  // question says it.
  std::optional<Anuncio> alIrse_;
  bool anuncioProgramado_ = false;
  bool actualizando_ = false;
};

}  // namespace ruletra
