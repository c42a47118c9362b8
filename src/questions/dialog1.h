// SPDX-License-Identifier: GPL-3.0-or-later
// The question dialog: one question of one category. Showing it draws the
// next question of the category's deck; Up and Down step through the
// options, Enter or Space answers, and the dialog hides itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plataforma/ventana.h"

namespace ruletra {

class Form1;

class Dialog1 : public Ventana {
 public:
  explicit Dialog1(Form1& form) : form_(form) {}

  // --- Properties ---
  int NTema() const { return nTema_; }
  void NTema(int VNewValue) { nTema_ = VNewValue; }
  // Whether the last answer given was right.
  bool RespuestaCorrecta() const { return respuestaCorrecta_; }
  // Whether the last showing asked a question at all. False when the file
  // is missing, cannot be opened or holds no question the game can ask: the
  // player was told why and nothing was counted.
  bool PreguntaHecha() const { return preguntaHecha_; }
  // A question is shown and waits for its answer.
  bool PreguntaMostrada() const { return preguntaMostrada_; }

  // --- Events ---
  void Activar() override;
  // A shown question is answered: the close box does nothing.
  void SolicitarCierre() override {}
  void Text2_KeyDown(int tecla, int mayus);

  // --- The deck of category NTema ---
  // Each tells whether the game goes on: false when a box it showed was
  // answered with the program ending, and the caller returns at once. What
  // went wrong with the file the player has been told, and ErrorFichero
  // says.
  //
  // Opens the category's file unless its number is open already, at a
  // random byte when asked; then draws when asked.
  [[nodiscard]] bool AbrirFicheroPreguntas(bool CargarPregunta, bool PosicionAleatoria);
  // Counts the headers of the file into the deck's TotalPreguntas, from its top.
  [[nodiscard]] bool ContarPreguntas();
  // Draws the next question into the record and shows it; when none could
  // be shown (PreguntaMostrada false) the player has been told why.
  [[nodiscard]] bool SiguientePregunta();

  // --- The controls, as plain state ---
  std::string Caption = "Pregunta de ...";
  std::string Text1;      // the question box
  int Text1SelStart = 0;  // in characters
  int Text1SelLength = 0;
  std::string Text2;  // the option box; it holds the focus
  // What the screen reader reads in the option box: the option with its
  // place among all ("2 de 4. Harry Houdini").
  std::string Text2Lectura;

  // --- The question record ---
  std::string Pregunta;
  std::vector<std::string> Opciones{"", ""};  // from 1; entry 0 unused
  int OpcionCorrecta = 0;
  int OpcionActual = 0;
  std::string Comentario;
  int NumOpciones() const { return int(Opciones.size()) - 1; }

  // Opening the file failed during this showing.
  bool ErrorFichero = false;
  // Headers moved over by each draw; shared by every category.
  int Saltar = 0;
  // Off, a draw reads every block it passes over line by line, as it does
  // in any case when a block may be asked; the tests compare both ways.
  bool PasarEnBloque = true;

 private:
  int Tema() const { return nTema_ >= 1 && nTema_ <= 6 ? nTema_ : 1; }
  int Numero() const;
  void MostrarPregunta();
  void MostrarOpcion();
  void Juzgar();
  bool Aviso(const char* texto);
  // The file from its top again; `abierto` whether it could be opened.
  [[nodiscard]] bool Reabrir(bool& abierto);

  Form1& form_;
  int nTema_ = 0;
  bool respuestaCorrecta_ = false;
  bool preguntaHecha_ = false;
  bool preguntaMostrada_ = false;  // a question waits for its answer
};

}  // namespace ruletra
