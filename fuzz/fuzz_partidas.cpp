// SPDX-License-Identifier: GPL-3.0-or-later
// The saved-game reader over any file, loaded in the middle of a game.
//
// Afterwards: a file that was refused was told, and the game on the board
// is exactly as it was; a file that was loaded gives a game that keeps every
// rule, with the cursor on the current token and the title on its player,
// and saving it and loading it back gives the same game.
#include <cstdint>
#include <string>

#include "doble/invariantes.h"
#include "fuzz/plataforma_fuzz.h"
#include "storage/mensajes.h"

using namespace ruletra;
using namespace ruletra::fuzz;

namespace {

// Three players in the middle of a game, with every token off the centre.
void PonerPartida(Form1& f) {
  EstadoJuego& e = f.Estado;
  e.NumJugadores = 3;
  e.QuesitosParaGanar = 4;
  e.DimensionarTablas(3);
  for (int t = 1; t <= 6; ++t) {
    e.FicheroTema[t] = "paquete" + std::to_string(t);
    e.EtiquetaTema[t] = "Tema, " + std::to_string(t) + " ";
    e.NumFicheroTema[t] = int16_t(t);
    for (int p = 1; p <= 3; ++p) {
      e.Preguntadas(t, p) = int16_t(t + p);
      e.Acertadas(t, p) = int16_t(p);
    }
  }
  e.Quesitos(2, 1) = true;
  e.Quesitos(5, 1) = true;
  e.NumQuesitos[1] = 2;
  e.Quesitos(3, 3) = true;
  e.NumQuesitos[3] = 1;
  f.PosicionFicha = {0, 11, 25, 39, 52, 66, 78};
  f.JugadorActual = 2;
  f.PosicionCursor = 44;
  f.EscribirTexto1("antes de cargar");
  f.PonerTitulo();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
  const std::string carpeta = CarpetaFija("partidas");
  EscribirFichero(carpeta + "/p.sav", datos, largo);

  Mundo m(carpeta);
  Form1& f = *m.form;
  if (!f.Form_Load()) return 0;  // nothing of the game is left to check
  PonerPartida(f);
  const FotoPartida antes(f);
  auto& cajas = m.ventanas.cajas;
  cajas.clear();
  m.ventanas.entradas = {prueba::Escribe("p")};
  f.CargarPartida();

  const std::string rota = ReglaRota(f);
  EXIGIR(rota.empty(), rota);
  EXIGIR(!m.ficheros.Abierto(10), "la partida sigue abierta");
  EXIGIR(cajas.size() == 1 || cajas.size() == 3, std::to_string(cajas.size()) + " cajas");
  if (cajas.size() == 3) {
    EXIGIR(cajas[1].texto == kErrorCargar, "error: " + cajas[1].texto);
    EXIGIR(cajas[2].tipo == Caja::Tipo::Entrada && cajas[2].defecto == "p",
           "no se vuelve a pedir el nombre");
    EXIGIR(f.Text1 == kCancelado, "mensajes: " + f.Text1);
    const std::string diferencia = DiferenciaPartida(antes, FotoPartida(f));
    EXIGIR(diferencia.empty(), "una carga fallida cambió la partida: " + diferencia);
    EXIGIR(f.PosicionCursor == 44 && f.Caption == "RULETRA - Jugador 2",
           "cursor o título cambiados");
    return 0;
  }

  EXIGIR(f.PosicionCursor == f.PosicionFicha[f.JugadorActual], "el cursor no está en la ficha");
  EXIGIR(f.Caption == "RULETRA - Jugador " + std::to_string(f.JugadorActual),
         "título: " + f.Caption);
  for (int p = f.Estado.NumJugadores + 1; p <= 6; ++p) {
    EXIGIR(f.PosicionFicha[p] == antes.PosicionFicha[p],
           "se movió la ficha de un jugador que no está");
  }
  const std::string descrito = f.Text1;
  f.DescribirCasilla();
  EXIGIR(f.Text1 == descrito, "los mensajes no describen la casilla: " + descrito);

  // Saved and loaded back into another game: the same game.
  const FotoPartida cargada(f);
  m.ventanas.entradas = {prueba::Escribe("q")};
  f.GuardarPartida();
  EXIGIR(f.Text1 == kPartidaGuardada, "no se guardó: " + f.Text1);
  const std::string escrito = LeerFichero(carpeta + "/q.sav");
  Mundo otra(carpeta);
  EXIGIR(otra.form->Form_Load(), "el arranque de la segunda partida terminó el programa");
  otra.ventanas.cajas.clear();
  otra.ventanas.entradas = {prueba::Escribe("q")};
  otra.form->CargarPartida();
  EXIGIR(otra.ventanas.cajas.size() == 1, "lo guardado no se puede cargar:\n" + escrito);
  const std::string diferencia =
      DiferenciaPartida(cargada, FotoPartida(*otra.form), true, LecturaAmbigua(escrito));
  EXIGIR(diferencia.empty(), "ida y vuelta: " + diferencia);
  return 0;
}
