# SPDX-License-Identifier: GPL-3.0-or-later
# Windows programs from Linux, with Debian's mingw-w64 (the posix thread
# model, for std::thread and std::mutex):
#   cmake --preset windows
# The C++ runtime, libgcc and winpthread are linked into each .exe, so a
# player's machine needs no DLL beside the game's own folder.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RULETRA_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${RULETRA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RULETRA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${RULETRA_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${RULETRA_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
