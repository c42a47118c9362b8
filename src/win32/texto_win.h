// SPDX-License-Identifier: GPL-3.0-or-later
// The game's UTF-8 texts as Windows shows them (UTF-16, CR LF) and back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ruletra {

// UTF-8 to UTF-16; an invalid byte becomes U+FFFD.
std::wstring Ancho(std::string_view utf8);
// UTF-16 to UTF-8.
std::string Estrecho(std::wstring_view utf16);

// A text for a text box or a label: every line break (CR LF, a lone CR or
// a lone LF) becomes CR LF, as the Windows controls need.
std::wstring ParaCaja(std::string_view utf8);
// The same, and where each character of the UTF-8 text starts in it: the
// selection the game counts in characters, counted as the control counts.
// The list has one more entry than characters: the end.
std::wstring ParaCaja(std::string_view utf8, std::vector<int>& posiciones);
// A window title: every line break becomes a blank.
std::wstring ParaTitulo(std::string_view utf8);
// What the screen reader is given: every line break becomes LF.
std::wstring ParaLector(std::string_view utf8);

}  // namespace ruletra
