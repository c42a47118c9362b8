// SPDX-License-Identifier: GPL-3.0-or-later
// The SHA-256 digests, in lower-case hex, of the sound modules this
// program was built with (as built, and as the package installs it),
// ended by a null. Written by the build (cmake/huella.cmake).
#pragma once

namespace ruletra {

extern const char* const kHuellasModuloSonido[];

}  // namespace ruletra
