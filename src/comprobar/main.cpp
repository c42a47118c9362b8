// ruletra-comprobar FICHERO...: tells the writer of a question pack what the
// game would not be able to use.
#include <cstdio>
#include <string>
#include <vector>

#include "plataforma/consola.h"
#include "questions/comprobador.h"

namespace {

void Salida(const std::string& texto) { ruletra::EscribirTexto(stdout, texto); }

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> argumentos = ruletra::ArgumentosDelPrograma(argc, argv);
  // Help is recognised only as the sole argument; beside other arguments, the same word is taken
  // as a file name.
  if (argumentos.size() == 1 && (argumentos[0] == "--help" || argumentos[0] == "-h")) {
    Salida(
        "Uso: ruletra-comprobar FICHERO.tgf...\n"
        "\n"
        "Dice, línea a línea, lo que el juego no podría usar de cada fichero de\n"
        "preguntas, y cuántas preguntas podrá hacer. Termina con 0 si ningún fichero\n"
        "tiene problemas, con 1 si alguno los tiene y con 2 si no se indicó ninguno.\n");
    return 0;
  }
  // Without files the usage goes to stderr, keeping stdout for reports, and 2 sets this apart from
  // a file with problems.
  if (argumentos.empty()) {
    ruletra::EscribirTexto(stderr, "Uso: ruletra-comprobar FICHERO.tgf...\n");
    return 2;
  }
  bool limpio = true;
  for (const std::string& ruta : argumentos) {
    const auto informe = ruletra::ComprobarFichero(ruta);
    for (const auto& p : informe.problemas) {
      // A line number of 0 or less marks a problem with no line to point at, so only the file is
      // named.
      if (p.linea > 0) {
        Salida(ruta + ":" + std::to_string(p.linea) + ": " + p.texto + "\n");
      } else {
        Salida(ruta + ": " + p.texto + "\n");
      }
    }
    // An unreadable file gets no count, just the problems listed above.
    if (informe.legible) {
      Salida(ruta + ": " + std::to_string(informe.preguntas) + " " +
             (informe.preguntas == 1 ? "pregunta" : "preguntas") + " que el juego puede hacer" +
             (informe.problemas.empty() ? ", sin problemas." : ".") + "\n");
    }
    // One file with problems settles the exit status at 1, but the loop goes on so that the
    // remaining files are still reported.
    limpio = limpio && informe.problemas.empty();
  }
  return limpio ? 0 : 1;
}
