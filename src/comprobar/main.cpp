// ruletra-comprobar FICHERO...: tells the writer of a question pack what the
// game would not be able to use.
#include <algorithm>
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

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> argumentos = ruletra::ArgumentosDelPrograma(argc, argv);
  // With --estricto any advice fails the pack too.
  const auto estricto = std::find(argumentos.begin(), argumentos.end(), "--estricto");
  const bool aconsejadoFalla = estricto != argumentos.end();
  if (aconsejadoFalla) argumentos.erase(estricto);
  if (argumentos.size() == 1 && (argumentos[0] == "--help" || argumentos[0] == "-h")) {
    Salida(
        "Uso: ruletra-comprobar [--estricto] FICHERO.tgf...\n"
        "\n"
        "Dice, línea a línea, lo que el juego no podría usar de cada fichero de\n"
        "preguntas, y cuántas preguntas podrá hacer. Termina con 0 si ningún fichero\n"
        "tiene problemas, con 1 si alguno los tiene y con 2 si no se indicó ninguno.\n"
        "\n"
        "Aconseja además sobre lo que deja adivinar una respuesta sin saberla, y dice\n"
        "cómo se compara el paquete con el azar. Con --estricto, un consejo también\n"
        "hace que termine con 1.\n");
    return 0;
  }
  if (argumentos.empty()) {
    ruletra::EscribirTexto(stderr, "Uso: ruletra-comprobar [--estricto] FICHERO.tgf...\n");
    return 2;
  }
  bool limpio = true;
  for (const std::string& ruta : argumentos) {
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
    limpio = limpio && informe.problemas.empty() && !(aconsejadoFalla && consejos);
  }
  return limpio ? 0 : 1;
}
