// SPDX-License-Identifier: GPL-3.0-or-later
// A whole short game in the real windows, by keys alone: the options set up,
// a roll to a wedge, the question answered and the wedge won, the game saved,
// a new game begun and dropped, the game loaded, and the final test won at
// the centre. Every window's text is read on the way.
#include <gtest/gtest.h>

#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "doble/doble.h"
#include "guion_qt.h"
#include "options/dlg_opciones.h"
#include "qt/anunciador.h"
#include "qt/aplicacion.h"
#include "qt/vista_dialog.h"
#include "qt/vista_dialog1.h"
#include "qt/vista_opciones.h"

namespace ruletra {
namespace {

using prueba_qt::Cadena;
using prueba_qt::Esperar;
using prueba_qt::GeneradorPara;
using prueba_qt::Guion;
using prueba_qt::Procesar;
using prueba_qt::Pulsar;
using prueba_qt::Tecla;

struct Paquete {
  const char* fichero;  // sorted as the options list them: category r on row r
  const char* pregunta;
  const char* opcion1;  // the right one
  const char* opcion2;
};

const Paquete kPaquetes[6] = {
    {"a-cine", "¿Quién dirigió Psicosis?", "Alfred Hitchcock", "Orson Welles"},
    {"b-deportes", "¿Cuántos juegan por equipo en el campo?", "Once", "Diez"},
    {"c-historia", "¿En qué año llegó Colón a América?", "1492", "1592"},
    {"d-literatura", "¿Quién escribió el Quijote?", "Cervantes", "Lope de Vega"},
    {"e-sociales", "¿Cuál es la capital de Portugal?", "Lisboa", "Oporto"},
    {"f-cotilleos", "¿Qué se celebra en Pamplona en julio?", "San Fermín", "Las Fallas"},
};

QString Q(const std::string& s) { return QString::fromStdString(s); }

class PartidaReal : public ::testing::Test {
 protected:
  PartidaReal() : juego(carpeta.Ruta()) {
    for (const Paquete& p : kPaquetes) {
      carpeta.Escribir(std::string("preguntas/") + p.fichero + ".tgf",
                       std::string("q>") + p.pregunta + "\r\n1." + p.opcion1 + "\r\n2." +
                           p.opcion2 + "\r\na>1\r\n\r\n");
    }
  }

  QString Mensajes() const { return juego.vista.MensajesWidget()->toPlainText(); }
  void Tablero(Qt::Key tecla, Qt::KeyboardModifiers mayus = Qt::NoModifier) {
    QTest::keyClick(juego.vista.TableroWidget(), tecla, mayus);
  }
  // Waits until every step has played and no window is open over the board.
  bool Acabado() {
    const bool hecho =
        Esperar([&] { return guion.Hecho() && QApplication::activeModalWidget() == nullptr; });
    Procesar();  // and what the last event left to announce
    return hecho;
  }

  // A message box: its text is recorded, Enter presses its default button.
  void Caja(const QString& titulo) {
    guion.Cuando<QMessageBox>([this, titulo](QMessageBox* b) {
      EXPECT_EQ(b->windowTitle(), titulo) << b->text().toStdString();
      cajas << b->text();
      Pulsar(Qt::Key_Return);
    });
  }

  // The move dialog: its title and focused option are recorded, Enter takes
  // the focused (first) option.
  void Mover() {
    guion.Cuando<VistaDialog>([this](VistaDialog* d) {
      movimientos << d->windowTitle() + " | " + d->focusWidget()->accessibleName();
      prompts << d->Text1Widget()->toPlainText();
      Pulsar(Qt::Key_Return);
    });
  }

  // The question dialog: the options are walked with the arrows, and Enter
  // answers the first, which is right.
  void Contestar() {
    guion.Cuando<VistaDialog1>([this](VistaDialog1* d) {
      auto vistas =
          std::make_shared<QStringList>(QStringList{d->windowTitle(), d->Text2Widget()->text()});
      Cadena& c = *cadenas.emplace_back(std::make_unique<Cadena>());
      c << [] { Tecla(Qt::Key_Down); } << [d, vistas] { *vistas << d->Text2Widget()->text(); }
        << [] { Tecla(Qt::Key_Up); } <<
          [this, d, vistas] {
            *vistas << d->Text2Widget()->text();
            preguntas << vistas->join(" | ");
          }
        << [] { Tecla(Qt::Key_Return); };
      c.Empezar();
    });
  }

  // A name typed into the input box.
  void Nombre(const QString& titulo, const QString& nombre) {
    guion.Cuando<QInputDialog>([this, titulo, nombre](QInputDialog* caja) {
      EXPECT_EQ(caja->windowTitle(), titulo);
      entradas << caja->labelText();
      QTimer::singleShot(0, caja, [caja, nombre] {
        QTest::keyClicks(caja->focusWidget() ? caja->focusWidget() : caja, nombre);
        Tecla(Qt::Key_Return);
      });
    });
  }

  prueba::CarpetaTemporal carpeta;
  Aplicacion juego;
  prueba_qt::Vigia vigia{juego.ventanas, 30};
  Guion guion;
  std::vector<std::unique_ptr<Cadena>> cadenas;
  QStringList cajas, movimientos, prompts, preguntas, entradas;
  QStringList dichos;  // every sentence the main window announced
};

TEST_F(PartidaReal, UnaPartidaCortaDeUnJugadorJugadaConElTeclado) {
  // Start-up without settings: the greeting and the warning.
  Caja("Ruletra");
  Caja("Atención");
  QObject::connect(juego.vista.AnunciadorWidget(), &Anunciador::Anunciado,
                   [this](const QString& t) { dichos << t; });
  ASSERT_TRUE(juego.Iniciar());
  ASSERT_TRUE(Acabado());
  EXPECT_TRUE(cajas[0].startsWith("Partida de 1 jugador  que debe conseguir 0 quesitos. \n"));
  EXPECT_EQ(Mensajes(),
            "Casilla central\n Cine arriba\n Literatura  abajo \nizquierda / derecha girar\n"
            "Todas las fichas.");

  // Options: one player, one wedge, each category its file, by Tab and the
  // arrows; once all six have one the focus goes to OK.
  cajas.clear();
  Caja("Opciones Ruletra");
  QString focoFinal;
  Cadena opciones;
  guion.Cuando<VistaOpciones>([&](VistaOpciones* v) {
    opciones << [v] { ASSERT_TRUE(Esperar([v] { return v->isActiveWindow(); })); }
             << [] { Tecla(Qt::Key_Tab); }   // the wedges
             << [] { Tecla(Qt::Key_Tab); };  // the categories
    for (int r = 0; r < 6; ++r) {
      if (r > 0) {
        // From the square texts back to the categories, one row down.
        opciones << [] { Tecla(Qt::Key_Backtab); } << [] { Tecla(Qt::Key_Backtab); }
                 << [] { Tecla(Qt::Key_Down); };
      }
      opciones << [] { Tecla(Qt::Key_Tab); };  // the files, on row 0
      for (int k = 0; k < r; ++k) opciones << [] { Tecla(Qt::Key_Down); };
      opciones << [] { Tecla(Qt::Key_Tab); };  // leaving commits the file
    }
    opciones << [&] {
      QWidget* m = QApplication::activeModalWidget();
      focoFinal = m && m->focusWidget() ? m->focusWidget()->objectName() : QString();
    } << [] { Tecla(Qt::Key_Return); };
    opciones.Empezar();
  });
  Tablero(Qt::Key_O, Qt::ControlModifier);
  ASSERT_TRUE(Acabado());
  EXPECT_EQ(cajas,
            QStringList{QString::fromUtf8(
                "Ésto Cancelará la partida actual e iniciará  una nueva. ¿Desea continuar?")});
  EXPECT_EQ(focoFinal, "OKButton");
  auto& e = juego.form.Estado;
  EXPECT_EQ(e.NumJugadores, 1);
  EXPECT_EQ(e.QuesitosParaGanar, 1);
  for (int t = 1; t <= 6; ++t) {
    EXPECT_EQ(e.FicheroTema[size_t(t)], kPaquetes[t - 1].fichero);
    EXPECT_EQ(e.EtiquetaTema[size_t(t)], std::string(kPaquetes[t - 1].fichero) + " ");
  }
  EXPECT_TRUE(carpeta.Existe("Ruletra.ini"));

  // A six from the centre: the first option is the wedge of the sixth
  // category. The answer is right and the wedge is won.
  cajas.clear();
  dichos.clear();
  Mover();
  Contestar();
  Caja("Ruletra");
  Caja("Ruletra");
  juego.generador = GeneradorPara(6);
  Tablero(Qt::Key_Space);
  ASSERT_TRUE(Acabado());
  EXPECT_EQ(movimientos, QStringList{"6 | Quesito f-cotilleos  (abajo )"});
  EXPECT_TRUE(prompts[0].startsWith("Lanzas el dado y sacas un 6.\nPuedes ir a casillas de:\n"));
  EXPECT_EQ(preguntas, QStringList{QString::fromUtf8(
                           "Pregunta de f-cotilleos . ¿Qué se celebra en Pamplona en julio? | "
                           "1. San Fermín | 2. Las Fallas | 1. San Fermín")});
  EXPECT_EQ(cajas,
            (QStringList{"respuesta correcta",
                         "Has conseguido este quesito y ya tienes 1!! \nAhora ve al centro para "
                         "ganar!"}));
  EXPECT_EQ(Mensajes(), QString::fromUtf8("Muy bien, sigue  así."));
  // The square landed on, before the window made way for the question;
  // then the answer's sentence, before the wedge's box covered it.
  ASSERT_EQ(dichos.size(), 2) << dichos.join(" || ").toStdString();
  EXPECT_TRUE(dichos[0].startsWith("Quesito de f-cotilleos \n"));
  EXPECT_EQ(dichos[1], QString::fromUtf8("Muy bien, sigue  así."));
  EXPECT_EQ(juego.form.PosicionFicha[1], 11);
  EXPECT_EQ(e.NumQuesitos[1], 1);

  // Saved under a name.
  Nombre("Guardar Partida", "partida uno");
  Tablero(Qt::Key_F3);
  ASSERT_TRUE(Acabado());
  EXPECT_EQ(Mensajes(), "PARTIDA GUARDADA");
  EXPECT_TRUE(carpeta.Existe("partida uno.sav"));

  // A new game begun and its options dropped: one player on the centre,
  // no wedge.
  cajas.clear();
  Caja("Modificar opciones");
  guion.Cuando<VistaOpciones>([](VistaOpciones* v) {
    QTimer::singleShot(0, v, [v] {
      ASSERT_TRUE(Esperar([v] { return v->isActiveWindow(); }));
      QTest::keyClick(v, Qt::Key_E, Qt::AltModifier);  // Canc&elar
    });
  });
  Tablero(Qt::Key_O, Qt::ControlModifier);
  ASSERT_TRUE(Acabado());
  EXPECT_EQ(juego.form.PosicionFicha[1], 0);
  EXPECT_EQ(e.NumQuesitos[1], 0);
  EXPECT_TRUE(Mensajes().startsWith("Casilla central\n"));

  // Loaded again: the token on its wedge, with the wedge.
  Nombre("Cargar partida", "partida uno");
  Tablero(Qt::Key_F4);
  ASSERT_TRUE(Acabado());
  EXPECT_EQ(juego.form.PosicionFicha[1], 11);
  EXPECT_EQ(e.NumQuesitos[1], 1);
  EXPECT_EQ(juego.vista.windowTitle(), "RULETRA - Jugador 1");
  EXPECT_EQ(Mensajes(),
            "Quesito de f-cotilleos \ne-sociales arriba\nd-literatura derecha\n"
            "a-cine izquierda\nFicha del jugador 1");
  EXPECT_EQ(
      entradas,
      (QStringList{QString::fromUtf8("Introduzca un nombre para guardar la partida actual: (si "
                                     "existe otra partida con ese nombre se eliminará)"),
                   "Introduzca el nombre de la partida que desea cargar:"}));

  // A six from the wedge reaches the centre first. With the one wedge
  // needed, the final test: four categories chosen, four right answers.
  cajas.clear();
  movimientos.clear();
  prompts.clear();
  preguntas.clear();
  dichos.clear();
  Mover();
  for (int i = 0; i < 4; ++i) {
    Mover();
    Contestar();
    Caja("Ruletra");
  }
  Caja("Ruletra");           // the win
  Caja("Ruletra");           // the winner's report
  Caja("Final de partida");  // another game? Yes
  juego.generador = GeneradorPara(6);
  Tablero(Qt::Key_Space);
  ASSERT_TRUE(Acabado());
  ASSERT_EQ(movimientos.size(), 5);
  EXPECT_EQ(movimientos[0], "6 |  Casilla central  (arriba )");
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(movimientos[i], "PRUEBA FINAL | " + Q(kPaquetes[i - 1].fichero) + " ");
  }
  EXPECT_TRUE(prompts[1].startsWith(
      "Lleva0 preguntas acertadas de 0 preguntas realizadas y deberá acertar al menos cuatro de "
      "seis para ganar.\nElija la categoría sobre la que quiere contestar a la primera "
      "pregunta:\n"));
  EXPECT_TRUE(prompts[4].startsWith("Lleva3 preguntas acertadas de 3 preguntas realizadas"));
  ASSERT_EQ(preguntas.size(), 4);
  EXPECT_TRUE(preguntas[3].startsWith(
      QString::fromUtf8("Pregunta de d-literatura . ¿Quién escribió el Quijote? | 1. Cervantes")));
  ASSERT_EQ(cajas.size(), 7);
  EXPECT_EQ(cajas[3], "respuesta correcta");
  EXPECT_EQ(cajas[4], "Enhorabuena, Ha ganado la partida!!!");
  EXPECT_TRUE(
      cajas[5].startsWith(QString::fromUtf8("Jugador 1.\nTienes un quesito: f-cotilleos . "
                                            "\n\nAdemás, tus estadísticas de aciertos son: ")));
  EXPECT_TRUE(cajas[5].contains(QString::fromUtf8("f-cotilleos : 1/1  (100%) ")));
  EXPECT_EQ(cajas[6], "Desea jugar otra partida?");

  // Yes: a new game with the same settings, player 1 on the centre.
  EXPECT_FALSE(juego.ventanas.Terminando());
  EXPECT_EQ(juego.form.PosicionFicha[1], 0);
  EXPECT_EQ(e.NumQuesitos[1], 0);
  EXPECT_EQ(e.QuesitosParaGanar, 1);
  EXPECT_EQ(juego.vista.windowTitle(), "RULETRA - Jugador 1");
  EXPECT_TRUE(Mensajes().startsWith("Casilla central\na-cine arriba\n"));
  EXPECT_TRUE(Mensajes().endsWith("Todas las fichas."));
  // The landing on the centre, before the final test's first box, and the
  // new game's players and wedges with its centre: each once.
  EXPECT_EQ(dichos, (QStringList{Mensajes(), "Nueva partida de 1 jugador, 1 quesito para ganar.\n" +
                                                 Mensajes()}));
}

}  // namespace
}  // namespace ruletra
