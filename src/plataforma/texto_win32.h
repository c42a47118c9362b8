// SPDX-License-Identifier: GPL-3.0-or-later
// Windows speaks UTF-16; the game's texts and paths are UTF-8. Every call
// to Windows with a text or a path goes through these two.
#pragma once

#ifdef _WIN32

#include <string>
#include <string_view>

namespace ruletra {

// UTF-8 to UTF-16. Invalid UTF-8 gives an empty text and `valido` false
// (a path that cannot be spelled is no path), when it is asked.
std::wstring AUtf16(std::string_view utf8, bool* valido = nullptr);
// UTF-16 to UTF-8. A lone surrogate, which no UTF-8 text can hold, gives
// an empty text and `valido` false.
std::string DesdeUtf16(std::wstring_view utf16, bool* valido = nullptr);

}  // namespace ruletra

#endif
