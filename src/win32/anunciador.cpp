// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/anunciador.h"

#include <oleauto.h>
// clang-format off
#include <uiautomationcore.h>
// clang-format on

#include "win32/texto_win.h"

namespace ruletra {

namespace {

// From UIAutomationCore's headers of Windows 10, which the build lacks.
constexpr int kNotificationKindOther = 4;
constexpr int kNotificationProcessingAll = 2;
constexpr int kNotificationProcessingMostRecent = 3;
constexpr LONG kUiaRootObjectId = -25;
constexpr PROPERTYID kNombre = 30005;                    // UIA_NamePropertyId
constexpr PROPERTYID kTipo = 30003;                      // UIA_ControlTypePropertyId
constexpr PROPERTYID kEsControl = 30016;                 // UIA_IsControlElementPropertyId
constexpr PROPERTYID kEsContenido = 30017;               // UIA_IsContentElementPropertyId
constexpr PROPERTYID kIdentificador = 30011;             // UIA_AutomationIdPropertyId
constexpr LONG kTipoPersonalizado = 50025;               // UIA_CustomControlTypeId
constexpr HRESULT kNoDisponible = HRESULT(0x80040201L);  // UIA_E_ELEMENTNOTAVAILABLE

// The calls of UIAutomationCore.dll, looked up at run time: the program
// must start without them. Only the system's own copy: a file of that name
// lying beside the game (a downloads folder) is never loaded.
struct Uia {
  using Notificar = HRESULT(WINAPI*)(IRawElementProviderSimple*, int, int, BSTR, BSTR);
  using Anfitrion = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);
  using Devolver = LRESULT(WINAPI*)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*);
  Notificar notificar = nullptr;
  Anfitrion anfitrion = nullptr;
  Devolver devolver = nullptr;

  // Looks the calls up at the first use and keeps the result, failure included. The DLL is not
  // freed, so the pointers stay good until the program ends.
  static const Uia& De() {
    static const Uia u = [] {
      Uia r;
      HMODULE dll = LoadLibraryExW(L"UIAutomationCore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
      if (!dll) return r;
      auto buscar = [dll](const char* nombre) {
        return reinterpret_cast<void*>(GetProcAddress(dll, nombre));
      };
      r.notificar = reinterpret_cast<Notificar>(buscar("UiaRaiseNotificationEvent"));
      r.anfitrion = reinterpret_cast<Anfitrion>(buscar("UiaHostProviderFromHwnd"));
      r.devolver = reinterpret_cast<Devolver>(buscar("UiaReturnRawElementProvider"));
      return r;
    }();
    return u;
  }
  // Before Windows 10 version 1709 the notification call is absent even where the other two exist.
  // Then this is false, while ProcAnunciador can still hand out the element, as it needs only
  // devolver.
  bool Completa() const { return notificar && anfitrion && devolver; }
};

// The announcer's own element: it has a name and a type, and its host (the
// announcer window) gives the rest.
class Proveedor final : public IRawElementProviderSimple {
 public:
  // The object is born with one reference, in cuenta_. CrearAnunciador leaves it with the window,
  // which gives it up in WM_DESTROY.
  explicit Proveedor(HWND hwnd) : hwnd_(hwnd) {}
  // UI Automation may hold references after the window is gone. The object then lives on without a
  // handle, and the methods that need one answer kNoDisponible.
  void Desconectar() { hwnd_ = nullptr; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** r) override {
    if (!r) return E_POINTER;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IRawElementProviderSimple)) {
      *r = static_cast<IRawElementProviderSimple*>(this);
      // The pointer handed out carries its own reference, which the caller must release.
      AddRef();
      return S_OK;
    }
    *r = nullptr;
    return E_NOINTERFACE;
  }
  // Interlocked, since UI Automation may take and drop references from threads other than the
  // window's.
  ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&cuenta_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG n = InterlockedDecrement(&cuenta_);
    if (n == 0) delete this;
    // Returns the local copy: after the delete above, cuenta_ no longer exists.
    return ULONG(n);
  }

  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* r) override {
    if (!r) return E_POINTER;
    *r = ProviderOptions_ServerSideProvider;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID, IUnknown** r) override {
    if (!r) return E_POINTER;
    *r = nullptr;
    // Success with a null pointer means that the element does not support the pattern.
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID id, VARIANT* r) override {
    if (!r) return E_POINTER;
    VariantInit(r);
    if (!hwnd_) return kNoDisponible;
    switch (id) {
      case kNombre:
        r->vt = VT_BSTR;
        // The caller frees the string with the VARIANT, so it must be a fresh BSTR and not a
        // literal.
        r->bstrVal = SysAllocString(L"Anuncios");
        break;
      case kIdentificador:
        r->vt = VT_BSTR;
        r->bstrVal = SysAllocString(L"Anunciador");
        break;
      case kTipo:
        r->vt = VT_I4;
        r->lVal = kTipoPersonalizado;
        break;
      case kEsControl:
        // A control, as readers may drop what comes from elsewhere; with
        // no content to read when walking the window: it only speaks.
        r->vt = VT_BOOL;
        r->boolVal = VARIANT_TRUE;
        break;
      case kEsContenido:
        r->vt = VT_BOOL;
        r->boolVal = VARIANT_FALSE;
        break;
      default:
        break;  // VT_EMPTY: the host's value
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** r) override {
    if (!r) return E_POINTER;
    *r = nullptr;
    if (!hwnd_) return kNoDisponible;
    const Uia& uia = Uia::De();
    return uia.anfitrion ? uia.anfitrion(hwnd_, r) : E_FAIL;
  }

 private:
  // Private, so that outside code cannot delete the object or put it on the stack: it ends through
  // Release.
  ~Proveedor() = default;
  HWND hwnd_;
  LONG cuenta_ = 1;
};

// The window's user data holds the Proveedor, or zero during creation and after WM_DESTROY; in
// those spells p is null and messages get the default treatment.
LRESULT CALLBACK ProcAnunciador(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* p = reinterpret_cast<Proveedor*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (msg) {
    case WM_GETOBJECT:
      // The object id is a signed 32-bit value. On 64-bit Windows lp may come without its sign
      // extended, so it is narrowed to LONG before comparing; otherwise -25 might not match.
      if (p && static_cast<LONG>(lp) == kUiaRootObjectId && Uia::De().devolver) {
        return Uia::De().devolver(hwnd, wp, lp, p);
      }
      break;
    case WM_DESTROY:
      if (p) {
        // UI Automation lets go of every reference it holds to the element.
        if (Uia::De().devolver) Uia::De().devolver(hwnd, 0, 0, nullptr);
        // Cleared before the reference is dropped, so that ProveedorDe or a later message cannot
        // pick up a deleted object.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        // Must precede Release, which may delete the object.
        p->Desconectar();
        p->Release();
      }
      break;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

// Looks for the announcer among the direct children of the window. The pointer is borrowed, with
// no reference added: it is good while the announcer window lives.
Proveedor* ProveedorDe(HWND ventana) {
  HWND a = FindWindowExW(ventana, nullptr, kClaseAnunciador, nullptr);
  return a ? reinterpret_cast<Proveedor*>(GetWindowLongPtrW(a, GWLP_USERDATA)) : nullptr;
}

class SalidaUia final : public Salida {
 public:
  // Tells that the calls exist, not that a reader is listening. This output would therefore hide
  // any placed after it whenever the notification is accepted.
  bool Sirve() override { return Uia::De().Completa(); }
  bool Decir(HWND ventana, const std::wstring& texto, Turno turno) override {
    Proveedor* p = ProveedorDe(ventana);
    if (!p) return false;
    BSTR frase = SysAllocStringLen(texto.data(), UINT(texto.size()));
    BSTR actividad = SysAllocString(L"Ruletra");
    // Starts as a failure, so a string that could not be allocated gives false; SysFreeString
    // accepts the null one.
    HRESULT hr = E_OUTOFMEMORY;
    if (frase && actividad) {
      hr = Uia::De().notificar(p, kNotificationKindOther,
                               turno == Turno::Interrumpe ? kNotificationProcessingMostRecent
                                                          : kNotificationProcessingAll,
                               frase, actividad);
    }
    SysFreeString(frase);
    SysFreeString(actividad);
    return SUCCEEDED(hr);
  }
};

class SalidaJaws final : public Salida {
 public:
  ~SalidaJaws() override { Liberar(); }
  // Asked anew for each announcement, so JAWS may start or close during the game. Voz::Decir asks
  // this first, which keeps the single attempt of Crear from being spent while JAWS is not
  // running.
  bool Sirve() override { return FindWindowW(L"JFWUI2", nullptr) != nullptr; }
  bool Decir(HWND, const std::wstring& texto, Turno turno) override {
    if (!Crear()) return false;
    // The arguments go last first: the flush, then the text.
    VARIANT args[2];
    VariantInit(&args[0]);
    VariantInit(&args[1]);
    args[1].vt = VT_BSTR;
    args[1].bstrVal = SysAllocStringLen(texto.data(), UINT(texto.size()));
    args[0].vt = VT_BOOL;
    // Flushing stops what JAWS is saying: only the newest matters.
    args[0].boolVal = turno == Turno::Interrumpe ? VARIANT_TRUE : VARIANT_FALSE;
    // Nothing to free on this way out: the string is null and the boolean owns no memory.
    if (!args[1].bstrVal) return false;
    DISPPARAMS parametros{args, nullptr, 2, 0};
    VARIANT resultado;
    VariantInit(&resultado);
    const HRESULT hr = api_->Invoke(decir_, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                    &parametros, &resultado, nullptr, nullptr);
    // The call can succeed and still answer that nothing was spoken. S_OK with a false boolean
    // gives false, and the next output is tried; S_OK with an empty result counts as said.
    const bool dicho =
        SUCCEEDED(hr) && !(resultado.vt == VT_BOOL && resultado.boolVal == VARIANT_FALSE);
    VariantClear(&resultado);
    // The string still belongs to this side after Invoke and is freed here.
    VariantClear(&args[1]);
    return dicho;
  }
  // Nulls the pointer so that a second call, as from the destructor, does not release twice. As
  // intentado_ stays true, Crear does not make the object again.
  void Liberar() {
    if (api_) api_->Release();
    api_ = nullptr;
  }

 private:
  // Made once; if it cannot be (no JAWS installed under that name, COM not
  // there), it is not tried again and the next output serves.
  bool Crear() {
    if (intentado_) return api_ != nullptr;
    intentado_ = true;
    CLSID clase{};
    if (FAILED(CLSIDFromProgID(L"FreedomSci.JawsApi", &clase))) return false;
    IDispatch* api = nullptr;
    if (FAILED(CoCreateInstance(clase, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                IID_IDispatch, reinterpret_cast<void**>(&api))) ||
        !api) {
      return false;
    }
    OLECHAR nombre[] = L"SayString";
    LPOLESTR nombres[] = {nombre};
    if (FAILED(api->GetIDsOfNames(IID_NULL, nombres, 1, LOCALE_USER_DEFAULT, &decir_))) {
      api->Release();
      return false;
    }
    // Stored only once SayString has been found, so a non-null api_ means that decir_ is usable
    // too.
    api_ = api;
    return true;
  }

  IDispatch* api_ = nullptr;
  DISPID decir_ = DISPID_UNKNOWN;
  bool intentado_ = false;
};

}  // namespace

HWND CrearAnunciador(HWND ventana) {
  // The class is registered once per process; if that fails, later calls return null without
  // trying again.
  static const bool registrada = [] {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = ProcAnunciador;
    c.hInstance = GetModuleHandleW(nullptr);
    c.lpszClassName = kClaseAnunciador;
    return RegisterClassExW(&c) != 0;
  }();
  if (!registrada || !ventana) return nullptr;
  HWND a = CreateWindowExW(0, kClaseAnunciador, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, ventana,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
  // The element needs the handle, so it is attached after creation. Its first reference passes to
  // the window.
  if (a) SetWindowLongPtrW(a, GWLP_USERDATA, LONG_PTR(new Proveedor(a)));
  return a;
}

Voz& Voz::Unica() {
  static Voz v;
  return v;
}

Voz::Voz() {
  // JAWS must come first: the UI Automation output can accept a phrase that JAWS leaves unspoken.
  salidas_.push_back(std::make_unique<SalidaJaws>());
  salidas_.push_back(std::make_unique<SalidaUia>());
}

void Voz::Decir(HWND ventana, const Anuncio& anuncio) {
  if (!ventana || anuncio.texto.empty()) return;
  const std::wstring texto = ParaLector(anuncio.texto);
  for (auto& s : salidas_) {
    // Stops at the first output that took the phrase, so it is not spoken twice.
    if (s->Sirve() && s->Decir(ventana, texto, anuncio.turno)) return;
  }
}

// Destroying the outputs releases the JAWS object. A later Decir finds an empty list and says
// nothing.
void Voz::Liberar() { salidas_.clear(); }

}  // namespace ruletra
