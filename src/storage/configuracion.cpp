#include "shell/form1.h"
#include "storage/configuracion.h"

namespace ruletra {

// The settings file is read and written with the storage work.
void Form1::LeerConfiguracion() {}
void Form1::GuardarConfiguracion() {}

}  // namespace ruletra
