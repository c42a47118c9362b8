// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests run on the offscreen platform unless told otherwise.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "qt/anunciador.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  ruletra::Anunciador::InstalarAccesibilidad();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
