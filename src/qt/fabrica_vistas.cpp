// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/fabrica_vistas.h"

#include "movement/dialog.h"
#include "options/dlg_opciones.h"
#include "qt/vista_dialog.h"
#include "qt/vista_dialog1.h"
#include "qt/vista_modal.h"
#include "qt/vista_opciones.h"
#include "questions/dialog1.h"

namespace ruletra {

std::unique_ptr<VistaModal> CrearVista(Ventana& ventana, QWidget* padre) {
  // Each dialog's view is added here as it is built.
  if (auto* d = dynamic_cast<Dialog*>(&ventana)) return std::make_unique<VistaDialog>(*d, padre);
  if (auto* d = dynamic_cast<DlgOpciones*>(&ventana))
    return std::make_unique<VistaOpciones>(*d, padre);
  if (auto* d = dynamic_cast<Dialog1*>(&ventana)) return std::make_unique<VistaDialog1>(*d, padre);
  // A window of any other type gets null, not a plain view.
  return nullptr;
}

}  // namespace ruletra
