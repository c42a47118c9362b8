// SPDX-License-Identifier: GPL-3.0-or-later
// ruletra-comprobar FICHERO...: tells the writer of a question pack what the
// game would not be able to use.
#include <cstdio>
#include <string>
#include <vector>

#include "plataforma/consola.h"
#include "questions/comprobador.h"
#include "questions/consejos.h"

namespace {

void Salida(const std::string& texto) { ruletra::EscribirTexto(stdout, texto); }

// The advice on a pack the game can read, after its problems: whether
// there was any. A pack too big to be advised on, or that could not be read
// again for it, is not passed by --estricto.
bool Aconsejar(const std::string& ruta, int preguntas) {
  if (preguntas > ruletra::kMaxPreguntasConsejos) {
    Salida(ruta + ": más de " + std::to_string(ruletra::kMaxPreguntasConsejos) +
           " preguntas: no se dan consejos.\n");
    return true;
  }
  std::vector<ruletra::PreguntaPaquete> leidas;
  if (!ruletra::LeerPreguntas(ruta, leidas)) {
    Salida(ruta + ": no se han podido leer sus preguntas para aconsejar.\n");
    return true;
  }
  const auto informe = ruletra::Aconsejar(leidas);
  for (const auto& linea : ruletra::LineasDeConsejos(ruta, informe)) Salida(linea + "\n");
  return informe.Total() > 0;
}

const char kUso[] =
    "Uso: ruletra-comprobar [--help] [--version] [--estricto] [--] FICHERO.tgf...\n";

// What the command line asks for. Options may stand anywhere until "--",
// after which every argument is a file, even one whose name starts with "-".
struct Orden {
  enum Que { kComprobar, kAyuda, kVersion, kError } que = kComprobar;
  std::vector<std::string> ficheros;
  // With --estricto any advice fails the pack too.
  bool estricto = false;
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
    } else if (opciones && a == "--estricto") {
      orden.estricto = true;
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
    // A pack with no question the game can ask has nothing to advise on.
    const bool consejos =
        informe.legible && informe.preguntas > 0 && Aconsejar(ruta, informe.preguntas);
    limpio = limpio && informe.problemas.empty() && !(orden.estricto && consejos);
  }
  return limpio ? 0 : 1;
}
