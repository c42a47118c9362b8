// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/aplicacion.h"

#include "win32/fabrica_vistas.h"
#include "win32/vista_modal.h"

namespace ruletra {

// Joins the platform parts, built before it, into the form and its view, then gives ventanas that
// view and the view factory before Iniciar runs Form_Load.
Aplicacion::Aplicacion(const Carpetas& c)
    : ventanas(c.datos),
      form(Plataforma{ventanas, mediaPlayer1, mp2, reloj, generador, ficheros, c.jugador, c.datos,
                      c.sinCarpeta}),
      vista(form) {
  ventanas.PonerVistaPrincipal(&vista);
  ventanas.PonerFabrica(CrearVista);
}

bool Aplicacion::Iniciar() {
  if (!form.Form_Load()) return false;
  form.MostrarPrincipal(true);
  return true;
}

}  // namespace ruletra
