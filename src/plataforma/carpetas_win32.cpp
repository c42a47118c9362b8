// SPDX-License-Identifier: GPL-3.0-or-later
// The program's folder and the player's on Windows: the executable's path,
// the player's application data folder.
#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include <cstdlib>
#include <vector>

#include "plataforma/carpetas.h"
#include "plataforma/disco.h"
#include "plataforma/ficheros.h"
#include "plataforma/plataforma.h"
#include "plataforma/texto_win32.h"

namespace ruletra {

std::string CarpetaPrograma() {
  // A path longer than MAX_PATH is cut short, and said so only by the
  // buffer being full: asked again with more room.
  std::vector<wchar_t> ruta(MAX_PATH);
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, ruta.data(), DWORD(ruta.size()));
    if (n == 0) return ".";
    if (n < ruta.size()) {
      std::wstring_view programa(ruta.data(), n);
      const size_t barra = programa.find_last_of(L"\\/");
      if (barra == std::wstring_view::npos) return ".";
      // The root of a drive keeps its separator: "C:\".
      programa = programa.substr(0, barra == 2 && programa[1] == L':' ? barra + 1 : barra);
      return DesdeUtf16(programa);
    }
    if (ruta.size() >= 32768) return ".";
    ruta.resize(ruta.size() * 2);
  }
}

// Windows lets anyone write in a folder whose read-only mark is set (the
// mark only tells Explorer the folder is customised): only a trial file
// tells, and it is gone when closed.
bool CarpetaEscribible(const std::string& carpeta) {
  if (disco::ClaseDe(carpeta) != disco::Clase::Carpeta) return false;
  bool valido = false;
  const std::wstring prueba = AUtf16(
      Ruta(carpeta, ".ruletra-escribible-" + std::to_string(::GetCurrentProcessId()) + ".tmp"),
      &valido);
  if (!valido) return false;
  const HANDLE h = ::CreateFileW(
      prueba.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
      FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(h);
  return true;
}

namespace disco {

bool CrearCarpetas(const std::string& ruta, Causa* causa) {
  bool valido = false;
  const std::wstring w = AUtf16(ruta, &valido);
  if (!valido || w.empty()) {
    if (causa) *causa = Causa::NombreNoValido;
    return false;
  }
  // Each folder from the first after the drive or the shared folder.
  size_t desde = 0;
  if (w.size() >= 2 && w[1] == L':') {
    desde = 2;
  } else if (w.size() >= 2 && (w[0] == L'\\' || w[0] == L'/') && w[0] == w[1]) {
    // \\servidor\carpeta: both are the root.
    desde = w.find_first_of(L"\\/", 2);
    if (desde != std::wstring::npos) desde = w.find_first_of(L"\\/", desde + 1);
    if (desde == std::wstring::npos) desde = w.size();
  }
  for (size_t i = desde; i <= w.size(); ++i) {
    if (i < w.size() && w[i] != L'\\' && w[i] != L'/') continue;
    const std::wstring parte = w.substr(0, i);
    if (parte.empty() || parte.back() == L':' || parte.back() == L'\\' || parte.back() == L'/') {
      continue;
    }
    if (!::CreateDirectoryW(parte.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
      if (causa) *causa = CausaDelUltimoError();
      return false;
    }
  }
  if (ClaseDe(ruta) == Clase::Carpeta) return true;
  if (causa) *causa = Causa::NoEsFichero;
  return false;
}

void CopiarSiFalta(const std::string& origen, const std::string& destino) {
  if (ClaseSinSeguir(destino) != Clase::Ninguna) return;
  if (ClaseDe(origen) != Clase::Fichero) return;
  Entrada entrada;
  if (!entrada.Abrir(origen) || entrada.huella().largo > (uint64_t(1) << 30)) return;
  std::string bytes(size_t(entrada.huella().largo), '\0');
  if (!entrada.Leer(bytes.data(), bytes.size(), 0)) return;
  entrada.Cerrar();
  // Beside the copy, under a name no lookup of the game takes.
  const std::string temporal = destino + "." + std::to_string(::GetCurrentProcessId()) + ".tmp";
  Nuevo nuevo;
  Causa causa = Causa::Otra;
  if (nuevo.Crear(temporal, causa) != Nuevo::Resultado::Hecho) return;
  // The copy is a new file of the player's: no read-only mark comes along.
  nuevo.Colocar(bytes, destino, causa);
}

Entorno EntornoDelJugador() {
  Entorno e;
  wchar_t* carpeta = nullptr;
  if (SUCCEEDED(
          ::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &carpeta))) {
    e.appData = DesdeUtf16(carpeta);
  }
  ::CoTaskMemFree(carpeta);
  if (e.appData.empty()) {
    if (const wchar_t* v = ::_wgetenv(L"APPDATA")) e.appData = DesdeUtf16(v);
  }
  return e;
}

}  // namespace disco

}  // namespace ruletra
