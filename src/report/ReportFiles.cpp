#include "report/ReportFiles.h"

#include "model/TextFiles.h"
#include "report/ReportParts.h"

namespace tresvane {

namespace {
std::string report_failure;
std::vector<int> step_rows;
}  // namespace

void ClearReportFailure() { report_failure.clear(); }

void NoteReportFailure(std::string_view file_name) {
  if (report_failure.empty()) report_failure = file_name;
}

const std::string& ReportFailure() { return report_failure; }

void RemovePartFiles() {
  for (std::string_view name : PartFileNames) DeleteFileIfPresent(name);
}

bool ReadPartFile(std::string_view name, std::vector<std::string>& lines) {
  if (ReadLines(name, lines)) return true;
  NoteReportFailure(name);
  return false;
}

bool WritePartFile(std::string_view name, const std::vector<std::string>& lines) {
  if (WriteLinesReplacing(name, lines)) return true;
  NoteReportFailure(name);
  return false;
}

void ClearStepRows() { step_rows.clear(); }
void NoteStepRow(int row) { step_rows.push_back(row); }
const std::vector<int>& StepRows() { return step_rows; }

}  // namespace tresvane
