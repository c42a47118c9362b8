// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/vista_opciones.h"

#include <commctrl.h>

#include <string>

#include "win32/accesible.h"
#include "win32/pantalla.h"
#include "win32/teclas_win.h"
#include "win32/texto_win.h"

namespace ruletra {

namespace {

using C = DlgOpciones::Control;

// ControlDe searches this table, so a control left out of it would have its keys and notifications
// ignored by the view.
constexpr C kControles[] = {C::List1_0, C::List1_1,  C::List2_0,     C::List2_1,
                            C::List2_2, C::OKButton, C::CancelButton};

// The layout is drawn in twips, 15 to a pixel at 96 dots per inch.
int Tw(int twips) { return Px((twips + 7) / 15); }

// Where a label or list goes in the dialog. Tw turns each number into pixels when the control is
// made: a width of 2500 gives 2507 / 15 = 167 at 96 dots per inch, and the added 7 rounds to the
// nearest pixel.
struct Sitio {
  int x, y, ancho, alto;  // twips
};

// The text of row i as the list box holds it now, or an empty string when there is no such row.
std::wstring Fila(HWND lista, int i) {
  const LRESULT n = SendMessageW(lista, LB_GETTEXTLEN, WPARAM(i), 0);
  if (n == LB_ERR) return {};
  // LB_GETTEXTLEN leaves out the closing null that LB_GETTEXT writes, so the buffer has room for
  // it. It is cut off afterwards, or the comparison in Sincronizar would never find two texts
  // equal.
  std::wstring s(size_t(n) + 1, L'\0');
  SendMessageW(lista, LB_GETTEXT, WPARAM(i), LPARAM(s.data()));
  s.resize(size_t(n));
  return s;
}

// Makes the list box match the core's list with as few changes as it can. A different number of
// rows refills it; with the same number, only the rows whose text differs are replaced, so an
// unchanged list is not redrawn and keeps its scroll position.
void Sincronizar(HWND w, const ListaOpciones& l) {
  const int filas = int(SendMessageW(w, LB_GETCOUNT, 0, 0));
  if (filas != l.ListCount()) {
    SendMessageW(w, LB_RESETCONTENT, 0, 0);
    for (const auto& t : l.Items) SendMessageW(w, LB_ADDSTRING, 0, LPARAM(Ancho(t).c_str()));
  } else {
    for (int i = 0; i < l.ListCount(); ++i) {
      const std::wstring t = Ancho(l.Items[size_t(i)]);
      if (Fila(w, i) == t) continue;
      // A list box has no message to change a row's text, so the row is deleted and put back at
      // the same index. Deleting the selected row loses the selection, which is why the selection
      // is compared only after the rows.
      SendMessageW(w, LB_DELETESTRING, WPARAM(i), 0);
      SendMessageW(w, LB_INSERTSTRING, WPARAM(i), LPARAM(t.c_str()));
    }
  }
  // Setting the selection tells the list nothing back: no event follows.
  const int elegida = int(SendMessageW(w, LB_GETCURSEL, 0, 0));
  // With nothing selected LB_GETCURSEL gives -1, so a ListIndex of -1 compares equal then, and
  // clears the selection when it is sent.
  if (elegida != l.ListIndex) SendMessageW(w, LB_SETCURSEL, WPARAM(l.ListIndex), 0);
}

}  // namespace

// The base and dlg_ refer to the same object: the base listens to its changes and dlg_ gives
// access to its lists. It must outlive the view, whose base destructor still writes to it.
VistaOpciones::VistaOpciones(DlgOpciones& dlg) : VistaModal(dlg), dlg_(dlg) {}

// Gives a list its tooltip. A null text, as the categories list has, leaves it with neither
// tooltip nor description.
void VistaOpciones::Consejo(HWND lista, const char* texto) {
  if (!texto) return;
  const std::wstring t = Ancho(texto);
  TOOLINFOW ti{};
  // The size without the structure's last field, which common controls older than version 6 also
  // accept; they refuse the full size.
  ti.cbSize = TTTOOLINFOW_V2_SIZE;
  // The tool is the list window itself, and the tooltip watches that window's mouse messages, so
  // none have to be relayed to it.
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = hwnd_;
  ti.uId = UINT_PTR(lista);
  // The field is not const, but the tooltip only reads the text and keeps its own copy, so t may
  // go away on return.
  ti.lpszText = const_cast<wchar_t*>(t.c_str());
  SendMessageW(consejos_, TTM_ADDTOOLW, 0, LPARAM(&ti));
  // A list's tooltip is also its description for the screen reader.
  NombrarControl(lista, std::wstring(), t);
}

// Form_Load has to stay last: a change reported while it loads can reach Actualizar, which writes
// to the list handles made here.
void VistaOpciones::Construir() {
  SetWindowTextW(hwnd_, Ancho(kTituloOpciones).c_str());
  HFONT letraLista = Letra(L"Verdana", 12);
  HFONT letraEtiqueta = Letra(L"Verdana", 9.75);
  HFONT letraBoton = Letra(L"MS Sans Serif", 8.25);

  // Owned by the dialog, so Windows destroys it along with the dialog. TTS_NOPREFIX keeps an
  // ampersand in a tip as it is written.
  consejos_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  // Setting a maximum width is also what lets a long tip break into several lines.
  if (consejos_) SendMessageW(consejos_, TTM_SETMAXTIPWIDTH, 0, Px(400));

  // Each label right before its list, in the tab order: the label names the
  // list for the screen reader and its access key leads to it.
  auto lista = [&](int id, const char* etiqueta, Sitio e, Sitio sitio, const char* consejo) {
    // Without SS_NOPREFIX an ampersand in the label marks its access key; the help line below has
    // that style, so there it stays plain text.
    Dialogo::Control(L"STATIC", Ancho(etiqueta).c_str(), SS_LEFT, id - 1, Tw(e.x), Tw(e.y),
                     Tw(e.ancho), Tw(e.alto), letraEtiqueta);
    // Without LBS_NOTIFY the list would not send the LBN_SELCHANGE that MensajeVista waits for.
    // LBS_NOINTEGRALHEIGHT keeps the height asked for instead of shrinking it to whole rows.
    HWND w = Dialogo::Control(
        L"LISTBOX", nullptr,
        WS_TABSTOP | WS_GROUP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS, id,
        Tw(sitio.x), Tw(sitio.y), Tw(sitio.ancho), Tw(sitio.alto), letraLista, WS_EX_CLIENTEDGE);
    Consejo(w, consejo);
    return w;
  };
  list1_[0] = lista(kIdList1, kEtiquetaJugadores, {1850, 100, 2500, 500}, {1850, 600, 2500, 1680},
                    kConsejoJugadores);
  list1_[1] = lista(kIdList1 + 10, kEtiquetaQuesitos, {4550, 100, 2500, 500},
                    {4550, 600, 2500, 1680}, kConsejoQuesitos);
  list2_[0] = lista(kIdList2, kEtiquetaCategorias, {100, 2500, 2500, 500}, {100, 3000, 2500, 1680},
                    nullptr);
  list2_[1] = lista(kIdList2 + 10, kEtiquetaFicheros, {2700, 2500, 3500, 500},
                    {2700, 3000, 3500, 1680}, kConsejoFicheros);
  list2_[2] = lista(kIdList2 + 20, kEtiquetaTextos, {6300, 2500, 2500, 500},
                    {6300, 3000, 2500, 1680}, kConsejoTextos);

  lbAyuda_ = Dialogo::Control(L"STATIC", Ancho(kTextoLbAyuda).c_str(), SS_LEFT | SS_NOPREFIX,
                              kIdLbAyuda, Tw(0), Tw(5700), Tw(8900), Tw(375), letraEtiqueta);
  // Neither is the default: Enter presses a button only while it has the
  // focus.
  ok_ = Dialogo::Control(L"BUTTON", Ancho(kBotonAceptar).c_str(),
                         WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON | BS_NOTIFY, kIdOKButton, Tw(4550),
                         Tw(5000), Tw(1215), Tw(375), letraBoton);
  // Made after OK although it stands to its left, so Tab reaches OK first. BS_NOTIFY makes both
  // buttons send BN_SETFOCUS, which tells the core where the focus is.
  cancel_ = Dialogo::Control(L"BUTTON", Ancho(kBotonCancelar).c_str(),
                             WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON | BS_NOTIFY, kIdCancelButton,
                             Tw(3150), Tw(5000), Tw(1200), Tw(375), letraBoton);
  // The height is where the help line ends: 5700 + 375 = 6075 twips.
  Colocar(Tw(8900), Tw(6075));

  // The window loads before it is shown, so it first appears filled in.
  dlg_.Form_Load();
}

// From the core's name of a control to its window; null while Construir has not made it yet.
HWND VistaOpciones::Control(DlgOpciones::Control c) const {
  switch (c) {
    case C::List1_0:
      return list1_[0];
    case C::List1_1:
      return list1_[1];
    case C::List2_0:
      return list2_[0];
    case C::List2_1:
      return list2_[1];
    case C::List2_2:
      return list2_[2];
    case C::OKButton:
      return ok_;
    case C::CancelButton:
      return cancel_;
  }
  return nullptr;
}

// The way back from a window to the core's name. When it returns false, c has not been set and
// must not be read.
bool VistaOpciones::ControlDe(HWND hwnd, DlgOpciones::Control& c) const {
  for (C k : kControles) {
    if (Control(k) == hwnd) {
      c = k;
      return true;
    }
  }
  return false;
}

// Runs on each change the core reports. While actualizando_ is set, a nested call returns at once
// and MensajeVista hands no selection back to the core.
void VistaOpciones::Actualizar() {
  if (actualizando_) return;
  actualizando_ = true;
  for (size_t i = 0; i < 2; ++i) Sincronizar(list1_[i], dlg_.List1[i]);
  for (size_t i = 0; i < 3; ++i) Sincronizar(list2_[i], dlg_.List2[i]);
  actualizando_ = false;
  // While FocoEn runs, Windows is still moving the focus, so it is left alone here; MensajeVista
  // posts a message to move it afterwards.
  if (!enFoco_ && Activo()) AplicarFoco();
}

void VistaOpciones::AplicarFoco() {
  HWND w = Control(dlg_.Foco);
  // WM_NEXTDLGCTL rather than SetFocus, so the dialog manager keeps its own record of the current
  // control and button. The check avoids a second focus notification when the control already has
  // it.
  if (w && GetFocus() != w) SendMessageW(hwnd_, WM_NEXTDLGCTL, WPARAM(w), TRUE);
}

// Sees key presses before the dialog manager, which would turn Enter into an IDOK command. True
// means the key has been used up; false lets it go on as usual.
bool VistaOpciones::PreTraducir(MSG& m) {
  if (m.message != WM_KEYDOWN) return false;
  DlgOpciones::Control c;
  if (!ControlDe(m.hwnd, c)) return false;
  const bool intro = m.wParam == VK_RETURN;
  if (c == C::OKButton || c == C::CancelButton) {
    if (!intro) return false;
    // A held Enter (the one that closed an input box) presses nothing.
    if (!Repetida(m)) c == C::OKButton ? dlg_.OKButton_Click() : dlg_.CancelButton_Click();
    return true;
  }
  if (!intro && m.wParam != VK_F1 && m.wParam != VK_F2 && m.wParam != VK_DELETE) return false;
  // A held Enter is swallowed here as on the buttons, while F1, F2 and Delete go through again
  // each time they repeat.
  if (Repetida(m) && intro) return true;
  const int codigo = CodigoTecla(m.wParam, m.lParam);
  const int mayus = EstadoMayus();
  switch (c) {
    case C::List1_0:
      dlg_.List1_KeyDown(0, codigo, mayus);
      break;
    case C::List1_1:
      dlg_.List1_KeyDown(1, codigo, mayus);
      break;
    case C::List2_0:
      dlg_.List2_KeyDown(0, codigo, mayus);
      break;
    case C::List2_1:
      dlg_.List2_KeyDown(1, codigo, mayus);
      break;
    case C::List2_2:
      dlg_.List2_KeyDown(2, codigo, mayus);
      break;
    default:
      break;
  }
  return true;
}

INT_PTR VistaOpciones::MensajeVista(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CTLCOLORSTATIC && HWND(lp) == lbAyuda_) {
    // The answer to this message is the brush for the background, so the handle is returned as the
    // result.
    return INT_PTR(ColoresResaltados(HDC(wp)));
  }
  if (msg != WM_COMMAND) return FALSE;
  DlgOpciones::Control c;
  // Commands that come from none of the seven controls go back to Mensaje in the base, which deals
  // with Enter and Esc.
  if (!ControlDe(HWND(lp), c)) return FALSE;
  const int codigo = HIWORD(wp);
  // Lists and buttons number their notifications separately, so BN_SETFOCUS counts only when a
  // button sent it.
  if (codigo == LBN_SETFOCUS ||
      (codigo == BN_SETFOCUS && (c == C::OKButton || c == C::CancelButton))) {
    enFoco_ = true;
    dlg_.FocoEn(c);
    enFoco_ = false;
    // The dialog may send the focus on (to OK once all six categories have
    // a file): only after this focus change has finished.
    if (dlg_.Foco != c) PostMessageW(hwnd_, kMensajeFoco, 0, 0);
    return TRUE;
  }
  if (c == C::OKButton || c == C::CancelButton) {
    if (codigo == BN_CLICKED) c == C::OKButton ? dlg_.OKButton_Click() : dlg_.CancelButton_Click();
    return TRUE;
  }
  if (codigo == LBN_SELCHANGE && !actualizando_) {
    const int fila = int(SendMessageW(HWND(lp), LB_GETCURSEL, 0, 0));
    // No row is selected, so there is no index to hand to the core.
    if (fila < 0) return TRUE;
    switch (c) {
      case C::List1_0:
        dlg_.List1_Click(0, fila);
        break;
      case C::List1_1:
        dlg_.List1_Click(1, fila);
        break;
      case C::List2_0:
        dlg_.List2_Click(0, fila);
        break;
      case C::List2_1:
        dlg_.List2_Click(1, fila);
        break;
      case C::List2_2:
        dlg_.List2_Click(2, fila);
        break;
      default:
        break;
    }
  }
  return TRUE;
}

}  // namespace ruletra
