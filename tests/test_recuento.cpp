// SPDX-License-Identifier: GPL-3.0-or-later
// The fast ways through a big pack: counting its headers without reading
// every line, and going back to its top without reading it again. Each must
// give exactly what the slow way gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <unordered_map>

#include "doble/doble.h"
#include "plataforma/ficheros.h"
#include "questions/comprobador.h"
#include "questions/dialog1.h"
#include "questions/lector.h"
#include "shell/registro_posiciones.h"
#include "shell/teclas.h"

namespace ruletra {
namespace {

using prueba::CarpetaTemporal;
using prueba::Juego;

// The headers as the game found them before: every line read and looked at.
int64_t ContarLeyendo(Ficheros& f, const std::string& ruta) {
  f.AbrirLectura(1, ruta);
  int64_t n = 0;
  while (!f.Eof(1)) {
    if (ClasificarLinea(f.LeerLinea(1)) == TipoLinea::Cabecera) ++n;
  }
  f.Cerrar(1);
  return n;
}

class Recuento : public ::testing::Test {
 protected:
  std::string Escribir(const std::string& bytes) {
    const std::string nombre = "p" + std::to_string(siguiente_++) + ".tgf";
    carpeta_.Escribir(nombre, bytes);
    return Ruta(carpeta_.Ruta(), nombre);
  }
  // Both ways on the same bytes; the count.
  int64_t Contar(const std::string& bytes) {
    const std::string ruta = Escribir(bytes);
    const int64_t rapido = f_.ContarLineasQueEmpiezanPor(ruta, kMarcaCabecera);
    EXPECT_EQ(rapido, ContarLeyendo(f_, ruta)) << "en " << Escapar(bytes);
    EXPECT_FALSE(f_.Abierto(1));
    return rapido;
  }
  static std::string Escapar(const std::string& s) {
    std::string r;
    for (unsigned char c : s.substr(0, 200)) {
      if (c >= 0x20 && c < 0x7F) {
        r += char(c);
      } else {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        r += hex;
      }
    }
    return r;
  }

  CarpetaTemporal carpeta_;
  Ficheros f_;
  int siguiente_ = 0;
};

TEST_F(Recuento, CadaFinDeLineaYCadaMayuscula) {
  const std::string bom = "\xEF\xBB\xBF";
  const struct {
    std::string bytes;
    int64_t cabeceras;
  } casos[] = {
      {"", 0},
      {"q>", 1},
      {"q", 0},
      {"Q>x", 1},
      {"q>a\r\nQ>b\nq>c\rq>d", 4},
      {"\r\r\nq>\r\n\r\n", 1},
      {"xq>a\r\n q>b\r\n>q>c", 0},
      {"a>1\r\nc>q>\r\n1.q>", 0},
      // In the middle of a line a mark is text; at the top it is not.
      {bom + "q>uno\r\n" + bom + "q>dos", 2},            // UTF-8: the mark is dropped
      {"q>\xC3\xA9\r\n" + bom + "q>dos", 2},             // valid UTF-8 without a top mark
      {"q>\xE9\r\n" + bom + "q>dos", 1},                 // Windows-1252: "ï»¿q>dos"
      {bom + bom + "q>dos", 0},                          // only one mark is dropped
      {"q>\xC3\xA9\r\nx" + bom + "q>dos\r\nq>tres", 2},  // a mark inside a line
  };
  for (const auto& c : casos) EXPECT_EQ(Contar(c.bytes), c.cabeceras) << Escapar(c.bytes);
}

// Bytes from pieces that make the rules meet: line ends of every kind,
// markers, byte-order marks, UTF-8 and Windows-1252 letters.
std::string Azar(std::mt19937& g, size_t largo, bool utf8) {
  static const char* const piezas[] = {"q>", "Q>",    "q",      ">",   "\r\n",
                                       "\n", "\r",    "a>1",    "1.x", "\xEF\xBB\xBF",
                                       " ",  "texto", "\r\nq>", "\nQ>"};
  static const char* const letrasUtf8[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9D\x84\x9E",
                                           "\xC2\xBF"};
  static const char* const letras1252[] = {"\xE9", "\x80", "\xBF", "\xEF"};
  std::string s;
  while (s.size() < largo) {
    const unsigned r = g() % 20;
    if (r < 14) {
      s += piezas[r];
    } else if (r < 17) {
      const char* const* letras = utf8 ? letrasUtf8 : letras1252;
      s += letras[g() % 4];
    } else {
      s += std::string(g() % 40, 'x');
    }
  }
  return s;
}

TEST_F(Recuento, LoMismoQueLeyendoLineaALinea) {
  std::mt19937 g(20240601);
  for (int i = 0; i < 300; ++i) {
    const bool utf8 = i % 2 == 0;
    std::string bytes = Azar(g, g() % 600, utf8);
    if (i % 6 == 0) bytes = "\xEF\xBB\xBF" + bytes;
    Contar(bytes);
  }
}

// A big file is read in pieces of 128 KiB: whatever straddles the seam of
// two pieces must count as it does anywhere else.
TEST_F(Recuento, ALoLargoDeLasCosturasDeUnFicheroGrande) {
  constexpr size_t kPieza = size_t(1) << 17;
  const char* const costuras[] = {"\r\nq>",         "\rQ>",         "\n\xEF\xBB\xBFq>",
                                  "\xC3\xA9\r\nq>", "\xE2\x82\xAC", "\xF0\x9D\x84\x9E\nq>",
                                  "\xE9\r\nq>"};
  std::mt19937 g(7);
  for (const char* costura : costuras) {
    for (size_t antes = 0; antes <= 7; ++antes) {
      const bool utf8 = std::string(costura).find('\xE9') == std::string::npos;
      std::string bytes = Azar(g, kPieza - 64, utf8);
      bytes.resize(kPieza - antes, 'x');
      bytes += costura;
      bytes += Azar(g, kPieza + 100, utf8);
      Contar(bytes);
    }
  }
  // And a mark at the top of a big UTF-8 file whose first invalid byte
  // comes long after the first piece.
  Contar("\xEF\xBB\xBF" + Azar(g, 3 * kPieza, true) + "\xFF\r\n\xEF\xBB\xBFq>");
  Contar("q>\xC3\xA9" + Azar(g, 3 * kPieza, true) + "\xFF\r\n\xEF\xBB\xBFq>");
}

TEST_F(Recuento, OtrosComienzosYFicherosQueNoEstan) {
  const std::string ruta = Escribir("a>1\r\nA>2\r\nab\r\n\xE9t\r\n\xC3\xA9");
  EXPECT_EQ(f_.ContarLineasQueEmpiezanPor(ruta, "a>"), 2);
  EXPECT_EQ(f_.ContarLineasQueEmpiezanPor(ruta, "A"), 3);
  // Not ASCII: the file is read as text, line by line (Windows-1252 here).
  EXPECT_EQ(f_.ContarLineasQueEmpiezanPor(ruta, "é"), 1);
  EXPECT_FALSE(f_.Abierto(1));
  try {
    f_.ContarLineasQueEmpiezanPor(Ruta(carpeta_.Ruta(), "no.tgf"), "q>");
    FAIL() << "contó un fichero que no está";
  } catch (const ErrorFichero& e) {
    EXPECT_EQ(e.tipo, ErrorFichero::Tipo::NoExiste);
  }
}

// --- The positions a deck has met ---

TEST(RegistroPosiciones, GuardaLoMismoQueUnMapaAunqueCrezcaYSeVacie) {
  std::mt19937_64 g(99);
  RegistroPosiciones r;
  std::unordered_map<int64_t, bool> esperado;
  for (int paso = 0; paso < 200000; ++paso) {
    // Positions close together, as in a file, and a few far apart.
    const int64_t p = paso % 7 == 0 ? int64_t(g() >> 1) : int64_t(g() % 5000) + 1;
    switch (g() % 100) {
      case 0:
        if (g() % 20 == 0) {
          r.clear();
          esperado.clear();
        }
        break;
      case 1:
        r.reserve(g() % 3000);
        break;
      default:
        if (g() % 2) {
          const bool v = g() % 2;
          if (!esperado.count(p)) {
            r.Anotar(p, v);
            esperado[p] = v;
          }
        } else {
          const bool* v = r.Buscar(p);
          const auto it = esperado.find(p);
          ASSERT_EQ(v != nullptr, it != esperado.end()) << p;
          if (v) {
            ASSERT_EQ(*v, it->second) << p;
          }
        }
    }
    ASSERT_EQ(r.size(), esperado.size());
  }
}

// Past 16 Ki slots the table is in pieces, and each step moves the old
// entries a few at a time: every position is found, with its mark, while
// they move, in a copy taken meanwhile, and after a reshuffle.
TEST(RegistroPosiciones, CreceAPasosSinPerderNiUnaPosicion) {
  RegistroPosiciones r;
  r.reserve(1000);
  std::vector<int64_t> puestas;
  for (int64_t i = 0; i < 300000; ++i) {
    const int64_t p = i * 137 + 5;
    r.Anotar(p, i % 3 != 0);
    puestas.push_back(p);
    if (i % 1009 == 0 || i == 65537) {
      // A few old and new ones, and one never put.
      for (int64_t k : {int64_t(0), i / 2, i}) {
        const bool* v = r.Buscar(puestas[size_t(k)]);
        ASSERT_NE(v, nullptr) << i << " " << k;
        ASSERT_EQ(*v, k % 3 != 0) << i << " " << k;
      }
      ASSERT_EQ(r.Buscar(p + 1), nullptr);
    }
    if (i == 200000) {
      const RegistroPosiciones copia = r;
      for (int64_t k = 0; k <= i; k += 7) ASSERT_EQ(*copia.Buscar(puestas[size_t(k)]), k % 3 != 0);
    }
  }
  EXPECT_EQ(r.size(), puestas.size());
  for (size_t k = 0; k < puestas.size(); ++k) ASSERT_EQ(*r.Buscar(puestas[k]), k % 3 != 0) << k;
  // A mark written after the steps is read back.
  r[puestas[1]] = false;
  EXPECT_FALSE(*r.Buscar(puestas[1]));
  r.clear();
  EXPECT_TRUE(r.empty());
  for (int64_t p : puestas) ASSERT_EQ(r.Buscar(p), nullptr);
}

// Room made for a whole file is only a list of pieces: the bits of the
// blocks passed over take a page where they fall, a position past the room
// lengthens the list without losing one, a copy keeps them and a
// reshuffle gives their pages back.
TEST(RegistroPosiciones, LasPasadasOcupanSoloDondeCaen) {
  const int64_t largo = int64_t(400) << 20;
  RegistroPosiciones r;
  r.reserve(1000000, largo);
  EXPECT_EQ(r.Memoria(), 0u);
  // Far apart, near the ends of the room and past it; two in one page.
  const std::vector<int64_t> pasadas = {
      0, 63, 64, 1 << 20, largo - 1, largo, largo + 12345, (int64_t(1) << 30) - 1};
  for (int64_t p : pasadas) r.Anotar(p, false);
  r.Anotar(largo / 2, true);
  EXPECT_EQ(r.size(), pasadas.size() + 1);
  EXPECT_LE(r.Memoria(), 16u * 4096u);
  const RegistroPosiciones copia = r;
  for (const RegistroPosiciones* q : {static_cast<const RegistroPosiciones*>(&r), &copia}) {
    for (int64_t p : pasadas) {
      const bool* v = q->Buscar(p);
      ASSERT_NE(v, nullptr) << p;
      EXPECT_FALSE(*v) << p;
    }
    for (int64_t p : {int64_t(1), int64_t(65), largo - 2, largo + 1})
      EXPECT_EQ(q->Buscar(p), nullptr) << p;
    ASSERT_NE(q->Buscar(largo / 2), nullptr);
    EXPECT_TRUE(*q->Buscar(largo / 2));
  }
  r.clear();
  for (int64_t p : pasadas) EXPECT_EQ(r.Buscar(p), nullptr) << p;
  // Only the page of the table that held the shown one stays.
  EXPECT_LE(r.Memoria(), 4096u);
  // The room is still there for the next round.
  r.Anotar(largo - 1, false);
  EXPECT_FALSE(*r.Buscar(largo - 1));
  EXPECT_EQ(copia.size(), pasadas.size() + 1);
}

TEST(RegistroPosiciones, VaciarloOlvidaCadaPosicion) {
  RegistroPosiciones r;
  r.reserve(100);
  for (int ronda = 0; ronda < 1000; ++ronda) {
    ASSERT_TRUE(r.empty());
    ASSERT_EQ(r.Buscar(ronda), nullptr);
    ASSERT_EQ(r.Buscar(ronda + 1), nullptr);
    r[ronda + 1] = true;
    r[ronda + 2];
    ASSERT_TRUE(*r.Buscar(ronda + 1));
    ASSERT_FALSE(*r.Buscar(ronda + 2));
    EXPECT_EQ(r.size(), 2u);
    r.clear();
  }
}

// --- Back to the top without reading again ---

TEST(SigueIgual, UnPaqueteEscritoHaceTiempoSigueIgual) {
  const std::string ruta = std::string(RULETRA_DATOS) + "/preguntas/cine.tgf";
  Ficheros f;
  f.AbrirLectura(3, ruta);
  EXPECT_TRUE(f.SigueIgual(3, ruta));
  // Another name for it is not taken for the same file.
  EXPECT_FALSE(f.SigueIgual(3, std::string(RULETRA_DATOS) + "/preguntas/../preguntas/cine.tgf"));
  EXPECT_FALSE(f.SigueIgual(3, std::string(RULETRA_DATOS) + "/preguntas/cotilleos.tgf"));
}

TEST(SigueIgual, UnFicheroRecienEscritoNoSePuedeSaber) {
  CarpetaTemporal c;
  c.Escribir("a.tgf", "q>uno\r\n");
  const std::string ruta = Ruta(c.Ruta(), "a.tgf");
  Ficheros f;
  f.AbrirLectura(1, ruta);
  // It could change again within the clock's step and keep its times.
  EXPECT_FALSE(f.SigueIgual(1, ruta));
  f.AbrirEscritura(2, Ruta(c.Ruta(), "b.tgf"));
  EXPECT_FALSE(f.SigueIgual(2, Ruta(c.Ruta(), "b.tgf")));
  f.Descartar(2);
}

TEST(SigueIgual, UnCambioEnElDiscoSeNota) {
  CarpetaTemporal c;
  const std::string ruta = Ruta(c.Ruta(), "a.tgf");
  const std::string otro = Ruta(c.Ruta(), "b.tgf");
  c.Escribir("a.tgf", "q>uno\r\n");
  c.Escribir("b.tgf", "q>dos\r\n");
  // Long enough for both to be told apart from a later change.
  std::this_thread::sleep_for(std::chrono::milliseconds(3100));
  Ficheros f;
  f.AbrirLectura(1, ruta);
  ASSERT_TRUE(f.SigueIgual(1, ruta));

  // The same size, written over in place.
  { std::ofstream(ruta, std::ios::binary | std::ios::in | std::ios::out) << "q>UNO\r\n"; }
  EXPECT_FALSE(f.SigueIgual(1, ruta));
  f.Cerrar(1);

  f.AbrirLectura(1, otro);
  ASSERT_TRUE(f.SigueIgual(1, otro));
  // Another file put in its place, then none at all.
  std::filesystem::rename(ruta, otro);
  EXPECT_FALSE(f.SigueIgual(1, otro));
  std::filesystem::remove(otro);
  EXPECT_FALSE(f.SigueIgual(1, otro));
}

// A deck played through many passes and a reshuffle asks the very same
// questions whether each pass reads its file again (a file written just
// now) or goes back to the top of what it read (a file written long ago).
TEST(SigueIgual, ElMazoPreguntaLoMismoSinLeerOtraVez) {
  const std::string datos = RULETRA_DATOS;
  // Three times the pack's questions go through its reshuffle more than once.
  const auto veces = 3 * ComprobarFichero(datos + "/preguntas/cine.tgf").preguntas;
  ASSERT_GT(veces, 0);
  auto jugar = [veces](Juego& j, const std::string& carpeta) {
    Form1 form(
        Plataforma{j.ventanas, j.mediaPlayer1, j.mp2, j.reloj, j.generador, j.ficheros, carpeta});
    form.Estado.FicheroTema[1] = "cine";
    form.Estado.NumFicheroTema[1] = 1;
    Dialog1& d = form.DialogPregunta();
    std::vector<std::string> preguntas;
    j.ventanas.guionSiempre = [&](Ventana&) {
      preguntas.push_back(d.Pregunta);
      d.Text2_KeyDown(vbKeyReturn, 0);
    };
    for (int i = 0; i < veces; ++i) {
      d.NTema(1);
      EXPECT_TRUE(j.ventanas.MostrarModal(d));
      EXPECT_TRUE(d.PreguntaHecha());
    }
    return preguntas;
  };
  Ficheros f;
  f.AbrirLectura(1, datos + "/preguntas/cine.tgf");
  ASSERT_TRUE(f.SigueIgual(1, datos + "/preguntas/cine.tgf")) << "el paquete del juego es de ahora";

  Juego releyendo;
  std::ifstream original(datos + "/preguntas/cine.tgf", std::ios::binary);
  releyendo.carpeta.Escribir("preguntas/cine.tgf",
                             std::string(std::istreambuf_iterator<char>(original), {}));
  Juego sinReleer;
  const auto a = jugar(releyendo, releyendo.carpeta.Ruta());
  const auto b = jugar(sinReleer, datos);
  ASSERT_EQ(a.size(), size_t(veces));
  EXPECT_EQ(a, b);
  EXPECT_EQ(releyendo.ventanas.Textos(), sinReleer.ventanas.Textos());
  const auto textos = sinReleer.ventanas.Textos();
  EXPECT_GE(std::count(textos.begin(), textos.end(), "Dando la vuelta al mazo de preguntas"), 2);
}

}  // namespace
}  // namespace ruletra
