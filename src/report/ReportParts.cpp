/*
 * Writes the part files and turns a failed write into the pass's noted failure, so a caller needs
 * only the bool.
 */
#include "report/ReportParts.h"

#include "model/TextFiles.h"
#include "report/ReportFiles.h"

namespace tresvane {

bool WritePartFile(std::string_view name, const std::vector<std::string>& lines) {
  const FileOutcome written = WriteScratchLines(name, lines);
  if (!written) NoteReportFailure(name, written.reason);
  return written.ok;
}

// Drops the standard row that an entry carries beside its text.
std::vector<std::string> TextsOf(const std::vector<ReportEntry>& entries) {
  std::vector<std::string> texts;
  texts.reserve(entries.size());
  for (const ReportEntry& entry : entries) texts.push_back(entry.Text);
  return texts;
}

}  // namespace tresvane
