// The settings file beside the program and the checks on question files.
#pragma once

#include <cstdint>
#include <string>

#include "plataforma/ficheros.h"
#include "shell/estado.h"

namespace ruletra {

// The question file of a category: <folder>/preguntas/<name>.tgf
std::string RutaFicheroPreguntas(const std::string& carpeta, const std::string& fichero);

// True when at least one of the six chosen question files is not there.
bool FicherosNoDisponibles(const EstadoJuego& estado, const Ficheros& ficheros,
                           const std::string& carpeta);

// True when the number names an open file. Never fails.
bool FicheroAbierto(const Ficheros& ficheros, int16_t n);

}  // namespace ruletra
