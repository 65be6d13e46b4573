#pragma once

// Plain-text files of lines ended by carriage return and line feed, in the working directory
// unless a full name is given. A file the user keeps is written to a temporary name in the same
// folder and renamed over the old one, so a failure never leaves half a file.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tresvane {

// Reads every line, without its line end (CR LF or a lone LF), trailing blanks kept.
// Returns false when it is not a regular file or cannot be opened or read.
bool ReadLines(const std::filesystem::path& file, std::vector<std::string>& lines);

// Writes the lines, each followed by CR LF, as a complete new file that replaces the old one only
// when every byte is written. Returns false on any failure; the old file is then untouched and no
// temporary file is left.
bool WriteLinesReplacing(const std::filesystem::path& file, const std::vector<std::string>& lines);

// Writes the bytes as they are, as a complete new file that replaces the old one the same way.
bool WriteBytesReplacing(const std::filesystem::path& file, std::string_view bytes);

// Deletes the file if it exists; returns false only when it exists and cannot be deleted.
bool DeleteFileIfPresent(const std::filesystem::path& file);

// Status-line messages that name a file: " Cannot write last.sol !.", " Cannot read x.pro !.".
std::string CannotWriteMessage(std::string_view file_name);
std::string CannotReadMessage(std::string_view file_name);

}  // namespace tresvane
