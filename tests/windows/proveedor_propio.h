// SPDX-License-Identifier: GPL-3.0-or-later
// A window's own UI Automation element, the documented way to raise a
// notification: the window answers WM_GETOBJECT with it (through
// UiaReturnRawElementProvider) and it names the window as its host. For the
// checks' own test programs; the game has its own.
#pragma once

#include <ole2.h>
#include <uiautomationcore.h>
#include <windows.h>

namespace propio {

using Anfitrion = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);
using Devolver = LRESULT(WINAPI*)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*);
using Notificar = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);

// The calls, from the system folder's UIAutomationCore.dll only.
struct Uia {
  Anfitrion anfitrion = nullptr;
  Devolver devolver = nullptr;
  Notificar notificar = nullptr;
  HMODULE modulo = nullptr;

  bool Cargar() {
    modulo = LoadLibraryExW(L"UIAutomationCore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!modulo) return false;
    anfitrion = reinterpret_cast<Anfitrion>(
        reinterpret_cast<void*>(GetProcAddress(modulo, "UiaHostProviderFromHwnd")));
    devolver = reinterpret_cast<Devolver>(
        reinterpret_cast<void*>(GetProcAddress(modulo, "UiaReturnRawElementProvider")));
    notificar = reinterpret_cast<Notificar>(
        reinterpret_cast<void*>(GetProcAddress(modulo, "UiaRaiseNotificationEvent")));
    return anfitrion && devolver && notificar;
  }
};

class Proveedor : public IRawElementProviderSimple {
 public:
  Proveedor(HWND ventana, const Uia& uia) : ventana_(ventana), uia_(uia) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** objeto) override {
    if (!objeto) return E_POINTER;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IRawElementProviderSimple)) {
      *objeto = static_cast<IRawElementProviderSimple*>(this);
      AddRef();
      return S_OK;
    }
    *objeto = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&cuenta_); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG n = InterlockedDecrement(&cuenta_);
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
  }
  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* r) override {
    if (!r) return E_POINTER;
    *r = static_cast<ProviderOptions>(ProviderOptions_ServerSideProvider |
                                      ProviderOptions_UseComThreading);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID, IUnknown** r) override {
    if (!r) return E_POINTER;
    *r = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID, VARIANT* r) override {
    if (!r) return E_POINTER;
    VariantInit(r);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** r) override {
    if (!r) return E_POINTER;
    return uia_.anfitrion(ventana_, r);
  }

  // For the window procedure: the answer to WM_GETOBJECT, or -1 when the
  // message is not for UI Automation.
  LRESULT Responder(WPARAM w, LPARAM l) {
    if (static_cast<LONG>(l) != -25) return -1;  // UiaRootObjectId
    return uia_.devolver(ventana_, w, l, this);
  }

 private:
  virtual ~Proveedor() = default;
  HWND ventana_;
  const Uia& uia_;
  LONG cuenta_ = 1;
};

}  // namespace propio
