#pragma once

// The report's part files and the record of the first one that failed during a pass, so the
// driver can tell the user which file could not be written.

#include <string>
#include <string_view>

namespace tresvane {

void ClearReportFailure();
void NoteReportFailure(std::string_view file_name);  // keeps the first one noted
const std::string& ReportFailure();                  // "" while every file was written

// Deletes every part file ("tiny1.sol" to "tiny4.sol", "thead.sol", "tfoot.sol") that exists.
void RemovePartFiles();

}  // namespace tresvane
