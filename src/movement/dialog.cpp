// SPDX-License-Identifier: GPL-3.0-or-later
#include "movement/dialog.h"

#include <vector>

#include "shell/form1.h"
#include "shell/teclas.h"
#include "shell/textos.h"

namespace ruletra {

namespace {

constexpr const char* kTituloDiseno = "Mover ficha";
constexpr const char* kEligeUnaOpcion = "Elige una opción.";
constexpr const char* kSinTexto = "Error: no se envió el texto del mensaje";
constexpr const char* kAbandonar = "¿Realmente desea abandonar el juego?";

// A value of the list as a whole number: leading blanks, a sign, digits;
// anything else ends it, and no digits at all is 0.
int16_t Valor(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negativo = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    negativo = s[i] == '-';
    ++i;
  }
  long v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    v = v * 10 + (s[i] - '0');
    if (v > 32768) v = 32768;
  }
  if (negativo) v = -v;
  if (v > 32767) v = 32767;
  return int16_t(v);
}

}  // namespace

Dialog::Dialog(Form1& form) : form_(form) { Reconstruir(); }

void Dialog::Reconstruir() {
  Caption = kTituloDiseno;
  Text1.clear();
  for (auto& b : Command1) b = Boton{};
  Foco = -1;
  SobreForm1 = false;
}

void Dialog::Cerrar() {
  Reconstruir();
  Ocultar();
}

void Dialog::ColocarSobreForm1() { SobreForm1 = true; }

void Dialog::Activar() {
  auto& estado = form_.Estado;
  auto& ventanas = form_.P.ventanas;
  estado.OpcionElegida = -1;
  if (Mensaje.empty()) {
    estado.OpcionElegida = -1;
    // No choice made: closing asks whether to quit.
    if (!PreguntarAbandonar()) return;
    SinOpciones();
    ventanas.Beep();
    return;
  }
  if (ValorEnDado >= 1) {
    Caption = std::to_string(ValorEnDado);
  } else if (ValorEnDado == -1) {
    Caption = "Casilla central";
  } else if (ValorEnDado == -2) {
    Caption = "PRUEBA FINAL";
  } else {
    Caption = kTituloDiseno;
  }
  Text1 = Mensaje + CRLF + kEligeUnaOpcion;
  if (!LeerOpciones()) return;
  ColocarOpciones();
  // No reader of Windows reads a multi-line box as a dialog opens: the
  // statement (the die, the destinations, the score of the final test) is
  // said once the dialog has the focus.
  if (!form_.P.ventanas.lector.leeDescripcionDeDialogo) PonerPorDecir(Text1, Turno::Espera);
  Cambiado();
}

bool Dialog::LeerOpciones() {
  const std::string& lista = form_.Estado.ListaDestinos;
  // Never more values than buttons: the rest of a longer list is dropped.
  NumOpciones = 0;
  size_t inicio = 0;
  while (NumOpciones < kBotones) {
    const size_t fin = lista.find('_', inicio);
    if (fin == std::string::npos) break;
    ValorOpcion[size_t(NumOpciones)] = Valor(std::string_view(lista).substr(inicio, fin - inicio));
    ++NumOpciones;
    inicio = fin + 1;
  }

  const size_t dosPuntos = Mensaje.find(':');
  if (dosPuntos == std::string::npos) {
    if (form_.P.ventanas.MsgBox(kSinTexto, Botones::Aceptar, Icono::Ninguno, kTituloPrograma) ==
        Respuesta::Terminando) {
      return false;
    }
    // No choice made: closing asks whether to quit. No: the dialog stays
    // open offering nothing, since no option has a text.
    if (!PreguntarAbandonar()) return false;
    NumOpciones = 0;
    return true;
  }

  // The option lines follow the ":" and its line end, one per value.
  size_t linea = dosPuntos + 3;
  for (int i = 0; i < NumOpciones; ++i) {
    if (linea >= Mensaje.size()) {
      TextoOpcion[size_t(i)].clear();
      continue;
    }
    const size_t fin = Mensaje.find(CRLF, linea);
    if (fin == std::string::npos) {
      // A last line without its end still names its option.
      TextoOpcion[size_t(i)] = Mensaje.substr(linea);
      linea = Mensaje.size();
    } else {
      TextoOpcion[size_t(i)] = Mensaje.substr(linea, fin - linea);
      linea = fin + 2;
    }
  }
  return true;
}

void Dialog::ColocarOpciones() {
  auto mostrar = [this](int boton, int opcion) {
    Command1[size_t(boton)] = Boton{TextoOpcion[size_t(opcion)], true, true};
  };
  auto ocultar = [this](int boton) {
    Command1[size_t(boton)].Visible = false;
    Command1[size_t(boton)].Enabled = false;
  };
  const int n = NumOpciones;
  if (n == 1) {
    mostrar(0, 0);
    for (int i = 1; i < kBotones; ++i) ocultar(i);
    Foco = 0;
  } else if (n == 2) {
    // Left and right of the first row; the buttons' values follow them.
    mostrar(1, 0);
    mostrar(2, 1);
    ocultar(0);
    for (int i = 3; i < kBotones; ++i) ocultar(i);
    ValorOpcion[2] = ValorOpcion[1];
    ValorOpcion[1] = ValorOpcion[0];
    Foco = 1;
  } else if (n >= 3) {
    for (int i = 0; i < n; ++i) mostrar(i, i);
    for (int i = n; i < kBotones; ++i) ocultar(i);
    Foco = 0;
  } else {
    SinOpciones();
  }
}

void Dialog::SinOpciones() {
  // Nothing to choose: no button offers a value left from another opening.
  for (auto& b : Command1) b = Boton{"", false, false};
  Foco = -1;
  Cambiado();
}

void Dialog::Command1_Click(int i) {
  if (i < 0 || i >= kBotones) return;
  if (!Command1[size_t(i)].Visible || !Command1[size_t(i)].Enabled) return;
  form_.Estado.OpcionElegida = ValorOpcion[size_t(i)];
  Cerrar();
}

void Dialog::Tecla(int tecla) {
  if (!Visible) return;
  if (tecla == vbKeyF5) {
    Decir(Text1);
    return;
  }
  // A move's destinations are squares; the final test offers categories.
  std::vector<int> destinos;
  for (int i = 0; i < kBotones; ++i) {
    if (Command1[size_t(i)].Visible) destinos.push_back(ValorOpcion[size_t(i)]);
  }
  Decir(form_.Consulta(tecla, ValorEnDado >= 1 ? &destinos : nullptr));
}

void Dialog::SolicitarCierre() {
  if (form_.Estado.OpcionElegida != -1) {
    Cerrar();
    return;
  }
  // The toolkit asked (the close box, Alt+F4): it has nobody to tell, and it
  // sees the ending itself.
  static_cast<void>(PreguntarAbandonar());
}

bool Dialog::PreguntarAbandonar() {
  auto& ventanas = form_.P.ventanas;
  const Respuesta r = ventanas.MsgBox(kAbandonar, Botones::SiNo, Icono::Ninguno, kTituloPrograma);
  if (r == Respuesta::Terminando) return false;
  if (r == Respuesta::Si) {
    // The program ends here: nothing is asked or saved.
    ventanas.Terminar();
    return false;
  }
  // No: the dialog stays open as it was.
  return true;
}

}  // namespace ruletra
