// SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/texto_win32.h"

#include <windows.h>

namespace ruletra {

// Converts between UTF-8 and UTF-16 through Windows, in two calls each way: the first has no
// buffer and only measures, failing on invalid input, and the second fills a string of exactly
// that size. Empty input returns early as valid, since Windows answers 0 for a zero length, which
// would read as a failure.
std::wstring AUtf16(std::string_view utf8, bool* valido) {
  if (valido) *valido = true;
  if (utf8.empty()) return {};
  const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()),
                                      nullptr, 0);
  if (n <= 0) {
    if (valido) *valido = false;
    return {};
  }
  std::wstring s(size_t(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), s.data(), n);
  return s;
}

std::string DesdeUtf16(std::wstring_view utf16, bool* valido) {
  if (valido) *valido = true;
  if (utf16.empty()) return {};
  const int n = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16.data(),
                                      int(utf16.size()), nullptr, 0, nullptr, nullptr);
  if (n <= 0) {
    if (valido) *valido = false;
    return {};
  }
  std::string s(size_t(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16.data(), int(utf16.size()), s.data(), n,
                        nullptr, nullptr);
  return s;
}

}  // namespace ruletra
