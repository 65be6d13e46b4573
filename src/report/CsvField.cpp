#include "report/CsvField.h"

#include <string_view>

namespace tresvane {

namespace {

// What a spreadsheet takes as the start of a formula in a cell it reads.
bool StartsAsFormula(const std::string& text) {
  return !text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos;
}

}  // namespace

std::string CsvTextField(const std::string& text) {
  const bool formula = StartsAsFormula(text);
  if (!formula && text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string field = formula ? "\"'" : "\"";
  for (const char c : text) field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + "\"";
}

}  // namespace tresvane
