// SPDX-License-Identifier: GPL-3.0-or-later
// cliente-suplentes.exe: calls the checks' two stand-ins the right way and
// the ways the real components refuse, one line per case on standard
// output ("CASO HR"), for probar_herramientas.py to compare with what each
// stand-in wrote down. Not shipped.
//
//   cliente-suplentes.exe uia     UiaRaiseNotificationEvent on a window of
//                                 its own: its own element, the host
//                                 provider, none, an object of another kind,
//                                 a window that does not answer WM_GETOBJECT
//   cliente-suplentes.exe jaws    SayString through IDispatch, created by
//                                 JAWS's ProgID

#include <ole2.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "proveedor_propio.h"

namespace {

propio::Uia gUia;
propio::Proveedor* gPropio = nullptr;

void Caso(const char* nombre, HRESULT hr) {
  std::printf("%s %ld\n", nombre, static_cast<long>(hr));
  std::fflush(stdout);
}

LRESULT CALLBACK Procedimiento(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_GETOBJECT && gPropio) {
    LRESULT r = gPropio->Responder(w, l);
    if (r != -1) return r;
  }
  return DefWindowProcW(h, m, w, l);
}

HWND Ventana(const wchar_t* clase, const wchar_t* titulo, WNDPROC proc) {
  WNDCLASSW c{};
  c.lpfnWndProc = proc;
  c.hInstance = GetModuleHandleW(nullptr);
  c.lpszClassName = clase;
  RegisterClassW(&c);
  return CreateWindowExW(0, clase, titulo, WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                         c.hInstance, nullptr);
}

// Neither of the element interfaces: what a program passes by mistake.
class Otro : public IUnknown {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** objeto) override {
    if (!objeto) return E_POINTER;
    *objeto = nullptr;
    if (iid != IID_IUnknown) return E_NOINTERFACE;
    *objeto = this;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

int Uia() {
  if (!gUia.Cargar()) {
    Caso("cargar", E_FAIL);
    return 1;
  }
  HWND propia = Ventana(L"RuletraClientePropia", L"Cliente: propia", Procedimiento);
  HWND muda = Ventana(L"RuletraClienteMuda", L"Cliente: muda", DefWindowProcW);
  gPropio = new propio::Proveedor(propia, gUia);
  propio::Proveedor* sin_respuesta = new propio::Proveedor(muda, gUia);
  BSTR actividad = SysAllocString(L"cliente");
  auto notificar = [&](const char* caso, IUnknown* p, int proceso) {
    std::wstring w(caso, caso + std::char_traits<char>::length(caso));
    BSTR texto = SysAllocString(w.c_str());
    Caso(caso, gUia.notificar(p, 4, proceso, texto, actividad));
    SysFreeString(texto);
  };
  notificar("propio", gPropio, 3);
  IRawElementProviderSimple* anfitrion = nullptr;
  gUia.anfitrion(propia, &anfitrion);
  notificar("anfitrion", anfitrion, 2);
  notificar("ninguno", nullptr, 2);
  Otro otro;
  notificar("otro", &otro, 2);
  notificar("muda", sin_respuesta, 2);
  notificar("fuera", gPropio, 9);
  anfitrion->Release();
  SysFreeString(actividad);
  return 0;
}

HRESULT Decir(IDispatch* d, DISPID id, VARIANT* args, UINT n, DISPID* nombres, UINT con_nombre,
              VARIANT* r) {
  DISPPARAMS p{args, nombres, n, con_nombre};
  UINT malo = 0;
  return d->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &p, r, nullptr, &malo);
}

int Jaws() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  CLSID clase;
  HRESULT hr = CLSIDFromProgID(L"FreedomSci.JawsApi", &clase);
  Caso("progid", hr);
  if (FAILED(hr)) return 1;
  IDispatch* d = nullptr;
  hr = CoCreateInstance(clase, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                        reinterpret_cast<void**>(&d));
  Caso("crear", hr);
  if (FAILED(hr)) return 1;
  LPOLESTR nombre = const_cast<LPOLESTR>(L"SayString");
  DISPID id = DISPID_UNKNOWN;
  Caso("nombre", d->GetIDsOfNames(IID_NULL, &nombre, 1, LOCALE_USER_DEFAULT, &id));
  LPOLESTR otro = const_cast<LPOLESTR>(L"Decir");
  DISPID ninguno = 0;
  Caso("otro_nombre", d->GetIDsOfNames(IID_NULL, &otro, 1, LOCALE_USER_DEFAULT, &ninguno));

  // The arguments, last first: flush, then the text.
  VARIANT args[2];
  VARIANT r;
  VariantInit(&r);
  args[1].vt = VT_BSTR;
  args[1].bstrVal = SysAllocString(L"cortando");
  args[0].vt = VT_BOOL;
  args[0].boolVal = VARIANT_TRUE;
  hr = Decir(d, id, args, 2, nullptr, 0, &r);
  Caso(r.vt == VT_BOOL && r.boolVal == VARIANT_TRUE ? "dice_si" : "dice_no", hr);
  SysFreeString(args[1].bstrVal);

  args[1].bstrVal = SysAllocString(L"esperando");
  args[0].vt = VT_I4;  // converted, as DispInvoke converts
  args[0].lVal = 0;
  Caso("entero", Decir(d, id, args, 2, nullptr, 0, &r));
  Caso("un_argumento", Decir(d, id, args + 1, 1, nullptr, 0, &r));
  DISPID con_nombre = 0;
  Caso("con_nombre", Decir(d, id, args, 2, &con_nombre, 1, &r));
  args[0].vt = VT_BSTR;
  args[0].bstrVal = SysAllocString(L"sí");
  Caso("flush_texto", Decir(d, id, args, 2, nullptr, 0, &r));
  SysFreeString(args[0].bstrVal);
  SysFreeString(args[1].bstrVal);
  args[1].vt = VT_UNKNOWN;
  args[1].punkVal = nullptr;
  args[0].vt = VT_BOOL;
  args[0].boolVal = VARIANT_FALSE;
  Caso("texto_objeto", Decir(d, id, args, 2, nullptr, 0, &r));
  d->Release();
  CoUninitialize();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "uia") return Uia();
  if (argc == 2 && std::string(argv[1]) == "jaws") return Jaws();
  std::fputs("uso: cliente-suplentes.exe uia|jaws\n", stderr);
  return 2;
}
