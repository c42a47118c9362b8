#include "shell/form1.h"

namespace ruletra {

void Form1::ResultadoPregunta(int) {}

}  // namespace ruletra
