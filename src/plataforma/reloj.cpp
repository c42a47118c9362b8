// SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/reloj.h"

#include <ctime>

namespace ruletra {

// Reads the system clock and breaks it into local hour, minute and second, leaving out the date.
HoraLocal RelojSistema::Ahora() const {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
#ifdef _WIN32
  localtime_s(&tm, &t);
#else
  localtime_r(&t, &tm);
#endif
  return {tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace ruletra
