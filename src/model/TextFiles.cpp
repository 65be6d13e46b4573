/*
 * Splits text into lines and joins lines back into text, leaving the file access itself to the
 * calls from FileAccess.h. Reading loads a whole file into memory before splitting it. Writing
 * builds the full text first and hands it over in one call, where FileKind tells a kept file from
 * a scratch one.
 */
#include "model/TextFiles.h"

namespace tresvane {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
  return text;
}

std::string Message(std::string_view verb, std::string_view file_name, std::string_view reason) {
  std::string message = " Cannot " + std::string(verb) + " " + std::string(file_name);
  if (!reason.empty()) message += ": " + std::string(reason);
  return message + " !.";
}

}  // namespace

// The views point into the caller's text, which must outlive them. "a\r\n\nb" gives "a", "" and
// "b": empty lines are kept.
std::vector<std::string_view> SplitLines(std::string_view text) {
  text = WithoutByteOrderMark(text);
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c != '\r' && c != '\n') {
      ++pos;
      continue;
    }
    lines.push_back(text.substr(start, pos - start));
    // CR LF is stepped over as one end, or it would add an empty line; the size test keeps a final
    // CR from reading past the text.
    pos += (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
    start = pos;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// An empty text counts as blank too.
bool IsBlankText(std::string_view text) {
  return WithoutByteOrderMark(text).find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  // The 2 is the CR LF added to each line.
  for (const std::string& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

FileOutcome ReadLines(const std::filesystem::path& file, std::vector<std::string>& lines) {
  // Cleared first, so a failed read leaves no earlier lines behind.
  lines.clear();
  std::string text;
  FileOutcome outcome = ReadFileBytes(file, text);
  if (!outcome) return outcome;
  // Each line is copied, since the views die with the local text.
  for (std::string_view line : SplitLines(text)) lines.emplace_back(line);
  return outcome;
}

FileOutcome WriteLinesReplacing(const std::filesystem::path& file,
                                const std::vector<std::string>& lines) {
  return WriteFileBytes(file, JoinLines(lines), FileKind::Kept);
}

FileOutcome WriteBytesReplacing(const std::filesystem::path& file, std::string_view bytes) {
  return WriteFileBytes(file, bytes, FileKind::Kept);
}

FileOutcome WriteScratchLines(const std::filesystem::path& file,
                              const std::vector<std::string>& lines) {
  return WriteFileBytes(file, JoinLines(lines), FileKind::Scratch);
}

bool DeleteFileIfPresent(const std::filesystem::path& file) { return RemoveRegularFile(file); }

std::string CannotWriteMessage(std::string_view file_name, std::string_view reason) {
  return Message("write", file_name, reason);
}

std::string CannotReadMessage(std::string_view file_name, std::string_view reason) {
  return Message("read", file_name, reason);
}

}  // namespace tresvane
