// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/dlg_opciones.h"
#include "shell/form1.h"
#include "shell/teclas.h"
#include "shell/textos.h"

namespace ruletra {

namespace {

const char* const kListaTeclas[] = {
    "LISTA DE TECLAS.",
    "Cursores: Desplazarse por el tablero.",
    "1 al 6: Ir a la posición de la ficha correspondiente.",
    "Énter, Espacio o d: Lanzar el dado.",
    "Control-o: Diálogo de opciones de juego.",
    "e: Muestra los quesitos conseguidos y las estadísticas de aciertos para el jugador actual.",
    "F2: Activa y desactiva la lectura de las casillas adyacentes a la actual.",
    "F3, Control G: Permite guardar una partida.",
    "F4, Control A: Permite cargar una partida previamente guardada.",
    "F1: Muestra esta lista de teclas.",
    "v: Ir a la posición de la ficha del jugador actual.",
    "Tabulador: En el tablero, pasa al área de mensajes; en el diálogo de mover ficha, recorre los "
    "destinos.",
    "F5: Repite el último mensaje.",
    "Re Pág y Av Pág: Recorren hacia atrás y hacia delante los últimos 100 mensajes de la partida.",
    "Fin: Vuelve al mensaje más reciente.",
    "En una pregunta, 1 al 9: Ir a esa opción, sin responder; F5: Repite la pregunta y la opción "
    "actual.",
    "En el diálogo de mover ficha, F5: Repite los destinos.",
    "q: Dice los quesitos de cada jugador, también en el diálogo de mover ficha.",
    "f: Dice en qué casilla está la ficha de cada jugador, también en el diálogo de mover ficha.",
    "p: Dice cómo es la partida: jugadores, quesitos para ganar y el paquete de cada categoría; "
    "también en el diálogo de mover ficha.",
    "c: Dice a cuántos pasos está el quesito que te falta más cerca; en el diálogo de mover ficha, "
    "también qué destinos son quesitos que te faltan o que ya tienes.",
};

// The direction three steps round a ring of six, for d from 1 to 6: 2 gives 5, and 5 gives 2
// because 8 is past the end.
int16_t Opuesta(int d) { return int16_t(d + 3 > 6 ? d - 3 : d + 3); }

// The keys that only walk the board, F2 and those that tell the state of
// the game: what they say interrupts what is being said. Those that roll,
// save, load or open a window do not.
bool AndaPorElTablero(int tecla) {
  switch (tecla) {
    case vbKeyQ:
    case vbKeyF:
    case vbKeyP:
    case vbKeyC:
    case vbKeyUp:
    case vbKeyDown:
    case vbKeyLeft:
    case vbKeyRight:
    case vbKeyV:
    case vbKeyF2:
      return true;
    default:
      return tecla >= vbKey1 && tecla <= vbKey6;
  }
}

// The turn of what the message area gets, for the length of one key.
class TurnoDeTecla {
 public:
  TurnoDeTecla(Turno& turno, Turno durante) : turno_(turno), antes_(turno) { turno_ = durante; }
  ~TurnoDeTecla() { turno_ = antes_; }
  TurnoDeTecla(const TurnoDeTecla&) = delete;
  TurnoDeTecla& operator=(const TurnoDeTecla&) = delete;

 private:
  Turno& turno_;
  Turno antes_;
};

}  // namespace

void Form1::MostrarListaTeclas() {
  std::string s;
  for (const char* linea : kListaTeclas) {
    if (!s.empty()) s += CRLF;
    s += linea;
  }
  P.ventanas.MsgBox(s, Botones::Aceptar, Icono::Ninguno, kTituloPrograma);
}

void Form1::Picture1_KeyDown(int tecla, int mayus) {
  // The title names the current player from the next key on, whatever
  // changed the turn.
  const std::string titulo = std::string(kTituloVentana) + std::to_string(JugadorActual);
  if (Mayusculas(Caption) != Mayusculas(titulo)) PonerTitulo();

  if (TeclaMensajes(tecla)) return;
  const TurnoDeTecla turno(turnoTexto1_,
                           AndaPorElTablero(tecla) ? Turno::Interrumpe : Turno::Espera);

  const bool ctrl = (mayus & vbCtrlMask) != 0;
  switch (tecla) {
    case vbKeyF2:
      LeerAnexas = !LeerAnexas;
      EscribirTexto1(std::string("leer casillas anexas ") +
                     (LeerAnexas ? " activado" : " desactivado"));
      return;
    case vbKeyD:
    case vbKeySpace:
    case vbKeyReturn:
      Tirar();
      return;
    case vbKeyE:
      // Nothing follows the box, whether the program ends there or not.
      static_cast<void>(MostrarEstadisticas());
      return;
    case vbKeyO:
      if (ctrl) NuevaPartida();
      return;
    case vbKeyG:
      if (ctrl) GuardarPartida();
      return;
    case vbKeyF3:
      GuardarPartida();
      return;
    case vbKeyA:
      if (ctrl) CargarPartida();
      return;
    case vbKeyF4:
      if (mayus == 0) CargarPartida();
      return;
    case vbKeyF1:
      // The key list answers wherever the cursor is.
      MostrarListaTeclas();
      return;
    case vbKeyV:
      PosicionCursor = PosicionFicha[JugadorActual];
      DescribirCasilla();
      return;
    case vbKeyQ:
    case vbKeyF:
    case vbKeyP:
    case vbKeyC:
      // Ctrl and Alt are left free for the system and the toolkit.
      if ((mayus & (vbCtrlMask | vbAltMask)) == 0) EscribirTexto1(Consulta(tecla, nullptr));
      return;
    default:
      break;
  }
  if (tecla >= vbKey1 && tecla <= vbKey6) {
    // Any token, whether or not its player takes part.
    PosicionCursor = PosicionFicha[tecla - vbKey0];
    DescribirCasilla();
    return;
  }

  if (PosicionCursor == 0) {
    switch (tecla) {
      case vbKeyUp:
        PosicionCursor = DireccionCentro;
        DescribirCasilla();
        break;
      case vbKeyDown:
        PosicionCursor = Opuesta(DireccionCentro);
        DescribirCasilla();
        break;
      case vbKeyRight:
        DireccionCentro = int16_t(DireccionCentro == 6 ? 1 : DireccionCentro + 1);
        DescribirCasilla();
        break;
      case vbKeyLeft:
        DireccionCentro = int16_t(DireccionCentro == 1 ? 6 : DireccionCentro - 1);
        DescribirCasilla();
        break;
      default:
        break;
    }
    return;
  }

  const Casilla& r = Tablero[PosicionCursor];
  int16_t destino = 0;
  switch (tecla) {
    case vbKeyUp:
      if (r.Arriba > 0) {
        destino = r.Arriba;
      } else if (r.Abajo > 0) {
        // From a spoke's first square into the centre, facing the far
        // spoke so that Down leads back.
        DireccionCentro = Opuesta(PosicionCursor);
        PosicionCursor = 0;
        DescribirCasilla();
        return;
      }
      break;
    case vbKeyDown:
      destino = r.Abajo;
      break;
    case vbKeyRight:
      destino = r.Derecha;
      break;
    case vbKeyLeft:
      destino = r.Izquierda;
      break;
    default:
      return;  // any other key does nothing
  }
  if (destino > 0) {
    PosicionCursor = destino;
    DescribirCasilla();
  } else {
    P.ventanas.Beep();
  }
}

void Form1::NuevaPartida() {
  const char* titulo = PosicionCursor == 0 ? "Opciones Ruletra" : "Modificar opciones";
  if (P.ventanas.MsgBox("Ésto Cancelará la partida actual e iniciará  una nueva. ¿Desea continuar?",
                        Botones::SiNo, Icono::Ninguno, titulo) != Respuesta::Si) {
    return;
  }
  // A roll of the game given up does not go on in the new one.
  tiradaPendiente_ = false;
  Estado.NumJugadores = 1;
  Estado.DimensionarTablas(1);
  PosicionFicha.fill(0);
  JugadorActual = 1;
  // The window comes back named after the player who starts.
  PonerTitulo();
  PosicionCursor = 0;
  if (!P.ventanas.MostrarModal(DialogOpciones())) return;
  // Said before the centre, in the same announcement.
  EscribirTexto1(TextoPartida(true));
  DescribirCasilla();
  Estado.DimensionarTablas(Estado.NumJugadores);
}

}  // namespace ruletra
