// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/dlg_opciones.h"

#include <algorithm>
#include <unordered_set>

#include "plataforma/texto.h"
#include "shell/form1.h"
#include "shell/teclas.h"
#include "shell/textos.h"
#include "storage/configuracion.h"

namespace ruletra {

namespace {

const char* const kNumeros[] = {"UNO", "DOS", "TRES", "CUATRO", "CINCO", "SEIS"};

std::vector<std::string> Numeros() { return {std::begin(kNumeros), std::end(kNumeros)}; }

// A square text as the settings file and the saved games can hold it:
// without control characters (a line break, a tab, a pasted escape), nor
// double quotes, trimmed, and cut to what their reader takes with the one
// space that OK adds.
std::string LimpiarEtiqueta(const std::string& tecleado) {
  std::string s;
  for (size_t i = 0; i < tecleado.size(); ++i) {
    const auto c = uint8_t(tecleado[i]);
    if (c < 0x20 || c == 0x7F || c == '"') continue;
    // The C1 controls, U+0080 to U+009F, are two bytes in UTF-8.
    if (c == 0xC2 && i + 1 < tecleado.size() && uint8_t(tecleado[i + 1]) < 0xA0) {
      ++i;
      continue;
    }
    s += char(c);
  }
  s = Recortar(s);
  if (s.size() >= kLargoMaximoEtiqueta) {
    size_t corte = kLargoMaximoEtiqueta - 1;
    while (corte > 0 && (uint8_t(s[corte]) & 0xC0) == 0x80) --corte;  // a whole character
    s = Recortar(s.substr(0, corte));
  }
  return s;
}

}  // namespace

std::string ListaOpciones::Text() const {
  if (ListIndex < 0 || ListIndex >= ListCount()) return {};
  return Items[size_t(ListIndex)];
}

void ListaOpciones::Seleccionar(int fila) {
  if (fila >= 0 && fila < ListCount()) ListIndex = fila;
}

void DlgOpciones::Form_Load() {
  if (creado_) return;
  Crear();
  creado_ = true;
}

void DlgOpciones::Activar() {
  Form_Load();
  Cambiado();
}

void DlgOpciones::Crear() {
  List1[0] = {Numeros(), -1};
  List1[1] = {Numeros(), -1};
  List2[0] = {Numeros(), -1};
  List2[1] = {};
  List2[2] = {std::vector<std::string>(6, kNoEspecificado), -1};
  FicheroElegido = {};
  IndiceFichero = {};
  NumeroAsignado = {};
  Foco = Control::List1_0;

  List1[0].Seleccionar(0);
  List1[1].Seleccionar(0);
  List2[0].Seleccionar(0);
  List2[2].Seleccionar(0);
  TemasConFichero = 0;
  LlenarListaFicheros();
  MostrarOpcionesActuales();
}

void DlgOpciones::SolicitarCierre() {
  creado_ = false;
  Ocultar();
}

void DlgOpciones::LlenarListaFicheros() {
  List2[1] = {};
  std::unordered_set<std::string> vistos;
  for (auto& nombre : ListarPaquetes(form_.P.ficheros, form_.P.carpeta, form_.P.datos)) {
    // A name the settings file could not hold would be missing at the next
    // start; one offered twice (in UTF-8 and in Windows-1252) is one file.
    if (!NombreFicheroGuardable(nombre) || !vistos.insert(nombre).second) continue;
    List2[1].Items.push_back(std::move(nombre));
  }
  OrdenarSinMayusculas(List2[1].Items);
}

void DlgOpciones::MostrarOpcionesActuales() {
  const auto& e = form_.Estado;
  if (e.NumJugadores > 0) List1[0].Seleccionar(e.NumJugadores - 1);
  if (e.QuesitosParaGanar > 0) List1[1].Seleccionar(e.QuesitosParaGanar - 1);
  for (int i = 1; i <= 6; ++i) {
    const size_t r = size_t(i - 1);
    FicheroElegido[r] = e.FicheroTema[i];
    if (e.EtiquetaTema[i].empty()) {
      List2[2].Items[r] = kNoEspecificado;
      continue;
    }
    List2[2].Items[r] = e.EtiquetaTema[i];
    const auto& items = List2[1].Items;
    const auto it = std::find(items.begin(), items.end(), e.FicheroTema[i]);
    if (it != items.end()) IndiceFichero[r] = int16_t(it - items.begin());
  }
}

void DlgOpciones::List1_Click(int indice, int fila) {
  List1[size_t(indice)].Seleccionar(fila);
  Cambiado();
}

void DlgOpciones::SeguirCategoria(int fila) {
  List2[0].Seleccionar(fila);
  List2[2].Seleccionar(fila);
  if (List2[0].ListIndex >= 0) List2[1].Seleccionar(IndiceFichero[size_t(List2[0].ListIndex)]);
}

void DlgOpciones::List2_Click(int indice, int fila) {
  if (indice == 1) {
    // The file only moves; it becomes the category's when the list is left.
    List2[1].Seleccionar(fila);
  } else {
    SeguirCategoria(fila);
  }
  Cambiado();
}

void DlgOpciones::List2_GotFocus() {
  // Entering any of the three lists shows the selected category's committed
  // file and its text.
  const int r = List2[0].ListIndex;
  if (r < 0) return;
  if (List2[1].ListIndex != IndiceFichero[size_t(r)] || List2[2].ListIndex != r) SeguirCategoria(r);
}

void DlgOpciones::List2_LostFocus(int indice) {
  if (indice != 1 || List2[1].ListIndex < 0) return;
  const int r = List2[0].ListIndex;
  if (r < 0) return;
  const size_t fila = size_t(r);
  const std::string f = List2[1].Text();
  FicheroElegido[fila] = f;
  // A text typed for the category gives way to a newly chosen file, and
  // stays when the same file is chosen again.
  if (List2[2].Items[fila] == kNoEspecificado || List2[1].ListIndex != IndiceFichero[fila]) {
    List2[2].Items[fila] = f;
  }
  IndiceFichero[fila] = int16_t(List2[1].ListIndex);
  TemasConFichero = int16_t(std::count_if(FicheroElegido.begin(), FicheroElegido.end(),
                                          [](const std::string& s) { return !s.empty(); }));
  if (TemasConFichero == 6) Foco = Control::OKButton;
}

void DlgOpciones::FocoEn(Control c) {
  if (c == Foco) return;
  const Control anterior = Foco;
  Foco = c;
  if (anterior == Control::List2_1) List2_LostFocus(1);
  if (Foco == Control::List2_0 || Foco == Control::List2_1 || Foco == Control::List2_2) {
    List2_GotFocus();
  }
  Cambiado();
}

void DlgOpciones::Ayuda(const std::string& texto) {
  form_.P.ventanas.MsgBox(texto, Botones::Aceptar, Icono::Ninguno, kTituloPrograma);
}

void DlgOpciones::List1_KeyDown(int indice, int tecla, int mayus) {
  if (tecla != vbKeyF1) return;
  Ayuda(indice == 0 ? kAyudaJugadores : kAyudaQuesitos);
}

void DlgOpciones::List2_KeyDown(int indice, int tecla, int mayus) {
  if (tecla == vbKeyF1) {
    if (indice == 0) {
      Ayuda(kAyudaCategorias);
    } else if (indice == 1) {
      std::string s = kAyudaFicherosAntes;
      s += std::to_string(List2[0].ListIndex + 1);
      s += kAyudaFicherosDespues;
      if (List2[1].ListCount() == 0) {
        s += CRLF;
        s += kAyudaSinFicheros;
      }
      Ayuda(s);
    } else {
      Ayuda(kAyudaTextos);
    }
    return;
  }
  if (indice != 2) return;
  const int fila = List2[2].ListIndex;
  if (fila < 0) return;
  if (tecla == vbKeyReturn || tecla == vbKeyF2) {
    EditarTexto();
  } else if (tecla == vbKeyDelete) {
    List2[2].Items[size_t(fila)] = kNoEspecificado;
    FicheroElegido[size_t(fila)].clear();
    Cambiado();
  }
}

void DlgOpciones::EditarTexto() {
  const size_t fila = size_t(List2[2].ListIndex);
  const std::string& actual = List2[2].Items[fila];
  const std::string defecto = actual == kNoEspecificado ? List2[1].Text() : actual;
  const Entrada e = form_.P.ventanas.InputBox(kPreguntaEtiqueta, kTituloEtiqueta, defecto);
  if (e.terminando) return;
  if (e.cancelado || e.texto.empty()) return;
  // An answer of control characters or quotes alone is no answer; one of
  // spaces alone empties the row.
  const std::string limpio = LimpiarEtiqueta(e.texto);
  if (limpio.empty() && !Recortar(e.texto).empty()) return;
  List2[2].Items[fila] = limpio;
  Cambiado();
}

void DlgOpciones::Pulsar(Control boton) {
  FocoEn(boton);
  Foco = boton;
}

void DlgOpciones::CancelButton_Click() {
  Pulsar(Control::CancelButton);
  Ocultar();
}

void DlgOpciones::OKButton_Click() {
  Pulsar(Control::OKButton);
  auto& e = form_.Estado;
  const auto ficherosAntes = e.FicheroTema;
  const auto numerosAntes = e.NumFicheroTema;

  e.NumJugadores = int16_t(std::max(List1[0].ListIndex, 0) + 1);
  e.QuesitosParaGanar = int16_t(std::max(List1[1].ListIndex, 0) + 1);
  for (int c = 1; c <= 6; ++c) {
    e.FicheroTema[c] = FicheroElegido[size_t(c - 1)];
    e.EtiquetaTema[c] = LimpiarEtiqueta(List2[2].Items[size_t(c - 1)]) + " ";
  }
  // One number per distinct file, in the order the categories first use it.
  NumeroAsignado[0] = 1;
  int16_t mayor = 1;
  for (size_t c = 1; c < 6; ++c) {
    size_t k = 0;
    while (k < c && FicheroElegido[k] != FicheroElegido[c]) ++k;
    NumeroAsignado[c] = k < c ? NumeroAsignado[k] : ++mayor;
  }
  for (int c = 1; c <= 6; ++c) e.NumFicheroTema[c] = NumeroAsignado[size_t(c - 1)];

  // The next question of a category that changed file comes from the new
  // file, not from the one still open under its number.
  form_.OlvidarMazosCambiados(ficherosAntes, numerosAntes);
  if (!form_.GuardarConfiguracion()) return;
  Ocultar();
  form_.MostrarPrincipal(true);
}

}  // namespace ruletra
