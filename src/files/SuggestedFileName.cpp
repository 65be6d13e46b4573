#include "files/SuggestedFileName.h"

#include "model/Utf8Text.h"

namespace tresvane {

namespace {

constexpr std::string_view Extension = ".json";
constexpr std::size_t MaxFileNameBytes = 255;

bool Forbidden(char c) {
  return static_cast<unsigned char>(c) < 0x20 || c == 0x7F ||
         std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
}

}  // namespace

std::string SuggestedJobFileName(std::string_view job_name) {
  std::string stem;
  for (const char c : job_name) stem += Forbidden(c) ? '-' : c;
  // A leading dot would hide the file; blanks and dots at the end are lost on some systems.
  const auto first = stem.find_first_not_of(" .");
  if (first == std::string::npos) return "job" + std::string(Extension);
  stem = stem.substr(first, stem.find_last_not_of(" .") - first + 1);
  if (stem.size() > MaxFileNameBytes - Extension.size()) {
    stem = std::string(Utf8Prefix(stem, MaxFileNameBytes - Extension.size()));
    stem.erase(stem.find_last_not_of(" .") + 1);
  }
  return stem + std::string(Extension);
}

}  // namespace tresvane
