// A platform for timing the game: every box is answered at once, every
// dialog is played by one function, sounds are silent, the clock stands
// still. The files are real, so reading a pack costs what it costs.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "plataforma/ficheros.h"
#include "plataforma/generador.h"
#include "plataforma/reloj.h"
#include "plataforma/reproductor.h"
#include "plataforma/ventana.h"
#include "plataforma/ventanas.h"
#include "shell/form1.h"

namespace ruletra::banco {

class VentanasBanco : public Ventanas {
 public:
  // Plays a dialog once it is active; it must leave it hidden.
  std::function<void(Ventana&)> alMostrar;
  // Names typed into the next input boxes; without one the box is cancelled.
  std::deque<std::string> nombres;
  long cajas = 0;

  Respuesta MsgBox(const std::string&, Botones botones, Icono, const std::string&) override {
    ++cajas;
    if (terminado_) return Respuesta::Terminando;
    return botones == Botones::SiNo ? Respuesta::Si : Respuesta::Aceptar;
  }
  Entrada InputBox(const std::string&, const std::string&, const std::string&) override {
    ++cajas;
    Entrada e;
    if (terminado_ || nombres.empty()) {
      e.cancelado = true;
      e.terminando = terminado_;
      return e;
    }
    e.texto = std::move(nombres.front());
    nombres.pop_front();
    return e;
  }
  void Beep() override {}
  void Terminar() override { terminado_ = true; }
  bool Terminando() const override { return terminado_; }

 protected:
  void EjecutarModal(Ventana& v) override {
    if (alMostrar) alMostrar(v);
  }

 private:
  bool terminado_ = false;
};

class RelojQuieto : public Reloj {
 public:
  HoraLocal Ahora() const override { return {10, 20, 30}; }
};

// The real generator from a fixed state; values queued in `siguientes`
// come first (a die value, say).
class GeneradorBanco : public Generador {
 public:
  std::deque<double> siguientes;
  double Rnd() override {
    if (siguientes.empty()) return real_.Rnd();
    const double r = siguientes.front();
    siguientes.pop_front();
    return r;
  }
  void Randomize(int32_t semilla) override { real_.Randomize(semilla); }

 private:
  GeneradorXoshiro real_{20240601};
};

class ReproductorMudo : public Reproductor {
 public:
  void Open(const std::string&) override {}
  int PlayState() const override { return 0; }
};

// A whole game over a program folder that holds preguntas/.
struct Partida {
  explicit Partida(const std::string& carpeta)
      : form(Plataforma{ventanas, mp1, mp2, reloj, generador, ficheros, carpeta}) {}

  // Every category reads the same pack, each under its own file number;
  // then the start-up runs with its welcome box.
  void Arrancar(const std::string& mazo) {
    for (int t = 1; t <= 6; ++t) {
      form.Estado.FicheroTema[size_t(t)] = mazo;
      form.Estado.EtiquetaTema[size_t(t)] = "Tema " + std::to_string(t);
      form.Estado.NumFicheroTema[size_t(t)] = int16_t(t);
    }
    form.Form_Load();
  }

  VentanasBanco ventanas;
  RelojQuieto reloj;
  GeneradorBanco generador;
  ReproductorMudo mp1;
  ReproductorMudo mp2;
  Ficheros ficheros;
  Form1 form;
};

}  // namespace ruletra::banco
