// SPDX-License-Identifier: GPL-3.0-or-later
// The settings reader over any file as Ruletra.ini, at start-up.
//
// Afterwards: the file is as it was; a damaged file was told before the
// welcome and left the game as on a first run; a file that was taken holds
// values the game can play with, and writing them and reading them back
// gives the same values.
#include <cstdint>
#include <string>

#include "doble/invariantes.h"
#include "fuzz/plataforma_fuzz.h"
#include "storage/mensajes.h"

using namespace ruletra;
using namespace ruletra::fuzz;

namespace {

bool ComoPrimeraVez(const EstadoJuego& e) {
  return e.NumJugadores == 1 && e.QuesitosParaGanar == 0 &&
         e.FicheroTema == std::array<std::string, 7>{} &&
         e.EtiquetaTema == std::array<std::string, 7>{} &&
         e.NumFicheroTema == std::array<int16_t, 7>{};
}

// The start-up boxes: [damaged], the welcome, [missing question files].
bool Danado(const prueba::VentanasGuion& v, const std::string& donde) {
  const auto& c = v.cajas;
  const bool danado = !c.empty() && c[0].texto == kConfiguracionDanada;
  const size_t bienvenida = danado ? 1 : 0;
  EXIGIR(c.size() > bienvenida && c.size() <= bienvenida + 2,
         std::to_string(c.size()) + " cajas" + donde);
  EXIGIR(c[bienvenida].texto.rfind("Partida de ", 0) == 0,
         "sin bienvenida: " + c[bienvenida].texto + donde);
  for (const auto& caja : c)
    EXIGIR(caja.tipo != Caja::Tipo::Entrada, "una caja de entrada al arrancar" + donde);
  return danado;
}

void SinFicherosAbiertos(const Mundo& m, const std::string& donde) {
  for (int n = 1; n <= 16; ++n)
    EXIGIR(!m.ficheros.Abierto(n), "fichero " + std::to_string(n) + " abierto" + donde);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
  const std::string carpeta = CarpetaFija("configuracion");
  const std::string ruta = carpeta + "/Ruletra.ini";
  EscribirFichero(ruta, datos, largo);
  const std::string original(reinterpret_cast<const char*>(datos), largo);

  Mundo m(carpeta);
  Form1& f = *m.form;
  if (!f.Form_Load()) return 0;  // nothing of the game is left to check
  const bool danado = Danado(m.ventanas, " al leer");
  const std::string rota = ReglaRota(f);
  EXIGIR(rota.empty(), rota);
  SinFicherosAbiertos(m, " al leer");
  EXIGIR(LeerFichero(ruta) == original, "leer los ajustes cambió el fichero");
  if (danado) {
    EXIGIR(ComoPrimeraVez(f.Estado), "un fichero dañado cambió la partida");
    return 0;
  }

  // What was taken survives the writer and the reader.
  const FotoPartida leida(f);
  const size_t cajas = m.ventanas.cajas.size();
  const bool sigue = f.GuardarConfiguracion();
  EXIGIR(sigue && m.ventanas.cajas.size() == cajas, "no se pudieron guardar los ajustes");
  const std::string escrito = LeerFichero(ruta);
  Mundo otra(carpeta);
  EXIGIR(otra.form->Form_Load(), "el arranque con lo escrito terminó el programa");
  EXIGIR(!Danado(otra.ventanas, " al releer"), "lo escrito no se puede leer:\n" + escrito);
  SinFicherosAbiertos(otra, " al releer");
  const std::string diferencia =
      DiferenciaPartida(leida, FotoPartida(*otra.form), true, LecturaAmbigua(escrito));
  EXIGIR(diferencia.empty(), "ida y vuelta: " + diferencia);
  return 0;
}
