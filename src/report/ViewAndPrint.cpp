#include "report/ViewAndPrint.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/Ports.h"
#include "model/State.h"
#include "model/StatusLine.h"
#include "model/TextFiles.h"

namespace tresvane {

namespace {

constexpr int MaxPageFiles = 4;
constexpr int DefaultPageWidth = 66;

std::string PageFileName(int j) { return "page" + std::to_string(j); }

// The configured width, or the default when the setting is outside what the configuration keeps.
int PageWidth() {
  const int width = State.PageWidth;
  return width >= 60 && width <= 200 ? width : DefaultPageWidth;
}

// Columns width * (j - 1) + 1 to width * j of every line: an empty line where a line ends before.
std::vector<std::string> PageSlice(const std::vector<std::string>& report, int j, int width) {
  const auto begin = static_cast<std::size_t>(width) * static_cast<std::size_t>(j - 1);
  std::vector<std::string> page;
  page.reserve(report.size());
  for (const std::string& line : report) {
    page.push_back(line.size() > begin ? line.substr(begin, static_cast<std::size_t>(width)) : "");
  }
  return page;
}

// Writes the page files that the report's first line needs, as scratch files that the next
// View & Print replaces; returns the message naming those that could not be written, and why
// when only one failed.
std::string WritePageFiles(const std::vector<std::string>& report) {
  if (report.empty()) return "";
  const int width = PageWidth();
  const int needed = static_cast<int>((report.front().size() + width - 1) / width);
  std::string failed;
  std::string reason;
  int failures = 0;
  for (int j = 1; j <= std::min(needed, MaxPageFiles); ++j) {
    const FileOutcome written = WriteScratchLines(PageFileName(j), PageSlice(report, j, width));
    if (written) continue;
    failed += (failed.empty() ? "" : ", ") + PageFileName(j);
    reason = written.reason;
    ++failures;
  }
  if (failures == 0) return "";
  return CannotWriteMessage(failed, failures == 1 ? reason : "");
}

}  // namespace

void SlicePageFiles() {
  // The page files of the last View & Print go first; one that cannot be deleted is skipped.
  for (int j = 1; j <= MaxPageFiles; ++j) DeleteFileIfPresent(PageFileName(j));

  std::vector<std::string> report;
  if (ReadLines("last.sol", report)) {
    const std::string failure = WritePageFiles(report);
    if (!failure.empty()) ShowProblemMessage(failure);
  }
}

bool ViewAndPrint() {
  // Before any solve there is no report: no page files, but the editor still opens.
  SlicePageFiles();
  if (Platform().StartEditor("last.sol")) return true;
  ShowProblemMessage(CannotStartEditorMessage);
  return false;
}

}  // namespace tresvane
