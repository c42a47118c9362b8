// ruletra-comprobar FICHERO...: tells the writer of a question pack what the
// game would not be able to use.
#include <cstdio>
#include <cstring>
#include <string>

#include "questions/comprobador.h"

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::printf(
        "Uso: ruletra-comprobar FICHERO.tgf...\n"
        "\n"
        "Dice, línea a línea, lo que el juego no podría usar de cada fichero de\n"
        "preguntas, y cuántas preguntas podrá hacer. Termina con 0 si ningún fichero\n"
        "tiene problemas, con 1 si alguno los tiene y con 2 si no se indicó ninguno.\n");
    return 0;
  }
  if (argc < 2) {
    std::fprintf(stderr, "Uso: ruletra-comprobar FICHERO.tgf...\n");
    return 2;
  }
  bool limpio = true;
  for (int a = 1; a < argc; ++a) {
    const std::string ruta = argv[a];
    const auto informe = ruletra::ComprobarFichero(ruta);
    for (const auto& p : informe.problemas) {
      if (p.linea > 0) {
        std::printf("%s:%d: %s\n", ruta.c_str(), p.linea, p.texto.c_str());
      } else {
        std::printf("%s: %s\n", ruta.c_str(), p.texto.c_str());
      }
    }
    if (informe.legible) {
      std::printf("%s: %d %s que el juego puede hacer%s\n", ruta.c_str(), informe.preguntas,
                  informe.preguntas == 1 ? "pregunta" : "preguntas",
                  informe.problemas.empty() ? ", sin problemas." : ".");
    }
    limpio = limpio && informe.problemas.empty();
  }
  return limpio ? 0 : 1;
}
