// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/ventanas_win32.h"

#include "plataforma/ficheros.h"
#include "plataforma/texto_win32.h"
#include "plataforma/ventana.h"
#include "win32/cajas.h"
#include "win32/reproductor_win32.h"
#include "win32/texto_win.h"
#include "win32/vista_form1.h"
#include "win32/vista_modal.h"

namespace ruletra {

VentanasWin32::VentanasWin32(const std::string& carpeta) {
  rutaPitido_ = Ruta(carpeta, "sonidos/pitido.wav");
  const DWORD a = GetFileAttributesW(AUtf16(rutaPitido_).c_str());
  if (a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY)) {
    pitido_ = std::make_unique<ReproductorWin32>();
  }
  // NVDA, JAWS and Narrator cut what they are saying when another window
  // comes to the front, and read no dialog's description as it opens.
  lector = Lector{false, false};
}

VentanasWin32::~VentanasWin32() = default;

HWND VentanasWin32::Dueno() const {
  if (!abiertos_.empty() && abiertos_.back()->Hwnd()) return abiertos_.back()->Hwnd();
  if (principal_ && IsWindowVisible(principal_->Hwnd())) return principal_->Hwnd();
  return nullptr;
}

std::optional<Anuncio> VentanasWin32::AntesDeAbrir() {
  std::optional<Anuncio> r;
  auto juntar = [&r](std::optional<Anuncio> a) {
    if (a) r = r ? Juntar(*r, *a) : *a;
  };
  // The main window's, even while it is away for a question (the square
  // just landed on), then the open dialog's.
  if (principal_) juntar(principal_->AntesDeAbrir());
  if (!abiertos_.empty()) {
    if (std::optional<Anuncio> a = abiertos_.back()->TomarPendiente()) {
      a->turno = Turno::Espera;
      juntar(std::move(a));
    }
  }
  return r;
}

Respuesta VentanasWin32::MsgBox(const std::string& texto, Botones botones, Icono icono,
                                const std::string& titulo) {
  if (terminando_) return Respuesta::Terminando;
  std::optional<Anuncio> heredado = AntesDeAbrir();
  CajaMensaje caja(ParaCaja(texto), botones, icono, ParaTitulo(titulo));
  Ejecutar(caja, Dueno(), std::move(heredado));
  if (terminando_) return Respuesta::Terminando;
  return caja.Resultado();
}

Entrada VentanasWin32::InputBox(const std::string& prompt, const std::string& titulo,
                                const std::string& defecto) {
  Entrada r;
  if (terminando_) {
    r.terminando = true;
    r.cancelado = true;
    return r;
  }
  std::optional<Anuncio> heredado = AntesDeAbrir();
  CajaEntrada caja(ParaCaja(prompt), ParaTitulo(titulo), Ancho(defecto));
  Ejecutar(caja, Dueno(), std::move(heredado));
  if (terminando_) {
    r.terminando = true;
    r.cancelado = true;
    return r;
  }
  r.cancelado = !caja.Aceptada();
  if (caja.Aceptada()) r.texto = Estrecho(caja.Texto());
  return r;
}

void VentanasWin32::Beep() {
  if (pitido_) {
    pitido_->Open(rutaPitido_);
  } else {
    MessageBeep(MB_OK);
  }
}

void VentanasWin32::EjecutarModal(Ventana& ventana) {
  std::optional<Anuncio> heredado = AntesDeAbrir();
  // The window has filled itself before its view is made, so the screen
  // reader meets the new question or options, never the last ones.
  if (std::unique_ptr<VistaModal> vista = fabrica_ ? fabrica_(ventana) : nullptr) {
    Ejecutar(*vista, Dueno(), std::move(heredado));
  }
}

void VentanasWin32::Ejecutar(Dialogo& dialogo, HWND dueno, std::optional<Anuncio> heredado) {
  if (terminando_ || !dialogo.Crear(dueno)) return;
  dialogo.Heredar(std::move(heredado));
  HWND hwnd = dialogo.Hwnd();
  if (dueno) EnableWindow(dueno, FALSE);
  abiertos_.push_back(&dialogo);
  if (dialogo.Abierto()) dialogo.AntesDeMostrar();
  if (dialogo.Abierto()) {
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    dialogo.AlMostrar();
  }
  MSG m;
  while (dialogo.Abierto() && !terminando_ && Esperar(m)) Despachar(m);
  abiertos_.pop_back();
  // The owner first: it takes the activation back when the dialog goes.
  if (dueno) EnableWindow(dueno, TRUE);
  if (dialogo.Hwnd()) DestroyWindow(dialogo.Hwnd());
  if (dueno && !terminando_ && IsWindowVisible(dueno) && GetForegroundWindow() != dueno) {
    SetForegroundWindow(dueno);
  }
}

void VentanasWin32::Bucle() {
  MSG m;
  while (!terminando_ && Esperar(m)) Despachar(m);
}

bool VentanasWin32::Esperar(MSG& m) {
  const BOOL r = GetMessageW(&m, nullptr, 0, 0);
  if (r > 0) return true;
  // Nobody asks the loop to quit but the end of the program; a quit that
  // comes all the same ends the game as closing its window does.
  if (r == 0) PostQuitMessage(int(m.wParam));
  Terminar();
  return false;
}

void VentanasWin32::Despachar(MSG& m) {
  if (!abiertos_.empty()) {
    Dialogo* arriba = abiertos_.back();
    if (DeVentana(m, arriba->Hwnd())) {
      if (arriba->PreTraducir(m)) return;
      if (IsDialogMessageW(arriba->Hwnd(), &m)) return;
    }
  }
  TranslateMessage(&m);
  DispatchMessageW(&m);
}

void VentanasWin32::Terminar() {
  if (terminando_) return;
  terminando_ = true;
  // Every loop (boxes, dialogs, the main one) wakes and ends; each caller
  // then returns at once.
  PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

}  // namespace ruletra
