// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>
// After windows.h, which they need.
#include <io.h>
#include <shellapi.h>

#include <algorithm>

#include "plataforma/consola.h"
#include "plataforma/texto_win32.h"

namespace ruletra {

std::vector<std::string> ArgumentosDelPrograma(int argc, char** argv) {
  int n = 0;
  wchar_t** anchos = ::CommandLineToArgvW(::GetCommandLineW(), &n);
  // The fallback when the wide line cannot be split: the narrow arguments, in whatever encoding
  // they came.
  if (!anchos) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::vector<std::string> argumentos;
  // Index 0 is the program's own name.
  for (int i = 1; i < n; ++i) argumentos.push_back(DesdeUtf16(anchos[i]));
  ::LocalFree(anchos);
  return argumentos;
}

void EscribirTexto(std::FILE* salida, std::string_view texto) {
  const HANDLE h = HANDLE(::_get_osfhandle(::_fileno(salida)));
  DWORD modo = 0;
  // GetConsoleMode fails on a pipe or a file, and those take the byte path at the end.
  if (h != INVALID_HANDLE_VALUE && ::GetConsoleMode(h, &modo)) {
    // What was written before through the C library goes first.
    std::fflush(salida);
    const std::wstring ancho = AUtf16(texto);
    for (size_t hecho = 0; hecho < ancho.size();) {
      DWORD escritos = 0;
      // Sent in pieces: 40000 units go as 16384, 16384 and 7232 when each call takes all it is
      // given.
      const DWORD pedir = DWORD(std::min<size_t>(ancho.size() - hecho, 16384));
      // A call that writes nothing also ends the loop, which could not advance otherwise.
      if (!::WriteConsoleW(h, ancho.data() + hecho, pedir, &escritos, nullptr) || escritos == 0) {
        break;
      }
      hecho += escritos;
    }
    return;
  }
  std::fwrite(texto.data(), 1, texto.size(), salida);
}

}  // namespace ruletra
