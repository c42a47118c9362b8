// SPDX-License-Identifier: GPL-3.0-or-later
// How long the core makes a player wait: a key and its description, every
// roll's destination search, a question from packs of every size, the count
// of a big pack, a whole deck to its reshuffle, a pack of bare headers
// with nothing to ask, a save and a load.
//
//   ruletra-banco [--mazos=CARPETA] [opciones de Google Benchmark]
//
// CARPETA holds preguntas/mazoN.tgf (and sueltas.tgf) as
// bench/generar_mazos.py writes them; without it the packs are generated
// into a temporary folder, removed at the end.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "plataforma_banco.h"
#include "questions/dialog1.h"
#include "shell/teclas.h"
#include "storage/mensajes.h"

namespace ruletra::banco {
namespace {

std::string gCarpeta;

using Reloj = std::chrono::steady_clock;

double Microsegundos(Reloj::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

// The processor time of this thread: a draw's worst case is its own work,
// not the moment the system gave the processor to another program.
double TiempoDeHiloUs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

double Mediana(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
  return v[v.size() / 2];
}

std::string Mazo(int64_t n, bool utf8 = false) {
  return "mazo" + std::to_string(n) + (utf8 ? "-utf8" : "");
}

std::string RutaMazo(int64_t n, bool utf8 = false) {
  return (std::filesystem::path(gCarpeta) / "preguntas" / (Mazo(n, utf8) + ".tgf")).string();
}

// Resident memory of the whole process, in bytes.
double Residente() {
  long paginas = 0, residentes = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &paginas, &residentes) != 2) residentes = 0;
    std::fclose(f);
  }
  return double(residentes) * double(sysconf(_SC_PAGESIZE));
}

bool HayMazo(benchmark::State& state, int64_t n, bool utf8 = false) {
  const auto ruta = std::filesystem::path(RutaMazo(n, utf8));
  if (std::filesystem::exists(ruta)) return true;
  state.SkipWithError(("falta " + ruta.string()).c_str());
  return false;
}

// The question dialog is answered with Enter on its first option; any other
// dialog (the move) is left without a choice.
void Contestar(Ventana& v) {
  if (auto* d = dynamic_cast<Dialog1*>(&v)) d->Text2_KeyDown(vbKeyReturn, 0);
}

// A walk over the board that moves on every key: out along a spoke to its
// wedge, a sector of the ring, back in to the centre, a turn there.
std::vector<int> Paseo() {
  std::vector<int> t;
  t.insert(t.end(), 6, vbKeyDown);
  t.insert(t.end(), 8, vbKeyRight);
  t.insert(t.end(), 6, vbKeyUp);
  t.push_back(vbKeyRight);
  return t;
}

void BM_TeclaConDescripcion(benchmark::State& state) {
  if (!HayMazo(state, 100)) return;
  Partida p(gCarpeta);
  p.Arrancar(Mazo(100));
  const auto teclas = Paseo();
  // Every key of the walk must give a description, or the walk is wrong.
  const unsigned antes = p.form.Text1Escrituras;
  for (int t : teclas) p.form.Form_KeyDown(t, 0);
  if (p.form.Text1Escrituras - antes != teclas.size()) {
    state.SkipWithError("el paseo choca con el borde del tablero");
    return;
  }
  size_t i = 0;
  for (auto _ : state) {
    p.form.Form_KeyDown(teclas[i], 0);
    benchmark::DoNotOptimize(p.form.Text1.data());
    if (++i == teclas.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TeclaConDescripcion);

// One roll of the die value from every square: the search, its text, the
// move dialog laid out.
void BM_Destinos(benchmark::State& state) {
  if (!HayMazo(state, 100)) return;
  Partida p(gCarpeta);
  p.Arrancar(Mazo(100));
  p.ventanas.guionSiempre = Contestar;
  const int dado = int(state.range(0));
  const double valor = (dado - 0.5) / 6.0;  // TirarDado gives `dado`
  std::vector<std::vector<double>> tiempos(kNumCasillas);
  for (auto _ : state) {
    for (int s = 0; s < kNumCasillas; ++s) {
      p.form.PosicionFicha[1] = int16_t(s);
      p.generador.siguientes.push_back(valor);
      const auto a = Reloj::now();
      p.form.ResultadoTirada();
      tiempos[size_t(s)].push_back(Microsegundos(Reloj::now() - a));
    }
  }
  if (p.form.ValorDado != dado || p.form.RamasPendientes != 0) {
    state.SkipWithError("la tirada no terminó como se esperaba");
    return;
  }
  double peor = 0;
  int casillaPeor = 0;
  for (int s = 0; s < kNumCasillas; ++s) {
    const double m = Mediana(tiempos[size_t(s)]);
    if (m > peor) {
      peor = m;
      casillaPeor = s;
    }
  }
  state.SetItemsProcessed(state.iterations() * kNumCasillas);
  state.counters["peor_us"] = peor;  // the slowest square's median
  state.counters["casilla_peor"] = casillaPeor;
}
BENCHMARK(BM_Destinos)->DenseRange(1, 6);

// A question as the game asks it (the dialog shown, answered, hidden), once
// the pack has been counted and opened by the first one; the worst by the
// clock counts that first one too.
void BM_Pregunta(benchmark::State& state) {
  const int64_t n = state.range(0);
  if (!HayMazo(state, n)) return;
  Partida p(gCarpeta);
  p.Arrancar(Mazo(n));
  p.ventanas.guionSiempre = Contestar;
  // The first counts the pack and opens it: by the clock it is the worst.
  const auto inicio = Reloj::now();
  if (p.form.Preguntar(1, false) == Form1::Pregunta::NoHecha) {
    state.SkipWithError("la primera pregunta no se hizo");
    return;
  }
  const double primera = Microsegundos(Reloj::now() - inicio);
  std::vector<double> tiempos;
  tiempos.reserve(1 << 16);
  double peor = 0;
  for (auto _ : state) {
    const auto a = Reloj::now();
    const double h = TiempoDeHiloUs();
    const auto r = p.form.Preguntar(1, false);
    peor = std::max(peor, TiempoDeHiloUs() - h);
    tiempos.push_back(Microsegundos(Reloj::now() - a));
    if (r == Form1::Pregunta::NoHecha) {
      state.SkipWithError("una pregunta no se hizo");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["mediana_us"] = Mediana(tiempos);
  state.counters["peor_us"] = peor;
  state.counters["primera_us"] = primera;
  state.counters["peor_reloj_us"] =
      std::max(primera, *std::max_element(tiempos.begin(), tiempos.end()));
}
BENCHMARK(BM_Pregunta)->Arg(100)->Arg(10000)->Arg(100000);

// The count of a pack's headers, the file read from the disk cache.
void BM_Conteo(benchmark::State& state) {
  const int64_t n = state.range(0);
  const bool utf8 = state.range(1) != 0;
  if (!HayMazo(state, n, utf8)) return;
  Partida p(gCarpeta);
  p.Arrancar(Mazo(n, utf8));
  auto& d = p.form.DialogPregunta();
  d.NTema(1);
  for (auto _ : state) {
    if (!d.ContarPreguntas()) {
      state.SkipWithError("el programa terminó");
      return;
    }
  }
  if (p.form.Estado.Mazos[1].TotalPreguntas != n) {
    state.SkipWithError(("contó " + std::to_string(p.form.Estado.Mazos[1].TotalPreguntas)).c_str());
    return;
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Conteo)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

// What reading the pack once from the disk cache costs, in this process:
// 128 KiB at a time into one buffer, nothing else done with it. The buffer
// starts 256 bytes into a page, where the system copies a file's pages at
// full speed: a buffer a few bytes past the start of a page, as the heap
// may give one, is copied into six times more slowly on some processors,
// and would make the reference look slow.
void BM_LeerFichero(benchmark::State& state) {
  const int64_t n = state.range(0);
  const bool utf8 = state.range(1) != 0;
  if (!HayMazo(state, n, utf8)) return;
  constexpr size_t kTrozo = size_t(1) << 17;
  struct Liberar {
    void operator()(char* p) const { ::operator delete[](p, std::align_val_t(4096)); }
  };
  const std::unique_ptr<char[], Liberar> buffer(
      static_cast<char*>(::operator new[](kTrozo + 4096, std::align_val_t(4096))));
  char* const trozo = buffer.get() + 256;
  int64_t bytes = 0;
  for (auto _ : state) {
    FILE* f = std::fopen(RutaMazo(n, utf8).c_str(), "rb");
    if (!f) {
      state.SkipWithError("no se pudo abrir");
      return;
    }
    std::setvbuf(f, nullptr, _IONBF, 0);
    size_t r;
    while ((r = std::fread(trozo, 1, kTrozo, f)) > 0) bytes += int64_t(r);
    std::fclose(f);
  }
  benchmark::DoNotOptimize(bytes);
  state.SetBytesProcessed(bytes);
}

// The first question of a category, as the player waits for it: the pack
// counted, opened at a random place, the used positions made room for, the
// dialog shown. The memory the deck keeps afterwards is what its category
// costs for the rest of the game.
void BM_PrimeraPregunta(benchmark::State& state) {
  const int64_t n = state.range(0);
  const bool utf8 = state.range(1) != 0;
  if (!HayMazo(state, n, utf8)) return;
  Partida p(gCarpeta);
  p.Arrancar(Mazo(n, utf8));
  p.ventanas.guionSiempre = Contestar;
  double memoria = 0;
  for (auto _ : state) {
    state.PauseTiming();
    p.form.OlvidarMazo(1);
    // What the deck before freed goes back to the system first.
    malloc_trim(0);
    const double antes = Residente();
    state.ResumeTiming();
    if (p.form.Preguntar(1, false) == Form1::Pregunta::NoHecha) {
      state.SkipWithError("la primera pregunta no se hizo");
      return;
    }
    state.PauseTiming();
    memoria = std::max(memoria, Residente() - antes);
    state.ResumeTiming();
  }
  if (p.form.Estado.Mazos[1].TotalPreguntas != n) {
    state.SkipWithError(("contó " + std::to_string(p.form.Estado.Mazos[1].TotalPreguntas)).c_str());
    return;
  }
  state.counters["memoria_mib"] = memoria / (1 << 20);
  state.counters["bytes_por_pregunta"] = memoria / double(n);
}

// A fresh deck asked until it is reshuffled. The last tenth of the draws,
// with nearly every key recorded, against the first tenth.
void BM_MazoEntero(benchmark::State& state) {
  const int64_t n = state.range(0);
  if (!HayMazo(state, n)) return;
  Partida p(gCarpeta);
  p.Arrancar(Mazo(n));
  p.ventanas.guionSiempre = Contestar;
  auto& E = p.form.Estado;
  std::vector<double> tiempos;  // the thread's own time, each draw
  for (auto _ : state) {
    state.PauseTiming();
    p.form.OlvidarMazo(1);
    tiempos.clear();
    tiempos.reserve(size_t(n) + 16);
    state.ResumeTiming();
    while (true) {
      const int32_t hechas = E.Mazos[1].PreguntasHechas;
      const double h = TiempoDeHiloUs();
      const auto r = p.form.Preguntar(1, false);
      tiempos.push_back(TiempoDeHiloUs() - h);
      if (r == Form1::Pregunta::NoHecha) {
        state.SkipWithError("una pregunta no se hizo");
        return;
      }
      // The reshuffle starts the count afresh.
      if (E.Mazos[1].PreguntasHechas <= hechas) break;
    }
  }
  // Without the first (it counts the pack) and the last (it reshuffles).
  const size_t decimo = std::max<size_t>(1, tiempos.size() / 10);
  double primero = 0, ultimo = 0;
  for (size_t i = 1; i <= decimo; ++i) primero += tiempos[i];
  for (size_t i = tiempos.size() - 1 - decimo; i < tiempos.size() - 1; ++i) ultimo += tiempos[i];
  primero /= double(decimo);
  ultimo /= double(decimo);
  state.counters["preguntas"] = double(tiempos.size());
  state.counters["primer_decimo_us"] = primero;
  state.counters["ultimo_decimo_us"] = ultimo;
  const auto peor = std::max_element(tiempos.begin() + 1, tiempos.end() - 1);
  state.counters["peor_us"] = *peor;
  // Which draw it was: one right after a growth would show a table grown
  // in the middle of the deck.
  state.counters["peor_numero"] = double(peor - tiempos.begin());
  state.counters["barajar_us"] = tiempos.back();
  // What the deck holds with nearly all of it asked: its used positions and keys.
  state.counters["memoria_bytes_por_pregunta"] =
      double(E.Mazos[1].PosicionesUsadas.Memoria() + E.Mazos[1].ClavesUsadas.capacity()) /
      double(n);
}
// The first question of a category whose pack is 100 MB of bare headers
// (bench/generar_mazos.py --sueltas), as the question dialog asks it on
// its first showing in a run: the count, the opening at a random place and
// the walk that ends telling the player there is nothing to ask.
void BM_CabecerasSueltas(benchmark::State& state) {
  const auto ruta = std::filesystem::path(gCarpeta) / "preguntas" / "sueltas.tgf";
  if (!std::filesystem::exists(ruta)) {
    state.SkipWithError(("falta " + ruta.string()).c_str());
    return;
  }
  Partida p(gCarpeta);
  p.Arrancar("sueltas");
  p.ventanas.guionSiempre = Contestar;
  auto& dialogo = p.form.DialogPregunta();
  for (auto _ : state) {
    state.PauseTiming();
    p.form.OlvidarMazo(1);
    dialogo.Saltar = 0;  // as at the program's first question
    const long cajas = p.ventanas.vistas;
    state.ResumeTiming();
    if (p.form.Preguntar(1, false) != Form1::Pregunta::NoHecha) {
      state.SkipWithError("se hizo una pregunta");
      return;
    }
    // Only the box that says so: no other failure was timed instead.
    if (p.ventanas.vistas != cajas + 1 || !p.form.Estado.Mazos[1].SinPreguntas) {
      state.SkipWithError("no dijo que no hay ninguna pregunta válida");
      return;
    }
  }
}
BENCHMARK(BM_CabecerasSueltas)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_LeerFichero)
    ->ArgsProduct({{100000, 1000000, 3000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PrimeraPregunta)
    ->ArgsProduct({{100000, 1000000, 3000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_MazoEntero)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(3000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_GuardarPartida(benchmark::State& state) {
  if (!HayMazo(state, 100)) return;
  Partida p(gCarpeta);
  p.Arrancar(Mazo(100));
  for (auto _ : state) {
    p.ventanas.entradas.push_back(prueba::Escribe("banco"));
    p.form.GuardarPartida();
  }
  if (p.form.Text1 != kPartidaGuardada) state.SkipWithError(p.form.Text1.c_str());
}
BENCHMARK(BM_GuardarPartida);

void BM_CargarPartida(benchmark::State& state) {
  if (!HayMazo(state, 100)) return;
  Partida p(gCarpeta);
  p.Arrancar(Mazo(100));
  p.ventanas.entradas.push_back(prueba::Escribe("banco"));
  p.form.GuardarPartida();
  const long cajas = p.ventanas.vistas;
  for (auto _ : state) {
    p.ventanas.entradas.push_back(prueba::Escribe("banco"));
    p.form.CargarPartida();
  }
  // One input box per load: none of them failed and asked again.
  if (p.ventanas.vistas - cajas != long(state.iterations()))
    state.SkipWithError(p.form.Text1.c_str());
}
BENCHMARK(BM_CargarPartida);

}  // namespace
}  // namespace ruletra::banco

int main(int argc, char** argv) {
  using ruletra::banco::gCarpeta;
  std::vector<char*> resto;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--mazos=", 8) == 0) {
      gCarpeta = argv[i] + 8;
    } else {
      resto.push_back(argv[i]);
    }
  }
  std::string temporal;
  if (gCarpeta.empty()) {
    temporal = (std::filesystem::temp_directory_path() / "ruletra-banco-XXXXXX").string();
    if (!mkdtemp(temporal.data())) {
      std::perror("mkdtemp");
      return 2;
    }
    gCarpeta = temporal;
    const std::string orden =
        std::string("python3 '") + RULETRA_GENERADOR + "' '" + gCarpeta + "' --sueltas";
    if (std::system(orden.c_str()) != 0) {
      std::fprintf(stderr, "no se pudieron generar los mazos: %s\n", orden.c_str());
      return 2;
    }
  }
  int n = int(resto.size());
  benchmark::Initialize(&n, resto.data());
  if (benchmark::ReportUnrecognizedArguments(n, resto.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove(std::filesystem::path(gCarpeta) / "banco.sav", ec);
  if (!temporal.empty()) std::filesystem::remove_all(temporal, ec);
  return 0;
}
