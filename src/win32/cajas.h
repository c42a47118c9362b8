// SPDX-License-Identifier: GPL-3.0-or-later
// The message box and the input box, made by the program so that their
// buttons read the same in every language of the system (MessageBoxW's
// follow the system's): Aceptar, Sí, No, Cancelar, with S and N as access
// keys. A held key sent again never answers a box that opened under it.
#pragma once

#include <string>

#include "plataforma/ventanas.h"
#include "win32/dialogo.h"

namespace ruletra {

// The IDs of the boxes' controls, as MessageBoxW has them.
inline constexpr int kIdTextoCaja = 0xFFFF;
inline constexpr int kIdIconoCaja = 20;
inline constexpr int kIdEntrada = 5001;

class CajaMensaje : public Dialogo {
 public:
  CajaMensaje(std::wstring texto, Botones botones, Icono icono, std::wstring titulo);
  bool Abierto() const override { return !cerrada_; }
  void AlMostrar() override;
  bool PreTraducir(MSG& m) override;
  // The button pressed: Aceptar, Si or No.
  Respuesta Resultado() const { return resultado_; }

 protected:
  void Construir() override;
  INT_PTR Mensaje(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void Cerrar(Respuesta r);

  std::wstring texto_;
  Botones botones_;
  Icono icono_;
  std::wstring titulo_;
  bool cerrada_ = false;
  Respuesta resultado_ = Respuesta::Aceptar;
};

class CajaEntrada : public Dialogo {
 public:
  CajaEntrada(std::wstring prompt, std::wstring titulo, std::wstring defecto);
  bool Abierto() const override { return !cerrada_; }
  void AlMostrar() override;
  bool PreTraducir(MSG& m) override;
  bool Aceptada() const { return aceptada_; }
  const std::wstring& Texto() const { return texto_; }

 protected:
  void Construir() override;
  INT_PTR Mensaje(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  std::wstring prompt_;
  std::wstring titulo_;
  std::wstring defecto_;
  HWND entrada_ = nullptr;
  bool cerrada_ = false;
  bool aceptada_ = false;
  std::wstring texto_;
};

}  // namespace ruletra
