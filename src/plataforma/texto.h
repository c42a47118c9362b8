// SPDX-License-Identifier: GPL-3.0-or-later
// Small text helpers shared by the whole game.
#pragma once

#include <string>
#include <string_view>

namespace ruletra {

inline constexpr const char* CRLF = "\r\n";

// Windows-1252 bytes to UTF-8.
std::string DesdeWindows1252(std::string_view bytes);
// UTF-8 to Windows-1252; a character 1252 cannot hold becomes "?".
std::string AWindows1252(std::string_view utf8);
// A line of a file read as UTF-8 (utf8) or as Windows-1252, to UTF-8. In
// UTF-8 a byte-order mark at its start is dropped, and a line that is no
// UTF-8 (a stray byte of another code page, a start inside a character) is
// read as Windows-1252: no text of the game is broken UTF-8.
std::string DecodificarTexto(bool utf8, std::string_view bytes);
// A name from the file system: UTF-8 when it is valid UTF-8, else Windows-1252.
std::string DecodificarLinea(std::string_view bytes);
bool EsUtf8Valido(std::string_view bytes);
// The same judged one character at a time from `desde`: what the judging
// of many bytes at once is checked against.
bool EsUtf8ValidoUnoAUno(std::string_view bytes, size_t desde = 0);
// Whether every character of the UTF-8 text is one Windows-1252 holds (the
// five unassigned bytes and the C1 controls are not).
bool EnWindows1252(std::string_view utf8);
// Upper case for the letters of Windows-1252 (ASCII, the accented ones, š,
// œ, ž, ÿ): names that differ only in case compare equal, as on Windows.
std::string MayusculasWindows(std::string_view utf8);

// Spaces removed at both ends (only blanks, as the game's texts expect).
std::string Recortar(std::string_view s);
// ASCII upper case, for case-free comparisons of markers and keys.
std::string Mayusculas(std::string_view s);

}  // namespace ruletra
