// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/dialogo.h"

#include <vector>

#include "win32/anunciador.h"

namespace ruletra {

// DestroyWindow sends its messages through Proc before it returns; the derived part is already
// gone by then, so they reach Dialogo's own Mensaje.
Dialogo::~Dialogo() {
  if (hwnd_) DestroyWindow(hwnd_);
}

bool Dialogo::Crear(HWND dueno) {
  // Set first, because WM_INITDIALOG runs Construir inside the create call and Colocar reads the
  // owner.
  dueno_ = dueno;
  // A template with no control: the header, no menu, the standard class,
  // an empty title, the font. Each control is made by Construir.
  std::vector<WORD> t(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
  auto* d = reinterpret_cast<DLGTEMPLATE*>(t.data());
  d->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  // Growing the vector can move its storage, so `d` must not be used from here on; the create call
  // asks for t.data() again.
  t.insert(t.end(), {0, 0, 0});  // menu, class, title
  t.push_back(9);                // the font's points
  for (const wchar_t* c = L"Segoe UI"; *c; ++c) t.push_back(WORD(*c));
  t.push_back(0);
  // The returned handle is not needed: Proc stores it in hwnd_ during WM_INITDIALOG, and clears it
  // if the window is destroyed.
  CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<DLGTEMPLATE*>(t.data()),
                             dueno, Proc, reinterpret_cast<LPARAM>(this));
  if (hwnd_) CrearAnunciador(hwnd_);
  return hwnd_ != nullptr;
}

INT_PTR CALLBACK Dialogo::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    auto* d = reinterpret_cast<Dialogo*>(lp);
    SetWindowLongPtrW(hwnd, DWLP_USER, lp);
    d->hwnd_ = hwnd;
    d->Construir();
    return FALSE;  // the focus is given once the window is on screen
  }
  auto* d = reinterpret_cast<Dialogo*>(GetWindowLongPtrW(hwnd, DWLP_USER));
  // Messages sent before WM_INITDIALOG, such as WM_SETFONT, find no object stored yet.
  if (!d) return FALSE;
  if (msg == WM_NCDESTROY) {
    // With hwnd_ cleared on the window's last message, the destructor does not destroy it a second
    // time.
    d->hwnd_ = nullptr;
    return FALSE;
  }
  if (msg == kMensajeAnunciar) {
    d->AntesDeHablar();
    d->Hablar();
    return TRUE;
  }
  // Once active, and the focus given, what waits is said.
  if (msg == WM_ACTIVATE && LOWORD(wp) != WA_INACTIVE) PostMessageW(hwnd, kMensajeAnunciar, 0, 0);
  return d->Mensaje(msg, wp, lp);
}

void Dialogo::Heredar(std::optional<Anuncio> anuncio) {
  if (!anuncio) return;
  heredado_ = heredado_ ? Juntar(*heredado_, *anuncio) : *anuncio;
}

std::optional<Anuncio> Dialogo::TomarPendiente() {
  std::optional<Anuncio> a = std::move(heredado_);
  // A moved-from optional still holds a value; without the reset a later call would take it again.
  heredado_.reset();
  if (PorHablar* h = Habla()) {
    if (std::optional<Anuncio> propio = h->Tomar()) a = a ? Juntar(*a, *propio) : *propio;
    h->OlvidarDicho();
  }
  return a;
}

void Dialogo::Hablar() {
  // Checked before anything is taken, so what cannot be said now stays pending until WM_ACTIVATE
  // posts kMensajeAnunciar again.
  if (!hwnd_ || !IsWindowVisible(hwnd_) || GetActiveWindow() != hwnd_) return;
  if (std::optional<Anuncio> a = TomarPendiente()) Voz::Unica().Decir(hwnd_, *a);
}

HWND Dialogo::Control(const wchar_t* clase, const wchar_t* texto, DWORD estilo, int id, int x,
                      int y, int ancho, int alto, HFONT letra, DWORD extendido) {
  HWND c = CreateWindowExW(extendido, clase, texto, WS_CHILD | WS_VISIBLE | estilo, x, y, ancho,
                           alto, hwnd_, reinterpret_cast<HMENU>(INT_PTR(id)),
                           GetModuleHandleW(nullptr), nullptr);
  if (c && letra) SendMessageW(c, WM_SETFONT, WPARAM(letra), FALSE);
  return c;
}

void Dialogo::Colocar(int ancho, int alto) {
  RECT r{0, 0, ancho, alto};
  AdjustWindowRectEx(&r, DWORD(GetWindowLongPtrW(hwnd_, GWL_STYLE)), FALSE,
                     DWORD(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)));
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  RECT sobre{};
  if (!dueno_ || !IsWindowVisible(dueno_) || !GetWindowRect(dueno_, &sobre)) {
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &sobre, 0);
  }
  // An owner from 100 to 900 and a window 400 wide give 100 + (800 - 400) / 2 = 300.
  int x = sobre.left + (sobre.right - sobre.left - w) / 2;
  int y = sobre.top + (sobre.bottom - sobre.top - h) / 2;
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  // Never off the screen, whatever the owner's place.
  if (x + w > area.right) x = area.right - w;
  if (y + h > area.bottom) y = area.bottom - h;
  // Left and top are corrected last, so a window larger than the work area overflows to the right
  // and below and keeps its title bar in reach.
  if (x < area.left) x = area.left;
  if (y < area.top) y = area.top;
  SetWindowPos(hwnd_, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

// A thread message has no window and belongs to none; IsChild also accepts controls nested deeper.
bool DeVentana(const MSG& m, HWND ventana) {
  return ventana && m.hwnd && (m.hwnd == ventana || IsChild(ventana, m.hwnd));
}

}  // namespace ruletra
