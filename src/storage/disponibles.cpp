#include "storage/configuracion.h"

namespace ruletra {

std::string RutaFicheroPreguntas(const std::string& carpeta, const std::string& fichero) {
  return Ruta(Ruta(carpeta, "preguntas"), fichero + ".tgf");
}

bool FicherosNoDisponibles(const EstadoJuego& estado, const Ficheros& ficheros,
                           const std::string& carpeta) {
  bool falta = false;
  for (int i = 1; i <= 6; ++i) {
    // All six are looked up, whatever the first ones gave.
    if (!ficheros.ExisteFicheroNormal(RutaFicheroPreguntas(carpeta, estado.FicheroTema[i]))) {
      falta = true;
    }
  }
  return falta;
}

bool FicheroAbierto(const Ficheros& ficheros, int16_t n) { return ficheros.Abierto(n); }

}  // namespace ruletra
