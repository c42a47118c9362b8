// SPDX-License-Identifier: GPL-3.0-or-later
// Speaks a sentence through the screen reader: a UI Automation notification
// raised on the window that said it. NVDA and JAWS speak these whatever has
// the focus (Windows 10 from version 1709). Where the call is missing, the
// message area's change of text is all there is.
#pragma once

#include <windows.h>

#include <string>

namespace ruletra {

class Anunciador {
 public:
  // The program's only one; the calls are looked up the first time.
  static Anunciador& Unico();

  // Whether the system has the notification call.
  bool Disponible() const { return notificar_ && proveedor_; }
  // One notification with the whole text, kept in order with the others.
  void Anunciar(HWND ventana, const std::wstring& texto);

 private:
  Anunciador();

  // UiaRaiseNotificationEvent and UiaHostProviderFromHwnd. The provider is
  // only handed back and released, so it is seen as IUnknown.
  using Notificar = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);
  using Proveedor = HRESULT(WINAPI*)(HWND, IUnknown**);
  Notificar notificar_ = nullptr;
  Proveedor proveedor_ = nullptr;
};

}  // namespace ruletra
