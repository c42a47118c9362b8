// SPDX-License-Identifier: GPL-3.0-or-later
// ventana-jaws.exe: the window by which a program tells that JAWS runs
// (class JFWUI2), for the Windows checks; never shipped. Hidden, as JAWS's
// own is, so that it takes neither the foreground nor the focus; it stays
// until the process is ended.

#include <windows.h>

int WINAPI WinMain(HINSTANCE instancia, HINSTANCE, LPSTR, int) {
  WNDCLASSW clase{};
  clase.lpfnWndProc = DefWindowProcW;
  clase.hInstance = instancia;
  clase.lpszClassName = L"JFWUI2";
  if (!RegisterClassW(&clase)) return 1;
  if (!CreateWindowExW(0, L"JFWUI2", L"JAWS", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                       instancia, nullptr))
    return 1;
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
  return 0;
}
