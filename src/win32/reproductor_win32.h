// SPDX-License-Identifier: GPL-3.0-or-later
// A sound player on the Windows wave output. The end of a sound is the
// program's own timer set to the WAV's length: it comes the same with or
// without a sound device, and the game learns of it only from the timer.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

#include <string>
#include <string_view>
#include <vector>

#include "plataforma/reproductor.h"

namespace ruletra {

// Where a WAV file keeps its format and its samples, and how long it plays.
struct Wav {
  size_t formato = 0;
  size_t largoFormato = 0;
  size_t datos = 0;
  size_t largoDatos = 0;  // never beyond the end of the file
  int ms = -1;            // -1: no WAV the game plays
};
// Never more than 30 s: the game waits for the end of the dice sound, and a
// sound of the game lasts seconds.
inline constexpr int kDuracionMaximaMs = 30000;
Wav LeerWav(std::string_view bytes);

class ReproductorWin32 : public Reproductor {
 public:
  ReproductorWin32() = default;
  ~ReproductorWin32() override;
  ReproductorWin32(const ReproductorWin32&) = delete;
  ReproductorWin32& operator=(const ReproductorWin32&) = delete;

  void Open(const std::string& ruta) override;
  int PlayState() const override { return estado_; }

 private:
  void Tocar(const Wav& wav);
  void Parar();
  void Fin();
  static void CALLBACK AlTemporizador(HWND, UINT, UINT_PTR id, DWORD);

  std::string bytes_;
  std::vector<char> formato_;
  HWAVEOUT salida_ = nullptr;
  WAVEHDR cabecera_{};
  UINT_PTR temporizador_ = 0;
  int estado_ = 0;
};

}  // namespace ruletra
