// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the program itself. It owns the game and its dialogs;
// its operations live in the folder of their subsystem.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/casilla.h"
#include "plataforma/plataforma.h"
#include "plataforma/texto.h"
#include "plataforma/ventana.h"
#include "shell/estado.h"
#include "shell/mensajes.h"

namespace ruletra {

class Dialog;
class Dialog1;
class DlgOpciones;

class Form1 : public Ventana {
 public:
  explicit Form1(Plataforma plataforma);
  ~Form1() override;

  // --- Events of the window (shell/) ---
  // The start-up, up to the welcome and its warning. False when the program
  // ended there (the window is never shown).
  [[nodiscard]] bool Form_Load();
  // A key went down anywhere on the window.
  void Form_KeyDown(int tecla, int mayus);
  void Picture1_KeyDown(int tecla, int mayus);
  // The window is asked to close: the program ends.
  void SolicitarCierre() override;
  void MediaPlayer1_PlayStateChange();

  // Which control of the window has the keyboard focus.
  enum class Control { Picture1, Text1 };
  void FocoEn(Control c);

  // --- The window's controls, as plain state ---
  std::string Text1;             // the message area, CR LF line breaks
  unsigned Text1Escrituras = 0;  // every write counts, even of the same text
  // The last messages of the game, to hear them again.
  Mensajes Historial;
  std::string Caption;
  Control Foco = Control::Picture1;
  bool Principal = false;  // shown (the window hides while a question is asked)

  // --- Game fields ---
  TablaCasillas Tablero{};
  int16_t PosicionCursor = 0;
  int16_t DireccionCentro = 1;
  int16_t ValorDado = 0;
  int16_t RamasPendientes = 0;
  std::string TextoDestinos;
  bool LeerAnexas = true;
  std::array<int16_t, 7> PosicionFicha{};  // player 1-6
  int16_t JugadorActual = 1;

  EstadoJuego Estado;
  Plataforma P;

  // The dialogs, each created once and kept for the whole run.
  Dialog& DialogMover();
  Dialog1& DialogPregunta();
  DlgOpciones& DialogOpciones();

  // --- Shell ---
  void EscribirTexto1(const std::string& texto);
  void AnadirTexto1(const std::string& texto);
  void PonerTitulo();
  void MostrarPrincipal(bool visible);
  std::string TextoBienvenida() const;
  void MostrarListaTeclas();
  // F5, PageUp, PageDown and End: the messages heard again. False for
  // any other key.
  bool TeclaMensajes(int tecla);
  void Tirar();
  void NuevaPartida();
  // The state on request (Q, F, P and C on the board and in the move
  // dialog), one line a player or a category.
  std::string TextoQuesitos() const;
  std::string TextoFichas() const;
  // "Partida de 2 jugadores, 3 quesitos para ganar."; with nueva, as a new
  // game starts.
  std::string TextoPartida(bool nueva) const;
  std::string TextoAjustes() const;
  // The nearest wedge the current player lacks, from the token; with the
  // destinations of a roll, first which of them are wedges.
  std::string TextoCercanos(const std::vector<int>* destinos) const;
  // Steps along the board from a square to every square; -1 unreachable.
  std::array<int, kNumCasillas> Pasos(int desde) const;
  // The answer of one of those keys (C with the destinations in the move
  // dialog); empty for any other key.
  std::string Consulta(int tecla, const std::vector<int>* destinos) const;
  // A category's name without the blanks around it; a square by its kind
  // and that name.
  std::string NombreCorto(int tema) const;
  std::string CasillaBreve(int casilla) const;
  // A file the game ships (sonidos/...), and the question file of a pack.
  std::string RutaPrograma(const std::string& relativa) const;
  std::string RutaPreguntas(const std::string& fichero) const;

  // --- Board (board/) ---
  std::string NombreTema(int tema) const;
  void DescribirCasilla(int casilla = -1);
  // The first line of a square's description: what the board is named after
  // while the cursor stands on it.
  std::string NombreCasilla(int casilla) const;
  // What the board control is named: the square under the cursor, so that
  // coming back to it says where the cursor stands; nothing while that very
  // line was just said or is about to be (the reader would say it twice).
  std::string NombreTablero() const;

  // --- Movement (movement/) ---
  int16_t TirarDado();
  void ResultadoTirada();
  void BuscarDestinos(int destino, int direccion, int pasos, int anterior, bool porElCentro);
  void BuscarDesdeCentro(int anterior, int pasos);
  void MoverFicha();
  void ReiniciarPartida();

  // --- Scoring (scoring/) ---
  enum class Pregunta { Acertada, Fallada, NoHecha, Terminando };
  // Asks one question of the category in the question dialog.
  [[nodiscard]] Pregunta Preguntar(int tema, bool ocultarPrincipal);
  void PasarTurno(bool conTitulo);
  [[nodiscard]] bool ElegirCategoria(int16_t titulo, const std::string& prompt,
                                     const bool (&usada)[7]);
  void ResultadoPregunta(int tema);
  void PruebaFinal();
  // False when the program is ending.
  [[nodiscard]] bool MostrarEstadisticas();
  std::string TextoEstadisticas() const;

  // --- Questions (questions/) ---
  // The category's question file changed: its deck is emptied and its file
  // number closed, so the next question comes from the file now chosen.
  void OlvidarMazo(int tema);
  // The same for every category whose file name or file number differs from
  // these earlier values (call it after options or a loaded game set them).
  void OlvidarMazosCambiados(const std::array<std::string, 7>& ficheroAntes,
                             const std::array<int16_t, 7>& numeroAntes);

  // --- Settings and saved games (storage/) ---
  // False when the program is ending (the box saying the file is damaged
  // was up).
  [[nodiscard]] bool LeerConfiguracion();
  // False when the program is ending (the box saying it failed was up).
  [[nodiscard]] bool GuardarConfiguracion();
  void GuardarPartida();
  void CargarPartida();
  bool PedirNombrePartida(const char* prompt, const char* titulo, std::string& tecleado);

 private:
  bool tiradaEnCurso_ = false;
  // How what the message area gets now is spoken: only the keys that walk
  // the board interrupt; everything else waits its turn.
  Turno turnoTexto1_ = Turno::Espera;
  // Board keys being handled: more than none means a box of theirs is open.
  int teclasEnCurso_ = 0;
  // The dice sound ended while a box was open: the roll outcome waits for
  // the last box to close.
  bool tiradaPendiente_ = false;
  std::unique_ptr<Dialog> dialog_;
  std::unique_ptr<Dialog1> dialog1_;
  std::unique_ptr<DlgOpciones> dlgOpciones_;
};

}  // namespace ruletra
