// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/vista_dialog.h"

#include <string>

#include "shell/teclas.h"
#include "win32/accesible.h"
#include "win32/pantalla.h"
#include "win32/texto_win.h"
#include "win32/vista_form1.h"

namespace ruletra {

namespace {

// The dialog as designed, in twips: its client area and each control.
constexpr int kAncho = 4905;
constexpr int kAlto = 4935;
constexpr RECT kText1{500, 100, 4500, 2600};
constexpr RECT kCommand1[Dialog::kBotones] = {
    {1750, 2800, 3250, 3300},  // 0: middle of the first row
    {125, 2800, 1625, 3300},   // 1: left
    {3325, 2800, 4825, 3300},  // 2: right
    {1750, 3500, 3250, 4000},  // 3: middle of the second row
    {125, 3500, 1625, 4000},   // 4
    {3325, 3500, 4825, 4000},  // 5
    {1750, 4200, 3250, 4700},  // 6: the third row
};

// Twice the size of the design at 96 dots per inch, so that the options
// can be read on screen.
int Escalar(int twips) { return Px(twips * 2 / 15); }

// A "&" in an option is shown, not taken as an access key.
std::wstring SinMarcas(const std::wstring& s) {
  std::wstring r;
  for (wchar_t c : s) {
    if (c == L'&') r += L'&';
    r += c;
  }
  return r;
}

// Its own visibility, whether its dialog is on screen yet or not.
bool Mostrado(HWND h) { return GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE; }

}  // namespace

VistaDialog::VistaDialog(Dialog& dialog) : VistaModal(dialog), dialog_(dialog) {}

void VistaDialog::Construir() {
  HFONT letra = Letra(L"Segoe UI", 11);
  auto poner = [&](const wchar_t* clase, DWORD estilo, int id, const RECT& r, DWORD ex) {
    return Control(clase, L"", estilo, id, Escalar(r.left), Escalar(r.top),
                   Escalar(r.right - r.left), Escalar(r.bottom - r.top), letra, ex);
  };
  // Created in the tab order: the prompt, then the options in their order,
  // wherever they stand on screen.
  text1_ = poner(L"EDIT", WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                 kIdText1Dialog, kText1, WS_EX_CLIENTEDGE);
  NombrarControl(text1_, L"Mensaje");
  for (int i = 0; i < Dialog::kBotones; ++i) {
    command1_[size_t(i)] = poner(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE | BS_NOTIFY,
                                 kIdCommand1 + i, kCommand1[i], 0);
  }
  Colocar(Escalar(kAncho), Escalar(kAlto));
}

int VistaDialog::Boton(HWND control) const {
  for (int i = 0; i < Dialog::kBotones; ++i) {
    if (control == command1_[size_t(i)]) return i;
  }
  return -1;
}

void VistaDialog::Actualizar() {
  const std::wstring titulo = ParaTitulo(dialog_.Caption);
  if (TextoDe(hwnd_) != titulo) SetWindowTextW(hwnd_, titulo.c_str());
  const std::wstring texto = ParaCaja(dialog_.Text1);
  if (TextoDe(text1_) != texto) SetWindowTextW(text1_, texto.c_str());
  for (int i = 0; i < Dialog::kBotones; ++i) {
    const Dialog::Boton& estado = dialog_.Command1[size_t(i)];
    HWND b = command1_[size_t(i)];
    // Only what differs: every change is an event the screen reader reads.
    const std::wstring caption = SinMarcas(Ancho(estado.Caption));
    if (TextoDe(b) != caption) SetWindowTextW(b, caption.c_str());
    if (Mostrado(b) != estado.Visible) ShowWindow(b, estado.Visible ? SW_SHOW : SW_HIDE);
    if (bool(IsWindowEnabled(b)) != estado.Enabled) EnableWindow(b, estado.Enabled);
  }
  if (dialog_.SobreForm1 && !colocadoSobreForm1_) {
    colocadoSobreForm1_ = true;
    RECT r{};
    if (HWND principal = VistaForm1::Principal(); principal && GetWindowRect(principal, &r)) {
      SetWindowPos(hwnd_, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if (dialog_.Foco != focoAplicado_ && Activo()) AplicarFoco();
}

void VistaDialog::AplicarFoco() {
  HWND destino = text1_;
  if (dialog_.Foco >= 0 && dialog_.Foco < Dialog::kBotones)
    destino = command1_[size_t(dialog_.Foco)];
  if (!Mostrado(destino) || !IsWindowEnabled(destino)) return;
  focoAplicado_ = dialog_.Foco;
  if (GetFocus() != destino) SendMessageW(hwnd_, WM_NEXTDLGCTL, WPARAM(destino), TRUE);
}

bool VistaDialog::PreTraducir(MSG& m) {
  if (m.message != WM_KEYDOWN) return false;
  if (m.wParam == VK_F5) {
    dialog_.Tecla(vbKeyF5);
    return true;
  }
  // The letters that tell the state of the game, as on the board; taken
  // here, so no character reaches the dialog to beep. Ctrl and Alt keep
  // their own meaning.
  if ((m.wParam == 'Q' || m.wParam == 'F' || m.wParam == 'P' || m.wParam == 'C') &&
      !(GetKeyState(VK_CONTROL) < 0) && !(GetKeyState(VK_MENU) < 0)) {
    dialog_.Tecla(int(m.wParam));
    return true;
  }
  if (m.wParam == VK_RETURN || m.wParam == VK_SPACE) {
    // The key that rolled the die, held down, chooses nothing.
    if (Repetida(m)) return true;
    // Enter presses the option that has the focus, as Space does: the
    // dialog has no default button.
    const int i = Boton(m.hwnd);
    if (m.wParam == VK_RETURN && i >= 0) {
      dialog_.Command1_Click(i);
      return true;
    }
  }
  return false;
}

INT_PTR VistaDialog::MensajeVista(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CTLCOLORSTATIC && HWND(lp) == text1_) {
    return INT_PTR(ColoresResaltados(HDC(wp)));
  }
  if (msg != WM_COMMAND) return FALSE;
  const int id = LOWORD(wp);
  const int codigo = HIWORD(wp);
  if (id >= kIdCommand1 && id < kIdCommand1 + Dialog::kBotones) {
    const int i = id - kIdCommand1;
    if (codigo == BN_CLICKED) {
      dialog_.Command1_Click(i);
    } else if (codigo == BN_SETFOCUS) {
      // The focus moved by Tab or the mouse: the dialog's state follows.
      dialog_.Foco = i;
      focoAplicado_ = i;
    }
    return TRUE;
  }
  if (id == kIdText1Dialog && codigo == EN_SETFOCUS) {
    dialog_.Foco = -1;
    focoAplicado_ = -1;
    return TRUE;
  }
  return FALSE;
}

}  // namespace ruletra
