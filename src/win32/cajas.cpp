// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/cajas.h"

#include <algorithm>
#include <utility>

#include "win32/pantalla.h"

namespace ruletra {

namespace {

// Lays out and answers two boxes: a message with one or two buttons, and a prompt with a text
// field. Construir measures the text, creates the controls and sizes the window; AlMostrar then
// places the focus. Mensaje turns buttons, Esc and the close box into an answer kept in the object
// and raises cerrada_. The sizes here are for 96 dots per inch and go through Px before use.
constexpr int kMargen = 12;
constexpr int kIcono = 32;
constexpr int kAltoBoton = 26;
constexpr int kAnchoBoton = 88;
constexpr int kEntreBotones = 8;
constexpr int kAnchoMaximo = 600;  // the widest line of a box, at 96 dots per inch

// The caption plus 24 of padding, but not below the common width: at 96 dots per inch a caption of
// 50 gives 88, and one of 80 gives 104.
int AnchoBoton(const wchar_t* texto) {
  return std::max(Px(kAnchoBoton), int(MedirTexto(LetraMensajes(), texto, 0).cx) + Px(24));
}

// A key held down, sent again, answers nothing: a box that opens under a
// held Enter (the answer to a question, a roll) must be heard first.
bool TeclaRepetidaDeRespuesta(const MSG& m) {
  if (m.message != WM_KEYDOWN || !Repetida(m)) return false;
  if (m.wParam == VK_RETURN || m.wParam == VK_ESCAPE) return true;
  // A held space counts only on a button, where it would press it; in the text field it must go on
  // typing.
  if (m.wParam != VK_SPACE) return false;
  wchar_t clase[16] = {};
  GetClassNameW(m.hwnd, clase, 16);
  // Window class names ignore case, hence the comparison without it.
  return lstrcmpiW(clase, L"Button") == 0;
}

}  // namespace

CajaMensaje::CajaMensaje(std::wstring texto, Botones botones, Icono icono, std::wstring titulo)
    : texto_(std::move(texto)), botones_(botones), icono_(icono), titulo_(std::move(titulo)) {}

void CajaMensaje::Construir() {
  SetWindowTextW(hwnd_, titulo_.c_str());
  HFONT letra = LetraMensajes();
  const int margen = Px(kMargen);
  const bool aviso = icono_ == Icono::Aviso;
  // At 96 dots per inch the text starts at 12, or at 12 + 32 + 12 = 56 beside the icon.
  const int x = aviso ? margen + Px(kIcono) + margen : margen;

  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  // Three quarters of the work area, up to the maximum: a width of 1920 gives 600, and one of 640
  // gives 480.
  const int maximo = std::min(Px(kAnchoMaximo), int(area.right - area.left) * 3 / 4);
  const SIZE t = MedirTexto(letra, texto_.c_str(), maximo);
  // With an icon, a single line of text still leaves room for the icon's height above the buttons.
  const int altoTexto = std::max(int(t.cy), aviso ? Px(kIcono) : 0);

  if (aviso) {
    HWND icono = Control(L"STATIC", nullptr, SS_ICON, kIdIconoCaja, margen, margen, Px(kIcono),
                         Px(kIcono), nullptr);
    // A shared system icon: it must not be destroyed with the box.
    SendMessageW(icono, STM_SETICON, WPARAM(LoadIconW(nullptr, IDI_WARNING)), 0);
  }
  Control(L"STATIC", texto_.c_str(), SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, kIdTextoCaja, x,
          margen, t.cx, t.cy, letra);

  struct Boton {
    const wchar_t* texto;
    int id;
  };
  const Boton si_no[] = {{L"&Sí", IDYES}, {L"&No", IDNO}};
  const Boton aceptar[] = {{L"Aceptar", IDOK}};
  const Boton* botones = botones_ == Botones::SiNo ? si_no : aceptar;
  const int n = botones_ == Botones::SiNo ? 2 : 1;
  int anchoBotones = 0;
  // The gap is added before every button but the first: two of 88 take 88 + 8 + 88 = 184.
  for (int i = 0; i < n; ++i)
    anchoBotones += AnchoBoton(botones[i].texto) + (i ? Px(kEntreBotones) : 0);

  // The wider of text and buttons rules. A text of 100 without icon needs 124, but Sí and No need
  // 184 + 24 = 208, so the box is 208 wide and the buttons start at 12.
  const int ancho = std::max(x + int(t.cx) + margen, anchoBotones + 2 * margen);
  const int yBotones = margen + altoTexto + Px(18);
  int bx = ancho - margen - anchoBotones;
  for (int i = 0; i < n; ++i) {
    const int w = AnchoBoton(botones[i].texto);
    // The first is the default: Enter presses it.
    Control(L"BUTTON", botones[i].texto,
            WS_TABSTOP | (i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (i == 0 ? WS_GROUP : 0),
            botones[i].id, bx, yBotones, w, Px(kAltoBoton), letra);
    bx += w + Px(kEntreBotones);
  }
  SendMessageW(hwnd_, DM_SETDEFID, botones[0].id, 0);
  Colocar(ancho, yBotones + Px(kAltoBoton) + margen);
}

void CajaMensaje::AlMostrar() {
  HWND defecto = GetDlgItem(hwnd_, botones_ == Botones::SiNo ? IDYES : IDOK);
  // WM_NEXTDLGCTL moves the focus and keeps the default button's mark in step, which SetFocus
  // alone would not do.
  SendMessageW(hwnd_, WM_NEXTDLGCTL, WPARAM(defecto), TRUE);
}

bool CajaMensaje::PreTraducir(MSG& m) { return TeclaRepetidaDeRespuesta(m); }

// Records the answer and raises the flag; the window is not destroyed here.
void CajaMensaje::Cerrar(Respuesta r) {
  resultado_ = r;
  cerrada_ = true;
}

INT_PTR CajaMensaje::Mensaje(UINT msg, WPARAM wp, LPARAM lp) {
  const bool siNo = botones_ == Botones::SiNo;
  switch (msg) {
    case WM_COMMAND:
      switch (LOWORD(wp)) {
        case IDYES:
          // In a box with only Aceptar this command is consumed without closing anything.
          if (siNo) Cerrar(Respuesta::Si);
          return TRUE;
        case IDNO:
          if (siNo) Cerrar(Respuesta::No);
          return TRUE;
        case IDOK:
          // Enter with the focus nowhere: the default button.
          Cerrar(siNo ? Respuesta::Si : Respuesta::Aceptar);
          return TRUE;
        case IDCANCEL:
          // Esc, as the close box: No, or the only button.
          Cerrar(siNo ? Respuesta::No : Respuesta::Aceptar);
          return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      Cerrar(siNo ? Respuesta::No : Respuesta::Aceptar);
      return TRUE;
  }
  return FALSE;
}

CajaEntrada::CajaEntrada(std::wstring prompt, std::wstring titulo, std::wstring defecto)
    : prompt_(std::move(prompt)), titulo_(std::move(titulo)), defecto_(std::move(defecto)) {}

void CajaEntrada::Construir() {
  SetWindowTextW(hwnd_, titulo_.c_str());
  HFONT letra = LetraMensajes();
  const int margen = Px(kMargen);
  const int ancho = Px(400);
  const int dentro = ancho - 2 * margen;
  // The prompt wraps to the inner width, and its measured height pushes the field and the buttons
  // down.
  const SIZE t = MedirTexto(letra, prompt_.c_str(), dentro);
  // The prompt stands right before the answer: readers name the answer after it.
  Control(L"STATIC", prompt_.c_str(), SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, kIdTextoCaja, margen,
          margen, dentro, t.cy, letra);
  int y = margen + t.cy + Px(8);
  entrada_ = Control(L"EDIT", defecto_.c_str(), WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, kIdEntrada,
                     margen, y, dentro, Px(24), letra, WS_EX_CLIENTEDGE);
  y += Px(24) + Px(16);
  const int wa = AnchoBoton(L"Aceptar");
  const int wc = AnchoBoton(L"Cancelar");
  // The pair ends at the right margin: with both buttons 88 wide, Aceptar starts at 400 - 12 - 88
  // - 8 - 88 = 204 and Cancelar at 300.
  int x = ancho - margen - wa - Px(kEntreBotones) - wc;
  Control(L"BUTTON", L"Aceptar", WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, IDOK, x, y, wa,
          Px(kAltoBoton), letra);
  x += wa + Px(kEntreBotones);
  Control(L"BUTTON", L"Cancelar", WS_TABSTOP | BS_PUSHBUTTON, IDCANCEL, x, y, wc, Px(kAltoBoton),
          letra);
  SendMessageW(hwnd_, DM_SETDEFID, IDOK, 0);
  Colocar(ancho, y + Px(kAltoBoton) + margen);
}

void CajaEntrada::AlMostrar() {
  SendMessageW(hwnd_, WM_NEXTDLGCTL, WPARAM(entrada_), TRUE);
  // The default text is selected: typing replaces it.
  SendMessageW(entrada_, EM_SETSEL, 0, -1);
}

bool CajaEntrada::PreTraducir(MSG& m) { return TeclaRepetidaDeRespuesta(m); }

INT_PTR CajaEntrada::Mensaje(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      if (LOWORD(wp) == IDOK) {
        // The text is copied while the field still exists. Only this branch sets aceptada_, so an
        // empty text that was accepted can be told from a cancelled box.
        texto_ = TextoDe(entrada_);
        aceptada_ = true;
        cerrada_ = true;
        return TRUE;
      }
      if (LOWORD(wp) == IDCANCEL) {
        cerrada_ = true;
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      cerrada_ = true;
      return TRUE;
  }
  return FALSE;
}

}  // namespace ruletra
