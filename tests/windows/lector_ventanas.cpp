// SPDX-License-Identifier: GPL-3.0-or-later
// lector-ventanas.exe: what a screen reader could read of a running Win32
// program, printed for the Windows checks. Not shipped.
//
//   lector-ventanas.exe CLASE          once: the windows of the program whose
//                                      top-level window has class CLASE
//   lector-ventanas.exe --escuchar CLASE
//                                      the same, once for every line read on
//                                      standard input, until it closes
//
// Each dump is a set of JSON lines in UTF-8, ending in {"fin":true}:
//   {"ventana":H,"clase":"...","titulo":"...","visible":B,"activada":B,"duena":H,
//    "hijos":[{"hwnd":H,"clase":"...","id":N,"texto":"...","visible":B,"activado":B,
//              "estilo":N,"elementos":[...],"seleccion":N}, ...]}
//   {"foco":H,"clase":"...","id":N,"ventana_foco":H,"activa":H}
// An edit gives its whole text; a list box each item and the selected row
// (-1 for none). Texts are read with messages, as a screen reader does, so
// what is read here is what the controls hold, not what the program meant.
// "estilo" is the window style (GWL_STYLE): whether an edit is multi-line
// or read-only, what a static shows, decide what a reader reads of it.
// When the program has no window: {"error":"..."} and {"fin":true}.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "registro_comun.h"

namespace {

// A window that does not answer in this time is reported as empty rather
// than hanging the check.
constexpr UINT kPlazoMs = 2000;

using registro::Clase;
using registro::Hwnd;
using registro::Json;
using registro::Numero;

std::string Logico(bool b) { return b ? "true" : "false"; }

bool Enviar(HWND h, UINT mensaje, WPARAM w, LPARAM l, LRESULT& resultado) {
  DWORD_PTR r = 0;
  if (!SendMessageTimeoutW(h, mensaje, w, l, SMTO_ABORTIFHUNG, kPlazoMs, &r)) return false;
  resultado = static_cast<LRESULT>(r);
  return true;
}

std::wstring Texto(HWND h) {
  LRESULT largo = 0;
  if (!Enviar(h, WM_GETTEXTLENGTH, 0, 0, largo) || largo <= 0) return {};
  std::vector<wchar_t> b(static_cast<size_t>(largo) + 1);
  LRESULT leido = 0;
  if (!Enviar(h, WM_GETTEXT, b.size(), reinterpret_cast<LPARAM>(b.data()), leido)) return {};
  return std::wstring(b.data(), static_cast<size_t>(leido));
}

bool EsClase(const std::wstring& clase, const wchar_t* nombre) {
  return CompareStringOrdinal(clase.c_str(), -1, nombre, -1, TRUE) == CSTR_EQUAL;
}

// The items and the selection of a list box (or the list of a combo box).
std::string Elementos(HWND h, UINT cuenta, UINT largo, UINT texto, UINT seleccion) {
  LRESULT n = 0, sel = -1;
  if (!Enviar(h, cuenta, 0, 0, n) || n < 0) n = 0;
  std::string r = ",\"elementos\":[";
  for (LRESULT i = 0; i < n; ++i) {
    LRESULT l = 0;
    std::wstring item;
    if (Enviar(h, largo, static_cast<WPARAM>(i), 0, l) && l >= 0) {
      std::vector<wchar_t> b(static_cast<size_t>(l) + 1);
      LRESULT leido = 0;
      if (Enviar(h, texto, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(b.data()), leido) &&
          leido >= 0)
        item.assign(b.data(), static_cast<size_t>(leido));
    }
    r += (i ? "," : "") + Json(item);
  }
  if (!Enviar(h, seleccion, 0, 0, sel)) sel = -1;
  return r + "],\"seleccion\":" + Numero(sel);
}

std::string Control(HWND h) {
  std::wstring clase = Clase(h);
  std::string r = "{\"hwnd\":" + Hwnd(h) + ",\"clase\":" + Json(clase) +
                  ",\"id\":" + Numero(GetDlgCtrlID(h)) + ",\"texto\":" + Json(Texto(h)) +
                  ",\"visible\":" + Logico(IsWindowVisible(h)) +
                  ",\"activado\":" + Logico(IsWindowEnabled(h)) +
                  ",\"estilo\":" + Numero(static_cast<long long>(GetWindowLongW(h, GWL_STYLE)));
  if (EsClase(clase, L"ListBox")) {
    r += Elementos(h, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT, LB_GETCURSEL);
  } else if (EsClase(clase, L"ComboBox")) {
    r += Elementos(h, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_GETCURSEL);
  }
  return r + "}";
}

struct Busqueda {
  DWORD proceso = 0;
  std::vector<HWND> ventanas;
};

BOOL CALLBACK UnaVentana(HWND h, LPARAM l) {
  auto* b = reinterpret_cast<Busqueda*>(l);
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  if (pid == b->proceso) b->ventanas.push_back(h);
  return TRUE;
}

BOOL CALLBACK UnHijo(HWND h, LPARAM l) {
  reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
  return TRUE;
}

void Escribir(const std::string& linea) {
  std::string s = linea + "\n";
  DWORD escrito = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), s.data(), static_cast<DWORD>(s.size()), &escrito,
            nullptr);
}

void Volcar(const std::wstring& clase) {
  HWND principal = FindWindowW(clase.c_str(), nullptr);
  if (!principal) {
    Escribir("{\"error\":" + Json(L"no hay ninguna ventana de clase " + clase) + "}");
    Escribir("{\"fin\":true}");
    return;
  }
  Busqueda b;
  DWORD hilo = GetWindowThreadProcessId(principal, &b.proceso);
  EnumWindows(UnaVentana, reinterpret_cast<LPARAM>(&b));
  for (HWND v : b.ventanas) {
    std::string linea = "{\"ventana\":" + Hwnd(v) + ",\"clase\":" + Json(Clase(v)) +
                        ",\"titulo\":" + Json(Texto(v)) +
                        ",\"visible\":" + Logico(IsWindowVisible(v)) +
                        ",\"activada\":" + Logico(IsWindowEnabled(v)) +
                        ",\"duena\":" + Hwnd(GetWindow(v, GW_OWNER)) + ",\"hijos\":[";
    std::vector<HWND> hijos;
    EnumChildWindows(v, UnHijo, reinterpret_cast<LPARAM>(&hijos));
    for (size_t i = 0; i < hijos.size(); ++i) linea += (i ? "," : "") + Control(hijos[i]);
    Escribir(linea + "]}");
  }
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (GetGUIThreadInfo(hilo, &info)) {
    HWND f = info.hwndFocus;
    Escribir("{\"foco\":" + Hwnd(f) + ",\"clase\":" + Json(f ? Clase(f) : L"") +
             ",\"id\":" + Numero(f ? GetDlgCtrlID(f) : 0) +
             ",\"ventana_foco\":" + Hwnd(f ? GetAncestor(f, GA_ROOT) : nullptr) +
             ",\"activa\":" + Hwnd(info.hwndActive) + "}");
  }
  Escribir("{\"fin\":true}");
}

}  // namespace

int main() {
  int n = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &n);
  if (n == 2) {
    Volcar(args[1]);
    return 0;
  }
  if (n == 3 && std::wstring(args[1]) == L"--escuchar") {
    // One dump per line asked for: no new process for every look.
    HANDLE entrada = GetStdHandle(STD_INPUT_HANDLE);
    char c;
    DWORD leido = 0;
    while (ReadFile(entrada, &c, 1, &leido, nullptr) && leido == 1) {
      if (c == '\n') Volcar(args[2]);
    }
    return 0;
  }
  std::fputs("uso: lector-ventanas.exe [--escuchar] CLASE\n", stderr);
  return 2;
}
