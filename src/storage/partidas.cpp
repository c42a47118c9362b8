#include "shell/form1.h"

namespace ruletra {

void Form1::GuardarPartida() {}
void Form1::CargarPartida() {}

}  // namespace ruletra
