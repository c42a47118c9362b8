// SPDX-License-Identifier: GPL-3.0-or-later
// ventana-prueba.exe: a small window that the Windows checks' own tools are
// tried on (probar_herramientas.py), so that a failing check of the game
// says whether the game or the tools went wrong. Not shipped.
//
// A read-only multi-line edit, a list box with the focus, a default button
// and an edit that names the UIAutomationCore.dll the game's own search
// (the system folder only) found. A new selection in the list writes it into the
// edit and raises it as a UI Automation notification; Enter opens a
// message box.

#include <windows.h>

#include <string>

namespace {

constexpr int kTexto = 101, kLista = 102, kBoton = IDOK, kBiblioteca = 104;
const wchar_t* const kElementos[] = {L"UNO", L"DOS", L"TRES", L"Cañón"};

using HostProvider = HRESULT(WINAPI*)(HWND, IUnknown**);
using Notificar = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);
HostProvider g_proveedor = nullptr;
Notificar g_notificar = nullptr;
HWND g_ventana = nullptr;

std::wstring Biblioteca() {
  HMODULE m = LoadLibraryExW(L"UIAutomationCore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!m) return L"(ninguna)";
  g_proveedor = reinterpret_cast<HostProvider>(
      reinterpret_cast<void*>(GetProcAddress(m, "UiaHostProviderFromHwnd")));
  g_notificar = reinterpret_cast<Notificar>(
      reinterpret_cast<void*>(GetProcAddress(m, "UiaRaiseNotificationEvent")));
  wchar_t ruta[MAX_PATH];
  DWORD n = GetModuleFileNameW(m, ruta, MAX_PATH);
  return std::wstring(ruta, n) + (g_notificar ? L"" : L" (sin UiaRaiseNotificationEvent)");
}

void Anunciar(const std::wstring& texto) {
  if (!g_proveedor || !g_notificar) return;
  IUnknown* p = nullptr;
  if (FAILED(g_proveedor(g_ventana, &p)) || !p) return;
  BSTR s = SysAllocStringLen(texto.data(), static_cast<UINT>(texto.size()));
  BSTR a = SysAllocString(L"prueba");
  // NotificationKind_Other, NotificationProcessing_ImportantAll.
  g_notificar(p, 4, 0, s, a);
  SysFreeString(a);
  SysFreeString(s);
  p->Release();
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
        MessageBoxW(h, L"Una caja de prueba.\r\nDos líneas.", L"Caja de prueba", MB_OK);
        SetFocus(GetDlgItem(h, kLista));
      }
      return 0;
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
  CreateWindowExW(0, L"EDIT", Biblioteca().c_str(),
                  WS_CHILD | WS_VISIBLE | ES_READONLY | ES_AUTOHSCROLL, 10, 240, 460, 24, g_ventana,
                  reinterpret_cast<HMENU>(kBiblioteca), instancia, nullptr);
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
