// SPDX-License-Identifier: GPL-3.0-or-later
// ventana-prueba.exe: a small window that the Windows checks' own tools are
// tried on (probar_herramientas.py), so that a failing check of the game
// says whether the game or the tools went wrong. Not shipped.
//
// A read-only multi-line edit, a list box with the focus, a default button
// and an edit that names the UIAutomationCore.dll the game's own search
// (the system folder only) found. A new selection in the list writes it into the
// edit and raises it as a UI Automation notification from the window's own
// element (proveedor_propio.h); Enter says "Abriendo la caja." and at once
// opens a message box over it, the order that cuts a sentence; Alt+O
// ("&Ocultar") says "Ocultando la ventana." and hides the window, which
// shows again a moment later.

#include <windows.h>

#include <string>

#include "proveedor_propio.h"

namespace {

constexpr int kTexto = 101, kLista = 102, kBoton = IDOK, kBiblioteca = 104, kOcultar = 105;
constexpr UINT_PTR kVolver = 1;
const wchar_t* const kElementos[] = {L"UNO", L"DOS", L"TRES", L"Cañón"};

propio::Uia g_uia;
propio::Proveedor* g_proveedor = nullptr;
HWND g_ventana = nullptr;

std::wstring Biblioteca() {
  const bool todo = g_uia.Cargar();
  if (!g_uia.modulo) return L"(ninguna)";
  wchar_t ruta[MAX_PATH];
  DWORD n = GetModuleFileNameW(g_uia.modulo, ruta, MAX_PATH);
  return std::wstring(ruta, n) + (todo ? L"" : L" (le faltan funciones)");
}

void Anunciar(const std::wstring& texto) {
  if (!g_proveedor) return;
  BSTR s = SysAllocStringLen(texto.data(), static_cast<UINT>(texto.size()));
  BSTR a = SysAllocString(L"prueba");
  // NotificationKind_Other, NotificationProcessing_All.
  g_uia.notificar(g_proveedor, 4, 2, s, a);
  SysFreeString(a);
  SysFreeString(s);
}

LRESULT CALLBACK Procedimiento(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_COMMAND:
      if (LOWORD(w) == kLista && HIWORD(w) == LBN_SELCHANGE) {
        HWND lista = GetDlgItem(h, kLista);
        LRESULT i = SendMessageW(lista, LB_GETCURSEL, 0, 0);
        std::wstring texto = std::wstring(L"Elegido: ") + kElementos[i] + L"\r\nsegunda línea";
        SetDlgItemTextW(h, kTexto, texto.c_str());
        Anunciar(texto);
      } else if (LOWORD(w) == kBoton) {
        Anunciar(L"Abriendo la caja.");
        MessageBoxW(h, L"Una caja de prueba.\r\nDos líneas.", L"Caja de prueba", MB_OK);
        SetFocus(GetDlgItem(h, kLista));
      } else if (LOWORD(w) == kOcultar) {
        Anunciar(L"Ocultando la ventana.");
        ShowWindow(h, SW_HIDE);
        SetTimer(h, kVolver, 300, nullptr);
      }
      return 0;
    case WM_TIMER:
      if (w == kVolver) {
        KillTimer(h, kVolver);
        ShowWindow(h, SW_SHOW);
        SetForegroundWindow(h);
        SetFocus(GetDlgItem(h, kLista));
      }
      return 0;
    case WM_GETOBJECT:
      if (g_proveedor) {
        LRESULT r = g_proveedor->Responder(w, l);
        if (r != -1) return r;
      }
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instancia, HINSTANCE, LPSTR, int mostrar) {
  WNDCLASSW clase{};
  clase.lpfnWndProc = Procedimiento;
  clase.hInstance = instancia;
  clase.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  clase.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  clase.lpszClassName = L"RuletraPrueba";
  RegisterClassW(&clase);
  g_ventana = CreateWindowExW(0, L"RuletraPrueba", L"Prueba del lector: ñ y á", WS_OVERLAPPEDWINDOW,
                              0, 0, 500, 400, nullptr, nullptr, instancia, nullptr);
  CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"Primera línea\r\nSegunda línea",
                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_READONLY, 10, 10, 460, 80,
                  g_ventana, reinterpret_cast<HMENU>(kTexto), instancia, nullptr);
  HWND lista = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", nullptr,
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY, 10, 100, 200, 120,
                               g_ventana, reinterpret_cast<HMENU>(kLista), instancia, nullptr);
  for (const wchar_t* e : kElementos)
    SendMessageW(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e));
  SendMessageW(lista, LB_SETCURSEL, 0, 0);
  CreateWindowExW(0, L"BUTTON", L"&Aceptar", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                  220, 100, 100, 30, g_ventana, reinterpret_cast<HMENU>(kBoton), instancia,
                  nullptr);
  CreateWindowExW(0, L"BUTTON", L"&Ocultar", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 330, 100, 100, 30,
                  g_ventana, reinterpret_cast<HMENU>(kOcultar), instancia, nullptr);
  CreateWindowExW(0, L"EDIT", Biblioteca().c_str(),
                  WS_CHILD | WS_VISIBLE | ES_READONLY | ES_AUTOHSCROLL, 10, 240, 460, 24, g_ventana,
                  reinterpret_cast<HMENU>(kBiblioteca), instancia, nullptr);
  if (g_uia.notificar) g_proveedor = new propio::Proveedor(g_ventana, g_uia);
  ShowWindow(g_ventana, mostrar);
  SetFocus(lista);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // The dialog keys: Tab between controls, Enter for the default button.
    if (IsDialogMessageW(g_ventana, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
