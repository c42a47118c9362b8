// The module with Qt Multimedia in it: the program loads it from its own
// folder when it first needs a sound.
#include <QtGlobal>

#include "qt/reproductor_qt.h"

extern "C" Q_DECL_EXPORT ruletra::Reproductor* ruletra_crear_reproductor() {
  return new ruletra::ReproductorQt();
}
