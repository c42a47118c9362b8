/*
 * Finds the running executable's folder through the /proc/self/exe link, or gives the current
 * folder when that link cannot be read.
 */
#include <unistd.h>

#include <filesystem>

#include "plataforma/plataforma.h"

namespace ruletra {

std::string CarpetaPrograma() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path(ec).string();
  return exe.parent_path().string();
}

}  // namespace ruletra
