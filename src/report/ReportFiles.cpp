/*
 * The first failure noted stays in State.Pass until ClearReportFailure empties the record, so a
 * pass that began without that call would report the failure of an earlier one.
 */
#include "report/ReportFiles.h"

#include "model/State.h"
#include "model/TextFiles.h"
#include "report/ReportParts.h"

namespace tresvane {

void ClearReportFailure() {
  State.Pass.FailedFile.clear();
  State.Pass.FailureReason.clear();
}

void NoteReportFailure(std::string_view file_name, std::string_view reason) {
  // A non-empty file name marks the record as taken.
  if (!State.Pass.FailedFile.empty()) return;
  State.Pass.FailedFile = file_name;
  State.Pass.FailureReason = reason;
}

const std::string& ReportFailure() { return State.Pass.FailedFile; }

std::string ReportFailureMessage() {
  return CannotWriteMessage(State.Pass.FailedFile, State.Pass.FailureReason);
}

void RemovePartFiles() {
  for (std::string_view name : PartFileNames) DeleteFileIfPresent(name);
}

}  // namespace tresvane
