// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file beside the program and the checks on question files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plataforma/carpetas.h"
#include "plataforma/ficheros.h"
#include "shell/estado.h"

namespace ruletra {

// <folder>/Ruletra.ini
std::string RutaConfiguracion(const std::string& carpeta);

// The question file of a category: <folder>/preguntas/<name>.tgf
std::string RutaFicheroPreguntas(const std::string& carpeta, const std::string& fichero);

// The question file a category reads: the player's own pack of that name
// when there is one, else the shipped one in `datos` (none when empty).
std::string BuscarFicheroPreguntas(const Ficheros& ficheros, const std::string& carpeta,
                                   const std::string& datos, const std::string& fichero);

// The packs the options offer: the player's and the shipped ones, each name
// once (the player's wins, as in BuscarFicheroPreguntas).
std::vector<std::string> ListarPaquetes(const Ficheros& ficheros, const std::string& carpeta,
                                        const std::string& datos);

// True when at least one of the six chosen question files is not there.
bool FicherosNoDisponibles(const EstadoJuego& estado, const Ficheros& ficheros,
                           const std::string& carpeta, const std::string& datos = {});

// True when the number names an open file. Never fails.
bool FicheroAbierto(const Ficheros& ficheros, int16_t n);

// The full name of a saved game from the name the player typed: blanks
// trimmed, ".sav" added unless it ends so in any case. None for a name that
// would lead out of the program's folder or make a hidden file.
std::optional<std::string> RutaPartida(const std::string& carpeta, const std::string& tecleado);

// The six category lines that the settings file and a saved game share.
// Reading throws ErrorFichero; CategoriasValidas tells whether what was
// read is something the game can play with.
void EscribirCategorias(Ficheros& ficheros, int n, const EstadoJuego& estado);
void LeerCategorias(Ficheros& ficheros, int n, EstadoJuego& estado);
bool CategoriasValidas(const EstadoJuego& estado);

// Why nothing can be written without a player's folder, as the start-up
// and a save say it: "no se pudo crear la carpeta del jugador, ..., ya que ...".
std::string MotivoSinCarpeta(const SinCarpeta& sin);

// The longest question-file name and square text the reader takes, in bytes.
inline constexpr size_t kLargoMaximoFichero = 255;
inline constexpr size_t kLargoMaximoEtiqueta = 4096;
// Whether a question-file name is a name in the question folder and never
// a path, on either system: no "/" nor "\\", no drive ("C:"), not "." nor
// "..". A settings file or a saved game naming another is damaged.
bool NombrePaquete(const std::string& nombre);
// Whether a question-file name can be stored and read back: no control
// character, no double quote, nothing outside Windows-1252, not too long.
bool NombreFicheroGuardable(const std::string& nombre);

}  // namespace ruletra
