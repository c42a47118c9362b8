// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/form1.h"

#include "movement/dialog.h"
#include "options/dlg_opciones.h"
#include "questions/dialog1.h"
#include "shell/textos.h"
#include "storage/configuracion.h"

namespace ruletra {

Form1::Form1(Plataforma plataforma) : P(plataforma) {
  P.mediaPlayer1.PlayStateChange = [this] { MediaPlayer1_PlayStateChange(); };
}

Form1::~Form1() { P.mediaPlayer1.PlayStateChange = nullptr; }

Dialog& Form1::DialogMover() {
  if (!dialog_) dialog_ = std::make_unique<Dialog>(*this);
  return *dialog_;
}

Dialog1& Form1::DialogPregunta() {
  if (!dialog1_) dialog1_ = std::make_unique<Dialog1>(*this);
  return *dialog1_;
}

DlgOpciones& Form1::DialogOpciones() {
  if (!dlgOpciones_) dlgOpciones_ = std::make_unique<DlgOpciones>(*this);
  return *dlgOpciones_;
}

std::string Form1::RutaPrograma(const std::string& relativa) const {
  return Ruta(P.datos.empty() ? P.carpeta : P.datos, relativa);
}

std::string Form1::RutaPreguntas(const std::string& fichero) const {
  return BuscarFicheroPreguntas(P.ficheros, P.carpeta, P.datos, fichero);
}

void Form1::EscribirTexto1(const std::string& texto) {
  Text1 = texto;
  ++Text1Escrituras;
  Historial.Nuevo(texto);
  // Every text the area holds is heard, even one replaced in the same event.
  PonerPorDecir(texto, turnoTexto1_);
  Cambiado();
}

void Form1::AnadirTexto1(const std::string& texto) {
  Text1 += texto;
  ++Text1Escrituras;
  Historial.Anadido(texto);
  // Only what is new: the start may have been heard already (before a box).
  const std::string nuevo = texto.rfind(CRLF, 0) == 0 ? texto.substr(2) : texto;
  PonerPorDecir(nuevo, turnoTexto1_);
  Cambiado();
}

std::string Form1::NombreTablero() const {
  std::string nombre = NombreCasilla(PosicionCursor);
  if (Habla.Dicha(nombre)) nombre.clear();
  return nombre;
}

void Form1::PonerTitulo() {
  Caption = std::string(kTituloVentana) + std::to_string(JugadorActual);
  Cambiado();
}

void Form1::MostrarPrincipal(bool visible) {
  Principal = visible;
  Cambiado();
}

void Form1::FocoEn(Control c) {
  if (Foco == c) return;
  Foco = c;
  Cambiado();
}

bool Form1::Form_Load() {
  ConstruirTablero(Tablero);
  const auto h = P.reloj.Ahora();
  P.generador.Randomize(h.hora * h.minuto * h.segundo);
  LeerAnexas = true;
  PosicionFicha.fill(0);
  Estado.NumJugadores = 1;
  JugadorActual = 1;
  PonerTitulo();
  // What a killed save left behind, before anything is read or written.
  if (!P.sinCarpeta) P.ficheros.BorrarTemporalesViejos(P.carpeta);
  if (!LeerConfiguracion()) return false;
  Estado.DimensionarTablas(Estado.NumJugadores);
  DireccionCentro = 1;
  PosicionCursor = 0;
  DescribirCasilla(0);

  if (P.ventanas.MsgBox(TextoBienvenida(), Botones::Aceptar, Icono::Ninguno, kTituloPrograma) ==
      Respuesta::Terminando) {
    return false;
  }
  if (!FicherosNoDisponibles(Estado, P.ficheros, P.carpeta, P.datos)) return true;
  return P.ventanas.MsgBox(std::string(kFicherosNoDisponibles) + CRLF + kReajusteInicio,
                           Botones::Aceptar, Icono::Aviso,
                           kTituloAtencion) != Respuesta::Terminando;
}

std::string Form1::TextoBienvenida() const {
  const int n = Estado.NumJugadores;
  const int q = Estado.QuesitosParaGanar;
  std::string s = "Partida de ";
  s += std::to_string(n);
  s += n == 1 ? " jugador " : " jugadores ";
  s += " que debe";
  s += n == 1 ? " " : "n ";
  s += "conseguir ";
  s += std::to_string(q);
  s += q == 1 ? " quesito. " : " quesitos. ";
  s += CRLF;
  s += "Pulse Control o para modificar las opciones y F1 para ver la lista de teclas.";
  s += CRLF;
  s += "Las categorías actualmente seleccionadas son: ";
  s += CRLF;
  s += Recortar(Estado.EtiquetaTema[1]);
  for (int i = 2; i <= 6; ++i) {
    s += ",";
    s += CRLF;
    s += Recortar(Estado.EtiquetaTema[i]);
  }
  s += ".";
  return s;
}

void Form1::Form_KeyDown(int tecla, int mayus) {
  // Every key is a board key: a key pressed elsewhere brings the focus back.
  if (Foco != Control::Picture1) {
    FocoEn(Control::Picture1);
  }
  ++teclasEnCurso_;
  Picture1_KeyDown(tecla, mayus);
  --teclasEnCurso_;
  // The dice sound ended under a box of this key: the roll goes on now
  // that the last box is closed, not over it.
  if (teclasEnCurso_ == 0 && tiradaPendiente_) {
    tiradaPendiente_ = false;
    MediaPlayer1_PlayStateChange();
  }
}

void Form1::SolicitarCierre() {
  // Closing the main window ends the program; nothing is asked or saved.
  P.ventanas.Terminar();
}

void Form1::Tirar() {
  PonerTitulo();
  P.mediaPlayer1.Open(RutaPrograma("sonidos/lanzardados.wav"));
}

void Form1::MediaPlayer1_PlayStateChange() {
  if (P.mediaPlayer1.PlayState() != 0) return;
  // One roll at a time: the end of a sound while a roll is being resolved
  // (its dialogs open) starts nothing. Nor does one that ends while the
  // program ends: the sound player calls this, so no caller of the game
  // could tell it, and the toolkit is asked instead.
  if (tiradaEnCurso_ || P.ventanas.Terminando()) return;
  if (teclasEnCurso_ > 0) {
    tiradaPendiente_ = true;
    return;
  }
  tiradaEnCurso_ = true;
  ResultadoTirada();
  tiradaEnCurso_ = false;
}

}  // namespace ruletra
