// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in UIAutomationCore.dll for the Windows checks, never shipped:
// wine's own has no UiaRaiseNotificationEvent, and no screen reader runs
// here to hear one. Put in the place of wine's own in the prefix's system
// folder, the only place the game loads it from, and preferred by wine
// (WINEDLLOVERRIDES="uiautomationcore=n,b"), it appends a JSON line for
// every notification the program raises to the file named by
// RULETRA_ANUNCIOS (a Windows path); the program itself knows nothing of it.
//
//   {"via":"uia","t":US,"pid":N,"tipo":K,"proceso":P,"texto":"...",
//    "actividad":"...","ventana":H,...,"primer_plano":H,...,
//    "responde":B,"hr":N[,"rechazo":"..."]}
//
// "ventana" is the window behind the provider (its host's), with its
// top-level window and that one's title; "primer_plano" the foreground
// window at the call; "responde" whether that window, asked as a client
// asks (WM_GETOBJECT with UiaRootObjectId), hands back the same provider.
// The time is on the checks' shared clock (registro_comun.h).
//
// What the real call refuses is refused here, with an error and a line
// that says why: no provider, an object that is no
// IRawElementProviderSimple, the host provider that this library itself
// handed out for a window (a notification needs a provider of the
// program's own), a provider that names no window, a display string that
// is not a BSTR, a kind or a processing out of range.

#include <ole2.h>
#include <uiautomationcore.h>
#include <windows.h>

#include <map>
#include <string>

#include "registro_comun.h"

namespace {

// What a client sends as WM_GETOBJECT's object for UI Automation.
constexpr LPARAM kUiaRootObjectId = -25;
constexpr PROPERTYID kPropiedadVentana = 30020;  // UIA_NativeWindowHandlePropertyId
constexpr int kUltimoTipo = 4;                   // NotificationKind_Other
constexpr int kUltimoProceso = 4;                // NotificationProcessing_CurrentThenMostRecent
constexpr HRESULT kNoDisponible = static_cast<HRESULT>(0x80040201);  // UIA_E_ELEMENTNOTAVAILABLE

// Tells this library's host providers from every other object.
// {5d3c1e8a-6b0f-4f0e-9a51-2f7c3b8d9e14}
const GUID kIdAnfitrion = {
    0x5d3c1e8a, 0x6b0f, 0x4f0e, {0x9a, 0x51, 0x2f, 0x7c, 0x3b, 0x8d, 0x9e, 0x14}};

// What UiaHostProviderFromHwnd gives: it stands for a window, not for
// anything the program draws, and answers the window's handle.
class Anfitrion : public IRawElementProviderSimple {
 public:
  explicit Anfitrion(HWND ventana) : ventana_(ventana) {}
  HWND Ventana() const { return ventana_; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** objeto) override {
    if (!objeto) return E_POINTER;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IRawElementProviderSimple) ||
        iid == kIdAnfitrion) {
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
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID id, VARIANT* r) override {
    if (!r) return E_POINTER;
    VariantInit(r);
    if (id == kPropiedadVentana) {
      r->vt = VT_I4;
      r->lVal = static_cast<LONG>(reinterpret_cast<intptr_t>(ventana_));
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** r) override {
    if (!r) return E_POINTER;
    *r = nullptr;
    return S_OK;
  }

 private:
  virtual ~Anfitrion() = default;
  HWND ventana_;
  LONG cuenta_ = 1;
};

// The provider each window last answered WM_GETOBJECT with, by
// UiaReturnRawElementProvider. Only compared, never called: no reference.
CRITICAL_SECTION gCandado;
std::map<HWND, IRawElementProviderSimple*> gRespuestas;

struct Iniciar {
  Iniciar() { InitializeCriticalSection(&gCandado); }
} gIniciar;

bool EsAnfitrion(IUnknown* p, HWND* ventana = nullptr) {
  IRawElementProviderSimple* a = nullptr;
  if (!p || FAILED(p->QueryInterface(kIdAnfitrion, reinterpret_cast<void**>(&a))) || !a)
    return false;
  if (ventana) *ventana = static_cast<Anfitrion*>(a)->Ventana();
  a->Release();
  return true;
}

// The window behind a provider of the program's own: its host's, or the
// handle it gives as a property, or those of its fragment's root.
HWND VentanaDe(IRawElementProviderSimple* p, int profundidad = 0) {
  HWND h = nullptr;
  IRawElementProviderSimple* anfitrion = nullptr;
  if (SUCCEEDED(p->get_HostRawElementProvider(&anfitrion)) && anfitrion) {
    EsAnfitrion(anfitrion, &h);
    anfitrion->Release();
    if (h) return h;
  }
  VARIANT v;
  VariantInit(&v);
  if (SUCCEEDED(p->GetPropertyValue(kPropiedadVentana, &v)) && v.vt == VT_I4 && v.lVal) {
    h = reinterpret_cast<HWND>(static_cast<intptr_t>(v.lVal));
  }
  VariantClear(&v);
  if (h || profundidad > 0) return IsWindow(h) ? h : nullptr;
  IRawElementProviderFragment* fragmento = nullptr;
  if (SUCCEEDED(p->QueryInterface(__uuidof(IRawElementProviderFragment),
                                  reinterpret_cast<void**>(&fragmento))) &&
      fragmento) {
    IRawElementProviderFragmentRoot* raiz = nullptr;
    if (SUCCEEDED(fragmento->get_FragmentRoot(&raiz)) && raiz) {
      IRawElementProviderSimple* s = nullptr;
      if (SUCCEEDED(raiz->QueryInterface(__uuidof(IRawElementProviderSimple),
                                         reinterpret_cast<void**>(&s))) &&
          s) {
        h = VentanaDe(s, 1);
        s->Release();
      }
      raiz->Release();
    }
    fragmento->Release();
  }
  return h;
}

// Asks the window for its element as a client does, and tells whether it
// answered with `p`.
bool Responde(HWND h, IRawElementProviderSimple* p) {
  EnterCriticalSection(&gCandado);
  gRespuestas.erase(h);
  LeaveCriticalSection(&gCandado);
  DWORD_PTR r = 0;
  if (!SendMessageTimeoutW(h, WM_GETOBJECT, 0, kUiaRootObjectId, SMTO_ABORTIFHUNG, 1000, &r) ||
      r == 0)
    return false;
  EnterCriticalSection(&gCandado);
  auto i = gRespuestas.find(h);
  bool mismo = i != gRespuestas.end() && i->second == p;
  LeaveCriticalSection(&gCandado);
  return mismo;
}

// A BSTR carries its length in bytes just before its first character.
bool EsBstr(BSTR s) {
  if (!s) return true;
  UINT bytes = *reinterpret_cast<const UINT*>(reinterpret_cast<const char*>(s) - sizeof(UINT));
  return bytes == wcslen(s) * sizeof(wchar_t);
}

std::string Texto(BSTR s) {
  if (!s) return "null";
  return registro::Json(registro::Utf8(s, EsBstr(s) ? SysStringLen(s) : wcslen(s)));
}

HRESULT Notificar(IUnknown* proveedor, int tipo, int proceso, BSTR texto, BSTR actividad) {
  HWND ventana = nullptr;
  std::string rechazo;
  HRESULT hr = S_OK;
  IRawElementProviderSimple* simple = nullptr;
  if (!proveedor) {
    rechazo = "sin proveedor";
    hr = E_INVALIDARG;
  } else if (FAILED(proveedor->QueryInterface(__uuidof(IRawElementProviderSimple),
                                              reinterpret_cast<void**>(&simple))) ||
             !simple) {
    simple = nullptr;
    rechazo = "el proveedor no es un IRawElementProviderSimple";
    hr = E_NOINTERFACE;
  } else if (EsAnfitrion(simple, &ventana)) {
    rechazo = "el proveedor es el de UiaHostProviderFromHwnd, no uno del programa";
    hr = E_INVALIDARG;
  } else {
    ProviderOptions opciones{};
    if (FAILED(simple->get_ProviderOptions(&opciones)) ||
        !(opciones & ProviderOptions_ServerSideProvider)) {
      rechazo = "el proveedor no dice ProviderOptions_ServerSideProvider";
      hr = E_INVALIDARG;
    } else if (!(ventana = VentanaDe(simple))) {
      rechazo = "el proveedor no está en ninguna ventana";
      hr = kNoDisponible;
    }
  }
  if (hr == S_OK) {
    if (!texto || !EsBstr(texto) || !EsBstr(actividad)) {
      rechazo = "el texto o la actividad no es un BSTR";
      hr = E_INVALIDARG;
    } else if (tipo < 0 || tipo > kUltimoTipo || proceso < 0 || proceso > kUltimoProceso) {
      rechazo = "tipo o proceso fuera de su enumeración";
      hr = E_INVALIDARG;
    }
  }
  const long long t = registro::Ahora();
  const bool responde = hr == S_OK && Responde(ventana, simple);
  std::string linea =
      "{\"via\":\"uia\",\"t\":" + registro::Numero(t) +
      ",\"pid\":" + registro::Numero(GetCurrentProcessId()) +
      ",\"tipo\":" + registro::Numero(tipo) + ",\"proceso\":" + registro::Numero(proceso) +
      ",\"texto\":" + Texto(texto) + ",\"actividad\":" + Texto(actividad) + "," +
      registro::Ventana("ventana", ventana) + "," +
      registro::Ventana("primer_plano", GetForegroundWindow()) +
      ",\"responde\":" + (responde ? "true" : "false") + ",\"hr\":" + registro::Numero(hr);
  if (!rechazo.empty()) linea += ",\"rechazo\":" + registro::Json(rechazo);
  registro::Anotar(L"RULETRA_ANUNCIOS", linea + "}");
  if (simple) simple->Release();
  return hr;
}

}  // namespace

// Exported by name through uiautomationcore_falsa.def.
extern "C" {

HRESULT WINAPI UiaHostProviderFromHwnd(HWND ventana, IRawElementProviderSimple** r) {
  if (!r) return E_INVALIDARG;
  *r = nullptr;
  if (!ventana || !IsWindow(ventana)) return E_INVALIDARG;
  *r = new Anfitrion(ventana);
  return S_OK;
}

HRESULT WINAPI UiaRaiseNotificationEvent(IUnknown* proveedor, int tipo, int proceso, BSTR texto,
                                         BSTR actividad) {
  return Notificar(proveedor, tipo, proceso, texto, actividad);
}

BOOL WINAPI UiaClientsAreListening() { return TRUE; }

// What a window answers WM_GETOBJECT with: remembered for the question of
// Responde, and a non-zero result, as the real one gives to a client.
LRESULT WINAPI UiaReturnRawElementProvider(HWND ventana, WPARAM, LPARAM objeto,
                                           IRawElementProviderSimple* proveedor) {
  if (!ventana || !proveedor || objeto != kUiaRootObjectId) return 0;
  EnterCriticalSection(&gCandado);
  gRespuestas[ventana] = proveedor;
  LeaveCriticalSection(&gCandado);
  return 1;
}

HRESULT WINAPI UiaDisconnectProvider(IRawElementProviderSimple* proveedor) {
  if (!proveedor) return E_INVALIDARG;
  EnterCriticalSection(&gCandado);
  for (auto i = gRespuestas.begin(); i != gRespuestas.end();)
    i = i->second == proveedor ? gRespuestas.erase(i) : std::next(i);
  LeaveCriticalSection(&gCandado);
  return S_OK;
}

HRESULT WINAPI UiaDisconnectAllProviders() {
  EnterCriticalSection(&gCandado);
  gRespuestas.clear();
  LeaveCriticalSection(&gCandado);
  return S_OK;
}

HRESULT WINAPI UiaRaiseAutomationEvent(IRawElementProviderSimple* proveedor, EVENTID) {
  return proveedor ? S_OK : E_INVALIDARG;
}

HRESULT WINAPI UiaRaiseAutomationPropertyChangedEvent(IRawElementProviderSimple* proveedor,
                                                      PROPERTYID, VARIANT, VARIANT) {
  return proveedor ? S_OK : E_INVALIDARG;
}

}  // extern "C"
