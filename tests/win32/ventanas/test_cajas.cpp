// SPDX-License-Identifier: GPL-3.0-or-later
// The message and input boxes as a Windows player answers them: Spanish
// buttons whatever the system's language, S and N without Alt, Enter the
// default and Esc No or Cancel, a held key answering nothing, and the end
// of the program closing every box at once.
#include <gtest/gtest.h>

#include "guion_win32.h"
#include "win32/cajas.h"
#include "win32/ventanas_win32.h"

namespace ruletra {
namespace {

using prueba::GuionWin32;
using prueba::Mostrado;
using prueba::Pulsar;
using prueba::TextoDe;
using prueba::Titulo;

TEST(CajasWin32, CadaTeclaDaSuRespuesta) {
  const struct {
    Botones botones;
    UINT tecla;
    Respuesta respuesta;
  } casos[] = {
      {Botones::SiNo, 'S', Respuesta::Si},
      {Botones::SiNo, 'N', Respuesta::No},
      {Botones::SiNo, VK_RETURN, Respuesta::Si},
      {Botones::SiNo, VK_ESCAPE, Respuesta::No},
      {Botones::Aceptar, VK_RETURN, Respuesta::Aceptar},
      {Botones::Aceptar, VK_ESCAPE, Respuesta::Aceptar},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tecla);
    VentanasWin32 ventanas("Z:\\no\\hay");
    std::wstring texto, titulo, si, no, aceptar;
    GuionWin32 guion({[&](HWND a) {
      if (!Titulo(a, L"Atención")) return false;
      texto = TextoDe(a, kIdTextoCaja);
      si = TextoDe(a, IDYES);
      no = TextoDe(a, IDNO);
      aceptar = TextoDe(a, IDOK);
      Pulsar(c.tecla);
      return true;
    }});
    EXPECT_EQ(ventanas.MsgBox("¿Seguro?\r\nDel todo.", c.botones, Icono::Aviso, "Atención"),
              c.respuesta);
    EXPECT_TRUE(guion.Terminado());
    EXPECT_EQ(texto, L"¿Seguro?\r\nDel todo.");
    if (c.botones == Botones::SiNo) {
      EXPECT_EQ(si, L"&Sí");
      EXPECT_EQ(no, L"&No");
      EXPECT_EQ(aceptar, L"<no hay>");
    } else {
      EXPECT_EQ(aceptar, L"Aceptar");
      EXPECT_EQ(si, L"<no hay>");
    }
  }
}

TEST(CajasWin32, UnaTeclaMantenidaNoContesta) {
  // The Enter that answered a question, held down, must not close the box
  // that tells whether the answer was right before it is heard.
  VentanasWin32 ventanas("Z:\\no\\hay");
  int vueltas = 0;
  bool seguiaAbierta = false;
  GuionWin32 guion({
      [&](HWND a) {
        if (!Titulo(a, L"Ruletra")) return false;
        Pulsar(VK_RETURN, true);
        Pulsar(VK_SPACE, true);
        return true;
      },
      [&](HWND a) {
        // A few turns of the loop for the held keys to arrive.
        if (++vueltas < 5) return false;
        seguiaAbierta = Titulo(a, L"Ruletra") && IsWindowVisible(a);
        Pulsar(VK_RETURN);
        return true;
      },
  });
  EXPECT_EQ(ventanas.MsgBox("respuesta correcta", Botones::SiNo, Icono::Ninguno, "Ruletra"),
            Respuesta::Si);
  EXPECT_TRUE(seguiaAbierta);
}

TEST(CajasWin32, AlTerminarSeCierraTodaCajaAbiertaOPorAbrir) {
  VentanasWin32 ventanas("Z:\\no\\hay");
  Respuesta dentro = Respuesta::Aceptar;
  GuionWin32 guion({
      [&](HWND a) {
        if (!Titulo(a, L"Primera")) return false;
        // A box over the box, as the quit question over the move dialog.
        dentro = ventanas.MsgBox("¿Salir?", Botones::SiNo, Icono::Ninguno, "Segunda");
        return true;
      },
      [&](HWND a) {
        if (!Titulo(a, L"Segunda")) return false;
        ventanas.Terminar();
        return true;
      },
  });
  EXPECT_EQ(ventanas.MsgBox("Uno", Botones::Aceptar, Icono::Ninguno, "Primera"),
            Respuesta::Terminando);
  EXPECT_EQ(dentro, Respuesta::Terminando);
  EXPECT_TRUE(guion.Terminado());
  // Every later box answers at once, and none shows.
  EXPECT_EQ(ventanas.MsgBox("Otra", Botones::SiNo, Icono::Ninguno, "Tercera"),
            Respuesta::Terminando);
  const Entrada e = ventanas.InputBox("Nombre:", "Cuarta", "x");
  EXPECT_TRUE(e.terminando);
  EXPECT_TRUE(e.cancelado);
  EXPECT_FALSE(FindWindowW(L"#32770", L"Tercera"));
}

TEST(CajasWin32, LaCajaDeEntradaDevuelveLoEscritoEnUtf8) {
  VentanasWin32 ventanas("Z:\\no\\hay");
  std::wstring enunciado, defecto, aceptar, cancelar;
  DWORD desde = 1, hasta = 0;
  GuionWin32 guion({[&](HWND a) {
    if (!Titulo(a, L"Guardar Partida")) return false;
    enunciado = TextoDe(a, kIdTextoCaja);
    defecto = TextoDe(a, kIdEntrada);
    aceptar = TextoDe(a, IDOK);
    cancelar = TextoDe(a, IDCANCEL);
    SendMessageW(GetFocus(), EM_GETSEL, WPARAM(&desde), LPARAM(&hasta));
    // The player types over the default text.
    SetWindowTextW(GetDlgItem(a, kIdEntrada), L"Ñandú 2");
    Pulsar(VK_RETURN);
    return true;
  }});
  const Entrada e = ventanas.InputBox("Introduzca un nombre:", "Guardar Partida", "partida");
  EXPECT_FALSE(e.cancelado);
  EXPECT_FALSE(e.terminando);
  EXPECT_EQ(e.texto, "Ñandú 2");
  EXPECT_EQ(enunciado, L"Introduzca un nombre:");
  EXPECT_EQ(defecto, L"partida");
  // The focus on the answer with the default text selected: typing replaces it.
  EXPECT_EQ(desde, 0u);
  EXPECT_EQ(hasta, 7u);
  EXPECT_EQ(aceptar, L"Aceptar");
  EXPECT_EQ(cancelar, L"Cancelar");
}

TEST(CajasWin32, EscapeCancelaLaCajaDeEntrada) {
  VentanasWin32 ventanas("Z:\\no\\hay");
  GuionWin32 guion({[&](HWND a) {
    if (!Titulo(a, L"Cargar partida")) return false;
    SetWindowTextW(GetDlgItem(a, kIdEntrada), L"algo");
    Pulsar(VK_ESCAPE);
    return true;
  }});
  const Entrada e = ventanas.InputBox("Nombre:", "Cargar partida", "");
  EXPECT_TRUE(e.cancelado);
  EXPECT_FALSE(e.terminando);
  EXPECT_EQ(e.texto, "");
}

}  // namespace
}  // namespace ruletra
