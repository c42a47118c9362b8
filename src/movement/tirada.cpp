#include "shell/form1.h"

namespace ruletra {

int16_t Form1::TirarDado() { return int16_t(int(P.generador.Rnd() * 6) + 1); }

// The roll outcome comes with the destination search.
void Form1::ResultadoTirada() {}
void Form1::BuscarDestinos(int, int, int, int, bool) {}
void Form1::BuscarDesdeCentro(int, int) {}

}  // namespace ruletra
