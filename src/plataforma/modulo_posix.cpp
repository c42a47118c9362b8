// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt program's sound module, a shared object beside it, is checked
// before it is loaded (Linux only: Windows builds no such module).
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "plataforma/ficheros.h"

namespace ruletra {

int AbrirFicheroNormal(const std::string& ruta) {
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool ModuloCompleto(const std::string& ruta) {
  const int fd = AbrirFicheroNormal(ruta);
  if (fd < 0) return false;
  struct Cierre {
    int fd;
    ~Cierre() { ::close(fd); }
  } cierre{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  const uint64_t largo = uint64_t(st.st_size);
  auto Leer = [&](void* destino, size_t bytes, uint64_t desde) {
    return desde <= largo && bytes <= largo - desde &&
           ::pread(fd, destino, bytes, off_t(desde)) == ssize_t(bytes);
  };
  Elf64_Ehdr e{};
  if (!Leer(&e, sizeof e, 0) || std::memcmp(e.e_ident, ELFMAG, SELFMAG) != 0 ||
      e.e_ident[EI_CLASS] != ELFCLASS64 || e.e_phentsize != sizeof(Elf64_Phdr) || e.e_phnum == 0) {
    return false;
  }
  // The section table (what the loader does not need, but a cut file
  // loses first) and every segment the loader maps.
  if (e.e_shnum != 0 && (e.e_shentsize != sizeof(Elf64_Shdr) || e.e_shoff > largo ||
                         uint64_t(e.e_shnum) * e.e_shentsize > largo - e.e_shoff)) {
    return false;
  }
  for (int i = 0; i < e.e_phnum; ++i) {
    Elf64_Phdr p{};
    if (!Leer(&p, sizeof p, e.e_phoff + uint64_t(i) * sizeof p)) return false;
    if (p.p_offset > largo || p.p_filesz > largo - p.p_offset) return false;
  }
  return true;
}

}  // namespace ruletra
