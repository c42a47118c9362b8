// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/vista_dialog1.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/teclas.h"
#include "win32/accesible.h"
#include "win32/pantalla.h"
#include "win32/teclas_win.h"
#include "win32/texto_win.h"

namespace ruletra {

namespace {

// The dialog as designed, in twips. The option box reaches below the
// designed client area, so the area is made tall enough to show it whole.
constexpr int kAncho = 10110;
constexpr int kAlto = 2650;
constexpr RECT kText1{100, 100, 10100, 1600};
constexpr RECT kText2{100, 1800, 10100, 2550};

// Half as large again as the design at 96 dots per inch.
int Escalar(int twips) { return Px(twips / 10); }

constexpr UINT_PTR kSubclaseText2 = 2;

// The option box is not marked read-only: readers take a single-line
// read-only box for the dialog's own text and would say the option twice as
// the question opens (as that text, then as the focused box). It takes no
// typing all the same: keys and characters never reach it (PreTraducir),
// and neither do pasting, cutting, clearing or undoing.
LRESULT CALLBACK SinEscritura(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
  switch (msg) {
    case WM_CHAR:
    case WM_DEADCHAR:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
    case EM_REPLACESEL:
    case WM_CONTEXTMENU:
      return 0;
    case WM_NCDESTROY:
      RemoveWindowSubclass(hwnd, SinEscritura, kSubclaseText2);
      break;
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace

VistaDialog1::VistaDialog1(Dialog1& dialog) : VistaModal(dialog), dialog_(dialog) {}

void VistaDialog1::Construir() {
  HFONT letra = Letra(L"Verdana", 14);
  auto poner = [&](DWORD estilo, int id, const RECT& r) {
    return Control(L"EDIT", L"", WS_TABSTOP | estilo, id, Escalar(r.left), Escalar(r.top),
                   Escalar(r.right - r.left), Escalar(r.bottom - r.top), letra, WS_EX_CLIENTEDGE);
  };
  // The option first: Tab goes from it to the question, so the question
  // can be read again, and back.
  text2_ = poner(ES_AUTOHSCROLL, kIdText2Dialog1, kText2);
  SetWindowSubclass(text2_, SinEscritura, kSubclaseText2, 0);
  text1_ = poner(ES_READONLY | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, kIdText1Dialog1, kText1);
  NombrarControl(text1_, L"Pregunta");
  NombrarControl(text2_, L"Respuesta");
  Colocar(Escalar(kAncho), Escalar(kAlto));
}

void VistaDialog1::Actualizar() {
  const std::wstring titulo = ParaTitulo(dialog_.Caption);
  if (TextoDe(hwnd_) != titulo) SetWindowTextW(hwnd_, titulo.c_str());

  // The selection is counted in characters; the box counts UTF-16 units.
  std::vector<int> posiciones;
  const std::wstring texto1 = ParaCaja(dialog_.Text1, posiciones);
  const int ultimo = int(posiciones.size()) - 1;
  const int inicio = std::clamp(dialog_.Text1SelStart, 0, ultimo);
  const int fin = std::clamp(dialog_.Text1SelStart + dialog_.Text1SelLength, inicio, ultimo);
  const int desde = posiciones[size_t(inicio)];
  const int hasta = posiciones[size_t(fin)];
  DWORD a = 0;
  DWORD b = 0;
  SendMessageW(text1_, EM_GETSEL, WPARAM(&a), LPARAM(&b));
  if (TextoDe(text1_) != texto1 || int(a) != desde || int(b) != hasta) {
    if (TextoDe(text1_) != texto1) SetWindowTextW(text1_, texto1.c_str());
    SendMessageW(text1_, EM_SETSEL, WPARAM(desde), LPARAM(hasta));
  }

  const std::wstring texto2 = ParaCaja(dialog_.Text2);
  if (TextoDe(text2_) != texto2) {
    SetWindowTextW(text2_, texto2.c_str());
    // The caret at the start: the reader reads the line whole after the key.
    SendMessageW(text2_, EM_SETSEL, 0, 0);
  }
}

void VistaDialog1::AplicarFoco() {
  if (GetFocus() != text2_ && GetFocus() != text1_) {
    SendMessageW(hwnd_, WM_NEXTDLGCTL, WPARAM(text2_), TRUE);
  }
  // Nothing selected in the option box, so "selected" is never said.
  SendMessageW(text2_, EM_SETSEL, 0, 0);
}

bool VistaDialog1::PreTraducir(MSG& m) {
  if (m.hwnd != text2_) return false;
  if (m.message == WM_CHAR || m.message == WM_DEADCHAR) return true;  // nothing is typed
  if (m.message != WM_KEYDOWN) return false;
  // Tab still moves to the question box, so it can be read again.
  if (m.wParam == VK_TAB) return false;
  const int codigo = CodigoTecla(m.wParam, m.lParam);
  const bool cifra =
      (codigo >= vbKey1 && codigo <= vbKey9) || (codigo >= vbKeyNumpad1 && codigo <= vbKeyNumpad9);
  if (codigo == vbKeyUp || codigo == vbKeyDown || codigo == vbKeyReturn || codigo == vbKeySpace ||
      codigo == vbKeyF5 || cifra) {
    dialog_.Text2_KeyDown(codigo, EstadoMayus());
  }
  return true;  // every other key is dropped
}

}  // namespace ruletra
