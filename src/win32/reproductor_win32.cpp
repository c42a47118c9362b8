// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/reproductor_win32.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "plataforma/texto_win32.h"

namespace ruletra {

namespace {

// A sound of the game is small; anything far larger is no sound of it.
constexpr LONGLONG kMaximoBytes = 64LL << 20;

uint32_t Leer32(std::string_view b, size_t i) {
  return uint32_t(uint8_t(b[i])) | uint32_t(uint8_t(b[i + 1])) << 8 |
         uint32_t(uint8_t(b[i + 2])) << 16 | uint32_t(uint8_t(b[i + 3])) << 24;
}

// The players whose end is due, by their timer.
std::map<UINT_PTR, ReproductorWin32*>& Temporizadores() {
  static std::map<UINT_PTR, ReproductorWin32*> t;
  return t;
}

// A regular file's bytes: a pipe or a device under a sound's name would
// hold the roll for good.
bool LeerFichero(const std::string& ruta, std::string& bytes) {
  bytes.clear();
  HANDLE f = CreateFileW(AUtf16(ruta).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER largo{};
  bool bien = GetFileType(f) == FILE_TYPE_DISK && GetFileSizeEx(f, &largo) &&
              largo.QuadPart <= kMaximoBytes;
  if (bien) {
    bytes.resize(size_t(largo.QuadPart));
    DWORD leidos = 0;
    bien = bytes.empty() || (ReadFile(f, bytes.data(), DWORD(bytes.size()), &leidos, nullptr) &&
                             leidos == bytes.size());
  }
  CloseHandle(f);
  if (!bien) bytes.clear();
  return bien;
}

}  // namespace

Wav LeerWav(std::string_view b) {
  Wav w;
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return w;
  uint32_t porSegundo = 0;
  size_t i = 12;
  while (i + 8 <= b.size()) {
    const std::string_view id = b.substr(i, 4);
    const size_t largo = Leer32(b, i + 4);
    const size_t dentro = i + 8;
    if (id == "fmt ") {
      if (largo < 16 || largo > b.size() - dentro) return w;
      w.formato = dentro;
      w.largoFormato = largo;
      porSegundo = Leer32(b, dentro + 8);
    } else if (id == "data") {
      // No real WAV plays fewer bytes a second than 8 kHz 8-bit mono; a
      // header that says so would hold the roll for days.
      if (porSegundo < 8000) return Wav{};
      w.datos = dentro;
      w.largoDatos = std::min(largo, b.size() - dentro);
      w.ms = int(std::min<uint64_t>(uint64_t(w.largoDatos) * 1000 / porSegundo, kDuracionMaximaMs));
      return w;
    }
    if (largo > b.size() - dentro) return Wav{};
    i = dentro + largo + (largo & 1);
  }
  return Wav{};
}

ReproductorWin32::~ReproductorWin32() {
  if (temporizador_) {
    KillTimer(nullptr, temporizador_);
    Temporizadores().erase(temporizador_);
  }
  Parar();
}

void ReproductorWin32::Open(const std::string& ruta) {
  // A new sound replaces the one playing, and with it that one's end.
  if (temporizador_) {
    KillTimer(nullptr, temporizador_);
    Temporizadores().erase(temporizador_);
    temporizador_ = 0;
  }
  Parar();
  int ms = -1;
  if (LeerFichero(ruta, bytes_)) {
    const Wav wav = LeerWav(bytes_);
    ms = wav.ms;
    if (ms >= 0) Tocar(wav);
  }
  // A missing or broken file plays nothing and ends at once, from the
  // event loop, so the roll still goes on.
  estado_ = 3;
  temporizador_ = SetTimer(nullptr, 0, UINT(std::max(ms, 0)), AlTemporizador);
  if (temporizador_) {
    Temporizadores()[temporizador_] = this;
  } else {
    Fin();
  }
}

void ReproductorWin32::Tocar(const Wav& wav) {
  // The format as the file has it; a plain PCM one lacks the size field.
  formato_.assign(std::max(wav.largoFormato, sizeof(WAVEFORMATEX)), 0);
  std::memcpy(formato_.data(), bytes_.data() + wav.formato, wav.largoFormato);
  auto* f = reinterpret_cast<WAVEFORMATEX*>(formato_.data());
  if (wav.largoFormato < sizeof(WAVEFORMATEX)) f->cbSize = 0;
  // Without a sound device the game goes on silent.
  if (waveOutOpen(&salida_, WAVE_MAPPER, f, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
    salida_ = nullptr;
    return;
  }
  cabecera_ = WAVEHDR{};
  cabecera_.lpData = bytes_.data() + wav.datos;
  cabecera_.dwBufferLength = DWORD(wav.largoDatos);
  if (waveOutPrepareHeader(salida_, &cabecera_, sizeof cabecera_) != MMSYSERR_NOERROR ||
      waveOutWrite(salida_, &cabecera_, sizeof cabecera_) != MMSYSERR_NOERROR) {
    Parar();
  }
}

void ReproductorWin32::Parar() {
  if (!salida_) return;
  waveOutReset(salida_);
  if (cabecera_.dwFlags & WHDR_PREPARED)
    waveOutUnprepareHeader(salida_, &cabecera_, sizeof cabecera_);
  waveOutClose(salida_);
  salida_ = nullptr;
  cabecera_ = WAVEHDR{};
}

void CALLBACK ReproductorWin32::AlTemporizador(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  auto& t = Temporizadores();
  const auto i = t.find(id);
  if (i == t.end()) return;
  ReproductorWin32* r = i->second;
  t.erase(i);
  r->temporizador_ = 0;
  r->Fin();
}

void ReproductorWin32::Fin() {
  estado_ = 0;
  if (PlayStateChange) PlayStateChange();
}

}  // namespace ruletra
