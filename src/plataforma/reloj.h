// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ruletra {

struct HoraLocal {
  int hora = 0;     // 0-23
  int minuto = 0;   // 0-59
  int segundo = 0;  // 0-59
};

class Reloj {
 public:
  virtual ~Reloj() = default;
  virtual HoraLocal Ahora() const = 0;
};

// The local time of the machine.
class RelojSistema : public Reloj {
 public:
  HoraLocal Ahora() const override;
};

}  // namespace ruletra
