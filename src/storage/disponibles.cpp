// SPDX-License-Identifier: GPL-3.0-or-later
#include <set>

#include "storage/configuracion.h"

namespace ruletra {

// Finds question files (.tgf in a "preguntas" subfolder) across two folders: carpeta, whose copy
// wins, and datos, the fallback. Lookup and listing keep the same precedence, so a name present in
// both is listed once and resolves to carpeta's copy. FicherosNoDisponibles runs that lookup for
// the six categories of the game.
std::string RutaFicheroPreguntas(const std::string& carpeta, const std::string& fichero) {
  return Ruta(Ruta(carpeta, "preguntas"), fichero + ".tgf");
}

std::string BuscarFicheroPreguntas(const Ficheros& ficheros, const std::string& carpeta,
                                   const std::string& datos, const std::string& fichero) {
  const std::string propio = RutaFicheroPreguntas(carpeta, fichero);
  if (datos.empty() || datos == carpeta || ficheros.ExisteFicheroNormal(propio)) return propio;
  // This path comes back unchecked: when neither folder has the file, the caller gets the one in
  // datos and must still test that it exists.
  return RutaFicheroPreguntas(datos, fichero);
}

std::vector<std::string> ListarPaquetes(const Ficheros& ficheros, const std::string& carpeta,
                                        const std::string& datos) {
  auto nombres = ficheros.ListarFicheros(Ruta(carpeta, "preguntas"), ".tgf");
  if (datos.empty() || datos == carpeta) return nombres;
  const std::set<std::string> propios(nombres.begin(), nombres.end());
  for (auto& nombre : ficheros.ListarFicheros(Ruta(datos, "preguntas"), ".tgf")) {
    // Names from datos follow carpeta's, so the joined list is not sorted as a whole.
    if (!propios.count(nombre)) nombres.push_back(std::move(nombre));
  }
  return nombres;
}

bool FicherosNoDisponibles(const EstadoJuego& estado, const Ficheros& ficheros,
                           const std::string& carpeta, const std::string& datos) {
  bool falta = false;
  for (int i = 1; i <= 6; ++i) {
    // All six are looked up, whatever the first ones gave.
    if (!ficheros.ExisteFicheroNormal(
            BuscarFicheroPreguntas(ficheros, carpeta, datos, estado.FicheroTema[i]))) {
      falta = true;
    }
  }
  return falta;
}

bool FicheroAbierto(const Ficheros& ficheros, int16_t n) { return ficheros.Abierto(n); }

}  // namespace ruletra
