// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says of a standard control that has no label before
// it: a name and a description given through the system's annotations of
// accessibility (IAccPropServices), kept until the control is destroyed.
// Where the system lacks them, the control keeps the name it had.
#pragma once

#include <windows.h>

#include <string>

namespace ruletra {

void NombrarControl(HWND control, const std::wstring& nombre,
                    const std::wstring& descripcion = std::wstring());

}  // namespace ruletra
