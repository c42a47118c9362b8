// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/anunciador.h"

#include <oleauto.h>

namespace ruletra {

namespace {

// From UIAutomationCore's headers, which the build does not need.
constexpr int kNotificationKindOther = 4;
// Every notification is spoken, in order: none replaces the one before.
constexpr int kNotificationProcessingImportantAll = 0;

}  // namespace

Anunciador& Anunciador::Unico() {
  static Anunciador a;
  return a;
}

Anunciador::Anunciador() {
  // Looked up at run time: the call came with Windows 10 1709, and the
  // program must start without it. Only the system's own copy: a file of
  // that name lying beside the game (a downloads folder) is never loaded.
  HMODULE uia = LoadLibraryExW(L"UIAutomationCore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!uia) return;
  notificar_ = reinterpret_cast<Notificar>(
      reinterpret_cast<void*>(GetProcAddress(uia, "UiaRaiseNotificationEvent")));
  proveedor_ = reinterpret_cast<Proveedor>(
      reinterpret_cast<void*>(GetProcAddress(uia, "UiaHostProviderFromHwnd")));
}

void Anunciador::Anunciar(HWND ventana, const std::wstring& texto) {
  if (!Disponible() || !ventana || texto.empty()) return;
  IUnknown* proveedor = nullptr;
  if (FAILED(proveedor_(ventana, &proveedor)) || !proveedor) return;
  BSTR frase = SysAllocStringLen(texto.data(), UINT(texto.size()));
  BSTR actividad = SysAllocString(L"Ruletra");
  if (frase && actividad) {
    notificar_(proveedor, kNotificationKindOther, kNotificationProcessingImportantAll, frase,
               actividad);
  }
  SysFreeString(frase);
  SysFreeString(actividad);
  proveedor->Release();
}

}  // namespace ruletra
