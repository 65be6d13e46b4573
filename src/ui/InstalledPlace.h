#pragma once

// Whether the program runs from the place it was installed in. The installed program's folder
// holds nothing of the user's and takes no file, so the file dialogs open elsewhere then.

#include <filesystem>
#include <vector>

namespace tresvane {

// The bin folders of the install prefix this build was made for and of the Debian package.
std::vector<std::filesystem::path> InstalledProgramFolders();

// Whether the folder is one of the installed ones, also by another name (a symbolic link, "..").
// A folder that does not exist is none of them.
bool IsInstalledFolder(const std::filesystem::path& folder,
                       const std::vector<std::filesystem::path>& installed);

}  // namespace tresvane
