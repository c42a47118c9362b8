// SPDX-License-Identifier: GPL-3.0-or-later
// ruletra-importar ORIGEN [DESTINO.tgf]: a question pack from a spreadsheet
// saved as CSV, from Moodle's GIFT or from the Aiken format.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "plataforma/consola.h"
#include "questions/importar.h"

namespace {

// Converts one source file into a question pack from the command line. The arguments are read in
// full and checked before ImportarFichero is called, so a bad command ends with 2 and touches no
// file. Problems and the summary go to stdout through Salida, while command errors go to stderr
// through Error.
void Salida(const std::string& texto) { ruletra::EscribirTexto(stdout, texto); }
void Error(const std::string& texto) { ruletra::EscribirTexto(stderr, texto); }

constexpr const char* kUso =
    "Uso: ruletra-importar [--formato csv|gift|aiken] [--sobrescribir] ORIGEN [DESTINO.tgf]\n";

// ORIGEN with its extension, if any, changed to .tgf.
std::string DestinoPorDefecto(const std::string& origen) {
  const size_t barra = origen.find_last_of("/\\");
  const size_t punto = origen.rfind('.');
  // A dot counts only inside the last path component and not as its first character: "hoja.csv"
  // gives "hoja.tgf", but "a.b/hoja" gives "a.b/hoja.tgf" and "a/.csv" gives "a/.csv.tgf".
  const bool conExtension =
      punto != std::string::npos && punto > 0 && (barra == std::string::npos || punto > barra + 1);
  return (conExtension ? origen.substr(0, punto) : origen) + ".tgf";
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> argumentos = ruletra::ArgumentosDelPrograma(argc, argv);
  // Stays empty without --formato, which leaves the choice of format to ImportarFichero.
  std::optional<ruletra::Formato> formato;
  bool sobrescribir = false;
  std::vector<std::string> rutas;
  for (size_t i = 0; i < argumentos.size(); ++i) {
    const std::string& a = argumentos[i];
    // Acts as soon as it is reached, so later arguments are not looked at; a bad option before it
    // has already returned 2.
    if (a == "--help" || a == "-h") {
      Salida(std::string(kUso) +
             "\n"
             "Hace un fichero de preguntas del juego (.tgf) con las preguntas de ORIGEN:\n"
             "una hoja de cálculo guardada como CSV (pregunta, opciones, la correcta y un\n"
             "comentario, con una fila de títulos o sin ella), preguntas de opción múltiple\n"
             "de Moodle en formato GIFT, o el formato Aiken. El formato se toma de la\n"
             "extensión (.csv, .gift, .aiken) o de lo que hay en el fichero. Dice, línea a\n"
             "línea, lo que no puede usar. Sin DESTINO, escribe ORIGEN con la extensión .tgf;\n"
             "no reemplaza un fichero que ya existe sin --sobrescribir. Termina con 0 si ha\n"
             "usado todo, con 1 si algo no (o no ha podido escribir) y con 2 si la orden no\n"
             "es válida.\n");
      return 0;
    }
    if (a == "--sobrescribir") {
      sobrescribir = true;
    } else if (a == "--formato" && i + 1 < argumentos.size()) {
      // The increment consumes the value, so the loop does not take it for a path; the message
      // below then quotes that value. If the option is repeated, the last one holds.
      formato = ruletra::FormatoPorNombre(argumentos[++i]);
      if (!formato) {
        Error("ruletra-importar: el formato es csv, gift o aiken, no «" + argumentos[i] + "»\n");
        return 2;
      }
    } else if (a.rfind("--", 0) == 0) {
      Error("ruletra-importar: no conozco la opción «" + a + "»\n" + kUso);
      return 2;
    } else {
      // Only a leading "--" marks an option, so a name with a single dash is a path.
      rutas.push_back(a);
    }
  }
  if (rutas.empty() || rutas.size() > 2) {
    Error(kUso);
    return 2;
  }
  const std::string& origen = rutas[0];
  const std::string destino = rutas.size() == 2 ? rutas[1] : DestinoPorDefecto(origen);
  // Also reached without DESTINO: an ORIGEN that already ends in .tgf yields its own name.
  if (destino == origen) {
    Error("ruletra-importar: el destino no puede ser el mismo fichero que el origen\n");
    return 2;
  }
  const auto r = ruletra::ImportarFichero(origen, destino, formato, sobrescribir);
  // Told before the error check, so the lines at fault are listed even when the import as a whole
  // fails.
  for (const auto& p : r.importacion.problemas) {
    Salida(origen + ":" + std::to_string(p.linea) + ": " + p.texto + "\n");
  }
  // No summary here, since it would announce questions as written.
  if (!r.error.empty()) {
    Salida("ruletra-importar: " + r.error + "\n");
    return 1;
  }
  const size_t n = r.importacion.preguntas.size();
  Salida(destino + ": " + std::to_string(n) +
         (n == 1 ? " pregunta escrita" : " preguntas escritas") +
         (r.utf8 ? ", en UTF-8" : ", en Windows-1252") +
         (r.importacion.problemas.empty()
              ? "."
              : "; " + std::to_string(r.importacion.problemas.size()) +
                    (r.importacion.problemas.size() == 1 ? " línea no se ha podido usar."
                                                         : " líneas no se han podido usar.")) +
         "\n");
  // Skipped lines give 1 even though the pack was written, so a script can tell a partial import
  // from a full one.
  return r.importacion.problemas.empty() ? 0 : 1;
}
