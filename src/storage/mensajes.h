// SPDX-License-Identifier: GPL-3.0-or-later
// What the settings file and saved games say to the player.
#pragma once

namespace ruletra {

// The settings file.
inline constexpr const char* kConfiguracionDanada =
    "El fichero de opciones Ruletra.ini está dañado o no se puede leer, así que la partida empieza "
    "sin las opciones guardadas. Pulse Control o para elegir nuevas opciones.";
inline constexpr const char* kConfiguracionNoGuardada =
    "No se pudieron guardar las opciones en el fichero Ruletra.ini. Las nuevas opciones valen para "
    "esta partida, pero no se conservarán la próxima vez que abra el juego.";

// No player's folder: said once at the start, before the welcome.
inline constexpr const char* kSinCarpetaInicio =
    "No se guardarán ni las opciones ni las partidas porque ";
// Opens with a semicolon because it closes the sentence that kSinCarpetaInicio leaves at "porque
// "; the reason goes between them.
inline constexpr const char* kSinCarpetaInicioFin =
    "; se juega con las opciones que trae el juego.";
// Reads on after "porque ", hence the small first letter and no full stop.
inline constexpr const char* kSinCasa = "no se encuentra la carpeta personal del jugador";
// Ends in a comma and a space, so what is joined to it must continue the same sentence.
inline constexpr const char* kSinCarpetaCrear = "no se pudo crear la carpeta del jugador, ";
inline constexpr const char* kSinCarpetaYaQue = ", ya que ";
inline constexpr const char* kCrearSinPermiso = "no hay permiso para crearla";
inline constexpr const char* kCrearFichero =
    "hay un fichero en su lugar o en el de una de las carpetas que la contienen";
inline constexpr const char* kCrearNombre = "su nombre es demasiado largo o no es válido";

// Saved games.
inline constexpr const char* kPedirNombreGuardar =
    "Introduzca un nombre para guardar la partida actual: (si existe otra partida con ese nombre "
    "se "
    "eliminará)";
inline constexpr const char* kTituloGuardar = "Guardar Partida";
inline constexpr const char* kPedirNombreCargar =
    "Introduzca el nombre de la partida que desea cargar:";
inline constexpr const char* kTituloCargar = "Cargar partida";
// Also the answer when the player accepts an empty or blank name.
inline constexpr const char* kCancelado = "Cancelado";
inline constexpr const char* kPartidaGuardada = "PARTIDA GUARDADA";
// A whole message by itself, for a name that RutaPartida refuses or that the system reports as not
// valid.
inline constexpr const char* kErrorGuardar =
    "Se produjo un error al guardar la partida con ese nombre"
    ": Probablemente utilizó algún carácter no permitido"
    ". Introduzca un nombre nuevo o pulse en cancelar.";
// The name was good but the file could not be written: what happened, in
// the player's words, between these two pieces.
inline constexpr const char* kNoSeEscribioPartida =
    "No se pudo escribir la partida en la carpeta del juego porque ";
// Brings its own full stop, so the reason before it must have none. EscribirPartida takes the form
// as const, which is why the game in play is as it was.
inline constexpr const char* kNoSeEscribioPartidaFin =
    ". La partida en juego sigue como estaba. Inténtelo de nuevo o pulse en cancelar.";
// "Ella" is the folder named in kNoSeEscribioPartida; the two must keep agreeing if either is
// reworded.
inline constexpr const char* kMotivoSinPermiso = "no hay permiso para escribir en ella";
inline constexpr const char* kMotivoSoloLectura = "el disco es de solo lectura";
inline constexpr const char* kMotivoDiscoLleno = "el disco está lleno";
inline constexpr const char* kMotivoProtegido =
    "ya hay una partida con ese nombre protegida contra escritura";
inline constexpr const char* kMotivoCarpeta = "ya hay una carpeta con ese nombre";
// Covers Causa::Otra, which EscribirPartida also returns for exceptions other than ErrorFichero.
inline constexpr const char* kMotivoOtro = "el sistema no lo permitió";
// Also said for names that RutaPartida refuses, such as "a/b" or ".x": loading has no separate
// message for them.
inline constexpr const char* kPartidaNoEncontrada = "No se encuentra ese archivo de partida";
inline constexpr const char* kPartidaNoEsFichero =
    "Ese nombre no es un archivo de partida que se pueda usar: es una carpeta, una tubería o un "
    "dispositivo. Indique otro nombre de archivo o pulse en cancelar";
// Said both for a file that cannot be read and for one that reads well but fails PartidaValida,
// such as a turn of player 5 among 4.
inline constexpr const char* kErrorCargar =
    "Se produjo un error al cargar el archivo. Indique otro nombre de archivo o pulse en cancelar";
// The player's number is appended right after the final space.
inline constexpr const char* kPartidaCargada = " partida cargada. Turno del jugador ";

}  // namespace ruletra
