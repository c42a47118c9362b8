#include "shell/form1.h"

namespace ruletra {

void Form1::MoverFicha() {}
void Form1::ReiniciarPartida() {}

}  // namespace ruletra
