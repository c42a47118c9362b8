// SPDX-License-Identifier: GPL-3.0-or-later
// How long a WAV file plays, from its header: the dice sound's end decides
// when the roll goes on, so a broken or hostile header must never hold it.
#include <gtest/gtest.h>

#include <string>

#include "win32/reproductor_win32.h"

namespace ruletra {
namespace {

std::string U32(uint32_t v) {
  return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}

std::string Trozo(const std::string& id, const std::string& cuerpo, uint32_t largo) {
  return id + U32(largo) + cuerpo;
}
std::string Trozo(const std::string& id, const std::string& cuerpo) {
  return Trozo(id, cuerpo, uint32_t(cuerpo.size()));
}

// A PCM format: mono, 16 bits, at `porSegundo` bytes a second.
std::string Formato(uint32_t porSegundo, size_t largo = 16) {
  std::string f = std::string("\x01\x00\x01\x00", 4) + U32(porSegundo / 2) + U32(porSegundo) +
                  std::string("\x02\x00\x10\x00", 4);
  f.resize(largo, '\0');
  return Trozo("fmt ", f);
}

std::string Wav(const std::string& trozos) {
  return "RIFF" + U32(4 + uint32_t(trozos.size())) + "WAVE" + trozos;
}

TEST(Wav, DuracionYSitioDeLasMuestras) {
  const std::string datos(16000, 'x');
  const std::string w = Wav(Formato(16000) + Trozo("data", datos));
  const ruletra::Wav r = LeerWav(w);
  EXPECT_EQ(r.ms, 1000);
  EXPECT_EQ(r.formato, 20u);
  EXPECT_EQ(r.largoFormato, 16u);
  EXPECT_EQ(r.datos, 44u);
  EXPECT_EQ(r.largoDatos, 16000u);
}

TEST(Wav, LoQueNoSeToca) {
  const std::string datos(8000, 'x');
  const struct {
    const char* que;
    std::string bytes;
  } casos[] = {
      {"no es RIFF", "RIFX" + Wav(Formato(16000) + Trozo("data", datos)).substr(4)},
      {"ni WAVE", Wav(Formato(16000) + Trozo("data", datos)).replace(8, 4, "AVI ")},
      {"datos antes del formato", Wav(Trozo("data", datos) + Formato(16000))},
      {"formato corto", Wav(Trozo("fmt ", std::string(14, '\0')) + Trozo("data", datos))},
      {"menos de 8000 bytes por segundo", Wav(Formato(7999) + Trozo("data", datos))},
      {"sin datos", Wav(Formato(16000))},
      {"un trozo que pasa del final", Wav(Formato(16000) + Trozo("LIST", "ab", 1000))},
      {"vacío", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    EXPECT_EQ(LeerWav(c.bytes).ms, -1);
  }
}

TEST(Wav, LosTrozosDeLargoImparLlevanRelleno) {
  // An odd chunk is padded to even: the next one starts a byte later.
  const std::string w = Wav(Trozo("LIST", "abc") + std::string(1, '\0') + Formato(16000) +
                            Trozo("data", std::string(1600, 'x')));
  EXPECT_EQ(LeerWav(w).ms, 100);
}

TEST(Wav, UnaCabeceraQueMienteNoRetieneLaTirada) {
  // Data said longer than the file: only what is there counts.
  const std::string corto = Wav(Formato(16000) + Trozo("data", std::string(4000, 'x'), 1u << 30));
  const ruletra::Wav r = LeerWav(corto);
  EXPECT_EQ(r.ms, 250);
  EXPECT_EQ(r.largoDatos, 4000u);
  // Never more than 30 s, however long the sound.
  const std::string largo = Wav(Formato(8000) + Trozo("data", std::string(8000 * 40, 'x')));
  EXPECT_EQ(LeerWav(largo).ms, kDuracionMaximaMs);
}

}  // namespace
}  // namespace ruletra
