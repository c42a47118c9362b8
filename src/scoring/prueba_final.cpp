#include "shell/form1.h"

namespace ruletra {

void Form1::PruebaFinal() {}

}  // namespace ruletra
