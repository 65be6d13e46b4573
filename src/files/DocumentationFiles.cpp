#include "files/DocumentationFiles.h"

#include <filesystem>
#include <optional>

#include "ManualText.h"
#include "ReadmeText.h"
#include "files/FileFields.h"
#include "model/Conversions.h"
#include "model/StatusLine.h"
#include "model/TextFiles.h"

namespace tresvane {

namespace {

namespace fs = std::filesystem;

struct Document {
  std::string_view name;
  std::string_view text;
  // The end of the title line, after "Tresvane <version>": the same in every version, so that a
  // newer program also replaces the files of an older one.
  std::string_view title_end;
};

constexpr Document Readme{ReadmeFile, embedded::ReadmeText, " - Read Me"};
constexpr Document Manual{ManualFile, embedded::ManualText, " - User Manual"};

// The title lines stand at the very start; a few kilobytes always hold them.
constexpr std::size_t TitleSearchBytes = 4096;

// The text files keep one line end per line; a checkout that turned them into CR LF reads alike.
std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  for (std::string_view line : SplitLines(text)) lines.emplace_back(line);
  return lines;
}

// The first line with text reads "Tresvane <version><title end>" and the next one underlines it
// with hyphens, as every read-me and manual of this program begins.
bool HasOwnTitle(std::string_view start, std::string_view title_end) {
  const std::vector<std::string_view> lines = SplitLines(start);
  std::size_t i = 0;
  while (i < lines.size() && Trimmed(lines[i]).empty()) ++i;
  if (i + 1 >= lines.size()) return false;
  const std::string_view title = Trimmed(lines[i]);
  const std::string_view underline = Trimmed(lines[i + 1]);
  return title.starts_with("Tresvane ") && title.ends_with(title_end) &&
         underline == std::string(title.size(), '-');
}

// Writes the document unless a file of its name already holds it. Returns the status-line
// message of a failure, or nothing when the file holds the document now.
std::optional<std::string> WriteDocument(const Document& document) {
  const std::string wanted = JoinLines(LinesOf(document.text));
  std::error_code error;
  const fs::file_status status = fs::status(document.name, error);
  if (status.type() != fs::file_type::not_found) {
    if (error) return CannotReadMessage(document.name);
    std::string there;
    const FileOutcome read = ReadFileBytes(document.name, there, wanted.size());
    // What is not a regular file cannot be replaced by one; a file that cannot be read is kept.
    if (!read && !read.reason.empty()) return CannotWriteMessage(document.name, read.reason);
    if (!read) return CannotReadMessage(document.name);
    // Left untouched, so that programs starting together in one folder do not write it at once.
    if (there == wanted) return std::nullopt;
    if (!HasOwnTitle(std::string_view(there).substr(0, TitleSearchBytes), document.title_end)) {
      return " " + std::string(document.name) + " is not Tresvane's own: left unchanged !.";
    }
  }
  const FileOutcome written = WriteBytesReplacing(document.name, wanted);
  if (written) return std::nullopt;
  return CannotWriteMessage(document.name, written.reason);
}

}  // namespace

bool WriteDocumentationFiles() {
  bool all_written = true;
  for (const Document* document : {&Readme, &Manual}) {
    const std::optional<std::string> failure = WriteDocument(*document);
    if (!failure) continue;
    // The first failure is the one the user sees; the other file is still written.
    if (all_written) ShowProblemMessage(*failure);
    all_written = false;
  }
  return all_written;
}

std::vector<std::string> ReadmeLines() { return LinesOf(Readme.text); }
std::vector<std::string> ManualLines() { return LinesOf(Manual.text); }

}  // namespace tresvane
