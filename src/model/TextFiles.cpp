#include "model/TextFiles.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>

namespace tresvane {

bool ReadLines(const std::filesystem::path& file, std::vector<std::string>& lines) {
  lines.clear();
  // Only a regular file: opening a named pipe standing under the name would wait for ever.
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return !in.bad();
}

namespace {

std::filesystem::path TemporaryNameBeside(const std::filesystem::path& file) {
  static std::mt19937 random{std::random_device{}()};
  std::filesystem::path name = file;
  name += ".tmp" + std::to_string(getpid()) + "-" + std::to_string(random() % 1000000);
  return name;
}

bool WriteAll(std::FILE* out, const std::vector<std::string>& lines) {
  for (const auto& line : lines) {
    if (std::fwrite(line.data(), 1, line.size(), out) != line.size()) return false;
    if (std::fwrite("\r\n", 1, 2, out) != 2) return false;
  }
  return std::fflush(out) == 0 && fsync(fileno(out)) == 0;
}

bool WriteAll(std::FILE* out, std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) return false;
  return std::fflush(out) == 0 && fsync(fileno(out)) == 0;
}

template <typename Content>
bool WriteReplacing(const std::filesystem::path& file, const Content& content) {
  const std::filesystem::path temporary = TemporaryNameBeside(file);
  std::FILE* out = std::fopen(temporary.c_str(), "wbx");
  if (out == nullptr) return false;
  const bool written = WriteAll(out, content);
  const bool closed = std::fclose(out) == 0;
  std::error_code error;
  if (written && closed) {
    // A directory standing where the file should be makes the rename fail, as it should.
    std::filesystem::rename(temporary, file, error);
    if (!error) return true;
  }
  std::filesystem::remove(temporary, error);
  return false;
}

}  // namespace

bool WriteLinesReplacing(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  return WriteReplacing(file, lines);
}

bool WriteBytesReplacing(const std::filesystem::path& file, std::string_view bytes) {
  return WriteReplacing(file, bytes);
}

bool DeleteFileIfPresent(const std::filesystem::path& file) {
  // Only a file is deleted, never a folder standing under its name.
  if (std::filesystem::is_directory(std::filesystem::symlink_status(file))) return false;
  std::error_code error;
  std::filesystem::remove(file, error);
  return !error;
}

std::string CannotWriteMessage(std::string_view file_name) {
  return " Cannot write " + std::string(file_name) + " !.";
}

std::string CannotReadMessage(std::string_view file_name) {
  return " Cannot read " + std::string(file_name) + " !.";
}

}  // namespace tresvane
