// SPDX-License-Identifier: GPL-3.0-or-later
// Texts that more than one place of the game says.
#pragma once

namespace ruletra {

inline constexpr const char* kTituloPrograma = "Ruletra";
// The trailing space matters: Picture1_KeyDown appends the player number directly, so player 2
// gives "RULETRA - Jugador 2", and calls PonerTitulo when Caption differs from that.
inline constexpr const char* kTituloVentana = "RULETRA - Jugador ";
inline constexpr const char* kTituloAtencion = "Atención";
// Ends in a space, so another sentence can be joined straight on.
inline constexpr const char* kFicherosNoDisponibles =
    "Alguno/s de los ficheros de preguntas seleccionados la última vez no se encuentran "
    "disponibles en estos momentos. ";
// Control o is the key that Picture1_KeyDown hands to NuevaPartida; if it changes, this text,
// kReajusteTirada, kPreguntaNoHecha and kListaTeclas must change with it.
inline constexpr const char* kReajusteInicio =
    "Entre en el menú de opciones pulsando Control o y reajuste su selección de ficheros.";
inline constexpr const char* kReajusteTirada =
    "Entre en el menú de opciones pulsando Control o y reajuste su selección de ficheros antes de "
    "continuar jugando.";
inline constexpr const char* kMuyBien = "Muy bien, sigue  así.";
inline constexpr const char* kFallaste = "Fallaste, pierdes el turno.";
inline constexpr const char* kPreguntaNoHecha =
    "No se ha podido hacer la pregunta. Reajuste las opciones con Control o.";
inline constexpr const char* kNoEspecificado = "(No especificado)";

}  // namespace ruletra
