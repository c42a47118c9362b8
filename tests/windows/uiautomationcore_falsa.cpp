// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in UIAutomationCore.dll for the Windows checks, never shipped:
// wine's own has no UiaRaiseNotificationEvent, and no screen reader runs
// here to hear one. Put in the place of wine's own in the prefix's system
// folder, the only place the game loads it from, and preferred by wine
// (WINEDLLOVERRIDES="uiautomationcore=n,b"), it writes every notification
// the program raises, one per line in UTF-8, at the end of the file named by
// RULETRA_ANUNCIOS (a Windows path); the program itself knows nothing of it.
//
// A line is the display string with "\" written "\\", CR "\r" and LF "\n",
// so a sentence of several lines stays on one. What the real call would
// refuse is refused here too: no provider gives E_INVALIDARG and nothing is
// written; a display string that is not a BSTR (the length before it does
// not match) is written as a line starting with "!" for the check to fail on.

#include <ole2.h>
#include <uiautomationcore.h>
#include <windows.h>

#include <string>

namespace {

// The element a window's notifications are raised on: it only has to live
// as long as the program holds it.
class Proveedor : public IRawElementProviderSimple {
 public:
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
    *r = ProviderOptions_ServerSideProvider;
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
    *r = nullptr;
    return S_OK;
  }

 private:
  virtual ~Proveedor() = default;
  LONG cuenta_ = 1;
};

std::wstring Ruta() {
  wchar_t ruta[MAX_PATH * 2];
  DWORD n = GetEnvironmentVariableW(L"RULETRA_ANUNCIOS", ruta, MAX_PATH * 2);
  if (n == 0 || n >= MAX_PATH * 2) return {};
  return std::wstring(ruta, n);
}

std::string Linea(const wchar_t* texto, size_t largo) {
  std::wstring e;
  for (size_t i = 0; i < largo; ++i) {
    switch (texto[i]) {
      case L'\\':
        e += L"\\\\";
        break;
      case L'\r':
        e += L"\\r";
        break;
      case L'\n':
        e += L"\\n";
        break;
      default:
        e += texto[i];
    }
  }
  std::string s;
  if (!e.empty()) {
    int n = WideCharToMultiByte(CP_UTF8, 0, e.data(), static_cast<int>(e.size()), nullptr, 0,
                                nullptr, nullptr);
    s.resize(static_cast<size_t>(n));
    WideCharToMultiByte(CP_UTF8, 0, e.data(), static_cast<int>(e.size()), s.data(), n, nullptr,
                        nullptr);
  }
  return s + "\n";
}

void Anotar(const std::string& linea) {
  std::wstring ruta = Ruta();
  if (ruta.empty()) return;
  HANDLE f = CreateFileW(ruta.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return;
  DWORD escrito = 0;
  WriteFile(f, linea.data(), static_cast<DWORD>(linea.size()), &escrito, nullptr);
  CloseHandle(f);
}

// A BSTR carries its length in bytes just before its first character.
bool EsBstr(BSTR s) {
  if (!s) return true;
  UINT bytes = *reinterpret_cast<const UINT*>(reinterpret_cast<const char*>(s) - sizeof(UINT));
  return bytes == wcslen(s) * sizeof(wchar_t);
}

}  // namespace

// Exported by name through uiautomationcore_falsa.def.
extern "C" {

HRESULT WINAPI UiaHostProviderFromHwnd(HWND ventana, IRawElementProviderSimple** r) {
  if (!r) return E_INVALIDARG;
  *r = nullptr;
  if (!ventana || !IsWindow(ventana)) return E_INVALIDARG;
  *r = new Proveedor;
  return S_OK;
}

HRESULT WINAPI UiaRaiseNotificationEvent(IRawElementProviderSimple* proveedor, int tipo,
                                         int proceso, BSTR texto, BSTR actividad) {
  if (!proveedor || !texto) return E_INVALIDARG;
  if (!EsBstr(texto) || !EsBstr(actividad)) {
    Anotar("!no es un BSTR: " + Linea(texto, wcslen(texto)));
    return E_INVALIDARG;
  }
  Anotar(Linea(texto,
               *reinterpret_cast<const UINT*>(reinterpret_cast<const char*>(texto) - sizeof(UINT)) /
                   sizeof(wchar_t)));
  return S_OK;
}

BOOL WINAPI UiaClientsAreListening() { return TRUE; }

LRESULT WINAPI UiaReturnRawElementProvider(HWND, WPARAM, LPARAM, IRawElementProviderSimple*) {
  return 0;
}

}  // extern "C"
