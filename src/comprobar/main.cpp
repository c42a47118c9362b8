// SPDX-License-Identifier: GPL-3.0-or-later
// ruletra-comprobar FICHERO...: tells the writer of a question pack what the
// game would not be able to use.
#include <cstdio>
#include <string>
#include <vector>

#include "plataforma/consola.h"
#include "questions/comprobador.h"

namespace {

void Salida(const std::string& texto) { ruletra::EscribirTexto(stdout, texto); }

const char kUso[] = "Uso: ruletra-comprobar [--help] [--version] [--] FICHERO.tgf...\n";

// What the command line asks for. Options may stand anywhere until "--",
// after which every argument is a file, even one whose name starts with "-".
struct Orden {
  enum Que { kComprobar, kAyuda, kVersion, kError } que = kComprobar;
  std::vector<std::string> ficheros;
  std::string error;
};

Orden LeerOrden(const std::vector<std::string>& argumentos) {
  Orden orden;
  bool opciones = true;
  for (const std::string& a : argumentos) {
    if (opciones && a == "--") {
      opciones = false;
    } else if (opciones && (a == "--help" || a == "-h")) {
      if (orden.que == Orden::kComprobar) orden.que = Orden::kAyuda;
    } else if (opciones && a == "--version") {
      if (orden.que == Orden::kComprobar) orden.que = Orden::kVersion;
    } else if (opciones && a.size() > 1 && a[0] == '-') {
      orden.que = Orden::kError;
      orden.error = "ruletra-comprobar: opción desconocida «" + a + "».\n";
      return orden;
    } else {
      orden.ficheros.push_back(a);
    }
  }
  if (orden.que == Orden::kComprobar && orden.ficheros.empty()) {
    orden.que = Orden::kError;
    orden.error = "ruletra-comprobar: no se indicó ningún fichero.\n";
  }
  return orden;
}

}  // namespace

int main(int argc, char** argv) {
  const Orden orden = LeerOrden(ruletra::ArgumentosDelPrograma(argc, argv));
  switch (orden.que) {
    case Orden::kAyuda:
      Salida(std::string(kUso) +
             "\n"
             "Dice, línea a línea, lo que el juego no podría usar de cada fichero de\n"
             "preguntas, y cuántas preguntas podrá hacer. Termina con 0 si ningún fichero\n"
             "tiene problemas, con 1 si alguno los tiene y con 2 si no se indicó ninguno\n"
             "o una opción no existe.\n"
             "\n"
             "  --help, -h   muestra esta ayuda\n"
             "  --version    muestra la versión\n"
             "  --           lo que sigue son ficheros, aunque empiecen por «-»\n");
      return 0;
    case Orden::kVersion:
      Salida("ruletra-comprobar " RULETRA_VERSION "\n");
      return 0;
    case Orden::kError:
      ruletra::EscribirTexto(stderr, orden.error + kUso);
      return 2;
    case Orden::kComprobar:
      break;
  }
  bool limpio = true;
  for (const std::string& ruta : orden.ficheros) {
    const auto informe = ruletra::ComprobarFichero(ruta);
    for (const auto& p : informe.problemas) {
      if (p.linea > 0) {
        Salida(ruta + ":" + std::to_string(p.linea) + ": " + p.texto + "\n");
      } else {
        Salida(ruta + ": " + p.texto + "\n");
      }
    }
    if (informe.legible) {
      Salida(ruta + ": " + std::to_string(informe.preguntas) + " " +
             (informe.preguntas == 1 ? "pregunta" : "preguntas") + " que el juego puede hacer" +
             (informe.problemas.empty() ? ", sin problemas." : ".") + "\n");
    }
    limpio = limpio && informe.problemas.empty();
  }
  return limpio ? 0 : 1;
}
