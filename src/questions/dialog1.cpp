// SPDX-License-Identifier: GPL-3.0-or-later
#include "questions/dialog1.h"

#include "questions/lector.h"
#include "shell/form1.h"
#include "shell/teclas.h"
#include "shell/textos.h"

namespace ruletra {

void Dialog1::Activar() {
  auto& P = form_.P;
  auto& E = form_.Estado;
  ErrorFichero = false;
  preguntaHecha_ = false;
  preguntaMostrada_ = false;
  const auto h = P.reloj.Ahora();
  P.generador.Randomize(h.hora * h.minuto * h.segundo);
  if (nTema_ < 1 || nTema_ > 6) nTema_ = 1;
  Caption = "Pregunta de " + E.EtiquetaTema[nTema_];
  Cambiado();

  if (E.Mazos[nTema_].TotalPreguntas == 0 && !ContarPreguntas()) return;
  // A file the count could not open is told once, not twice.
  if (!ErrorFichero && !AbrirFicheroPreguntas(false, true)) return;
  if (!ErrorFichero && !SiguientePregunta()) return;
  if (!preguntaMostrada_) {
    // Nothing to answer: the player has heard why, and nothing is counted.
    respuestaCorrecta_ = false;
    Ocultar();
  }
}

void Dialog1::MostrarOpcion() {
  Text2 = std::to_string(OpcionActual) + ". " + Opciones[size_t(OpcionActual)];
  Text2Lectura = std::to_string(OpcionActual) + " de " + std::to_string(NumOpciones()) + ". " +
                 Opciones[size_t(OpcionActual)];
}

void Dialog1::MostrarPregunta() {
  Caption = "Pregunta de " + form_.Estado.EtiquetaTema[Tema()] + "." + CRLF + Pregunta;
  Text1 = "  " + Pregunta;
  OpcionActual = 1;
  MostrarOpcion();
  Text1SelStart = 1;
  Text1SelLength = int(ContarCaracteres(Text1)) - 1;
  preguntaMostrada_ = true;
  Cambiado();
}

void Dialog1::Text2_KeyDown(int tecla, int mayus) {
  if (!Visible || !preguntaMostrada_) return;
  switch (tecla) {
    case vbKeyDown:
      if (OpcionActual >= NumOpciones()) {
        form_.P.ventanas.Beep();
        OpcionActual = 1;
      } else {
        ++OpcionActual;
      }
      MostrarOpcion();
      Cambiado();
      break;
    case vbKeyUp:
      if (OpcionActual <= 1) {
        form_.P.ventanas.Beep();
        OpcionActual = NumOpciones();
      } else {
        --OpcionActual;
      }
      MostrarOpcion();
      Cambiado();
      break;
    case vbKeyReturn:
    case vbKeySpace:
      Juzgar();
      break;
    case vbKeyF5:
      // The question again, and the option the player stands on.
      Decir(Pregunta + CRLF + Text2Lectura);
      break;
    default:
      if ((tecla >= vbKey1 && tecla <= vbKey9) ||
          (tecla >= vbKeyNumpad1 && tecla <= vbKeyNumpad9)) {
        // A digit goes to that option; only Enter or Space answer.
        const int n = tecla >= vbKeyNumpad1 ? tecla - vbKeyNumpad0 : tecla - vbKey0;
        if (n > NumOpciones()) {
          form_.P.ventanas.Beep();
          break;
        }
        OpcionActual = n;
        MostrarOpcion();
        Cambiado();
        // The reader reads the line again after an arrow key, not after a
        // digit: the option is said.
        Decir(Text2Lectura);
      }
      // Nothing is typed into the option box.
      break;
  }
}

void Dialog1::Juzgar() {
  const bool bien = OpcionActual == OpcionCorrecta;
  std::string texto;
  if (bien) {
    texto = "respuesta correcta";
    if (!Comentario.empty()) texto += std::string(".") + CRLF + Comentario;
  } else {
    texto = "La respuesta correcta era " + Opciones[size_t(OpcionCorrecta)];
  }
  // One answer per question, even if a key comes in while the box is up.
  preguntaMostrada_ = false;
  if (form_.P.ventanas.MsgBox(texto, Botones::Aceptar, Icono::Ninguno, kTituloPrograma) ==
      Respuesta::Terminando) {
    return;
  }
  respuestaCorrecta_ = bien;
  preguntaHecha_ = true;
  ++form_.Estado.Mazos[Tema()].PreguntasHechas;
  Ocultar();
}

}  // namespace ruletra
