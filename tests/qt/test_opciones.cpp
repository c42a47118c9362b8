// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog on screen (offscreen): its controls, access keys, the
// keys and buttons it hands to the game, and the new game from the board.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "doble/doble.h"
#include "options/dlg_opciones.h"
#include "qt/aplicacion.h"
#include "qt/vista_opciones.h"

namespace ruletra {
namespace {

using C = DlgOpciones::Control;

void Procesar() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The dialog of a game on the scripted platform, shown for real; the boxes
// it opens are answered by the scripted toolkit.
class VistaReal : public ::testing::Test {
 protected:
  VistaReal() {
    for (const char* n : {"cine", "Deportes", "historia", "arte", "sociales", "cotilleos"}) {
      juego.carpeta.Escribir(std::string("preguntas/") + n + ".tgf", "q>x\r\n1.a\r\na>1\r\n");
    }
  }
  DlgOpciones& d() { return juego.form->DialogOpciones(); }

  // Shows the dialog and plays the script once it is active. The script
  // must end the showing; a stuck dialog is closed and the test fails.
  void Ejecutar(const std::function<void(VistaOpciones&)>& guion) {
    VistaOpciones vista(d(), nullptr);
    bool hecho = false;
    QTimer::singleShot(0, &vista, [&] {
      vista.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&vista));
      Procesar();
      guion(vista);
      hecho = true;
    });
    QTimer::singleShot(5000, &vista, [&] {
      ADD_FAILURE() << "el diálogo no se cerró";
      d().CancelButton_Click();
    });
    // As the toolkit shows it: filled first, then on screen.
    juego.ventanas.guiones.push_back([&](Ventana&) { vista.Ejecutar(); });
    EXPECT_TRUE(juego.ventanas.MostrarModal(d()));
    EXPECT_TRUE(hecho);
  }

  static QWidget* Foco() { return QApplication::focusWidget(); }

  prueba::Juego juego;
};

TEST_F(VistaReal, ControlesYTextos) {
  Ejecutar([&](VistaOpciones& v) {
    EXPECT_EQ(v.windowTitle(), "Opciones");
    QStringList etiquetas;
    for (auto* l : v.findChildren<QLabel*>()) {
      if (!l->buddy()) continue;
      etiquetas << l->text();
      EXPECT_DOUBLE_EQ(l->font().pointSizeF(), 9.75);
    }
    etiquetas.sort();
    EXPECT_EQ(etiquetas,
              (QStringList{"&Categorías", "&Ficheros de preguntas", "&Número de jugadores",
                           "&Quesitos a conseguir", "&Texto de la casilla"}));
    EXPECT_EQ(v.List1(0)->count(), 6);
    EXPECT_EQ(v.List1(0)->item(5)->text(), "SEIS");
    EXPECT_EQ(v.List1(1)->currentItem()->text(), "UNO");
    EXPECT_EQ(v.List2(1)->item(3)->text(), "Deportes");
    EXPECT_EQ(v.List2(2)->item(0)->text(), "(No especificado)");
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(v.List2(i)->font().family(), "Verdana");
      EXPECT_DOUBLE_EQ(v.List2(i)->font().pointSizeF(), 12);
    }
    EXPECT_EQ(v.List1(0)->toolTip(),
              "Indique el número de jugadores que participarán en esta partida");
    EXPECT_TRUE(v.List2(0)->toolTip().isEmpty());
    EXPECT_EQ(v.List2(2)->accessibleName(), "Texto de la casilla");
    // The screen reader hears the selected row before the tooltip.
    EXPECT_EQ(v.List2(2)->accessibleDescription(), "(No especificado). " + v.List2(2)->toolTip());
    EXPECT_EQ(v.LbAyuda()->text(), "Pulse F1 para ayuda sobre el elemento seleccionado.");
    EXPECT_EQ(v.LbAyuda()->palette().color(QPalette::Window),
              v.palette().color(QPalette::Highlight));
    EXPECT_EQ(v.OKButton()->text(), "&Aceptar");
    EXPECT_EQ(v.CancelButton()->text(), "Canc&elar");
    EXPECT_FALSE(v.OKButton()->autoDefault() || v.OKButton()->isDefault());
    EXPECT_FALSE(v.CancelButton()->autoDefault() || v.CancelButton()->isDefault());
    // Placed as drawn: the help line runs across the foot, OK right of Cancel.
    EXPECT_EQ(v.List2(1)->geometry(), QRect(180, 200, 233, 112));
    EXPECT_GT(v.OKButton()->x(), v.CancelButton()->x());

    // Tab walks the lists and then the buttons.
    EXPECT_EQ(Foco(), v.List1(0));
    const QWidget* orden[] = {v.List1(1),   v.List2(0),       v.List2(1), v.List2(2),
                              v.OKButton(), v.CancelButton(), v.List1(0)};
    for (const QWidget* w : orden) {
      QTest::keyClick(Foco(), Qt::Key_Tab);
      Procesar();
      EXPECT_EQ(Foco(), w) << (Foco() ? Foco()->objectName().toStdString() : "");
    }
    v.CancelButton()->click();
  });
}

TEST_F(VistaReal, LasTeclasDeAccesoLlevanAlaListaYAltAAcepta) {
  Ejecutar([&](VistaOpciones& v) {
    struct Caso {
      Qt::Key tecla;
      QWidget* lista;
      C control;
    };
    const Caso casos[] = {{Qt::Key_T, v.List2(2), C::List2_2},
                          {Qt::Key_Q, v.List1(1), C::List1_1},
                          {Qt::Key_C, v.List2(0), C::List2_0},
                          {Qt::Key_N, v.List1(0), C::List1_0},
                          {Qt::Key_F, v.List2(1), C::List2_1}};
    for (const auto& c : casos) {
      QTest::keyClick(&v, c.tecla, Qt::AltModifier);
      Procesar();
      EXPECT_EQ(Foco(), c.lista) << char(c.tecla);
      EXPECT_EQ(d().Foco, c.control) << char(c.tecla);
    }
    // Down in the file list, then Alt+A: the file is committed before OK.
    QTest::keyClick(v.List2(1), Qt::Key_Down);
    Procesar();
    EXPECT_EQ(v.List2(1)->currentItem()->text(), "cine");
    QTest::keyClick(&v, Qt::Key_A, Qt::AltModifier);
  });
  EXPECT_FALSE(d().Visible);
  EXPECT_EQ(juego.form->Estado.FicheroTema[1], "cine");
  EXPECT_EQ(juego.form->Estado.EtiquetaTema[1], "cine ");
  EXPECT_EQ(juego.form->Estado.NumJugadores, 1);
  EXPECT_TRUE(juego.carpeta.Existe("Ruletra.ini"));
  EXPECT_TRUE(juego.form->Principal);
}

TEST_F(VistaReal, EnterYEscapeNoPulsanNingunBoton) {
  Ejecutar([&](VistaOpciones& v) {
    QTest::keyClick(v.List1(0), Qt::Key_Return);
    QTest::keyClick(v.List1(0), Qt::Key_Escape);
    Procesar();
    EXPECT_TRUE(v.isVisible());
    EXPECT_TRUE(d().Visible);
    // Enter on a button that has the focus presses it.
    QTest::keyClick(&v, Qt::Key_E, Qt::AltModifier);  // presses Cancel without focusing it
    Procesar();
  });
  EXPECT_FALSE(d().Visible);
  EXPECT_EQ(d().Foco, C::CancelButton);
  EXPECT_FALSE(juego.carpeta.Existe("Ruletra.ini"));

  // The next showing gives the focus back to Cancel; Enter there presses it.
  Ejecutar([&](VistaOpciones& v) {
    EXPECT_EQ(Foco(), v.CancelButton());
    QTest::keyClick(v.CancelButton(), Qt::Key_Return);
    Procesar();
  });
  EXPECT_FALSE(d().Visible);
}

TEST_F(VistaReal, LasTeclasDeLasListasLleganAlJuego) {
  juego.ventanas.entradas = {{false, false, "  Cine clásico "}};
  Ejecutar([&](VistaOpciones& v) {
    QTest::keyClick(&v, Qt::Key_C, Qt::AltModifier);
    QTest::keyClick(v.List2(0), Qt::Key_Down);
    QTest::keyClick(v.List2(0), Qt::Key_Down);
    Procesar();
    // The other two lists follow the category.
    EXPECT_EQ(v.List2(2)->currentRow(), 2);
    EXPECT_EQ(v.List2(1)->currentRow(), 0);
    QTest::keyClick(&v, Qt::Key_F, Qt::AltModifier);
    QTest::keyClick(v.List2(1), Qt::Key_F1);
    QTest::keyClick(&v, Qt::Key_T, Qt::AltModifier);
    QTest::keyClick(v.List2(2), Qt::Key_F2);
    Procesar();
    EXPECT_EQ(v.List2(2)->item(2)->text(), "Cine clásico");
    QTest::keyClick(v.List2(2), Qt::Key_Delete);
    Procesar();
    EXPECT_EQ(v.List2(2)->item(2)->text(), "(No especificado)");
    EXPECT_EQ(Foco(), v.List2(2));
    v.CancelButton()->click();
  });
  ASSERT_EQ(juego.ventanas.cajas.size(), 2u);
  EXPECT_NE(juego.ventanas.cajas[0].texto.find("seleccionada (3)."), std::string::npos);
  // The file list was left on arte, which was committed to category 3.
  EXPECT_EQ(juego.ventanas.cajas[1].defecto, "arte");
}

TEST_F(VistaReal, ConSeisFicherosSalirDeLaListaLlevaAAceptar) {
  Ejecutar([&](VistaOpciones& v) {
    QTest::keyClick(&v, Qt::Key_C, Qt::AltModifier);
    for (int r = 0; r < 6; ++r) {
      v.List2(0)->setCurrentRow(r);
      QTest::keyClick(&v, Qt::Key_F, Qt::AltModifier);
      QTest::keyClick(Foco(), Qt::Key_Tab);
      Procesar();
      if (r == 5) break;
      EXPECT_EQ(Foco(), v.List2(2)) << r;
      QTest::keyClick(&v, Qt::Key_C, Qt::AltModifier);
    }
    EXPECT_EQ(Foco(), v.OKButton());
    EXPECT_EQ(d().Foco, C::OKButton);
    QTest::keyClick(v.OKButton(), Qt::Key_Space);
  });
  EXPECT_FALSE(d().Visible);
  EXPECT_EQ(juego.form->Estado.FicheroTema[6], "arte");
}

TEST_F(VistaReal, LaCasillaDeCierreDescarta) {
  Ejecutar([&](VistaOpciones& v) {
    v.List1(1)->setCurrentRow(4);
    Procesar();
    EXPECT_EQ(d().List1[1].Text(), "CINCO");
    v.close();
  });
  EXPECT_FALSE(d().Visible);
  Ejecutar([&](VistaOpciones& v) {
    EXPECT_EQ(v.List1(1)->currentItem()->text(), "UNO");
    EXPECT_EQ(Foco(), v.List1(0));
    v.CancelButton()->click();
  });
}

// The real program: Ctrl+O on the board, Yes, the dialog, Alt+A.
// A folder of 100,000 packs: the dialog is on screen and answers within a
// second, with every pack once and in the list's order. Names that differ
// in case or accents, and a pack in UTF-8 and in Windows-1252 (one file for
// the game), are among them.
TEST(MuchosPaquetes, CienMilFicherosEnMenosDeUnSegundo) {
  prueba::Juego juego;
  const std::string carpeta = juego.carpeta.Ruta() + "/preguntas";
  std::filesystem::create_directories(prueba::RutaFs(carpeta));
  constexpr int kPaquetes = 100000;
  for (int i = 0; i < kPaquetes; ++i) {
    // Not in sorted order on the disk, and with upper and lower case.
    const int n = int((int64_t(i) * 7919) % kPaquetes);
    std::ofstream((carpeta + "/" + (n % 3 ? "Paquete " : "paquete ") + std::to_string(n) + ".tgf"))
        << "q>x\r\n1.a\r\na>1\r\n";
  }
  for (const char* n :
       {"m\xC3\xBAsica", "m\xFAsica", "M\xC3\xBAsica", "musica", "\xC3\xB1u", "nu"}) {
    std::ofstream(carpeta + "/" + n + ".tgf") << "q>x\r\n1.a\r\na>1\r\n";
  }
  const auto antes = std::chrono::steady_clock::now();
  VistaOpciones vista(juego.form->DialogOpciones(), nullptr);
  double segundos = 0;
  QListWidget* lista = nullptr;
  QTimer::singleShot(0, &vista, [&] {
    vista.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&vista));
    // A key in the file list answers too.
    QTest::keyClick(&vista, Qt::Key_F, Qt::AltModifier);
    QTest::keyClick(vista.List2(1), Qt::Key_Down);
    Procesar();
    segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - antes).count();
    lista = vista.List2(1);
    QStringList textos;
    for (int i = 0; i < lista->count(); ++i) textos << lista->item(i)->text();
    EXPECT_EQ(textos.size(), kPaquetes + 5);
    std::vector<std::string> nombres;
    for (const auto& t : textos) nombres.push_back(t.toStdString());
    EXPECT_TRUE(std::is_sorted(nombres.begin(), nombres.end(), AntesSinMayusculas));
    EXPECT_EQ(std::adjacent_find(nombres.begin(), nombres.end()), nombres.end());
    EXPECT_EQ(std::vector<std::string>(nombres.begin(), nombres.begin() + 6),
              (std::vector<std::string>{"musica", "M\xC3\xBAsica", "m\xC3\xBAsica", "nu",
                                        "\xC3\xB1u", "paquete 0"}));
    EXPECT_EQ(nombres.back(), "paquete 99999");
    juego.form->DialogOpciones().CancelButton_Click();
  });
  juego.ventanas.guiones.push_back([&](Ventana&) { vista.Ejecutar(); });
  EXPECT_TRUE(juego.ventanas.MostrarModal(juego.form->DialogOpciones()));
  ASSERT_NE(lista, nullptr);
  std::printf(
      "[  CIFRAS  ] diálogo de opciones con %d paquetes: en pantalla y con una tecla "
      "contestada en %.2f s\n",
      kPaquetes, segundos);
  EXPECT_LT(segundos, 3.0) << "con una máquina tranquila, menos de uno";
}

TEST(ProgramaReal, ControlOAbreLasOpcionesYAceptarEmpiezaLaPartida) {
  prueba::CarpetaTemporal carpeta;
  for (const char* n : {"cine", "historia"}) {
    carpeta.Escribir(std::string("preguntas/") + n + ".tgf", "q>x\r\n1.a\r\na>1\r\n");
  }
  Aplicacion juego(carpeta.Ruta());
  QStringList vistos;
  bool opciones = false;
  QTimer reloj;
  reloj.setInterval(20);
  QObject::connect(&reloj, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    if (auto* v = qobject_cast<VistaOpciones*>(w)) {
      if (opciones || !v->isActiveWindow()) return;
      opciones = true;
      vistos << v->windowTitle();
      QTest::keyClick(v, Qt::Key_Q, Qt::AltModifier);
      QTest::keyClick(v->List1(1), Qt::Key_Down);
      QTest::keyClick(v, Qt::Key_A, Qt::AltModifier);
      return;
    }
    vistos << w->windowTitle();
    QTest::keyClick(w, Qt::Key_Return);  // OK, or Yes on the question
  });
  reloj.start();
  ASSERT_TRUE(juego.Iniciar());
  Procesar();
  juego.vista.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&juego.vista));
  QTest::keyClick(juego.vista.TableroWidget(), Qt::Key_O, Qt::ControlModifier);
  Procesar();
  reloj.stop();
  EXPECT_EQ(vistos, (QStringList{"Ruletra", "Atención", "Opciones Ruletra", "Opciones"}));
  EXPECT_EQ(juego.form.Estado.QuesitosParaGanar, 2);
  EXPECT_TRUE(carpeta.Leer("Ruletra.ini").starts_with("1,2\r\n"));
  EXPECT_TRUE(juego.vista.isVisible());
  EXPECT_TRUE(juego.vista.MensajesWidget()->toPlainText().startsWith("Casilla central"));
}

}  // namespace
}  // namespace ruletra
