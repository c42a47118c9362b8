// SPDX-License-Identifier: GPL-3.0-or-later
// The move-choice dialog: a prompt and up to seven options as buttons. It
// reads its options from ListaDestinos and their texts from the prompt, and
// gives the value behind the pressed button back in OpcionElegida.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "plataforma/ventana.h"

namespace ruletra {

class Form1;

class Dialog : public Ventana {
 public:
  static constexpr int kBotones = 7;

  explicit Dialog(Form1& form);

  // --- Set by the caller before each showing; kept between openings ---
  std::string Mensaje;
  // 1 or more: the die value as title; -1 "Casilla central"; -2 "PRUEBA FINAL".
  int16_t ValorEnDado = 0;

  // --- The dialog's own fields, kept between openings ---
  std::array<int16_t, kBotones> ValorOpcion{};    // what Command1(i) returns
  std::array<std::string, kBotones> TextoOpcion;  // in option order
  int16_t NumOpciones = 0;

  // --- The window and its controls, rebuilt at each opening ---
  struct Boton {
    std::string Caption;
    bool Visible = true;
    bool Enabled = true;
  };
  std::string Caption;
  std::string Text1;
  std::array<Boton, kBotones> Command1;
  // The button that has the focus; -1 the prompt box.
  int Foco = -1;
  // Asked for by the move: the dialog's left and top edges are those of the
  // main window. Otherwise the toolkit places it.
  bool SobreForm1 = false;

  // Put the dialog over the main window's top-left corner for this opening.
  void ColocarSobreForm1();

  // --- Events ---
  void Activar() override;
  // The close box or Alt+F4: without a choice, asks whether to quit.
  void SolicitarCierre() override;
  void Command1_Click(int i);
  // A key on a button or the prompt: F5 says the prompt again; Q, F, P and
  // C tell the state of the game as on the board.
  void Tecla(int tecla);

  // Reads the values from ListaDestinos and their texts from Mensaje. A
  // prompt without a ":" is told, and closing asks whether to quit; if the
  // game goes on, no option is offered. False when the program ends there.
  [[nodiscard]] bool LeerOpciones();
  // Shows one button per option, in the places their number calls for.
  void ColocarOpciones();

 private:
  // The window as designed, before an opening lays it out.
  void Reconstruir();
  // Every button hidden: a prompt without options offers nothing.
  void SinOpciones();
  // A choice was made: the window goes and is rebuilt at the next opening.
  void Cerrar();
  // Closing without a choice: "¿Realmente desea abandonar el juego?". False
  // when the program ends (Yes, or it was ending already); No keeps the
  // dialog open as it was.
  [[nodiscard]] bool PreguntarAbandonar();

  Form1& form_;
};

}  // namespace ruletra
