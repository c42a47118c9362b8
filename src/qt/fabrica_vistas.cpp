#include "qt/fabrica_vistas.h"

#include "qt/vista_modal.h"

namespace ruletra {

std::unique_ptr<VistaModal> CrearVista(Ventana& ventana, QWidget* padre) {
  // Each dialog's view is added here as it is built.
  return nullptr;
}

}  // namespace ruletra
