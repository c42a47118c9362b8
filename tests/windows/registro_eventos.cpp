// SPDX-License-Identifier: GPL-3.0-or-later
// registro-eventos.exe: what a screen reader learns of the windows of the
// session as they change, for the Windows checks. Not shipped.
//
// Two sources, both written as JSON lines at the end of the file named by
// RULETRA_EVENTOS, with the time on the checks' shared clock
// (registro_comun.h):
//   {"origen":"gancho","suceso":"primer_plano"|"foco"|"nombre","t":US,
//    "pid":N,"ventana":H,...}
//     from SetWinEventHook out of context, as NVDA and JAWS get them.
//     wine 8 delivers the focus events across processes (a box opened by
//     another program gives its dialog's and its button's), but no
//     EVENT_SYSTEM_FOREGROUND, and no name change came in a whole game.
//     The time is that of arrival, which trails the change by the delay of
//     the delivery (about 1 ms here).
//   {"origen":"sondeo","suceso":"primer_plano"|"foco"|"visible"|"oculta",
//    "t":US,...}
//     a poll every 2 ms of the foreground window, its thread's focus and
//     which top-level windows are visible: the foreground is only known
//     this way, and without a window manager wine waits 2 s for one each
//     time a window hides, before the next window can take the
//     foreground, so the window that hides says when the change began, as
//     it would on Windows.
// Runs until killed. On start it writes {"origen":"listo","t":US}.

#include <windows.h>

#include <set>

#include "registro_comun.h"

namespace {

constexpr DWORD kSondeoMs = 2;

CRITICAL_SECTION gEscribir;

void Escribir(const std::string& linea) {
  EnterCriticalSection(&gEscribir);
  registro::Anotar(L"RULETRA_EVENTOS", linea);
  LeaveCriticalSection(&gEscribir);
}

std::string Registro(const char* origen, const char* suceso, HWND h) {
  DWORD pid = 0;
  if (h) GetWindowThreadProcessId(h, &pid);
  return std::string("{\"origen\":\"") + origen + "\",\"suceso\":\"" + suceso +
         "\",\"t\":" + registro::Numero(registro::Ahora()) + ",\"pid\":" + registro::Numero(pid) +
         "," + registro::Ventana("ventana", h) + "}";
}

void CALLBACK Suceso(HWINEVENTHOOK, DWORD suceso, HWND h, LONG objeto, LONG hijo, DWORD, DWORD) {
  const char* nombre = suceso == EVENT_SYSTEM_FOREGROUND ? "primer_plano"
                       : suceso == EVENT_OBJECT_FOCUS    ? "foco"
                                                         : "nombre";
  // A name change of a window's own object, not of its caret or scroll bars.
  if (suceso == EVENT_OBJECT_NAMECHANGE && objeto != OBJID_WINDOW) return;
  std::string r = Registro("gancho", nombre, h);
  r.insert(r.size() - 1,
           ",\"objeto\":" + registro::Numero(objeto) + ",\"hijo\":" + registro::Numero(hijo));
  Escribir(r);
}

BOOL CALLBACK Visible(HWND h, LPARAM l) {
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  if (pid != GetCurrentProcessId() && IsWindowVisible(h))
    reinterpret_cast<std::set<HWND>*>(l)->insert(h);
  return TRUE;
}

DWORD WINAPI Sondear(void*) {
  HWND plano = nullptr, foco = nullptr;
  std::set<HWND> visibles;
  while (true) {
    std::set<HWND> ahora;
    EnumWindows(Visible, reinterpret_cast<LPARAM>(&ahora));
    for (HWND h : visibles)
      if (!ahora.count(h)) Escribir(Registro("sondeo", "oculta", h));
    for (HWND h : ahora)
      if (!visibles.count(h)) Escribir(Registro("sondeo", "visible", h));
    visibles = ahora;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    HWND p = GetForegroundWindow();
    HWND f = nullptr;
    if (p && GetGUIThreadInfo(GetWindowThreadProcessId(p, nullptr), &info)) f = info.hwndFocus;
    if (p != plano) Escribir(Registro("sondeo", "primer_plano", p));
    if (f != foco) Escribir(Registro("sondeo", "foco", f));
    plano = p;
    foco = f;
    Sleep(kSondeoMs);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  InitializeCriticalSection(&gEscribir);
  timeBeginPeriod(1);
  const DWORD fuera = WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS;
  HWINEVENTHOOK ganchos[] = {
      SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr, Suceso, 0, 0,
                      fuera),
      SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, Suceso, 0, 0, fuera),
      SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, Suceso, 0, 0,
                      fuera)};
  for (HWINEVENTHOOK g : ganchos) {
    if (!g) {
      Escribir("{\"origen\":\"error\",\"t\":" + registro::Numero(registro::Ahora()) +
               ",\"error\":\"SetWinEventHook\"}");
      return 1;
    }
  }
  CreateThread(nullptr, 0, Sondear, nullptr, 0, nullptr);
  Escribir("{\"origen\":\"listo\",\"t\":" + registro::Numero(registro::Ahora()) + "}");
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
  return 0;
}
