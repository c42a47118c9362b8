// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/fabrica_vistas.h"

#include "movement/dialog.h"
#include "options/dlg_opciones.h"
#include "questions/dialog1.h"
#include "win32/vista_dialog.h"
#include "win32/vista_dialog1.h"
#include "win32/vista_modal.h"
#include "win32/vista_opciones.h"

namespace ruletra {

std::unique_ptr<VistaModal> CrearVista(Ventana& ventana) {
  // Each dialog's view is added here as it is built.
  if (auto* d = dynamic_cast<Dialog*>(&ventana)) return std::make_unique<VistaDialog>(*d);
  if (auto* d = dynamic_cast<DlgOpciones*>(&ventana)) return std::make_unique<VistaOpciones>(*d);
  if (auto* d = dynamic_cast<Dialog1*>(&ventana)) return std::make_unique<VistaDialog1>(*d);
  // EjecutarModal takes null as no view and returns without showing anything.
  return nullptr;
}

}  // namespace ruletra
