// SPDX-License-Identifier: GPL-3.0-or-later
// The question dialog on the real Windows controls: the option box holds
// the focus and shows the option, the arrows and the digits step through
// the options, nothing typed reaches it, and Enter answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "guion_win32.h"
#include "plataforma/ficheros.h"
#include "plataforma/generador.h"
#include "plataforma/reloj.h"
#include "questions/dialog1.h"
#include "shell/form1.h"
#include "win32/anunciador.h"
#include "win32/cajas.h"
#include "win32/fabrica_vistas.h"
#include "win32/reproductor_win32.h"
#include "win32/ventanas_win32.h"
#include "win32/vista_dialog1.h"

namespace ruletra {
namespace {

namespace fs = std::filesystem;
using prueba::GuionWin32;
using prueba::Pulsar;
using prueba::TextoDe;

// A program folder with one pack of one question, gone at the end.
struct Carpeta {
  Carpeta() {
    ruta = fs::temp_directory_path() / ("ruletra-dialog1-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(ruta / "preguntas");
    // Windows-1252, CR LF, as the packs are.
    std::ofstream(ruta / "preguntas" / "p.tgf", std::ios::binary)
        << "q>\xBF"
           "Cu\xE1l?\r\n1.Uno\r\n2.Dos \xF1\r\n3.Tres\r\na>2\r\n";
  }
  ~Carpeta() {
    std::error_code ec;
    fs::remove_all(ruta, ec);
  }
  fs::path ruta;
};

TEST(Dialog1Win32, LaOpcionSePasaConFlechasYCifrasYNadaSeEscribe) {
  Carpeta carpeta;
  RelojSistema reloj;
  GeneradorXoshiro generador{1};
  Ficheros ficheros;
  ReproductorWin32 mp1, mp2;
  VentanasWin32 ventanas("Z:\\no\\hay");
  ventanas.PonerFabrica(CrearVista);
  Form1 form{Plataforma{ventanas, mp1, mp2, reloj, generador, ficheros, carpeta.ruta.string()}};
  form.Estado.FicheroTema[1] = "p";
  form.Estado.NumFicheroTema[1] = 1;
  form.Estado.EtiquetaTema[1] = "Cine";
  Dialog1& d = form.DialogPregunta();
  d.NTema(1);

  std::wstring pregunta, opciones[5], caja;
  DWORD desde = 0, hasta = 0;
  int foco = 0;
  bool soloLectura = true;
  int anunciadores = 0;
  HWND dialogo = nullptr;
  auto opcion = [&] { return TextoDe(dialogo, kIdText2Dialog1); };
  GuionWin32 guion({
      [&](HWND a) {
        if (TextoDe(a) != L"Pregunta de Cine. ¿Cuál?") return false;
        dialogo = a;
        pregunta = TextoDe(a, kIdText1Dialog1);
        SendMessageW(GetDlgItem(a, kIdText1Dialog1), EM_GETSEL, WPARAM(&desde), LPARAM(&hasta));
        foco = GetDlgCtrlID(GetFocus());
        // Not read-only (readers would take it for the dialog's text and say
        // the option twice), and still nothing is written into it.
        HWND text2 = GetDlgItem(a, kIdText2Dialog1);
        soloLectura = GetWindowLongPtrW(text2, GWL_STYLE) & ES_READONLY;
        SendMessageW(text2, EM_SETSEL, 0, -1);
        for (UINT m : {WM_CUT, WM_CLEAR, WM_UNDO, WM_PASTE}) SendMessageW(text2, m, 0, 0);
        SendMessageW(text2, WM_CHAR, L'x', 0);
        SendMessageW(text2, EM_REPLACESEL, FALSE, LPARAM(L"x"));
        SendMessageW(text2, EM_SETSEL, 0, 0);
        anunciadores += FindWindowExW(a, nullptr, kClaseAnunciador, nullptr) != nullptr;
        opciones[0] = opcion();
        Pulsar('X');
        PostMessageW(GetFocus(), WM_CHAR, L'x', 0);
        Pulsar(VK_BACK);
        Pulsar(VK_DOWN);
        return true;
      },
      [&](HWND) {
        opciones[1] = opcion();
        Pulsar('3');
        return true;
      },
      [&](HWND) {
        opciones[2] = opcion();
        Pulsar(VK_DOWN);  // past the last: back to the first
        return true;
      },
      [&](HWND) {
        opciones[3] = opcion();
        Pulsar(VK_UP);
        Pulsar(VK_UP);
        return true;
      },
      [&](HWND) {
        opciones[4] = opcion();
        Pulsar(VK_RETURN);
        return true;
      },
      [&](HWND a) {
        if (TextoDe(a) != L"Ruletra") return false;
        caja = TextoDe(a, kIdTextoCaja);
        anunciadores += FindWindowExW(a, nullptr, kClaseAnunciador, nullptr) != nullptr;
        Pulsar(VK_RETURN);
        return true;
      },
  });
  ASSERT_TRUE(ventanas.MostrarModal(d));
  ASSERT_TRUE(guion.Terminado());
  EXPECT_EQ(pregunta, L"  ¿Cuál?");
  // From the second character to the end, counted as the box counts.
  EXPECT_EQ(desde, 1u);
  EXPECT_EQ(hasta, 8u);
  EXPECT_EQ(foco, kIdText2Dialog1);
  EXPECT_FALSE(soloLectura);
  // The dialog and the box each speak from an announcer of their own.
  EXPECT_EQ(anunciadores, 2);
  EXPECT_EQ(opciones[0], L"1. Uno");
  EXPECT_EQ(opciones[1], L"2. Dos ñ");
  EXPECT_EQ(opciones[2], L"3. Tres");
  EXPECT_EQ(opciones[3], L"1. Uno");
  EXPECT_EQ(opciones[4], L"2. Dos ñ");
  EXPECT_EQ(caja, L"respuesta correcta");
  EXPECT_TRUE(d.RespuestaCorrecta());
}

}  // namespace
}  // namespace ruletra
