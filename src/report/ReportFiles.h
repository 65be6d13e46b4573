#pragma once

// The record of the first report file that failed during a pass (kept in State.Pass), so the
// driver can tell the user which file could not be written and why.

#include <string>
#include <string_view>

namespace tresvane {

void ClearReportFailure();
// Keeps the first one noted.
void NoteReportFailure(std::string_view file_name, std::string_view reason = "");
const std::string& ReportFailure();  // "" while every file was written
// The status-line message of the failure: " Cannot write tiny2.sol: it is a folder !.".
std::string ReportFailureMessage();

// Deletes every part file ("tiny1.sol" to "tiny4.sol", "thead.sol", "tfoot.sol") that exists.
void RemovePartFiles();

}  // namespace tresvane
