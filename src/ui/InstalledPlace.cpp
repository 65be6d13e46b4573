/*
 * Compares a folder with the bin folders under two prefixes fixed at build time.
 */
#include "ui/InstalledPlace.h"

#include <system_error>

namespace tresvane {

std::vector<std::filesystem::path> InstalledProgramFolders() {
  return {std::filesystem::path(TRESVANE_INSTALL_PREFIX) / "bin",
          std::filesystem::path(TRESVANE_PACKAGE_PREFIX) / "bin"};
}

bool IsInstalledFolder(const std::filesystem::path& folder,
                       const std::vector<std::filesystem::path>& installed) {
  for (const std::filesystem::path& place : installed) {
    std::error_code error;
    // Compares the folders themselves, not their spelling; a failed lookup fills error instead of
    // throwing, and counts as no match.
    if (std::filesystem::equivalent(folder, place, error) && !error) return true;
  }
  return false;
}

}  // namespace tresvane
