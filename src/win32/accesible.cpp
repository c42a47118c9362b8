// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/accesible.h"

// clang-format off
#include <initguid.h>
#include <commctrl.h>
#include <oleacc.h>
// clang-format on

namespace ruletra {

namespace {

// Gives controls a name and a description for screen readers and withdraws them when the control
// dies. NombrarControl writes the annotations and, if one was accepted, hooks AlDestruir to the
// control, which clears them on WM_NCDESTROY. Both use one service object made at the first call
// and kept; COM must be initialized by then, because a failure is kept as well and not retried.
IAccPropServices* Servicios() {
  static IAccPropServices* s = [] {
    IAccPropServices* p = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&p)))) {
      return static_cast<IAccPropServices*>(nullptr);
    }
    return p;
  }();
  return s;
}

constexpr UINT_PTR kSubclase = 0x52554C;

// The annotations go with the control.
LRESULT CALLBACK AlDestruir(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
  if (msg == WM_NCDESTROY) {
    MSAAPROPID propiedades[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};
    if (IAccPropServices* s = Servicios()) {
      s->ClearHwndProps(hwnd, DWORD(OBJID_CLIENT), CHILDID_SELF, propiedades, 2);
    }
    // The hook must come off before the window is gone; procedure and id have to match those given
    // to SetWindowSubclass.
    RemoveWindowSubclass(hwnd, AlDestruir, kSubclase);
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace

void NombrarControl(HWND control, const std::wstring& nombre, const std::wstring& descripcion) {
  IAccPropServices* s = Servicios();
  if (!s || !control) return;
  bool puesto = false;
  if (!nombre.empty()) {
    puesto |= SUCCEEDED(s->SetHwndPropStr(control, DWORD(OBJID_CLIENT), CHILDID_SELF,
                                          PROPID_ACC_NAME, nombre.c_str()));
  }
  if (!descripcion.empty()) {
    puesto |= SUCCEEDED(s->SetHwndPropStr(control, DWORD(OBJID_CLIENT), CHILDID_SELF,
                                          PROPID_ACC_DESCRIPTION, descripcion.c_str()));
  }
  // Naming a control again adds no second hook, as procedure and id are the same.
  if (puesto) SetWindowSubclass(control, AlDestruir, kSubclase, 0);
}

}  // namespace ruletra
