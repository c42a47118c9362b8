// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's roll: Form1::TirarDado, ResultadoTirada, BuscarDestinos, BuscarDesdeCentro.
#include "movement/dialog.h"
#include "shell/form1.h"
#include "shell/textos.h"
#include "storage/configuracion.h"

namespace ruletra {

namespace {

// The route word of a step's direction: 1 toward the centre, 2 and 4 around
// the ring, 3 away from the centre.
const char* PalabraRuta(int direccion) {
  switch (direccion) {
    case 1:
      return "arriba ";
    case 2:
      return "derecha ";
    case 3:
      return "abajo ";
    case 4:
      return "izquierda ";
    default:
      return "";
  }
}

}  // namespace

int16_t Form1::TirarDado() { return int16_t(int(P.generador.Rnd() * 6) + 1); }

void Form1::ResultadoTirada() {
  if (FicherosNoDisponibles(Estado, P.ficheros, P.carpeta, P.datos)) {
    // The roll is given up before the die is drawn: the same player rolls
    // again once the files are set right.
    P.ventanas.MsgBox(std::string(kFicherosNoDisponibles) + CRLF + kReajusteTirada,
                      Botones::Aceptar, Icono::Aviso, kTituloAtencion);
    return;
  }
  Estado.ListaDestinos.clear();
  PosicionCursor = PosicionFicha[JugadorActual];
  const int s = PosicionCursor;
  ValorDado = TirarDado();
  const int d = ValorDado;
  DialogMover().ValorEnDado = ValorDado;
  TextoDestinos = "Lanzas el dado y sacas un " + std::to_string(d) + "." + CRLF +
                  "Puedes ir a casillas de:" + CRLF;

  const Casilla& c = Tablero[size_t(s)];
  if (d == 1) {
    if (s == 0) {
      // Out of the centre by one: the first square of each spoke, named by
      // its category alone.
      for (int i = 1; i <= 6; ++i) {
        TextoDestinos += NombreTema(i) + CRLF;
        Estado.ListaDestinos += std::to_string(i) + "_";
      }
      MoverFicha();
      return;
    }
    // A step along a missing neighbour would arrive on the centre's record,
    // so only the neighbours that exist are tried.
    const bool derecha = c.Derecha > 0;
    const bool abajo = c.Abajo > 0;
    const bool izquierda = c.Izquierda > 0;
    const bool arriba = c.Arriba > 0 || (c.Arriba == 0 && c.Abajo > 0);
    RamasPendientes = int16_t(RamasPendientes + derecha + abajo + izquierda + arriba);
    if (derecha) BuscarDestinos(c.Derecha, 2, 0, s, false);
    if (abajo) BuscarDestinos(c.Abajo, 3, 0, s, false);
    if (izquierda) BuscarDestinos(c.Izquierda, 4, 0, s, false);
    if (arriba) BuscarDestinos(c.Arriba, 1, 0, s, false);
    return;
  }

  const bool anilloSinQuesito = s != 0 && c.Arriba == 0 && c.Abajo == 0;
  RamasPendientes = anilloSinQuesito ? 3 : 4;
  // From the centre this first step into the centre itself is not a real
  // step: the search out of the centre gives it back.
  if (!anilloSinQuesito) BuscarDestinos(c.Arriba, 1, d - 1, s, false);
  BuscarDestinos(c.Derecha, 2, d - 1, s, false);
  BuscarDestinos(c.Abajo, 3, d - 1, s, false);
  BuscarDestinos(c.Izquierda, 4, d - 1, s, false);
}

void Form1::BuscarDestinos(int destino, int direccion, int pasos, int anterior, bool porElCentro) {
  // A branch that ends without a destination; the last one to close opens
  // the move dialog all the same.
  auto finDeRama = [this] {
    --RamasPendientes;
    if (RamasPendientes == 0) {
      P.ventanas.Beep();
      MoverFicha();
    }
  };

  const Casilla& c = Tablero[size_t(destino)];
  if (pasos == 0) {
    std::string linea = c.EsQuesito ? "Quesito " : "";
    linea += NombreTema(c.Tema);
    linea += " (";
    linea += PalabraRuta(direccion);
    if (porElCentro) linea += " - pasando por el centro";
    linea += ")";
    TextoDestinos += linea + CRLF;
    Estado.ListaDestinos += std::to_string(destino) + "_";
    finDeRama();
    return;
  }

  const int resto = pasos - 1;
  switch (direccion) {
    case 1:
      if (destino == 0) BuscarDesdeCentro(anterior, pasos);
      if (c.Arriba > 0) {
        BuscarDestinos(c.Arriba, 1, resto, destino, porElCentro);
      } else if (c.Arriba == 0 && c.Abajo > 0) {
        // A spoke's first square: on into the centre.
        BuscarDestinos(0, 1, resto, destino, porElCentro);
      } else {
        // At the centre the branches out were opened above.
        finDeRama();
      }
      return;
    case 2:
    case 4: {
      const int16_t siguiente = direccion == 2 ? c.Derecha : c.Izquierda;
      // A wedge passed on the ring also leads in along its spoke. Its count
      // goes up first, so the straight branch cannot close the search.
      const bool haciaDentro = c.Arriba > 0;
      if (haciaDentro) ++RamasPendientes;
      if (siguiente > 0) {
        BuscarDestinos(siguiente, direccion, resto, destino, porElCentro);
      } else {
        finDeRama();
      }
      if (haciaDentro) BuscarDestinos(c.Arriba, 1, resto, destino, porElCentro);
      return;
    }
    case 3:
      // The wedge at the spoke's end: both ways around the ring.
      if (c.Derecha > 0) {
        ++RamasPendientes;
        BuscarDestinos(c.Derecha, 2, resto, destino, porElCentro);
      }
      if (c.Izquierda > 0) {
        ++RamasPendientes;
        BuscarDestinos(c.Izquierda, 4, resto, destino, porElCentro);
      }
      if (c.Abajo > 0) {
        BuscarDestinos(c.Abajo, 3, resto, destino, porElCentro);
      } else {
        finDeRama();
      }
      return;
    default:
      return;
  }
}

void Form1::BuscarDesdeCentro(int anterior, int pasos) {
  // A move that starts on the centre does not pass through it, and its
  // first step into the centre was no step at all.
  const bool desdeElCentro = PosicionFicha[JugadorActual] == 0;
  const int p = desdeElCentro ? pasos + 1 : pasos;
  const bool porElCentro = !desdeElCentro;
  for (int i = 1; i <= 6; ++i) {
    if (i == anterior) continue;
    ++RamasPendientes;
    BuscarDestinos(i, 3, p - 1, 0, porElCentro);
  }
}

}  // namespace ruletra
