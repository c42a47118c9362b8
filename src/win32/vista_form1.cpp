// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/vista_form1.h"

#include <commctrl.h>

#include <algorithm>

#include "win32/accesible.h"
#include "win32/anunciador.h"
#include "win32/pantalla.h"
#include "win32/teclas_win.h"
#include "win32/texto_win.h"
#include "win32/vista_modal.h"

namespace ruletra {

namespace {

constexpr wchar_t kClaseForm1[] = L"RuletraForm1";
constexpr wchar_t kClasePicture1[] = L"RuletraPicture1";
constexpr UINT_PTR kSubclaseText1 = 1;

HWND gPrincipal = nullptr;

void Registrar() {
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  WNDCLASSEXW c{};
  c.cbSize = sizeof c;
  c.lpfnWndProc = DefWindowProcW;
  c.hInstance = GetModuleHandleW(nullptr);
  c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  c.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
  if (!c.hIcon) c.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  c.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  c.lpszClassName = kClaseForm1;
  RegisterClassExW(&c);
  c.hIcon = nullptr;
  c.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  c.lpszClassName = kClasePicture1;
  // Redrawn whole when its size changes: its text is centred.
  c.style = CS_HREDRAW | CS_VREDRAW;
  RegisterClassExW(&c);
}

}  // namespace

HWND VistaForm1::Principal() { return gPrincipal; }

VistaForm1::VistaForm1(Form1& form) : form_(form) {
  Registrar();
  HINSTANCE yo = GetModuleHandleW(nullptr);
  hwnd_ = CreateWindowExW(0, kClaseForm1, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                          CW_USEDEFAULT, Px(800), Px(560), nullptr, nullptr, yo, nullptr);
  gPrincipal = hwnd_;
  CrearAnunciador(hwnd_);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, LONG_PTR(this));
  SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, LONG_PTR(ProcVentana));

  text1_ = CreateWindowExW(
      WS_EX_CLIENTEDGE, L"EDIT", L"",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
      0, 0, 0, 0, hwnd_, reinterpret_cast<HMENU>(INT_PTR(kIdText1)), yo, nullptr);
  // The message area in large type.
  SendMessageW(text1_, WM_SETFONT, WPARAM(Letra(L"Segoe UI", 16)), FALSE);
  SetWindowSubclass(text1_, ProcTexto, kSubclaseText1, DWORD_PTR(this));
  NombrarControl(text1_, L"Mensajes");

  picture1_ = CreateWindowExW(0, kClasePicture1, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 0,
                              0, hwnd_, reinterpret_cast<HMENU>(INT_PTR(kIdPicture1)), yo, nullptr);
  SetWindowLongPtrW(picture1_, GWLP_USERDATA, LONG_PTR(this));
  SetWindowLongPtrW(picture1_, GWLP_WNDPROC, LONG_PTR(ProcTablero));
  Colocar();

  form_.AlCambiar = [this] { Actualizar(); };
  Actualizar();
}

VistaForm1::~VistaForm1() {
  form_.AlCambiar = nullptr;
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    SetWindowLongPtrW(picture1_, GWLP_USERDATA, 0);
    RemoveWindowSubclass(text1_, ProcTexto, kSubclaseText1);
    DestroyWindow(hwnd_);
  }
  gPrincipal = nullptr;
}

bool VistaForm1::Activa() const {
  return IsWindowVisible(hwnd_) && IsWindowEnabled(hwnd_) && GetActiveWindow() == hwnd_;
}

void VistaForm1::Colocar() {
  RECT r{};
  GetClientRect(hwnd_, &r);
  const int alto = Px(40);
  const int margen = Px(4);
  const int ancho = std::max(0, int(r.right) - 2 * margen);
  const int arriba = std::max(0, int(r.bottom) - alto - 3 * margen);
  MoveWindow(text1_, margen, margen, ancho, arriba, TRUE);
  MoveWindow(picture1_, margen, margen * 2 + arriba, ancho, alto, TRUE);
}

void VistaForm1::Actualizar() {
  if (actualizando_ || !hwnd_) return;
  actualizando_ = true;
  const std::wstring titulo = ParaTitulo(form_.Caption);
  if (TextoDe(hwnd_) != titulo) SetWindowTextW(hwnd_, titulo.c_str());
  if (form_.Text1Escrituras != escriturasMostradas_) {
    escriturasMostradas_ = form_.Text1Escrituras;
    const std::wstring texto = ParaCaja(form_.Text1);
    if (TextoDe(text1_) != texto) SetWindowTextW(text1_, texto.c_str());
  }
  if (!form_.Habla.Vacio() && !anuncioProgramado_) {
    // One announcement when the event has finished, however many writes
    // it made: every one of them, in order.
    anuncioProgramado_ = true;
    PostMessageW(hwnd_, kMensajeAnunciar, 0, 0);
  }
  NombrarTablero();
  InvalidateRect(picture1_, nullptr, TRUE);
  if (form_.Principal != bool(IsWindowVisible(hwnd_))) {
    if (form_.Principal) {
      // Nothing opened while it was away: it says it itself.
      if (alIrse_) form_.Habla.Heredar(*alIrse_);
      alIrse_.reset();
      ShowWindow(hwnd_, SW_SHOW);
      SetForegroundWindow(hwnd_);
      // What was said while it was away is said now that it is back.
      if (!anuncioProgramado_) {
        anuncioProgramado_ = true;
        PostMessageW(hwnd_, kMensajeAnunciar, 0, 0);
      }
    } else {
      // What the message area says now (the square just landed on) is not
      // spoken as the window goes: the question coming to the front would
      // cut it. The question says it once it has the focus.
      alIrse_ = form_.Habla.Tomar();
      ShowWindow(hwnd_, SW_HIDE);
    }
  }
  // The focus goes back to the board once the event is over (a key pressed
  // in the message area), when its name is that of the square the event
  // left the cursor on.
  if (form_.Foco == Form1::Control::Picture1 && GetFocus() != picture1_ && Activa()) {
    PostMessageW(hwnd_, kMensajeFoco, 0, 0);
  }
  actualizando_ = false;
}

void VistaForm1::NombrarTablero() {
  // Never while the board has the focus: the reader would speak the new
  // name over the sentence that tells of the move.
  if (GetFocus() == picture1_) return;
  const std::wstring nombre = Ancho(form_.NombreTablero());
  if (TextoDe(picture1_) != nombre) SetWindowTextW(picture1_, nombre.c_str());
}

void VistaForm1::Enfocar(HWND control) {
  if (control == picture1_) NombrarTablero();
  SetFocus(control);
}

void VistaForm1::AnunciarPendiente() {
  // Said once the window is the active one (it was away for a question, a
  // box is over it): its activation asks again.
  if (form_.Habla.Vacio() || !Activa()) {
    NombrarTablero();
    return;
  }
  const std::optional<Anuncio> anuncio = form_.Habla.Tomar();
  NombrarTablero();
  if (anuncio) Voz::Unica().Decir(hwnd_, *anuncio);
}

std::optional<Anuncio> VistaForm1::AntesDeAbrir() {
  std::optional<Anuncio> r = std::move(alIrse_);
  alIrse_.reset();
  if (IsWindowVisible(hwnd_)) {
    AlAbrir al = AntesDeAbrirVentana(form_.Habla, form_.P.ventanas.lector);
    if (al.ahora) Voz::Unica().Decir(hwnd_, *al.ahora);
    if (al.paraLaNueva) r = r ? Juntar(*r, *al.paraLaNueva) : *al.paraLaNueva;
  } else {
    // Not yet on screen (the welcome): what it has to say waits for it.
    form_.Habla.OlvidarDicho();
  }
  // Coming back from the box, the board says where the cursor stands.
  NombrarTablero();
  return r;
}

bool VistaForm1::Teclado(HWND desde, UINT msg, WPARAM wp, LPARAM lp, LRESULT& r) {
  r = 0;
  switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Tab keeps moving the focus, so the message area can be reached.
      if (wp == VK_TAB && !(GetKeyState(VK_MENU) < 0)) {
        Enfocar(GetFocus() == picture1_ ? text1_ : picture1_);
        return true;
      }
      // Alt+Space is the system's: it opens the window's menu and rolls no
      // die.
      if (msg == WM_SYSKEYDOWN && wp == VK_SPACE) return false;
      form_.Form_KeyDown(CodigoTecla(wp, lp), EstadoMayus());
      // Alt+F4 still closes the window, as the system has it.
      if (msg == WM_SYSKEYDOWN && wp == VK_F4 && !form_.P.ventanas.Terminando()) {
        r = DefWindowProcW(desde, msg, wp, lp);
      }
      return true;
    case WM_SYSCHAR:
      // Alt+Space opens the window's menu; no other Alt key beeps.
      if (wp == L' ') return false;
      return true;
    case WM_CHAR:
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR:
      return true;  // nothing is typed anywhere
    case WM_SYSKEYUP:
      // Alt or F10 alone would take the keys to the window's menu.
      return true;
  }
  return false;
}

LRESULT CALLBACK VistaForm1::ProcVentana(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* v = reinterpret_cast<VistaForm1*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  return v ? v->Ventana(msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT CALLBACK VistaForm1::ProcTablero(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* v = reinterpret_cast<VistaForm1*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  return v ? v->Tablero(msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT CALLBACK VistaForm1::ProcTexto(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                       DWORD_PTR datos) {
  auto* v = reinterpret_cast<VistaForm1*>(datos);
  LRESULT r = 0;
  if (v->Teclado(hwnd, msg, wp, lp, r)) return r;
  if (msg == WM_SETFOCUS) v->form_.Foco = Form1::Control::Text1;
  return DefSubclassProc(hwnd, msg, wp, lp);
}

LRESULT VistaForm1::Ventana(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT r = 0;
  if (Teclado(hwnd_, msg, wp, lp, r)) return r;
  switch (msg) {
    case WM_SIZE:
      Colocar();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wp) == WA_INACTIVE) break;
      // The control the game has the focus on takes it once the event that
      // brought the window back is over: the board's name is then the
      // square that event left the cursor on. Till then the window itself
      // holds it, whatever the system would give back.
      if (!HIWORD(wp)) SetFocus(hwnd_);
      PostMessageW(hwnd_, kMensajeFoco, 0, 0);
      // Then what waited for the window is said.
      if (!form_.Habla.Vacio() && !anuncioProgramado_) {
        anuncioProgramado_ = true;
        PostMessageW(hwnd_, kMensajeAnunciar, 0, 0);
      }
      return 0;
    case kMensajeFoco:
      if (Activa()) {
        HWND destino = form_.Foco == Form1::Control::Text1 ? text1_ : picture1_;
        if (GetFocus() != destino) Enfocar(destino);
      }
      return 0;
    case kMensajeAnunciar:
      anuncioProgramado_ = false;
      AnunciarPendiente();
      return 0;
    case WM_CTLCOLORSTATIC:
      // The message area in the selection colours.
      if (HWND(lp) == text1_) return LRESULT(ColoresResaltados(HDC(wp)));
      break;
    case WM_CLOSE:
      // Closing the main window ends the program; the loops unwind.
      form_.SolicitarCierre();
      return 0;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

LRESULT VistaForm1::Tablero(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT r = 0;
  if (Teclado(picture1_, msg, wp, lp, r)) return r;
  switch (msg) {
    case WM_SETFOCUS:
      form_.Foco = Form1::Control::Picture1;
      InvalidateRect(picture1_, nullptr, TRUE);
      return 0;
    case WM_KILLFOCUS:
      // Coming back, the board says where the cursor stands.
      form_.Habla.OlvidarDicho();
      InvalidateRect(picture1_, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(picture1_);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS;
    case WM_PAINT:
      Pintar();
      return 0;
  }
  return DefWindowProcW(picture1_, msg, wp, lp);
}

void VistaForm1::Pintar() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(picture1_, &ps);
  RECT r{};
  GetClientRect(picture1_, &r);
  // The square under the cursor, for whoever sees the screen.
  const std::wstring nombre = Ancho(form_.NombreCasilla(form_.PosicionCursor));
  HGDIOBJ antes = SelectObject(dc, Letra(L"Segoe UI", 12));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  DrawTextW(dc, nombre.c_str(), -1, &r,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  SelectObject(dc, antes);
  if (GetFocus() == picture1_) {
    InflateRect(&r, -2, -2);
    DrawFocusRect(dc, &r);
  }
  EndPaint(picture1_, &ps);
}

}  // namespace ruletra
