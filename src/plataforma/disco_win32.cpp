// SPDX-License-Identifier: GPL-3.0-or-later
// The files on Windows: every path goes to the system as UTF-16 (the wide
// calls), so a name is the same characters in the game and on the disk.
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <string_view>

#include "plataforma/disco.h"
#include "plataforma/texto_win32.h"

// Not in every mingw-w64's headers.
#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
#endif

namespace ruletra::disco {

namespace {

// What the system said, in the words the player is told.
Causa CausaDe(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
      return Causa::SinPermiso;
    case ERROR_WRITE_PROTECT:
      return Causa::SoloLectura;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_QUOTA_EXCEEDED:
    case ERROR_FILE_TOO_LARGE:
      return Causa::DiscoLleno;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
    case ERROR_NO_UNICODE_TRANSLATION:
      return Causa::NombreNoValido;
    default:
      return Causa::Otra;
  }
}

// Whether Windows keeps a file under exactly this name: at most 255
// characters, none it refuses (a colon would name a stream of another
// file), no blank or dot at the end (Windows would drop it and keep the
// file under another name) and no device's name (CON.sav is the console).
bool NombreDeFichero(std::wstring_view nombre) {
  if (nombre.empty() || nombre.size() > 255) return false;
  for (const wchar_t c : nombre) {
    if (c < 0x20 || std::wstring_view(L"<>:\"|?*").find(c) != std::wstring_view::npos) return false;
  }
  if (nombre.back() == L' ' || nombre.back() == L'.') return false;
  std::wstring base(nombre.substr(0, nombre.find(L'.')));
  while (!base.empty() && base.back() == L' ') base.pop_back();
  for (auto& c : base) c = wchar_t(std::towupper(c));
  for (const wchar_t* dispositivo : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"}) {
    if (base == dispositivo) return false;
  }
  return !(base.size() == 4 && (base.starts_with(L"COM") || base.starts_with(L"LPT")) &&
           base[3] >= L'0' && base[3] <= L'9');
}

// The path for the system; false when it cannot be spelled in UTF-16 or
// holds a NUL, which would cut it short there. The path of a file also
// needs a name Windows keeps as it is given (so does a folder's).
bool Ancho(const std::string& ruta, std::wstring& ancho, bool fichero = false) {
  bool valido = false;
  ancho = AUtf16(ruta, &valido);
  if (!valido || ruta.empty() || ruta.find('\0') != std::string::npos) return false;
  if (!fichero) return true;
  const size_t barra = ancho.find_last_of(L"\\/");
  const std::wstring_view nombre = barra == std::wstring::npos
                                       ? std::wstring_view(ancho)
                                       : std::wstring_view(ancho).substr(barra + 1);
  // A folder given with its separator at the end, or a drive ("C:").
  if (nombre.empty() || (nombre.size() == 2 && nombre[1] == L':')) return true;
  return NombreDeFichero(nombre);
}

bool NoEsta(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// A FILETIME (100 ns since 1601) in nanoseconds since 1970.
int64_t Nanosegundos(uint64_t desde1601) {
  constexpr uint64_t k1970 = 116444736000000000ull;
  return (int64_t(desde1601) - int64_t(k1970)) * 100;
}

uint64_t Unir(DWORD alto, DWORD bajo) { return (uint64_t(alto) << 32) | bajo; }

// The file behind the handle, if it is an ordinary file on a disk.
bool HuellaDeHandle(HANDLE h, Huella& huella) {
  BY_HANDLE_FILE_INFORMATION i{};
  if (::GetFileType(h) != FILE_TYPE_DISK || !::GetFileInformationByHandle(h, &i) ||
      (i.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
    return false;
  }
  huella.volumen = i.dwVolumeSerialNumber;
  huella.indice = Unir(i.nFileIndexHigh, i.nFileIndexLow);
  huella.largo = Unir(i.nFileSizeHigh, i.nFileSizeLow);
  huella.escrito =
      Nanosegundos(Unir(i.ftLastWriteTime.dwHighDateTime, i.ftLastWriteTime.dwLowDateTime));
  // The change time also moves when only what is said of the file changes.
  FILE_BASIC_INFO b{};
  huella.cambiado = ::GetFileInformationByHandleEx(h, FileBasicInfo, &b, sizeof b)
                        ? Nanosegundos(uint64_t(b.ChangeTime.QuadPart))
                        : huella.escrito;
  return true;
}

Clase ClaseDeAtributos(DWORD atributos) {
  if (atributos & FILE_ATTRIBUTE_DIRECTORY) return Clase::Carpeta;
  if (atributos & FILE_ATTRIBUTE_DEVICE) return Clase::Otra;
  return Clase::Fichero;
}

// Opened only to be asked about, whatever it is, following links.
HANDLE AbrirParaMirar(const std::wstring& ruta) {
  return ::CreateFileW(ruta.c_str(), FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool EscribirTodo(HANDLE h, std::string_view datos) {
  while (!datos.empty()) {
    const DWORD pedir = DWORD(std::min<size_t>(datos.size(), size_t(1) << 30));
    DWORD escritos = 0;
    if (!::WriteFile(h, datos.data(), pedir, &escritos, nullptr) || escritos == 0) return false;
    datos.remove_prefix(escritos);
  }
  return true;
}

}  // namespace

Causa CausaDelUltimoError() {
  const DWORD error = ::GetLastError();
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS || error == ERROR_PATH_NOT_FOUND)
    return Causa::NoEsFichero;
  return CausaDe(error);
}

Clase ClaseDe(const std::string& ruta, Causa* causa) {
  std::wstring w;
  if (!Ancho(ruta, w, true)) {
    if (causa) *causa = Causa::NombreNoValido;
    return Clase::Ilegible;
  }
  const DWORD atributos = ::GetFileAttributesW(w.c_str());
  if (atributos == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    if (NoEsta(error)) return Clase::Ninguna;
    if (causa) *causa = CausaDe(error);
    return Clase::Ilegible;
  }
  if ((atributos & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return ClaseDeAtributos(atributos);
  // A link: what it leads to, as on Linux.
  const HANDLE h = AbrirParaMirar(w);
  if (h == INVALID_HANDLE_VALUE) return Clase::Ninguna;
  BY_HANDLE_FILE_INFORMATION i{};
  const bool disco = ::GetFileType(h) == FILE_TYPE_DISK;
  const bool bien = ::GetFileInformationByHandle(h, &i);
  ::CloseHandle(h);
  if (!bien) return Clase::Ninguna;
  return disco ? ClaseDeAtributos(i.dwFileAttributes) : Clase::Otra;
}

Clase ClaseSinSeguir(const std::string& ruta) {
  std::wstring w;
  if (!Ancho(ruta, w, true)) return Clase::Ilegible;
  const DWORD atributos = ::GetFileAttributesW(w.c_str());
  if (atributos == INVALID_FILE_ATTRIBUTES) {
    return NoEsta(::GetLastError()) ? Clase::Ninguna : Clase::Ilegible;
  }
  if (atributos & FILE_ATTRIBUTE_REPARSE_POINT) return Clase::Otra;
  return ClaseDeAtributos(atributos);
}

bool HayAlgo(const std::string& ruta) {
  std::wstring w;
  return Ancho(ruta, w) && ::GetFileAttributesW(w.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool HuellaDe(const std::string& ruta, Huella& huella) {
  std::wstring w;
  if (!Ancho(ruta, w, true)) return false;
  const HANDLE h = AbrirParaMirar(w);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool bien = HuellaDeHandle(h, huella);
  ::CloseHandle(h);
  return bien;
}

bool Protegido(const std::string& ruta, Causa& causa) {
  std::wstring w;
  if (!Ancho(ruta, w, true)) return false;
  const DWORD atributos = ::GetFileAttributesW(w.c_str());
  if (atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_READONLY)) {
    causa = Causa::Protegido;
    return true;
  }
  // A disk that takes no writes at all (a CD, a locked card).
  wchar_t volumen[MAX_PATH + 1] = {};
  DWORD opciones = 0;
  if (::GetVolumePathNameW(w.c_str(), volumen, MAX_PATH) &&
      ::GetVolumeInformationW(volumen, nullptr, 0, nullptr, nullptr, &opciones, nullptr, 0) &&
      (opciones & FILE_READ_ONLY_VOLUME)) {
    causa = Causa::SoloLectura;
    return true;
  }
  return false;
}

std::vector<std::string> Nombres(const std::string& carpeta) {
  std::vector<std::string> nombres;
  std::wstring w;
  if (!Ancho(carpeta, w)) return nombres;
  if (w.back() != L'/' && w.back() != L'\\') w += L'\\';
  w += L'*';
  WIN32_FIND_DATAW d{};
  const HANDLE h = ::FindFirstFileExW(w.c_str(), FindExInfoBasic, &d, FindExSearchNameMatch,
                                      nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (h == INVALID_HANDLE_VALUE) return nombres;
  do {
    const std::wstring_view nombre(d.cFileName);
    if (nombre == L"." || nombre == L"..") continue;
    // A name no UTF-8 text can spell could not be opened again: left out.
    bool valido = false;
    std::string utf8 = DesdeUtf16(nombre, &valido);
    if (valido) nombres.push_back(std::move(utf8));
  } while (::FindNextFileW(h, &d));
  ::FindClose(h);
  return nombres;
}

bool Borrar(const std::string& ruta) {
  std::wstring w;
  return Ancho(ruta, w) && ::DeleteFileW(w.c_str());
}

uint64_t ProcesoActual() { return ::GetCurrentProcessId(); }

bool ProcesoVivo(uint64_t proceso) {
  if (proceso == 0 || proceso > MAXDWORD) return true;
  const HANDLE h =
      ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(proceso));
  // No such process: the system calls the number itself wrong.
  if (!h) return ::GetLastError() != ERROR_INVALID_PARAMETER;
  const bool vivo = ::WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
  ::CloseHandle(h);
  return vivo;
}

bool Entrada::Abrir(const std::string& ruta) {
  Cerrar();
  std::wstring w;
  if (!Ancho(ruta, w, true)) return false;
  // Shared in every way: the game may replace a file while it reads it.
  const HANDLE h =
      ::CreateFileW(w.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  if (!HuellaDeHandle(h, huella_)) {
    ::CloseHandle(h);
    return false;
  }
  descriptor_ = intptr_t(h);
  abierta_ = true;
  return true;
}

void Entrada::Cerrar() noexcept {
  if (abierta_) ::CloseHandle(HANDLE(descriptor_));
  abierta_ = false;
  descriptor_ = -1;
}

bool Entrada::Leer(char* destino, size_t bytes, uint64_t desde) {
  if (!abierta_) return false;
  size_t hechos = 0;
  while (hechos < bytes) {
    const uint64_t donde = desde + hechos;
    OVERLAPPED en{};
    en.Offset = DWORD(donde);
    en.OffsetHigh = DWORD(donde >> 32);
    const DWORD pedir = DWORD(std::min<size_t>(bytes - hechos, size_t(1) << 30));
    DWORD leidos = 0;
    if (!::ReadFile(HANDLE(descriptor_), destino + hechos, pedir, &leidos, &en) || leidos == 0) {
      return false;
    }
    hechos += leidos;
  }
  return true;
}

Nuevo::Resultado Nuevo::Crear(const std::string& ruta, Causa& causa) {
  Descartar();
  std::wstring w;
  if (!Ancho(ruta, w, true)) {
    causa = Causa::NombreNoValido;
    return Resultado::Fallo;
  }
  const HANDLE h = ::CreateFileW(w.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return Resultado::Existe;
    causa = CausaDe(error);
    return Resultado::Fallo;
  }
  descriptor_ = intptr_t(h);
  creado_ = true;
  ruta_ = ruta;
  return Resultado::Hecho;
}

bool Nuevo::Colocar(std::string_view bytes, const std::string& destino, Causa& causa) {
  std::wstring nuevo, viejo;
  if (!creado_ || descriptor_ == -1 || !Ancho(ruta_, nuevo) || !Ancho(destino, viejo, true)) {
    Descartar();
    causa = Causa::NombreNoValido;
    return false;
  }
  const HANDLE h = HANDLE(descriptor_);
  DWORD error = 0;
  bool bien = EscribirTodo(h, bytes) && ::FlushFileBuffers(h);
  if (!bien) error = ::GetLastError();
  descriptor_ = -1;
  if (!::CloseHandle(h) && bien) {
    bien = false;
    error = ::GetLastError();
  }
  // In one step, and on the disk before the call returns. The replaced
  // file was looked at before: it was no folder and not read-only.
  if (bien && !::MoveFileExW(nuevo.c_str(), viejo.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    bien = false;
    error = ::GetLastError();
  }
  if (!bien) {
    Descartar();
    causa = CausaDe(error);
    return false;
  }
  creado_ = false;
  ruta_.clear();
  return true;
}

void Nuevo::Descartar() noexcept {
  if (descriptor_ != -1) ::CloseHandle(HANDLE(descriptor_));
  descriptor_ = -1;
  if (creado_) {
    std::wstring w;
    if (Ancho(ruta_, w)) ::DeleteFileW(w.c_str());
  }
  creado_ = false;
  ruta_.clear();
}

// Windows has no limit that ends a program for a file's size.
void PrepararEscrituras() {}

}  // namespace ruletra::disco
