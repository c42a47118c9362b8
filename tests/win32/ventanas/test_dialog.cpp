// SPDX-License-Identifier: GPL-3.0-or-later
// The move dialog on the real Windows controls: one button per destination
// in its designed place, the focus on the first option, Enter on the option
// that has the focus, a held key choosing nothing, Esc doing nothing and the
// close box asking before the game is left.
#include <gtest/gtest.h>

#include "guion_win32.h"
#include "movement/dialog.h"
#include "plataforma/ficheros.h"
#include "plataforma/generador.h"
#include "plataforma/reloj.h"
#include "shell/form1.h"
#include "win32/cajas.h"
#include "win32/fabrica_vistas.h"
#include "win32/reproductor_win32.h"
#include "win32/ventanas_win32.h"
#include "win32/vista_dialog.h"

namespace ruletra {
namespace {

using prueba::GuionWin32;
using prueba::Mostrado;
using prueba::Pulsar;
using prueba::TextoDe;
using prueba::Titulo;

// A game with nothing but the Windows toolkit: enough for its dialogs.
struct Juego {
  Juego() : ventanas("Z:\\no\\hay") { ventanas.PonerFabrica(CrearVista); }
  RelojSistema reloj;
  GeneradorXoshiro generador{1};
  Ficheros ficheros;
  ReproductorWin32 mp1;
  ReproductorWin32 mp2;
  VentanasWin32 ventanas;
  Form1 form{Plataforma{ventanas, mp1, mp2, reloj, generador, ficheros, "Z:\\no\\hay"}};

  Dialog& Mover(const char* destinos, const char* mensaje, int16_t dado) {
    form.Estado.ListaDestinos = destinos;
    Dialog& d = form.DialogMover();
    d.Mensaje = mensaje;
    d.ValorEnDado = dado;
    return d;
  }
};

int Foco(HWND dialogo) {
  HWND f = GetFocus();
  return GetParent(f) == dialogo ? GetDlgCtrlID(f) : 0;
}

TEST(DialogWin32, DosDestinosALaIzquierdaYALaDerecha) {
  Juego j;
  Dialog& d =
      j.Mover("12_40_", "Lanzas el dado y sacas un 4.\r\nPuedes ir a:\r\nCine\r\nA & B\r\n", 4);
  bool visto = false;
  int foco = 0;
  std::wstring texto, izquierda, derecha;
  bool medio = true, tercero = true;
  GuionWin32 guion({[&](HWND a) {
    if (!Titulo(a, L"4")) return false;
    visto = true;
    texto = TextoDe(a, kIdText1Dialog);
    izquierda = TextoDe(a, kIdCommand1 + 1);
    derecha = TextoDe(a, kIdCommand1 + 2);
    medio = Mostrado(a, kIdCommand1);
    tercero = Mostrado(a, kIdCommand1 + 3);
    foco = Foco(a);
    Pulsar(VK_RETURN);
    return true;
  }});
  ASSERT_TRUE(j.ventanas.MostrarModal(d));
  ASSERT_TRUE(visto);
  EXPECT_EQ(
      texto,
      L"Lanzas el dado y sacas un 4.\r\nPuedes ir a:\r\nCine\r\nA & B\r\n\r\nElige una opción.");
  EXPECT_EQ(izquierda, L"Cine");
  // A "&" of an option is shown, not made an access key.
  EXPECT_EQ(derecha, L"A && B");
  EXPECT_FALSE(medio);
  EXPECT_FALSE(tercero);
  // The first option has the focus, and Enter presses it.
  EXPECT_EQ(foco, kIdCommand1 + 1);
  EXPECT_EQ(j.form.Estado.OpcionElegida, 12);
}

TEST(DialogWin32, LaTeclaQueTiroElDadoNoEligeDestino) {
  Juego j;
  Dialog& d = j.Mover("3_7_9_", "Puedes ir a:\r\nA\r\nB\r\nC\r\n", 2);
  int vueltas = 0;
  int16_t antes = 0;
  int foco = 0;
  GuionWin32 guion({
      [&](HWND a) {
        if (!Titulo(a, L"2")) return false;
        // Held down from the board: sent again and again.
        Pulsar(VK_RETURN, true);
        Pulsar(VK_SPACE, true);
        // Esc presses nothing either.
        Pulsar(VK_ESCAPE);
        return true;
      },
      [&](HWND a) {
        if (++vueltas < 5) return false;
        antes = j.form.Estado.OpcionElegida;
        // Tab walks the options in their order.
        Pulsar(VK_TAB);
        return true;
      },
      [&](HWND a) {
        foco = Foco(a);
        Pulsar(VK_RETURN);
        return true;
      },
  });
  ASSERT_TRUE(j.ventanas.MostrarModal(d));
  EXPECT_EQ(antes, -1);
  EXPECT_EQ(foco, kIdCommand1 + 1);
  EXPECT_EQ(j.form.Estado.OpcionElegida, 7);
}

TEST(DialogWin32, LaCajaDeCerrarPreguntaAntesDeDejarElJuego) {
  Juego j;
  Dialog& d = j.Mover("5_", "Puedes ir a:\r\nCasilla central\r\n", -1);
  std::wstring pregunta;
  bool sigue = false;
  GuionWin32 guion({
      [&](HWND a) {
        if (!Titulo(a, L"Casilla central")) return false;
        PostMessageW(a, WM_CLOSE, 0, 0);  // Alt+F4, the close box
        return true;
      },
      [&](HWND a) {
        if (!Titulo(a, L"Ruletra")) return false;
        pregunta = TextoDe(a, kIdTextoCaja);
        Pulsar('N');
        return true;
      },
      [&](HWND a) {
        if (!Titulo(a, L"Casilla central")) return false;
        sigue = Mostrado(a, kIdCommand1) && j.form.Estado.OpcionElegida == -1;
        PostMessageW(a, WM_CLOSE, 0, 0);
        return true;
      },
      [&](HWND a) {
        if (!Titulo(a, L"Ruletra")) return false;
        Pulsar('S');
        return true;
      },
  });
  EXPECT_FALSE(j.ventanas.MostrarModal(d));
  EXPECT_EQ(pregunta, L"¿Realmente desea abandonar el juego?");
  EXPECT_TRUE(sigue);
  EXPECT_TRUE(j.ventanas.Terminando());
}

}  // namespace
}  // namespace ruletra
