// SPDX-License-Identifier: GPL-3.0-or-later
#include "doble/doble.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>

namespace ruletra::prueba {

// ADD_FAILURE marks the test as failed without stopping it: the game goes on with the default
// answer VentanasGuion gives next.
void VentanasPrueba::SinGuion(const std::string& que) { ADD_FAILURE() << que; }

Juego::Juego() {
  // The members are all built by now. form is declared last, so it is destroyed first, while the
  // windows, clock and files it was given still exist.
  form = std::make_unique<Form1>(
      Plataforma{ventanas, mediaPlayer1, mp2, reloj, generador, ficheros, carpeta.Ruta()});
}

bool Juego::Arrancar() { return form->Form_Load(); }

#ifndef _WIN32

// The group goes first, because after setuid the process may no longer change it. The child ends
// with 0 when the test holds, 1 when it does not and 2 when it could not drop its rights. _Exit
// skips the exit handlers and static destructors copied from the parent.
void SinPrivilegios(const std::function<bool()>& prueba) {
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(2);
        std::_Exit(prueba() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

uint64_t ProcesoTerminado() {
  const pid_t hijo = fork();
  if (hijo == 0) _exit(0);
  EXPECT_GT(hijo, 0);
  // Until it is waited for, an ended child stays in the process table and its number still counts
  // as in use.
  waitpid(hijo, nullptr, 0);
  return uint64_t(hijo);
}

// init runs as long as the system does.
uint64_t OtroProcesoVivo() { return 1; }

#else

void SinPrivilegios(const std::function<bool()>&) {
  ADD_FAILURE() << "sin usuario sin privilegios en Windows: la prueba debía saltarse";
}

// The system's own command interpreter, started and waited for.
uint64_t ProcesoTerminado() {
  // An array and not a literal, since CreateProcessW may write to its command line.
  wchar_t orden[] = L"cmd.exe /c exit 0";
  STARTUPINFOW inicio{};
  inicio.cb = sizeof inicio;
  PROCESS_INFORMATION p{};
  if (!::CreateProcessW(nullptr, orden, nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &inicio, &p)) {
    ADD_FAILURE() << "no se pudo arrancar cmd.exe: " << ::GetLastError();
    return 0;
  }
  ::WaitForSingleObject(p.hProcess, INFINITE);
  const uint64_t numero = p.dwProcessId;
  // Once no handle is left, the number is free.
  ::CloseHandle(p.hThread);
  ::CloseHandle(p.hProcess);
  return numero;
}

// Any process of the system's list but this one that is still there.
uint64_t OtroProcesoVivo() {
  const HANDLE lista = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (lista == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32W p{};
  // Process32FirstW fails unless the size is filled in beforehand.
  p.dwSize = sizeof p;
  uint64_t vivo = 0;
  for (bool hay = ::Process32FirstW(lista, &p); hay && vivo == 0;
       hay = ::Process32NextW(lista, &p)) {
    if (p.th32ProcessID == 0 || p.th32ProcessID == ::GetCurrentProcessId()) continue;
    // SYNCHRONIZE is all that waiting needs; a process that refuses even that is passed over.
    const HANDLE h = ::OpenProcess(SYNCHRONIZE, FALSE, p.th32ProcessID);
    if (!h) continue;
    // A wait of zero times out only while the process runs; one that has ended is signalled at
    // once, even if it is still listed.
    if (::WaitForSingleObject(h, 0) == WAIT_TIMEOUT) vivo = p.th32ProcessID;
    ::CloseHandle(h);
  }
  ::CloseHandle(lista);
  EXPECT_NE(vivo, 0u) << "ningún otro proceso en marcha";
  return vivo;
}

#endif

}  // namespace ruletra::prueba
