// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for JAWS's automation object, for the Windows checks; never
// shipped. An in-process COM server registered in the test prefix under
// JAWS's ProgID, FreedomSci.JawsApi (DllRegisterServer, by regsvr32), that
// answers through IDispatch alone, late bound, as a script or a program
// without JAWS's headers calls it:
//
//   SayString(text, flush) -> VARIANT_BOOL    the sentence, and whether it
//                                              cuts what is being said
//   StopSpeech()                               silence
//
// Each call is appended as a JSON line to the file named by
// RULETRA_ANUNCIOS, on the checks' shared clock (registro_comun.h):
//   {"via":"jaws","t":US,"pid":N,"metodo":"SayString","texto":"...",
//    "flush":B,"tipos":[VT,VT],"primer_plano":H,...,"jaws":B,"hr":N
//    [,"rechazo":"..."]}
// "jaws" is whether JAWS's window (class JFWUI2) exists: without it the
// sentence goes nowhere and SayString gives VARIANT_FALSE. A call that
// IDispatch refuses (a name it does not have, named arguments, a wrong
// count, an argument that does not convert) gets the error IDispatch gives
// and a line that says why, for the check to fail on.

#include <ole2.h>
#include <olectl.h>
#include <windows.h>

#include <string>

#include "registro_comun.h"

namespace {

// {8b4e2f61-3c7a-4d95-b0e2-6a1f9c47d853}, this stand-in's own: the program
// asks for the object by its ProgID only.
const CLSID kClase = {0x8b4e2f61, 0x3c7a, 0x4d95, {0xb0, 0xe2, 0x6a, 0x1f, 0x9c, 0x47, 0xd8, 0x53}};
constexpr wchar_t kClaseTexto[] = L"{8B4E2F61-3C7A-4D95-B0E2-6A1F9C47D853}";
constexpr wchar_t kProgId[] = L"FreedomSci.JawsApi";
constexpr DISPID kSayString = 1, kStopSpeech = 2;

HMODULE gModulo = nullptr;
LONG gObjetos = 0, gCerrojos = 0;

std::string Rechazo(const char* metodo, const std::string& porque, HRESULT hr) {
  return std::string("{\"via\":\"jaws\",\"t\":") + registro::Numero(registro::Ahora()) +
         ",\"pid\":" + registro::Numero(GetCurrentProcessId()) + ",\"metodo\":\"" + metodo +
         "\",\"hr\":" + registro::Numero(hr) + ",\"rechazo\":" + registro::Json(porque) + "}";
}

class Jaws : public IDispatch {
 public:
  Jaws() { InterlockedIncrement(&gObjetos); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** objeto) override {
    if (!objeto) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
      *objeto = static_cast<IDispatch*>(this);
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

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
    if (!n) return E_INVALIDARG;
    *n = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** r) override {
    if (r) *r = nullptr;
    return DISP_E_BADINDEX;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* nombres, UINT n, LCID,
                                          DISPID* ids) override {
    if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (!nombres || !ids || n == 0) return E_INVALIDARG;
    HRESULT hr = S_OK;
    for (UINT i = 0; i < n; ++i) ids[i] = DISPID_UNKNOWN;
    if (CompareStringOrdinal(nombres[0], -1, L"SayString", -1, TRUE) == CSTR_EQUAL) {
      ids[0] = kSayString;
    } else if (CompareStringOrdinal(nombres[0], -1, L"StopSpeech", -1, TRUE) == CSTR_EQUAL) {
      ids[0] = kStopSpeech;
    } else {
      registro::Anotar(
          L"RULETRA_ANUNCIOS",
          Rechazo("?", "no hay ningún método " + registro::Utf8(nombres[0], wcslen(nombres[0])),
                  DISP_E_UNKNOWNNAME));
      hr = DISP_E_UNKNOWNNAME;
    }
    // The arguments have no names to be called by.
    if (n > 1) hr = DISP_E_UNKNOWNNAME;
    return hr;
  }

  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID, WORD como, DISPPARAMS* p,
                                   VARIANT* resultado, EXCEPINFO*, UINT* malo) override {
    if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    const char* metodo = id == kSayString ? "SayString" : id == kStopSpeech ? "StopSpeech" : "?";
    auto refusar = [&](const std::string& porque, HRESULT hr) {
      registro::Anotar(L"RULETRA_ANUNCIOS", Rechazo(metodo, porque, hr));
      return hr;
    };
    if ((id != kSayString && id != kStopSpeech) || !(como & DISPATCH_METHOD))
      return refusar("no es un método", DISP_E_MEMBERNOTFOUND);
    if (!p) return refusar("sin DISPPARAMS", E_INVALIDARG);
    if (p->cNamedArgs > 0) return refusar("argumentos con nombre", DISP_E_NONAMEDARGS);
    const UINT esperados = id == kSayString ? 2 : 0;
    if (p->cArgs != esperados)
      return refusar("con " + registro::Numero(p->cArgs) + " argumentos", DISP_E_BADPARAMCOUNT);
    if (id == kStopSpeech) {
      Anotar(metodo, "", false, "", p);
      if (resultado) VariantInit(resultado);
      return S_OK;
    }
    // The arguments come last first; each is converted as IDispatch's own
    // DispInvoke would, by reference or by value.
    VARIANT texto, cortar;
    VariantInit(&texto);
    VariantInit(&cortar);
    if (FAILED(VariantChangeType(&texto, &p->rgvarg[1], 0, VT_BSTR))) {
      if (malo) *malo = 1;
      return refusar("el texto no es una cadena (VT " + registro::Numero(p->rgvarg[1].vt) + ")",
                     DISP_E_TYPEMISMATCH);
    }
    if (FAILED(VariantChangeType(&cortar, &p->rgvarg[0], 0, VT_BOOL))) {
      VariantClear(&texto);
      if (malo) *malo = 0;
      return refusar("flush no es un booleano (VT " + registro::Numero(p->rgvarg[0].vt) + ")",
                     DISP_E_TYPEMISMATCH);
    }
    const bool hay = FindWindowW(L"JFWUI2", nullptr) != nullptr;
    Anotar(metodo, registro::Utf8(texto.bstrVal, SysStringLen(texto.bstrVal)),
           cortar.boolVal != VARIANT_FALSE, hay ? "true" : "false", p);
    VariantClear(&texto);
    if (resultado) {
      VariantInit(resultado);
      resultado->vt = VT_BOOL;
      resultado->boolVal = hay ? VARIANT_TRUE : VARIANT_FALSE;
    }
    return S_OK;
  }

 private:
  virtual ~Jaws() { InterlockedDecrement(&gObjetos); }

  static void Anotar(const char* metodo, const std::string& texto, bool flush, const char* hay,
                     const DISPPARAMS* p) {
    std::string tipos = "[";
    for (UINT i = p->cArgs; i > 0; --i)
      tipos += registro::Numero(p->rgvarg[i - 1].vt) + (i > 1 ? "," : "");
    std::string linea =
        std::string("{\"via\":\"jaws\",\"t\":") + registro::Numero(registro::Ahora()) +
        ",\"pid\":" + registro::Numero(GetCurrentProcessId()) + ",\"metodo\":\"" + metodo + "\"";
    if (*hay) {
      linea += ",\"texto\":" + registro::Json(texto) + ",\"flush\":" + (flush ? "true" : "false") +
               ",\"jaws\":" + hay;
    }
    linea += ",\"tipos\":" + tipos + "]," +
             registro::Ventana("primer_plano", GetForegroundWindow()) + ",\"hr\":0}";
    registro::Anotar(L"RULETRA_ANUNCIOS", linea);
  }

  LONG cuenta_ = 1;
};

class Fabrica : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** objeto) override {
    if (!objeto) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *objeto = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *objeto = nullptr;
    return E_NOINTERFACE;
  }
  // The factory is static: it lives as long as the library.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* exterior, REFIID iid, void** objeto) override {
    if (!objeto) return E_POINTER;
    *objeto = nullptr;
    if (exterior) return CLASS_E_NOAGGREGATION;
    Jaws* j = new Jaws;
    HRESULT hr = j->QueryInterface(iid, objeto);
    j->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL cerrar) override {
    if (cerrar)
      InterlockedIncrement(&gCerrojos);
    else
      InterlockedDecrement(&gCerrojos);
    return S_OK;
  }
};

Fabrica gFabrica;

bool Poner(const std::wstring& clave, const wchar_t* nombre, const std::wstring& valor) {
  HKEY k = nullptr;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, clave.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k,
                      nullptr) != ERROR_SUCCESS)
    return false;
  LONG r = RegSetValueExW(k, nombre, 0, REG_SZ, reinterpret_cast<const BYTE*>(valor.c_str()),
                          static_cast<DWORD>((valor.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(k);
  return r == ERROR_SUCCESS;
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE modulo, DWORD razon, void*) {
  if (razon == DLL_PROCESS_ATTACH) {
    gModulo = modulo;
    DisableThreadLibraryCalls(modulo);
  }
  return TRUE;
}

HRESULT WINAPI DllGetClassObject(REFCLSID clase, REFIID iid, void** objeto) {
  if (!objeto) return E_POINTER;
  *objeto = nullptr;
  if (clase != kClase) return CLASS_E_CLASSNOTAVAILABLE;
  return gFabrica.QueryInterface(iid, objeto);
}

HRESULT WINAPI DllCanUnloadNow() { return gObjetos == 0 && gCerrojos == 0 ? S_OK : S_FALSE; }

HRESULT WINAPI DllRegisterServer() {
  wchar_t ruta[MAX_PATH];
  DWORD n = GetModuleFileNameW(gModulo, ruta, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return SELFREG_E_CLASS;
  const std::wstring clase = std::wstring(L"CLSID\\") + kClaseTexto;
  const bool bien = Poner(kProgId, nullptr, L"JAWS API (suplente de prueba)") &&
                    Poner(std::wstring(kProgId) + L"\\CLSID", nullptr, kClaseTexto) &&
                    Poner(clase, nullptr, L"JAWS API (suplente de prueba)") &&
                    Poner(clase + L"\\ProgID", nullptr, kProgId) &&
                    Poner(clase + L"\\InprocServer32", nullptr, std::wstring(ruta, n)) &&
                    Poner(clase + L"\\InprocServer32", L"ThreadingModel", L"Apartment");
  return bien ? S_OK : SELFREG_E_CLASS;
}

HRESULT WINAPI DllUnregisterServer() {
  RegDeleteTreeW(HKEY_CLASSES_ROOT, kProgId);
  RegDeleteTreeW(HKEY_CLASSES_ROOT, (std::wstring(L"CLSID\\") + kClaseTexto).c_str());
  return S_OK;
}

}  // extern "C"
