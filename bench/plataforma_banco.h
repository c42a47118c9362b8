// SPDX-License-Identifier: GPL-3.0-or-later
// The platform for timing the game: the tests' scripted platform (guion.h)
// with nothing kept, every Yes/No box answered Yes, every dialog played by
// one function, sounds that end at once. The files are real, so reading a
// pack costs what it costs.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>

#include "doble/guion.h"
#include "plataforma/ficheros.h"
#include "plataforma/generador.h"
#include "shell/form1.h"

namespace ruletra::banco {

// The tests' generator without its record of every seed: the dialog
// reseeds at each question, and a record that doubles now and then would
// be timed as the slowest draws of a big deck.
class GeneradorBanco : public Generador {
 public:
  explicit GeneradorBanco(uint64_t estado) : real_(estado) {}
  std::deque<double> siguientes;
  double Rnd() override {
    if (siguientes.empty()) return real_.Rnd();
    const double r = siguientes.front();
    siguientes.pop_front();
    return r;
  }
  void Randomize(int32_t semilla) override { real_.Randomize(semilla); }

 private:
  GeneradorXoshiro real_;
};

// A whole game over a program folder that holds preguntas/.
struct Partida {
  explicit Partida(const std::string& carpeta)
      : form(Plataforma{ventanas, mp1, mp2, reloj, generador, ficheros, carpeta}) {
    ventanas.grabar = false;
    ventanas.siNo = Respuesta::Si;
    for (auto* mp : {&mp1, &mp2}) {
      mp->grabar = false;
      mp->alAbrir = 0;
    }
  }

  // Every category reads the same pack, each under its own file number;
  // then the start-up runs with its welcome box.
  void Arrancar(const std::string& mazo) {
    for (int t = 1; t <= 6; ++t) {
      form.Estado.FicheroTema[size_t(t)] = mazo;
      form.Estado.EtiquetaTema[size_t(t)] = "Tema " + std::to_string(t);
      form.Estado.NumFicheroTema[size_t(t)] = int16_t(t);
    }
    // A start-up that ended the program would leave nothing to measure.
    if (!form.Form_Load()) throw std::logic_error("el arranque terminó el programa");
  }

  prueba::VentanasGuion ventanas;
  prueba::RelojPrueba reloj;
  GeneradorBanco generador{20240601};
  prueba::ReproductorPrueba mp1;
  prueba::ReproductorPrueba mp2;
  Ficheros ficheros;
  Form1 form;
};

}  // namespace ruletra::banco
