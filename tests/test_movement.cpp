// SPDX-License-Identifier: GPL-3.0-or-later
// The roll: the die, the destination search, the move dialog and the move.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <set>

#include "board/casilla.h"
#include "doble/doble.h"
#include "movement/dialog.h"

namespace ruletra {
namespace {

using prueba::Juego;
using prueba::Lineas;

const std::string kAbandonar = "¿Realmente desea abandonar el juego?";

// The six question files of a game, all there.
void PonerFicheros(Juego& juego) {
  for (int i = 1; i <= 6; ++i) {
    const std::string nombre = "tema" + std::to_string(i);
    juego.form->Estado.FicheroTema[size_t(i)] = nombre;
    juego.carpeta.Escribir("preguntas/" + nombre + ".tgf", "q>x\r\n");
  }
}

// What the move dialog showed when it opened.
struct Visto {
  int aperturas = 0;
  std::string caption;
  std::string text1;
  std::string lista;
  int ramas = -1;
  int pitidos = -1;
  bool sobreForm1 = false;
  int foco = -2;
  std::array<Dialog::Boton, 7> botones;
  std::array<int16_t, 7> valores{};
  int16_t opcion = 0;

  // The captions of the shown buttons, in tab order.
  std::vector<std::string> Opciones() const {
    std::vector<std::string> r;
    for (const auto& b : botones) {
      if (b.Visible) r.push_back(b.Caption);
    }
    return r;
  }
};

// A game started with its question files in place, the boxes of the start
// forgotten.
struct Partida {
  Partida() {
    juego.Arrancar();
    PonerFicheros(juego);
    juego.ventanas.cajas.clear();
    juego.ventanas.pitidos = 0;
  }
  Form1& f() { return *juego.form; }
  Dialog& d() { return f().DialogMover(); }

  // The next die shows `dado`.
  void Dado(int dado) { juego.generador.siguientes.push_back((dado - 0.5) / 6.0); }

  // A script for the next opening of the move dialog: it records what the
  // dialog shows, then does `accion`.
  void AlAbrir(std::function<void(Dialog&)> accion) {
    juego.ventanas.guiones.push_back([this, accion](Ventana& v) {
      auto& dialog = static_cast<Dialog&>(v);
      ++visto.aperturas;
      visto.caption = dialog.Caption;
      visto.text1 = dialog.Text1;
      visto.lista = f().Estado.ListaDestinos;
      visto.ramas = f().RamasPendientes;
      visto.pitidos = juego.ventanas.pitidos;
      visto.sobreForm1 = dialog.SobreForm1;
      visto.foco = dialog.Foco;
      visto.botones = dialog.Command1;
      visto.valores = dialog.ValorOpcion;
      visto.opcion = f().Estado.OpcionElegida;
      accion(dialog);
    });
  }

  // The dice sound ends: the roll of the current player from his square.
  void Tirar(int casilla, int dado) {
    f().PosicionFicha[size_t(f().JugadorActual)] = int16_t(casilla);
    Dado(dado);
    juego.mediaPlayer1.Terminar();
  }

  // Rolls, notes what the dialog offers and quits from it, so that nothing
  // after the move runs.
  Visto Ofrecido(int casilla, int dado) {
    juego.ventanas.respuestas.push_back(Respuesta::Si);
    AlAbrir([](Dialog& dialog) { dialog.SolicitarCierre(); });
    Tirar(casilla, dado);
    return visto;
  }

  // The next write of the message area ends the program there, so that
  // whatever the square calls for (a question, the final test) stops at
  // once. Returns what the writes said.
  std::vector<std::string>& TerminarTrasEscribir() {
    f().AlCambiar = [this] {
      if (f().Text1Escrituras == escrituras_) return;
      escrituras_ = f().Text1Escrituras;
      escritos.push_back(f().Text1);
      juego.ventanas.Terminar();
    };
    escrituras_ = f().Text1Escrituras;
    return escritos;
  }

  Juego juego;
  Visto visto;
  std::vector<std::string> escritos;

 private:
  unsigned escrituras_ = 0;
};

std::string Prompt(int dado, const std::vector<std::string>& lineas) {
  std::string s =
      "Lanzas el dado y sacas un " + std::to_string(dado) + ".\r\nPuedes ir a casillas de:\r\n";
  for (const auto& l : lineas) s += l + "\r\n";
  return s;
}

// --- The die ---

TEST(Dado, CadaSextoDelIntervaloEsUnValor) {
  Partida p;
  const std::pair<double, int> casos[] = {{0.0, 1}, {0.1666, 1}, {1.0 / 6.0, 2},
                                          {0.5, 4}, {0.8333, 5}, {0.9999999, 6}};
  for (const auto& [r, valor] : casos) {
    p.juego.generador.siguientes.push_back(r);
    EXPECT_EQ(p.f().TirarDado(), valor) << r;
  }
  std::set<int> vistos;
  for (int i = 0; i < 600; ++i) {
    const int v = p.f().TirarDado();
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 6);
    vistos.insert(v);
  }
  EXPECT_EQ(vistos.size(), 6u);
}

// --- The destinations of a roll ---

struct CasoDestinos {
  const char* nombre;
  int casilla;
  int dado;
  std::vector<std::string> lineas;
  std::string lista;
};

class Destinos : public ::testing::TestWithParam<CasoDestinos> {};

TEST_P(Destinos, TextosYOrden) {
  const auto& c = GetParam();
  Partida p;
  const Visto v = p.Ofrecido(c.casilla, c.dado);
  EXPECT_EQ(p.f().TextoDestinos, Prompt(c.dado, c.lineas));
  EXPECT_EQ(p.f().Estado.ListaDestinos, c.lista);
  EXPECT_EQ(v.lista, c.lista);
  EXPECT_EQ(v.Opciones(), c.lineas);
  EXPECT_EQ(v.caption, std::to_string(c.dado));
  EXPECT_EQ(p.f().ValorDado, c.dado);
  EXPECT_EQ(p.f().PosicionCursor, c.casilla);  // the cursor jumped to the token
  EXPECT_EQ(v.aperturas, 1);
  EXPECT_EQ(v.ramas, 0);
  // One beep once the search is complete, except out of the centre by one.
  EXPECT_EQ(v.pitidos, c.casilla == 0 && c.dado == 1 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Tablero, Destinos,
    ::testing::Values(
        CasoDestinos{"CentroConUno",
                     0,
                     1,
                     {" Cine ", " Deportes y espectáculos ", " Historia ", " Literatura ",
                      " Ciencias sociales ", " Cotilleos "},
                     "1_2_3_4_5_6_"},
        CasoDestinos{"PrimeraDelRadioConUno",
                     1,
                     1,
                     {" Deportes y espectáculos  (abajo )", " Casilla central  (arriba )"},
                     "7_0_"},
        CasoDestinos{"PrimeraDelRadioConSeis",
                     1,
                     6,
                     {" Cotilleos  (abajo  - pasando por el centro)",
                      " Cine  (abajo  - pasando por el centro)",
                      " Deportes y espectáculos  (abajo  - pasando por el centro)",
                      " Historia  (abajo  - pasando por el centro)",
                      " Literatura  (abajo  - pasando por el centro)", " Literatura  (derecha )",
                      " Cine  (izquierda )"},
                     "15_20_25_30_35_78_37_"},
        CasoDestinos{"CentroConSeis",
                     0,
                     6,
                     {"Quesito  Cotilleos  (abajo )", "Quesito  Cine  (abajo )",
                      "Quesito  Deportes y espectáculos  (abajo )", "Quesito  Historia  (abajo )",
                      "Quesito  Literatura  (abajo )", "Quesito  Ciencias sociales  (abajo )"},
                     "11_16_21_26_31_36_"},
        CasoDestinos{"AnilloAntesDeUnQuesito",
                     43,
                     3,
                     {" Historia  (derecha )", " casilla de dados  (izquierda )",
                      " Ciencias sociales  (arriba )"},
                     "40_45_14_"},
        CasoDestinos{"QuesitoConSeis",
                     11,
                     6,
                     {" Casilla central  (arriba )", " casilla de dados  (derecha )",
                      " casilla de dados  (izquierda )"},
                     "0_73_42_"},
        CasoDestinos{"AnilloConUno",
                     40,
                     1,
                     {" Deportes y espectáculos  (derecha )", " Literatura  (izquierda )"},
                     "39_41_"},
        // Around the ring past two wedges: straight on, then in along
        // each wedge's spoke.
        CasoDestinos{"AnilloPasandoDosQuesitos",
                     40,
                     6,
                     {" casilla de dados  (derecha )", " Literatura  (arriba )",
                      " casilla de dados  (izquierda )", " Ciencias sociales  (arriba )"},
                     "77_9_45_14_"},
        CasoDestinos{"QuesitoConUno",
                     16,
                     1,
                     {" Ciencias sociales  (derecha )", " Deportes y espectáculos  (izquierda )",
                      " Cotilleos  (arriba )"},
                     "43_44_15_"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(DestinosConEtiqueta, LaEtiquetaSeDiceTalCualSeGuardo) {
  Partida p;
  p.f().Estado.EtiquetaTema[1] = "Cine ";
  const Visto v = p.Ofrecido(0, 6);
  ASSERT_EQ(v.Opciones().size(), 6u);
  EXPECT_EQ(v.Opciones()[1], "Quesito Cine  (abajo )");
  EXPECT_EQ(v.Opciones()[0], "Quesito  Cotilleos  (abajo )");
}

TEST(DestinosDelJugadorActual, SoloSuFichaEnElCentroDevuelveElPaso) {
  // Player 1 waits on the centre; player 2 rolls from a spoke's first
  // square and passes through it.
  Partida p;
  p.f().Estado.NumJugadores = 2;
  p.f().Estado.DimensionarTablas(2);
  p.f().JugadorActual = 2;
  p.f().PosicionFicha[1] = 0;
  p.Ofrecido(1, 6);
  EXPECT_EQ(p.f().Estado.ListaDestinos, "15_20_25_30_35_78_37_");
  EXPECT_NE(p.f().TextoDestinos.find(" Cotilleos  (abajo  - pasando por el centro)"),
            std::string::npos);
}

// --- The whole board against a walk of its own ---

// A step of a path: the square reached and the direction taken (1 toward
// the centre, 2 and 4 around the ring, 3 away from the centre).
struct Paso {
  int casilla;
  int direccion;
};

// Every square next to v with the direction that leads there, in the order
// toward the centre, one way around, away, the other way around; the
// centre's neighbours are the six first squares of the spokes, in order.
std::vector<Paso> Vecinos(const TablaCasillas& t, int v) {
  std::vector<Paso> r;
  if (v == 0) {
    for (int i = 1; i <= 6; ++i) r.push_back({i, 3});
    return r;
  }
  const Casilla& c = t[size_t(v)];
  if (c.Arriba > 0) r.push_back({c.Arriba, 1});
  if (c.Arriba == 0 && c.Abajo > 0) r.push_back({0, 1});
  if (c.Derecha > 0) r.push_back({c.Derecha, 2});
  if (c.Abajo > 0) r.push_back({c.Abajo, 3});
  if (c.Izquierda > 0) r.push_back({c.Izquierda, 4});
  return r;
}

// One offered destination: where it is and what its line says.
struct Oferta {
  int casilla;
  std::string linea;
};

// A destination line as the rules word it: "Quesito " on a wedge, the
// built-in name of the square's category, and how the path's last step
// went. Out of the centre by one the name alone.
const char* const kNombreDeTema[] = {" Casilla central ",
                                     " Cine ",
                                     " Deportes y espectáculos ",
                                     " Historia ",
                                     " Literatura ",
                                     " Ciencias sociales ",
                                     " Cotilleos ",
                                     "",
                                     " casilla de dados "};
const char* const kRuta[] = {"", " (arriba )", " (derecha )", " (abajo )", " (izquierda )"};
const char* const kRutaPorElCentro[] = {
    "", " (arriba  - pasando por el centro)", " (derecha  - pasando por el centro)",
    " (abajo  - pasando por el centro)", " (izquierda  - pasando por el centro)"};
const std::set<int> kQuesitos = {11, 16, 21, 26, 31, 36};

// Every path of exactly `dado` steps from `inicio` that never steps straight
// back, in the order a player would be offered them: straight on before a
// turn, otherwise the neighbour order above; a single step tries the ring
// and the outward step before the step inward.
std::vector<Oferta> Caminar(const Form1& f, int inicio, int dado) {
  const auto& t = f.Tablero;
  std::vector<Oferta> r;
  std::vector<int> camino = {inicio};
  std::function<void(int, int)> seguir = [&](int direccion, int quedan) {
    const int aqui = camino.back();
    if (quedan == 0) {
      bool porElCentro = false;
      for (size_t k = 1; k + 1 < camino.size(); ++k) porElCentro = porElCentro || camino[k] == 0;
      const std::string nombre = kNombreDeTema[t[size_t(aqui)].Tema];
      if (inicio == 0 && dado == 1) {
        r.push_back({aqui, nombre});
        return;
      }
      r.push_back({aqui, (kQuesitos.count(aqui) ? "Quesito " : "") + nombre +
                             (porElCentro ? kRutaPorElCentro : kRuta)[direccion]});
      return;
    }
    std::vector<Paso> siguientes;
    for (const Paso& p : Vecinos(t, aqui)) {
      if (camino.size() >= 2 && p.casilla == camino[camino.size() - 2]) continue;
      siguientes.push_back(p);
    }
    if (direccion == 0 && dado == 1) {
      std::stable_sort(siguientes.begin(), siguientes.end(), [](const Paso& a, const Paso& b) {
        return (a.direccion == 1) < (b.direccion == 1);
      });
    } else if (direccion != 0) {
      std::stable_sort(siguientes.begin(), siguientes.end(), [&](const Paso& a, const Paso& b) {
        return (a.direccion == direccion) > (b.direccion == direccion);
      });
    }
    for (const Paso& p : siguientes) {
      camino.push_back(p.casilla);
      seguir(p.direccion, quedan - 1);
      camino.pop_back();
    }
  };
  seguir(0, dado);
  return r;
}

TEST(TodoElTablero, SeOfrecenLosCaminosSinVueltaAtras) {
  for (int casilla = 0; casilla < kNumCasillas; ++casilla) {
    for (int dado = 1; dado <= 6; ++dado) {
      SCOPED_TRACE("casilla " + std::to_string(casilla) + ", dado " + std::to_string(dado));
      Partida p;
      const auto esperado = Caminar(p.f(), casilla, dado);
      const Visto v = p.Ofrecido(casilla, dado);

      std::vector<std::string> lineas;
      std::string lista;
      std::set<int> distintas;
      for (const auto& o : esperado) {
        lineas.push_back(o.linea);
        lista += std::to_string(o.casilla) + "_";
        distintas.insert(o.casilla);
      }
      ASSERT_FALSE(esperado.empty());
      ASSERT_LE(esperado.size(), 7u);
      EXPECT_EQ(distintas.size(), esperado.size()) << "a square reached by two paths";

      EXPECT_EQ(p.f().Estado.ListaDestinos, lista);
      EXPECT_EQ(p.f().TextoDestinos, Prompt(dado, lineas));
      EXPECT_EQ(v.Opciones(), lineas);
      // The dialog opened once, when the last branch had closed.
      EXPECT_EQ(v.aperturas, 1);
      EXPECT_EQ(p.juego.ventanas.modales, 1);
      EXPECT_EQ(v.ramas, 0);
      EXPECT_EQ(p.f().RamasPendientes, 0);
      EXPECT_EQ(p.juego.ventanas.pitidos, casilla == 0 && dado == 1 ? 0 : 1);
      // The player quit: the token did not move.
      EXPECT_EQ(p.f().PosicionFicha[1], casilla);
    }
  }
}

// --- The dialog ---

class Dialogo : public ::testing::Test {
 protected:
  // Shows the dialog as a caller would, with these values and their lines.
  // False when the program is ending.
  bool Abrir(const std::vector<int>& valores, std::function<void(Dialog&)> guion,
             int16_t valorEnDado = 3) {
    std::string lista;
    std::string mensaje = "Elige destino:\r\n";
    for (int v : valores) {
      lista += std::to_string(v) + "_";
      mensaje += "opción " + std::to_string(v) + "\r\n";
    }
    p.f().Estado.ListaDestinos = lista;
    p.d().Mensaje = mensaje;
    p.d().ValorEnDado = valorEnDado;
    p.juego.ventanas.guiones.push_back([guion](Ventana& v) { guion(static_cast<Dialog&>(v)); });
    return p.juego.ventanas.MostrarModal(p.d());
  }
  Partida p;
};

TEST_F(Dialogo, CadaNumeroDeOpcionesTieneSuSitio) {
  // Which button shows option k (from 0), for each number of options.
  const std::map<int, std::vector<int>> botonDeOpcion = {{1, {0}},
                                                         {2, {1, 2}},
                                                         {3, {0, 1, 2}},
                                                         {4, {0, 1, 2, 3}},
                                                         {5, {0, 1, 2, 3, 4}},
                                                         {6, {0, 1, 2, 3, 4, 5}},
                                                         {7, {0, 1, 2, 3, 4, 5, 6}}};
  // Plain names, not a structured binding: clang 14 cannot capture one.
  for (const auto& opciones : botonDeOpcion) {
    const int n = opciones.first;
    const std::vector<int>& botones = opciones.second;
    SCOPED_TRACE(n);
    std::vector<int> valores;
    for (int k = 0; k < n; ++k) valores.push_back(40 + k);
    for (int k = 0; k < n; ++k) {
      const int boton = botones[size_t(k)];
      Abrir(valores, [&](Dialog& d) {
        EXPECT_EQ(d.NumOpciones, n);
        EXPECT_EQ(d.Foco, botones[0]);  // the first option
        for (int i = 0; i < 7; ++i) {
          const auto donde = std::find(botones.begin(), botones.end(), i);
          const bool mostrado = donde != botones.end();
          EXPECT_EQ(d.Command1[size_t(i)].Visible, mostrado) << i;
          EXPECT_EQ(d.Command1[size_t(i)].Enabled, mostrado) << i;
          if (mostrado) {
            const int opcion = int(donde - botones.begin());
            EXPECT_EQ(d.Command1[size_t(i)].Caption, "opción " + std::to_string(40 + opcion));
          }
        }
        d.Command1_Click(boton);
      });
      // The button gives the value of the option whose text it shows.
      EXPECT_EQ(p.f().Estado.OpcionElegida, 40 + k);
      EXPECT_FALSE(p.d().Visible);
    }
  }
  EXPECT_TRUE(p.juego.ventanas.cajas.empty());
}

TEST_F(Dialogo, UnBotonOcultoNoResponde) {
  Abrir({5, 9}, [](Dialog& d) {
    d.Command1_Click(0);
    d.Command1_Click(3);
    d.Command1_Click(7);
    d.Command1_Click(-1);
    EXPECT_TRUE(d.Visible);
    EXPECT_EQ(d.Command1[0].Caption, "");
    d.Command1_Click(2);
  });
  EXPECT_EQ(p.f().Estado.OpcionElegida, 9);
}

TEST_F(Dialogo, ElTituloSegunElValorDelDado) {
  const std::pair<int16_t, std::string> casos[] = {{4, "4"},
                                                   {1, "1"},
                                                   {6, "6"},
                                                   {-1, "Casilla central"},
                                                   {-2, "PRUEBA FINAL"},
                                                   {0, "Mover ficha"},
                                                   {-3, "Mover ficha"},
                                                   {12, "12"}};
  for (const auto& [valor, titulo] : casos) {
    std::string visto;
    Abrir(
        {1, 2, 3},
        [&](Dialog& d) {
          visto = d.Caption;
          d.Command1_Click(0);
        },
        valor);
    EXPECT_EQ(visto, titulo) << valor;
  }
}

TEST_F(Dialogo, ElTextoAnadeLaPeticionTrasUnaLineaVacia) {
  std::string texto;
  Abrir({7, 0}, [&](Dialog& d) {
    texto = d.Text1;
    d.Command1_Click(1);
  });
  EXPECT_EQ(texto, "Elige destino:\r\nopción 7\r\nopción 0\r\n\r\nElige una opción.");
}

TEST_F(Dialogo, UnDestinoEnElCentroDevuelveCeroSinPreguntar) {
  Abrir({7, 0}, [](Dialog& d) { d.Command1_Click(2); });
  EXPECT_EQ(p.f().Estado.OpcionElegida, 0);
  EXPECT_FALSE(p.d().Visible);
  EXPECT_TRUE(p.juego.ventanas.cajas.empty());
}

TEST_F(Dialogo, CerrarSinElegirYContestarNoLoDejaComoEstaba) {
  p.juego.ventanas.respuestas = {Respuesta::No};
  Abrir({15, 20, 25}, [&](Dialog& d) {
    const auto botones = d.Command1;
    d.SolicitarCierre();
    EXPECT_TRUE(d.Visible);
    EXPECT_EQ(p.f().Estado.OpcionElegida, -1);
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(d.Command1[size_t(i)].Caption, botones[size_t(i)].Caption);
      EXPECT_EQ(d.Command1[size_t(i)].Visible, botones[size_t(i)].Visible);
    }
    EXPECT_EQ(d.Foco, 0);
    d.Command1_Click(1);
  });
  ASSERT_EQ(p.juego.ventanas.cajas.size(), 1u);
  const auto& caja = p.juego.ventanas.cajas[0];
  EXPECT_EQ(caja.texto, kAbandonar);
  EXPECT_EQ(caja.titulo, "Ruletra");
  EXPECT_EQ(caja.botones, Botones::SiNo);
  EXPECT_EQ(caja.icono, Icono::Ninguno);
  EXPECT_EQ(p.f().Estado.OpcionElegida, 20);
  EXPECT_FALSE(p.juego.ventanas.terminado);
}

TEST_F(Dialogo, CerrarSinElegirYContestarSiTermina) {
  p.juego.ventanas.respuestas = {Respuesta::Si};
  Abrir({15, 20, 25}, [](Dialog& d) { d.SolicitarCierre(); });
  EXPECT_TRUE(p.juego.ventanas.terminado);
  EXPECT_EQ(p.f().Estado.OpcionElegida, -1);
  EXPECT_EQ(p.juego.ventanas.cajas.size(), 1u);
}

TEST_F(Dialogo, SinMensajePreguntaSiAbandonarYPita) {
  p.juego.ventanas.respuestas = {Respuesta::No, Respuesta::Si};
  p.f().Estado.ListaDestinos = "3_4_";
  p.d().Mensaje.clear();
  p.juego.ventanas.guiones.push_back([&](Ventana& v) {
    auto& d = static_cast<Dialog&>(v);
    EXPECT_EQ(p.juego.ventanas.Textos(), std::vector<std::string>{kAbandonar});
    EXPECT_EQ(p.juego.ventanas.pitidos, 1);
    EXPECT_EQ(p.f().Estado.OpcionElegida, -1);
    // Nothing to press: no button holds a value from another opening.
    for (const auto& b : d.Command1) EXPECT_FALSE(b.Visible);
    d.SolicitarCierre();
  });
  EXPECT_FALSE(p.juego.ventanas.MostrarModal(p.d()));
  EXPECT_TRUE(p.juego.ventanas.terminado);
  EXPECT_EQ(p.juego.ventanas.Textos(), (std::vector<std::string>{kAbandonar, kAbandonar}));
}

TEST_F(Dialogo, SinMensajeYContestarSiTerminaSinPitar) {
  p.juego.ventanas.respuestas = {Respuesta::Si};
  p.d().Mensaje.clear();
  EXPECT_FALSE(p.juego.ventanas.MostrarModal(p.d()));
  EXPECT_TRUE(p.juego.ventanas.terminado);
  EXPECT_EQ(p.juego.ventanas.pitidos, 0);
}

TEST_F(Dialogo, UnMensajeSinDosPuntosAvisaYPreguntaSiAbandonar) {
  p.juego.ventanas.respuestas = {Respuesta::Aceptar, Respuesta::No, Respuesta::Si};
  p.f().Estado.ListaDestinos = "3_4_";
  p.d().Mensaje = "Elige destino\r\nuno\r\ndos\r\n";
  p.juego.ventanas.guiones.push_back([&](Ventana& v) {
    auto& d = static_cast<Dialog&>(v);
    for (const auto& b : d.Command1) EXPECT_FALSE(b.Visible);
    d.SolicitarCierre();
  });
  EXPECT_FALSE(p.juego.ventanas.MostrarModal(p.d()));
  const auto& cajas = p.juego.ventanas.cajas;
  ASSERT_EQ(cajas.size(), 3u);
  EXPECT_EQ(cajas[0].texto, "Error: no se envió el texto del mensaje");
  EXPECT_EQ(cajas[0].titulo, "Ruletra");
  EXPECT_EQ(cajas[0].botones, Botones::Aceptar);
  EXPECT_EQ(cajas[0].icono, Icono::Ninguno);
  EXPECT_EQ(cajas[1].texto, kAbandonar);
  EXPECT_EQ(p.juego.ventanas.pitidos, 0);
  EXPECT_TRUE(p.juego.ventanas.terminado);
}

TEST_F(Dialogo, UnMensajeSinDosPuntosYElProgramaTermina) {
  // The program ends in the warning box or in the quit question: the
  // dialog never runs and no beep comes.
  struct Caso {
    std::deque<Respuesta> respuestas;
    size_t cajas;
  };
  const Caso casos[] = {
      {{Respuesta::Terminando}, 1},
      {{Respuesta::Aceptar, Respuesta::Si}, 2},
      {{Respuesta::Aceptar, Respuesta::Terminando}, 2},
  };
  for (const auto& c : casos) {
    Partida q;
    q.juego.ventanas.respuestas = c.respuestas;
    q.f().Estado.ListaDestinos = "3_4_";
    q.d().Mensaje = "Elige destino\r\nuno\r\ndos\r\n";
    EXPECT_FALSE(q.juego.ventanas.MostrarModal(q.d()));
    EXPECT_TRUE(q.juego.ventanas.terminado);
    EXPECT_EQ(q.juego.ventanas.cajas.size(), c.cajas);
    EXPECT_EQ(q.juego.ventanas.modales, 0);
    EXPECT_EQ(q.juego.ventanas.pitidos, 0);
    EXPECT_FALSE(q.d().Visible);
  }
}

TEST_F(Dialogo, LaListaSeLeeHastaElUltimoGuionBajo) {
  struct Caso {
    std::string lista;
    std::vector<int16_t> valores;
  };
  const Caso casos[] = {
      {"40_45_14_", {40, 45, 14}},
      {"40_45_14", {40, 45}},  // after the last "_" nothing counts
      {"0_", {0}},
      {" 12_x_7_", {12, 0, 7}},
      // More than the seven buttons: the first seven.
      {"1_2_3_4_5_6_7_8_9_", {1, 2, 3, 4, 5, 6, 7}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.lista);
    p.f().Estado.ListaDestinos = c.lista;
    p.d().Mensaje = "a:\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n";
    EXPECT_TRUE(p.d().LeerOpciones());
    ASSERT_EQ(p.d().NumOpciones, int(c.valores.size()));
    for (size_t i = 0; i < c.valores.size(); ++i) EXPECT_EQ(p.d().ValorOpcion[i], c.valores[i]);
  }
}

TEST_F(Dialogo, LosTextosSonLasLineasTrasLosPrimerosDosPuntos) {
  p.f().Estado.ListaDestinos = "1_2_3_";
  // The option lines start after the first ":" of the whole prompt and its
  // line end; a last line without its end still names its option.
  p.d().Mensaje = "Puedes ir a:\r\nuno: a\r\ndos\r\ntres";
  ASSERT_TRUE(p.d().LeerOpciones());
  EXPECT_EQ(p.d().TextoOpcion[0], "uno: a");
  EXPECT_EQ(p.d().TextoOpcion[1], "dos");
  EXPECT_EQ(p.d().TextoOpcion[2], "tres");
  // Fewer lines than values: the missing texts are empty.
  p.d().Mensaje = "Destinos:\r\nuno\r\n";
  ASSERT_TRUE(p.d().LeerOpciones());
  EXPECT_EQ(p.d().TextoOpcion[0], "uno");
  EXPECT_EQ(p.d().TextoOpcion[1], "");
  EXPECT_EQ(p.d().TextoOpcion[2], "");
}

TEST_F(Dialogo, LosCamposSeGuardanYLaVentanaSeRehace) {
  Abrir(
      {15, 20, 25}, [](Dialog& d) { d.Command1_Click(0); }, 5);
  // Closed: the window is as designed again; the fields stay.
  EXPECT_EQ(p.d().Caption, "Mover ficha");
  EXPECT_EQ(p.d().Text1, "");
  EXPECT_EQ(p.d().NumOpciones, 3);
  EXPECT_EQ(p.d().TextoOpcion[2], "opción 25");
  EXPECT_EQ(p.d().ValorEnDado, 5);
  // Reopened with one option: the hidden buttons of before show again as
  // this opening needs them.
  Abrir({30}, [](Dialog& d) {
    EXPECT_TRUE(d.Command1[0].Visible);
    EXPECT_FALSE(d.Command1[1].Visible);
    EXPECT_EQ(d.Command1[0].Caption, "opción 30");
    d.Command1_Click(0);
  });
  Abrir({1, 2, 3, 4, 5, 6, 7}, [](Dialog& d) {
    for (const auto& b : d.Command1) EXPECT_TRUE(b.Visible && b.Enabled);
    d.Command1_Click(6);
  });
  EXPECT_EQ(p.f().Estado.OpcionElegida, 7);
}

// --- Moving and landing ---

TEST(Mover, ElDialogoSeAbreSobreLaVentanaConElTextoDeLaTirada) {
  Partida p;
  p.AlAbrir([](Dialog& d) { d.Command1_Click(1); });
  p.Tirar(39, 1);
  EXPECT_TRUE(p.visto.sobreForm1);
  EXPECT_EQ(p.visto.text1,
            "Lanzas el dado y sacas un 1.\r\nPuedes ir a casillas de:\r\n casilla de dados  "
            "(derecha )\r\n Historia  (izquierda )\r\n\r\nElige una opción.");
  EXPECT_EQ(p.visto.opcion, -1);
  EXPECT_EQ(p.f().PosicionFicha[1], 38);
  EXPECT_FALSE(p.d().SobreForm1);  // only for that opening
}

TEST(Mover, UnaCasillaDeDadosVuelveATirarConElMismoJugador) {
  Partida p;
  p.f().Estado.NumJugadores = 2;
  p.f().Estado.DimensionarTablas(2);
  p.f().JugadorActual = 2;
  p.f().PosicionFicha[1] = 38;
  auto& escritos = p.escritos;
  p.f().AlCambiar = [&] { escritos.push_back(p.f().Text1); };
  p.AlAbrir([](Dialog& d) { d.Command1_Click(1); });  // the first option: 38, derecha
  p.Tirar(39, 1);
  EXPECT_EQ(p.visto.Opciones()[0], " casilla de dados  (derecha )");
  EXPECT_EQ(p.f().PosicionFicha[2], 38);
  EXPECT_EQ(p.f().PosicionFicha[1], 38);  // both tokens stand there
  EXPECT_EQ(p.f().PosicionCursor, 38);
  EXPECT_EQ(p.f().JugadorActual, 2);
  EXPECT_EQ(p.f().Text1, "Vuelve  a tirar los dados.");
  // The square was described first, with both tokens.
  ASSERT_GE(escritos.size(), 2u);
  EXPECT_EQ(escritos[escritos.size() - 2],
            Lineas({"Casilla de dados", " Cine derecha", " Deportes y espectáculos izquierda",
                    "Ficha del jugador 1", "Ficha del jugador 2"}));

  // The next roll of the same player starts from there.
  p.f().AlCambiar = nullptr;
  const Visto v = p.Ofrecido(p.f().PosicionFicha[2], 2);
  EXPECT_EQ(p.f().Estado.ListaDestinos, "11_40_");
  EXPECT_EQ(v.aperturas, 2);
}

TEST(Mover, LaFichaSaltaALaCasillaElegidaYSeDescribe) {
  // Whatever the square calls for afterwards runs once the description is
  // written; the game is ended there to look at the move alone.
  struct Caso {
    int casilla;
    int dado;
    int boton;
    int destino;
    std::string descripcion;
  };
  const Caso casos[] = {
      {43, 3, 2, 14,
       Lineas({"Casilla de Ciencias sociales ", " Literatura arriba", " Cotilleos abajo", "",
               "Ficha del jugador 1"})},
      {1, 1, 2, 0,
       Lineas({"Casilla central", " Cine arriba", " Literatura  abajo ",
               "izquierda / derecha girar", "Todas las fichas."})},
      {11, 6, 0, 0,
       Lineas({"Casilla central", " Cine arriba", " Literatura  abajo ",
               "izquierda / derecha girar", "Todas las fichas."})},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.destino);
    Partida p;
    p.AlAbrir([&](Dialog& d) { d.Command1_Click(c.boton); });
    const auto& escritos = p.TerminarTrasEscribir();
    p.Tirar(c.casilla, c.dado);
    EXPECT_EQ(p.f().Estado.OpcionElegida, c.destino);
    EXPECT_EQ(p.f().PosicionFicha[1], c.destino);
    EXPECT_EQ(p.f().PosicionCursor, c.destino);
    ASSERT_FALSE(escritos.empty());
    EXPECT_EQ(escritos[0], c.descripcion);
  }
}

TEST(Mover, AbandonarDesdeElDialogoNoTocaLaPartida) {
  Partida p;
  p.f().PosicionFicha[1] = 20;
  const auto escrituras = p.f().Text1Escrituras;
  const Visto v = p.Ofrecido(20, 4);
  EXPECT_TRUE(p.juego.ventanas.terminado);
  EXPECT_EQ(p.f().PosicionFicha[1], 20);
  EXPECT_EQ(p.f().PosicionCursor, 20);
  EXPECT_EQ(p.f().Estado.OpcionElegida, -1);
  EXPECT_EQ(p.f().Text1Escrituras, escrituras);
  EXPECT_EQ(v.aperturas, 1);
  // The end of another sound starts nothing once the program is ending.
  p.Dado(2);
  p.juego.mediaPlayer1.Terminar();
  EXPECT_EQ(p.juego.ventanas.modales, 1);
}

TEST(Mover, SinFicherosSoloAvisaYElMismoJugadorVuelveATirar) {
  Partida p;
  p.f().PosicionFicha[1] = 40;
  p.f().PosicionCursor = 3;
  p.f().Estado.ListaDestinos = "7_0_";
  p.f().TextoDestinos = "antes";
  p.f().ValorDado = 5;
  p.f().Estado.FicheroTema[4] = "ya no está";
  p.Dado(2);
  p.juego.mediaPlayer1.Terminar();
  ASSERT_EQ(p.juego.ventanas.cajas.size(), 1u);
  const auto& caja = p.juego.ventanas.cajas[0];
  EXPECT_EQ(caja.texto,
            "Alguno/s de los ficheros de preguntas seleccionados la última vez no se encuentran "
            "disponibles en estos momentos. \r\nEntre en el menú de opciones pulsando Control o y "
            "reajuste su selección de ficheros antes de continuar jugando.");
  EXPECT_EQ(caja.titulo, "Atención");
  EXPECT_EQ(caja.icono, Icono::Aviso);
  EXPECT_EQ(caja.botones, Botones::Aceptar);
  EXPECT_EQ(p.juego.ventanas.modales, 0);
  EXPECT_EQ(p.juego.ventanas.pitidos, 0);
  EXPECT_EQ(p.juego.generador.siguientes.size(), 1u);  // no die drawn
  EXPECT_EQ(p.f().Estado.ListaDestinos, "7_0_");
  EXPECT_EQ(p.f().TextoDestinos, "antes");
  EXPECT_EQ(p.f().ValorDado, 5);
  EXPECT_EQ(p.f().PosicionCursor, 3);
  EXPECT_EQ(p.f().PosicionFicha[1], 40);

  // With the file back the same roll goes on.
  p.juego.carpeta.Escribir("preguntas/ya no está.tgf", "q>x\r\n");
  p.juego.ventanas.respuestas.push_back(Respuesta::Si);
  p.AlAbrir([](Dialog& d) { d.SolicitarCierre(); });
  p.juego.mediaPlayer1.Terminar();
  EXPECT_EQ(p.f().ValorDado, 2);
  EXPECT_EQ(p.visto.aperturas, 1);
}

TEST(Reiniciar, FichasQuesitosYEstadisticasVuelvenAlPrincipio) {
  Partida p;
  auto& f = p.f();
  auto& e = f.Estado;
  e.NumJugadores = 3;
  e.QuesitosParaGanar = 4;
  e.DimensionarTablas(3);
  e.EtiquetaTema[2] = "Deporte";
  e.Mazos[1].ClavesUsadas = "clave";
  f.PosicionFicha = {0, 11, 40, 0, 7, 8, 9};
  for (int j = 1; j <= 3; ++j) {
    e.NumQuesitos[size_t(j)] = int16_t(j);
    for (int t = 1; t <= 6; ++t) {
      e.Quesitos(t, j) = true;
      e.Preguntadas(t, j) = 5;
      e.Acertadas(t, j) = 2;
    }
  }
  f.JugadorActual = 3;
  f.PonerTitulo();
  f.PosicionCursor = 40;
  f.DireccionCentro = 2;
  f.LeerAnexas = false;

  f.ReiniciarPartida();

  for (int j = 0; j <= 6; ++j) EXPECT_EQ(f.PosicionFicha[size_t(j)], 0);
  EXPECT_EQ(e.Quesitos.Jugadores(), 3);
  EXPECT_EQ(e.NumQuesitos.size(), 4u);
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(e.NumQuesitos[size_t(j)], 0);
    for (int t = 1; t <= 6; ++t) {
      EXPECT_FALSE(e.Quesitos(t, j));
      EXPECT_EQ(e.Preguntadas(t, j), 0);
      EXPECT_EQ(e.Acertadas(t, j), 0);
    }
  }
  EXPECT_EQ(f.JugadorActual, 1);
  EXPECT_EQ(f.Caption, "RULETRA - Jugador 1");
  EXPECT_EQ(f.PosicionCursor, 0);
  EXPECT_EQ(f.Text1, Lineas({"Casilla central", "Deportearriba", " Ciencias sociales  abajo ",
                             "izquierda / derecha girar", "Todas las fichas."}));
  // The players and the settings stay.
  EXPECT_EQ(e.NumJugadores, 3);
  EXPECT_EQ(e.QuesitosParaGanar, 4);
  EXPECT_EQ(e.EtiquetaTema[2], "Deporte");
  EXPECT_EQ(e.Mazos[1].ClavesUsadas, "clave");
  EXPECT_EQ(f.DireccionCentro, 2);
  EXPECT_FALSE(f.LeerAnexas);
}

}  // namespace
}  // namespace ruletra
