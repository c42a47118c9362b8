// SPDX-License-Identifier: GPL-3.0-or-later
// What the Windows checks' recorders share: a clock that every process of
// the session reads alike, JSON text, the windows a record names, and the
// file each record is appended to. Not shipped.
//
// The clock is QueryPerformanceCounter in microseconds. Under wine it is the
// host's CLOCK_MONOTONIC_RAW (measured: the same to 0.1 ms), so the Python
// side of a check reads the same clock with
// time.clock_gettime(time.CLOCK_MONOTONIC_RAW). GetTickCount64 follows the
// same clock but lags it by up to 16 ms, too coarse to order a sentence and
// a change of window.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

namespace registro {

inline long long Ahora() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return static_cast<long long>(c.QuadPart / f.QuadPart * 1000000 +
                                c.QuadPart % f.QuadPart * 1000000 / f.QuadPart);
}

inline std::string Utf8(const wchar_t* w, size_t largo) {
  if (!w || largo == 0) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, w, static_cast<int>(largo), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w, static_cast<int>(largo), s.data(), n, nullptr, nullptr);
  return s;
}

inline std::string Json(const std::string& s) {
  std::string r = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        r += "\\\"";
        break;
      case '\\':
        r += "\\\\";
        break;
      case '\r':
        r += "\\r";
        break;
      case '\n':
        r += "\\n";
        break;
      case '\t':
        r += "\\t";
        break;
      default:
        if (c < 0x20) {
          char u[8];
          std::snprintf(u, sizeof u, "\\u%04x", c);
          r += u;
        } else {
          r += static_cast<char>(c);
        }
    }
  }
  return r + "\"";
}

inline std::string Json(const std::wstring& w) { return Json(Utf8(w.data(), w.size())); }

inline std::string Numero(long long n) { return std::to_string(n); }

inline std::string Hwnd(HWND h) {
  return Numero(static_cast<long long>(reinterpret_cast<intptr_t>(h)));
}

inline std::wstring Clase(HWND h) {
  wchar_t c[256];
  int n = h ? GetClassNameW(h, c, 256) : 0;
  return std::wstring(c, n > 0 ? static_cast<size_t>(n) : 0);
}

// The title without sending a message: the window may belong to a thread
// that is busy, or to this very call.
inline std::wstring Titulo(HWND h) {
  wchar_t t[512];
  int n = h ? InternalGetWindowText(h, t, 512) : 0;
  return std::wstring(t, n > 0 ? static_cast<size_t>(n) : 0);
}

// `nombre` as {"nombre":H,"nombre_pid":N,"nombre_clase":"...","nombre_raiz":H,
// "nombre_raiz_clase":"...","nombre_raiz_titulo":"..."}, without braces:
// the window, its process, and the top-level window it belongs to.
inline std::string Ventana(const char* nombre, HWND h) {
  HWND raiz = h ? GetAncestor(h, GA_ROOT) : nullptr;
  DWORD pid = 0;
  if (h) GetWindowThreadProcessId(h, &pid);
  std::string n = nombre;
  return "\"" + n + "\":" + Hwnd(h) + ",\"" + n + "_pid\":" + Numero(pid) + ",\"" + n +
         "_clase\":" + Json(Clase(h)) + ",\"" + n + "_raiz\":" + Hwnd(raiz) + ",\"" + n +
         "_raiz_clase\":" + Json(Clase(raiz)) + ",\"" + n + "_raiz_titulo\":" + Json(Titulo(raiz));
}

// Appends one line to the file named by the environment variable
// `variable` (a Windows path). Each line is one write, so lines of several
// processes and threads do not mix.
inline void Anotar(const wchar_t* variable, const std::string& linea) {
  wchar_t ruta[MAX_PATH * 2];
  DWORD n = GetEnvironmentVariableW(variable, ruta, MAX_PATH * 2);
  if (n == 0 || n >= MAX_PATH * 2) return;
  HANDLE f = CreateFileW(ruta, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return;
  std::string s = linea + "\n";
  DWORD escrito = 0;
  WriteFile(f, s.data(), static_cast<DWORD>(s.size()), &escrito, nullptr);
  CloseHandle(f);
}

}  // namespace registro
